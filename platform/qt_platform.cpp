#include "platform/qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>

#include "platform/drop_target_unit.h"
#include "platform/event_binding.h"
#include "platform/fatal_error.h"
#include "platform/text_conversion.h"
#include "platform/window_builder.h"
#include "platform/window_placement.h"

// The layouts and pictures are compiled into a library of their own; this pulls them in.
static void init_velmora_resources() { Q_INIT_RESOURCE(velmora); }

namespace platform {
namespace {

// A layout is readable when its file opens and holds a well-formed Designer document.
bool read_layout(const QString& path, QByteArray* text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  *text = file.readAll();
  QXmlStreamReader xml(*text);
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("ui")) return false;
  while (!xml.atEnd()) xml.readNext();
  return !xml.hasError();
}

}  // namespace

LayoutFiles default_layout_files() {
  return {{"main_window", QStringLiteral(":/layouts/main_window.ui")},
          {"about_window", QStringLiteral(":/layouts/about_window.ui")}};
}

QtPlatform::QtPlatform(LayoutFiles layout_files, PlatformHooks hooks)
    : layout_files_(std::move(layout_files)), hooks_(std::move(hooks)) {
  init_velmora_resources();
}

QtPlatform::~QtPlatform() {
  for (auto& [name, window] : windows_) delete window.data();
}

QWidget* QtPlatform::window(std::string_view name) const {
  const auto found = windows_.find(std::string(name));
  return found == windows_.end() ? nullptr : found->second.data();
}

void QtPlatform::initialise_runtime() {
  // Relative paths resolve against the program's folder, as they always have.
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  for (const auto& [name, path] : layout_files_) {
    QByteArray text;
    if (!read_layout(path, &text)) throw FatalError(kLayoutsUnreadable);
    layouts_[name] = text;
  }
}

void QtPlatform::add_exit_callback(std::function<void()> routine) {
  exit_routines_.push_back(std::move(routine));
}

void QtPlatform::run_exit_routines() {
  std::vector<std::function<void()>> routines;
  routines.swap(exit_routines_);
  for (const auto& routine : routines) routine();
}

void QtPlatform::abandon_run() {
  exit_routines_.clear();
  for (auto& [name, window] : windows_) delete window.data();
  windows_.clear();
}

void QtPlatform::load_start_window(const app::WindowLayout& layout) {
  if (build_and_show(layout) == nullptr) throw FatalError(kStartWindowFailed);
}

QWidget* QtPlatform::build_and_show(const app::WindowLayout& layout) {
  const auto text = layouts_.find(layout.name);
  if (text == layouts_.end()) return nullptr;
  QString error;
  QWidget* built = build_window(text->second, layout, &error);
  if (built == nullptr) {
    qWarning("window %s not built: %s", layout.name.c_str(), qPrintable(error));
    return nullptr;
  }
  windows_[layout.name] = built;
  centre_on_primary_screen(built);
  raise_created(layout);
  if (!windows_[layout.name]) return nullptr;  // closed by its own created handler
  built->show();
  return built;
}

void QtPlatform::run_message_loop() {
  run_started_ = true;
  const bool alive = std::any_of(windows_.begin(), windows_.end(),
                                 [](const auto& entry) { return !entry.second.isNull(); });
  if (alive) QApplication::exec();
}

bool QtPlatform::load_window(const app::WindowLayout& layout, std::optional<app::WindowHandle>,
                             bool modal) {
  if (QWidget* open = window(layout.name)) {
    open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
    open->show();
    open->raise();
    open->activateWindow();
    return true;
  }
  QWidget* built = build_and_show(layout);
  if (built == nullptr) return false;
  if (modal) run_modal(built);
  return true;
}

// Disables the program's other windows until `window` is closed, then gives each its previous
// enabled state back.
void QtPlatform::run_modal(QWidget* window) {
  std::vector<std::pair<QPointer<QWidget>, bool>> others;
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isWindow()) continue;
    others.emplace_back(other, other->isEnabled());
    other->setEnabled(false);
  }
  QPointer<QWidget> watched(window);
  QEventLoop loop;
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  if (watched) loop.exec();
  for (auto& [other, enabled] : others) {
    if (other) other->setEnabled(enabled);
  }
}

app::WindowHandle QtPlatform::get_window_handle(std::string_view name) {
  QWidget* found = window(name);
  return found == nullptr ? 0 : static_cast<app::WindowHandle>(found->winId());
}

bool QtPlatform::register_drop_target(std::string_view drop_target, app::WindowHandle handle) {
  QWidget* target_window = nullptr;
  DropTargetUnit* target = nullptr;
  for (auto& [name, window] : windows_) {
    if (!window) continue;
    if (handle != 0 && window->internalWinId() == handle) target_window = window;
    if (auto* unit = window->findChild<DropTargetUnit*>(from_utf8(drop_target))) target = unit;
  }
  return target != nullptr && target->attach(target_window);
}

}  // namespace platform
