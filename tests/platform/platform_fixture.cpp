/*
 * Builds a QtPlatform whose hooks record each message box, file-dialog request and web link
 * instead of showing them, and window layouts whose bindings record every raised event into
 * events_. make_platform installs the hooks, and file-dialog answers are taken in order from
 * dialog_answers_. open_main_window reads the layouts and loads the main window through the
 * platform. altered_layout writes an edited copy of a layout for tests of bad input.
 */
#include "platform_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

void PlatformTest::SetUp() { make_platform(); }

void PlatformTest::TearDown() {
  // Destroys the platform first, then handles whatever events its destruction left queued, before
  // the next test starts.
  platform_.reset();
  QApplication::processEvents();
}

void PlatformTest::make_platform(platform::LayoutFiles files) {
  platform::PlatformHooks hooks;
  hooks.observe_message = [this](const QString& text, int flags, const QString& caption) {
    messages_.push_back({text, flags, caption});
  };
  hooks.answer_file_dialog = [this](platform::FileDialogKind kind, const QString& start) {
    dialogs_shown_.emplace_back(kind, start);
    std::optional<QString> answer;
    // Answers are used front first; once the queue is empty the dialog gets an empty optional.
    if (!dialog_answers_.empty()) {
      answer = dialog_answers_.front();
      dialog_answers_.pop_front();
    }
    return answer;
  };
  hooks.open_web_link = [this](const QString& url) { links_opened_.push_back(url); };
  // Destroys any earlier platform before the new one is built, so two never exist at once.
  platform_.reset();
  platform_ = std::make_unique<platform::QtPlatform>(std::move(files), std::move(hooks));
}

namespace {

std::string event_name(app::Event event) {
  switch (event) {
    case app::Event::click:
      return "click";
    case app::Event::change:
      return "change";
    case app::Event::left_button_press:
      return "left_button_press";
    case app::Event::file_drop:
      return "file_drop";
  }
  return "?";
}

}  // namespace

app::WindowLayout PlatformTest::recording_layout(
    const std::string& name, const std::vector<std::pair<std::string, app::Event>>& units) {
  app::WindowLayout layout{name,
                           [this, name] {
                             events_.push_back({name, "created", ""});
                           },
                           {},
                           {}};
  for (const auto& [unit, event] : units) {
    layout.bindings.push_back(
        {unit, event, [this, unit = unit, kind = event_name(event)](const std::string& argument) {
           events_.push_back({unit, kind, argument});
         }});
  }
  return layout;
}

QWidget* PlatformTest::open_main_window() {
  platform_->initialise_runtime();
  app::WindowLayout layout =
      recording_layout("main_window", {
                                          {"按钮EX1", app::Event::click},
                                          {"选择框EX1", app::Event::change},
                                          {"超级链接框2", app::Event::left_button_press},
                                          {"拖放对象1", app::Event::file_drop},
                                      });
  layout.controls = {"编辑框1", "编辑框2",     "编辑框3",    "单选框1",
                     "单选框2", "通用对话框1", "通用对话框2"};
  platform_->load_start_window(layout);
  return platform_->window("main_window");
}

QString altered_layout(const QString& resource, const QString& from, const QString& to,
                       const QString& file_name) {
  QFile source(resource);
  // An unreadable resource or an unwritable target gives an empty path.
  if (!source.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(source.readAll());
  text.replace(from, to);
  const QString path = QDir::temp().filePath(
      QStringLiteral("velmora_%1_%2").arg(QCoreApplication::applicationPid()).arg(file_name));
  QFile target(path);
  if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  target.write(text.toUtf8());
  return path;
}
