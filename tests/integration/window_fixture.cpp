#include "window_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/main_window.h"

void WindowTest::SetUp() {
  ASSERT_TRUE(scratch_.isValid());
  platform::PlatformHooks hooks;
  hooks.answer_file_dialog = [this](platform::FileDialogKind kind, const QString&) {
    dialogs_shown_.push_back(kind);
    std::optional<QString> answer;
    if (!dialog_answers_.empty()) {
      answer = dialog_answers_.front();
      dialog_answers_.pop_front();
    }
    return answer;
  };
  hooks.observe_message = [this](const QString& text, int flags, const QString& caption) {
    boxes_.push_back({text, flags, caption});
  };
  hooks.open_web_link = [this](const QString& url) { links_.push_back(url); };
  platform_ = std::make_unique<platform::QtPlatform>(platform::default_layout_files(), hooks);
  state_ = std::make_unique<app::ProgramState>(*platform_);
  platform_->initialise_runtime();
  platform_->load_start_window(app::main_window_layout(*state_));
  ASSERT_NE(main_window(), nullptr);
}

void WindowTest::TearDown() {
  if (main_window() != nullptr) main_window()->close();
  platform_.reset();
  QApplication::processEvents();
}

void WindowTest::click(const char* name) {
  auto* control = unit<QWidget>(name);
  ASSERT_NE(control, nullptr) << name;
  QTest::mouseClick(control, Qt::LeftButton);
}

void WindowTest::drop_files(const QStringList& paths) {
  QByteArray list;
  for (const QString& path : paths) list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
  drop_uri_list(list);
}

void WindowTest::drop_uri_list(const QByteArray& list) {
  QMimeData data;
  data.setData(QStringLiteral("text/uri-list"), list);
  const QPoint at = main_window()->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(main_window(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(main_window(), &drop);
}

void WindowTest::type_password(const QString& password) {
  auto* box = unit<QLineEdit>("编辑框2");
  box->clear();
  box->setFocus();
  // Typed one character at a time, as an input method delivers text (QTest's key clicks take
  // only Latin-1 keys).
  for (const QChar character : password) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QApplication::sendEvent(box, &press);
  }
  ASSERT_EQ(box->text(), password);
}

QString WindowTest::log_text() {
  return QString::fromStdString(std::get<std::string>(
      platform_->read_control_property("main_window", "编辑框3", app::Property::text)));
}

cipher::ByteBuffer read_file(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

void write_file(const QString& path, const cipher::ByteBuffer& data) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
}
