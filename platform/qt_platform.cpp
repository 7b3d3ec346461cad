#include "platform/qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/drop_target.h"
#include "platform/fatal_error.h"
#include "platform/window_placement.h"

// The layouts and pictures are compiled into a library of their own; this pulls them in.
static void init_velmora_resources() { Q_INIT_RESOURCE(velmora); }

namespace platform {
namespace {

// The stored layout at `path`, checked and with its file dialogs split out; nullopt when it
// cannot be read.
std::optional<SplitLayout> read_layout(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return split_dialogs(file.readAll());
}

// A window's handle in this layer: the identity of its widget, which needs no native window.
app::WindowHandle handle_of(const QWidget* window) {
  return reinterpret_cast<app::WindowHandle>(window);
}

// Modal for the whole program in Qt's sense: no other window takes input or closes, not even
// through the window manager. As a dialog of `owner`, the window manager also keeps it in
// front of that window.
void make_modal(QWidget* window, const QWidget* owner) {
  window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  window->setWindowModality(Qt::ApplicationModal);
  if (owner == nullptr || owner->windowHandle() == nullptr) return;
  window->winId();  // the native window, whose transient parent is set before it is shown
  window->windowHandle()->setTransientParent(owner->windowHandle());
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

QtPlatform::~QtPlatform() { close_windows(); }

// Closes the windows still open; each goes as a closed window always does (WA_DeleteOnClose).
void QtPlatform::close_windows() {
  for (auto& [name, built] : windows_) {
    if (built.widget) built.widget->close();
  }
  windows_.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* QtPlatform::window(std::string_view name) const {
  const auto found = windows_.find(name);
  return found == windows_.end() ? nullptr : found->second.widget.data();
}

void QtPlatform::initialise_runtime() {
  // Relative paths resolve against the program's folder, as they always have.
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  for (const auto& [name, path] : layout_files_) {
    std::optional<SplitLayout> layout = read_layout(path);
    if (!layout) throw FatalError(kLayoutsUnreadable);
    layouts_.insert_or_assign(name, std::move(*layout));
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
  close_windows();
}

void QtPlatform::load_start_window(const app::WindowLayout& layout) {
  start_window_ = layout.name;
  if (build_and_show(layout, false) == nullptr) throw FatalError(kStartWindowFailed);
}

QWidget* QtPlatform::build_and_show(const app::WindowLayout& layout, bool modal) {
  const auto text = layouts_.find(layout.name);
  if (text == layouts_.end()) return nullptr;
  QString error;
  std::optional<BuiltWindow> built = build_window(text->second, layout, &error);
  if (!built) {
    qWarning("window %s not built: %s", layout.name.c_str(), qPrintable(error));
    return nullptr;
  }
  const QPointer<QWidget> widget = built->widget;
  windows_.insert_or_assign(layout.name, std::move(*built));
  if (modal) make_modal(widget, window(start_window_));
  centre_on_primary_screen(widget);
  if (layout.created) layout.created();
  if (!widget) return nullptr;  // closed by its own created handler
  widget->show();
  return widget;
}

void QtPlatform::run_message_loop() {
  const bool alive = std::any_of(windows_.begin(), windows_.end(),
                                 [](const auto& entry) { return !entry.second.widget.isNull(); });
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
  QWidget* built = build_and_show(layout, modal);
  if (built == nullptr) return false;
  if (modal) run_modal(built);
  return true;
}

// Runs until the modal `window` is closed, the program's other windows also disabled (greyed)
// meanwhile; then gives each its previous enabled state back.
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
  return handle_of(window(name));
}

bool QtPlatform::register_drop_target(std::string_view drop_target, app::WindowHandle handle) {
  for (const auto& [name, built] : windows_) {
    const auto found = built.controls.find(drop_target);
    if (!built.widget || found == built.controls.end()) continue;
    auto* const* target = std::get_if<DropTarget*>(&found->second);
    return target != nullptr && handle != 0 && handle == handle_of(built.widget) &&
           (*target)->attach();
  }
  return false;
}

}  // namespace platform
