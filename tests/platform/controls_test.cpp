// Controls through the platform interface: the password box's mode, exact texts in the path
// and log boxes, the file dialogs and their remembered path, message boxes, the check box.

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "platform_fixture.h"

namespace {

// The platform hands the main window control's text back in a variant. std::get throws if that
// variant holds any type other than std::string.
std::string text_in(platform::QtPlatform& platform, const char* box) {
  return std::get<std::string>(
      platform.read_control_property("main_window", box, app::Property::text));
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    // Returning false lets every paint event still reach the widget, so counting does not change
    // what is drawn.
    return false;
  }
  int count = 0;
};

}  // namespace

TEST_F(PlatformTest, PasswordBoxSwitchesModeAndKeepsItsText) {
  open_main_window();
  auto* password = main_unit<QLineEdit>("编辑框2");
  password->insert(QStringLiteral("密码abc"));  // as typed
  const app::InputMode modes[] = {app::InputMode::normal, app::InputMode::password,
                                  app::InputMode::normal, app::InputMode::password};
  for (app::InputMode mode : modes) {
    // The modes alternate twice, covering both directions of the switch.
    platform_->write_control_property("main_window", "编辑框2", app::Property::input_mode, mode);
    EXPECT_EQ(password->echoMode(),
              mode == app::InputMode::password ? QLineEdit::Password : QLineEdit::Normal);
    EXPECT_FALSE(password->isReadOnly());
    // In password mode each of the five characters of 密码abc (two Chinese characters and three
    // letters) shows as one asterisk.
    EXPECT_EQ(password->displayText(), mode == app::InputMode::password
                                           ? QStringLiteral("*****")
                                           : QStringLiteral("密码abc"));
    // The text read through the platform does not change with the mode.
    EXPECT_EQ(text_in(*platform_, "编辑框2"), "密码abc");
  }
}

TEST_F(PlatformTest, EditBoxesGiveBackExactlyTheTextWritten) {
  open_main_window();
  // The CR LF pairs, including the trailing one, must come back exactly as written.
  const std::string several = "/tmp/a b.txt\r\n/tmp/c.txt\r\n";
  platform_->write_control_property("main_window", "编辑框1", app::Property::text, several);
  EXPECT_EQ(text_in(*platform_, "编辑框1"), several);
  platform_->write_control_property("main_window", "编辑框1", app::Property::text, std::string());
  EXPECT_EQ(text_in(*platform_, "编辑框1"), "");

  auto* log = main_unit<QPlainTextEdit>("编辑框3");
  // The log starts empty, so the text read back must equal the concatenation of the appends.
  platform_->write_control_property("main_window", "编辑框3", app::Property::text, std::string());
  const char* lines[] = {"加密操作即将开始", "\r\n文件读取中",
                         "\r\n数据加密中",   "\r\n等待保存",
                         "\r\n保存成功",     "\r\n加密已完成，请牢记您使用的加密算法和密码！"};
  std::string expected;
  for (const char* line : lines) {
    // Every line but the first carries its own leading CR LF. The platform adds no separator of
    // its own.
    platform_->append_log_line("main_window", "编辑框3", line);
    expected += line;
  }
  EXPECT_EQ(text_in(*platform_, "编辑框3"), expected);
  // The five appended CR LF pairs each start a new block after the first, giving six blocks.
  EXPECT_EQ(log->document()->blockCount(), 6);  // each "\r\n" shows as a line break
  // After the appends the log is scrolled to its end and the cursor lies inside the viewport.
  EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
  EXPECT_TRUE(log->viewport()->rect().contains(log->cursorRect()));

  // The user types into the log: the box's own text is what is read, and appends go after it.
  log->moveCursor(QTextCursor::Start);
  // The character is typed at the start of the log, where moveCursor put the cursor.
  QTest::keyClicks(log, "x");
  platform_->append_log_line("main_window", "编辑框3", "\r\nend");
  const QString read = QString::fromStdString(text_in(*platform_, "编辑框3"));
  EXPECT_TRUE(read.startsWith(u'x'));
  EXPECT_TRUE(read.endsWith(QStringLiteral("\r\nend")));
}

TEST_F(PlatformTest, EachLogLineIsPaintedBeforeTheAppendReturns) {
  // An operation keeps the one thread busy: no event loop runs between its log lines.
  QWidget* window = open_main_window();
  // Without an exposed window no paint event would be delivered at all, and the count could not
  // rise.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  auto* viewport = main_unit<QPlainTextEdit>("编辑框3")->viewport();
  PaintCounter painted;
  viewport->installEventFilter(&painted);
  for (const char* line : {"加密操作即将开始", "\r\n文件读取中", "\r\n数据加密中"}) {
    const int before = painted.count;
    // The count must rise within the append call itself, with no event loop run in between.
    platform_->append_log_line("main_window", "编辑框3", line);
    EXPECT_GT(painted.count, before) << line;
  }
}

TEST_F(PlatformTest, FileDialogsOpenOnHomeThenOnTheirLastConfirmedPath) {
  open_main_window();
  const QString home = QDir::homePath();
  // The dialog hook answers in this order: a path, then a cancel (nullopt), then a path.
  dialog_answers_ = {QStringLiteral("/tmp/first.bin"), std::nullopt,
                     QStringLiteral("/tmp/out.des")};
  EXPECT_TRUE(platform_->show_file_dialog("main_window", "通用对话框1"));
  EXPECT_FALSE(platform_->show_file_dialog("main_window", "通用对话框1"));  // cancelled
  EXPECT_TRUE(platform_->show_file_dialog("main_window", "通用对话框2"));
  using Kind = platform::FileDialogKind;
  // Each pair is the dialog kind and the path it opened on. The open dialog reopens on its last
  // confirmed path; the save dialog, never confirmed before, opens on home.
  const std::vector<std::pair<Kind, QString>> expected = {
      {Kind::open, home}, {Kind::open, QStringLiteral("/tmp/first.bin")}, {Kind::save, home}};
  EXPECT_EQ(dialogs_shown_, expected);
  auto file_name = [this](const char* dialog) {
    return std::get<std::string>(
        platform_->read_control_property("main_window", dialog, app::Property::file_name));
  };
  EXPECT_EQ(file_name("通用对话框1"), "/tmp/first.bin");  // the cancel kept it
  EXPECT_EQ(file_name("通用对话框2"), "/tmp/out.des");
}

TEST_F(PlatformTest, MessagesAndWebLinksGoToTheHooksExactly) {
  platform_->show_message("请选择一个文件再进行操作！", app::kWarningBox, "没有选择文件");
  platform_->show_message("a\r\nb", app::kInformationBox, "选择保存位置");
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].text, QStringLiteral("请选择一个文件再进行操作！"));
  // The hook receives kWarningBox as 48 and kInformationBox as 64, with text and caption
  // unchanged.
  EXPECT_EQ(messages_[0].flags, 48);
  EXPECT_EQ(messages_[0].caption, QStringLiteral("没有选择文件"));
  // The CR LF in a message's text is passed through as it is.
  EXPECT_EQ(messages_[1].text, QStringLiteral("a\r\nb"));
  EXPECT_EQ(messages_[1].flags, 64);
  const std::string link = "https://chat.example.com/msgrd?v=3&uin=80012345&site=Mio&menu=yes";
  // The link must reach the hook byte for byte, query string included.
  platform_->open_web_link(link);
  EXPECT_EQ(links_opened_, std::vector<QString>{QString::fromStdString(link)});
}

TEST_F(PlatformTest, SkinnedControlsRaiseTheirEvents) {
  open_main_window();
  events_.clear();
  auto* choice = main_unit<QAbstractButton>("选择框EX1");
  // One click checks the skinned choice box, and its checked state reads back as the int 1.
  QTest::mouseClick(choice, Qt::LeftButton);
  EXPECT_EQ(std::get<int>(platform_->read_control_property("main_window", "选择框EX1",
                                                           app::Property::checked)),
            1);
  auto* button = main_unit<QAbstractButton>("按钮EX1");
  QTest::mousePress(button, Qt::LeftButton);
  // The single event so far is the choice box's change; the button press added none.
  EXPECT_EQ(events_.size(), 1u);  // the click comes with the release, not the press
  QTest::mouseRelease(button, Qt::LeftButton);
  // A right click on the button raises no click event.
  QTest::mouseClick(button, Qt::RightButton);
  EXPECT_EQ(events_,
            (std::vector<RaisedEvent>{{"选择框EX1", "change", ""}, {"按钮EX1", "click", ""}}));
}
