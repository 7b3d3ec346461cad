// What every edit box shares: a paste into a single-line box stops at its first line break, no
// box has a length limit of its own, and no box draws its selection while it has no focus or
// while a modal window disables it.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "platform_fixture.h"

namespace {

void paste(QWidget* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

struct PasteCase {
  const char* name;
  QString before;
  int cursor;
  QString pasted;
  QString after;
};

// clang-format off
const PasteCase kPastes[] = {
    {"trailing line feed",          "",    0, "pw\n",        "pw"},
    {"trailing CR LF",              "",    0, "pw\r\n",      "pw"},
    {"lone CR",                     "",    0, "pw\rmore",    "pw"},
    {"several lines",               "",    0, "one\ntwo\n",  "one"},
    {"into the middle",             "abc", 1, "X\nY",        "aXbc"},
    {"at the end",                  "abc", 3, "\n\nY",       "abc"},
    {"no line break",               "abc", 3, "d e",         "abcd e"},
};
// clang-format on

// The grab of `box` once events have been handled.
QImage look_of(QWidget* box) {
  QApplication::processEvents();
  return box->grab().toImage();
}

void clear_selection(QPlainTextEdit* box) {
  QTextCursor cursor = box->textCursor();
  cursor.clearSelection();
  box->setTextCursor(cursor);
}

}  // namespace

TEST_F(PlatformTest, PasteIntoThePasswordBoxStopsAtItsFirstLineBreak) {
  open_main_window();
  auto* password = main_unit<QLineEdit>("编辑框2");
  for (const PasteCase& c : kPastes) {
    SCOPED_TRACE(c.name);
    password->setText(c.before);
    password->setCursorPosition(c.cursor);
    paste(password, c.pasted);
    EXPECT_EQ(password->text(), c.after);
  }
}

TEST_F(PlatformTest, EditBoxesHaveNoLengthLimitOfTheirOwn) {
  open_main_window();
  const QString long_text(100'000, u'密');
  auto* password = main_unit<QLineEdit>("编辑框2");
  password->clear();
  paste(password, long_text);
  EXPECT_EQ(password->text(), long_text);
  const std::string paths(200'000, 'p');
  platform_->write_control_property("main_window", "编辑框1", app::Property::text, paths);
  EXPECT_EQ(std::get<std::string>(
                platform_->read_control_property("main_window", "编辑框1", app::Property::text)),
            paths);
}

TEST_F(PlatformTest, SelectionIsDrawnOnlyWhileTheBoxHasTheFocus) {
  QWidget* window = open_main_window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* log = main_unit<QPlainTextEdit>("编辑框3");
  auto* password = main_unit<QLineEdit>("编辑框2");
  auto* elsewhere = main_unit<QRadioButton>("单选框1");
  log->setPlainText(QStringLiteral("加密操作即将开始\n文件读取中"));
  password->setText(QStringLiteral("secret"));
  password->setEchoMode(QLineEdit::Normal);

  const auto select_all = [&](QWidget* box) {
    if (box == log) log->selectAll();
    if (box == password) password->selectAll();
  };
  for (QWidget* box : {static_cast<QWidget*>(log), static_cast<QWidget*>(password)}) {
    SCOPED_TRACE(box->objectName().toStdString());
    elsewhere->setFocus();
    const QImage unselected = look_of(box);
    box->setFocus();
    select_all(box);
    EXPECT_NE(look_of(box), unselected);  // a selection shows while focused
    elsewhere->setFocus();
    EXPECT_EQ(look_of(box), unselected);
  }
  EXPECT_TRUE(log->textCursor().hasSelection());  // hidden, not dropped
}

// The log box only: a line edit has dropped its selection by the time the about window is up.
TEST_F(PlatformTest, SelectionIsHiddenWhileTheModalAboutWindowDisablesTheLogBox) {
  QWidget* window = open_main_window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* log = main_unit<QPlainTextEdit>("编辑框3");
  log->setPlainText(QStringLiteral("加密操作即将开始\n文件读取中"));
  log->setFocus();
  log->selectAll();

  QImage selected;
  QImage unselected;
  QTimer::singleShot(0, [&] {
    QWidget* about = platform_->window("about_window");
    about->activateWindow();  // as a window manager does with a newly shown window
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about; }));
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(log->textCursor().hasSelection());
    selected = look_of(log);
    clear_selection(log);
    unselected = look_of(log);
    about->close();
  });
  ASSERT_TRUE(platform_->load_window(recording_layout("about_window", {}), std::nullopt, true));
  EXPECT_EQ(selected, unselected);
}
