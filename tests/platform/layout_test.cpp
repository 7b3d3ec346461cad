// The windows built from the stored layouts: every unit in its place with its class, text,
// font and state; the window settings; the centring.

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include "platform/layout_dialog.h"
#include "platform/window_placement.h"
#include "platform_fixture.h"

namespace {

// Each row gives a unit's object name, Qt class name, geometry in window coordinates, text, font
// pixel size and enabled state.
struct UnitRow {
  const char* name;
  const char* class_name;
  QRect place;       // empty: a unit that is not shown
  const char* text;  // nullptr: no text to check
  int font_pixels;   // 0: the default GUI font
  bool enabled;
};

// clang-format off
const UnitRow kMainWindowUnits[] = {
    {"标签1", "QLabel", {6, 32, 202, 24}, "请选择您要加/解密的文件：", 16, true},
    {"编辑框1", "QLineEdit", {6, 59, 297, 32}, "", 0, false},
    {"标签2", "QLabel", {6, 96, 98, 24}, "请输入密码：", 16, true},
    {"选择框EX1", "platform::skin::ChoiceboxEx", {105, 100, 48, 16}, "明文", 12, true},
    {"编辑框2", "QLineEdit", {6, 123, 297, 32}, "", 16, true},
    {"超级链接框2", "platform::LinkLabel", {249, 157, 54, 16}, "作者信息", 12, true},
    {"标签3", "QLabel", {6, 160, 218, 24}, "请选择加密算法：", 16, true},
    {"单选框1", "QRadioButton", {6, 186, 96, 25}, "DES算法", 13, true},
    {"单选框2", "QRadioButton", {107, 186, 96, 25}, "RC4算法", 13, true},
    {"按钮EX1", "platform::skin::ButtonEx", {6, 215, 100, 35}, "选取文件", 18, true},
    {"按钮EX2", "platform::skin::ButtonEx", {105, 215, 67, 35}, "清除", 18, true},
    {"按钮EX3", "platform::skin::ButtonEx", {171, 215, 67, 35}, "加密", 18, true},
    {"按钮EX4", "platform::skin::ButtonEx", {237, 215, 67, 35}, "解密", 18, true},
    {"标签4", "QLabel", {8, 255, 296, 16}, "小贴士：直接拖动文件到窗口也可以哦", 0, true},
    {"编辑框3", "QPlainTextEdit", {7, 277, 297, 64}, "", 0, true},
    {"窗口EX1", "platform::skin::WindowEx", {0, 0, 312, 347}, nullptr, 0, true},
};

// 按钮1's place is 77 by 22, the size of the contact picture the button shows.
const UnitRow kAboutWindowUnits[] = {
    {"按钮1", "platform::PictureButton", {185, 65, 77, 22}, "按钮", 0, true},
    {"标签1", "QLabel", {3, 29, 292, 99},
     "作者：林远舟\r\nQQ：80012345\r\n邮箱：lyz@example.com", 24, true},
    {"窗口EX1", "platform::skin::WindowEx", {0, 0, 298, 131}, nullptr, 0, true},
};
// clang-format on

QString text_of(QWidget* unit) {
  // The text accessor is chosen by the unit's class. Any other class gives an empty string; the
  // frame rows, which have no text, are of such a class.
  if (auto* label = qobject_cast<QLabel*>(unit)) return label->text();
  if (auto* line = qobject_cast<QLineEdit*>(unit)) return line->text();
  if (auto* log = qobject_cast<QPlainTextEdit*>(unit)) return log->toPlainText();
  if (auto* button = qobject_cast<QAbstractButton*>(unit)) return button->text();
  return {};
}

void expect_units(QWidget* window, const UnitRow* begin, const UnitRow* end) {
  // The default is resolved through QFontInfo because a font set in points reports pixelSize as
  // -1.
  const int default_pixels = QFontInfo(QApplication::font()).pixelSize();
  for (const UnitRow* row = begin; row != end; ++row) {
    SCOPED_TRACE(row->name);
    // The unit is looked up by object name anywhere below the window, not only among its direct
    // children.
    auto* unit = window->findChild<QWidget*>(QString::fromUtf8(row->name));
    ASSERT_NE(unit, nullptr);
    // Polishing first applies the style, so the class, font and visibility checks see the unit as
    // it would be drawn.
    unit->ensurePolished();
    EXPECT_STREQ(unit->metaObject()->className(), row->class_name);
    EXPECT_EQ(unit->isEnabled(), row->enabled);
    if (row->place.isEmpty()) {
      EXPECT_FALSE(unit->isVisible());
      continue;
    }
    EXPECT_TRUE(unit->isVisible());
    EXPECT_EQ(unit->geometry(), row->place);
    // Rows with a null text skip both the text and the font checks.
    if (row->text == nullptr) continue;
    EXPECT_EQ(text_of(unit), QString::fromUtf8(row->text));
    // A 0 means the resolved size must match the application default. Any other value means the
    // font must be set in pixels, in the family checked below.
    if (row->font_pixels == 0) {
      EXPECT_EQ(QFontInfo(unit->font()).pixelSize(), default_pixels);
    } else {
      EXPECT_EQ(unit->font().pixelSize(), row->font_pixels);
      EXPECT_EQ(unit->font().family(), QStringLiteral("微软雅黑"));
    }
  }
}

// Setting both minimum and maximum to the size fixes the window's size. Its position is the
// primary screen's top-left corner plus the offset from centred_position.
void expect_centred_fixed_frameless(QWidget* window, QSize size) {
  EXPECT_EQ(window->size(), size);
  EXPECT_EQ(window->minimumSize(), size);
  EXPECT_EQ(window->maximumSize(), size);
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(window->pos(), screen.topLeft() + platform::centred_position(screen.size(), size));
}

}  // namespace

// This returns the main window's focus widget. Tab and arrow keys are sent to it by the focus
// test.
QWidget* PlatformTest::main_window_focus() {
  return platform_->window("main_window")->focusWidget();
}

TEST_F(PlatformTest, MainWindowHoldsEveryUnitOfItsLayout) {
  QWidget* window = open_main_window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  expect_units(window, std::begin(kMainWindowUnits), std::end(kMainWindowUnits));
  expect_centred_fixed_frameless(window, {312, 347});
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmora"));

  auto* password = main_unit<QLineEdit>("编辑框2");
  // The password box starts in password mode and masks each character with an asterisk.
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password),
            int('*'));
  EXPECT_FALSE(main_unit<QAbstractButton>("选择框EX1")->isChecked());
  EXPECT_FALSE(
      main_unit<QAbstractButton>("单选框1")->isChecked());  // the created handler checks it
  auto* log = main_unit<QPlainTextEdit>("编辑框3");
  EXPECT_EQ(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_FALSE(log->isReadOnly());

  for (const char* name : {"通用对话框1", "通用对话框2"}) {
    SCOPED_TRACE(name);
    auto* unit = window->findChild<platform::LayoutDialog*>(QString::fromUtf8(name));
    ASSERT_NE(unit, nullptr);
    // No path is confirmed before any dialog has been shown.
    EXPECT_TRUE(unit->confirmed_path().isEmpty());
    QFileDialog* dialog = unit->dialog();  // built from the layout when first needed
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    // Each dialog has one all-files filter with its details hidden, uses Qt's own dialog rather
    // than the native one, and carries pathMustExist set to true.
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("所有文件(*.*) (*)")});
    EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->property("pathMustExist"), true);
  }
  QFileDialog* open = window->findChild<platform::LayoutDialog*>("通用对话框1")->dialog();
  QFileDialog* save = window->findChild<platform::LayoutDialog*>("通用对话框2")->dialog();
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save->fileMode(), QFileDialog::AnyFile);
  // The save dialog asks before overwriting an existing file.
  EXPECT_FALSE(save->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(PlatformTest, AboutWindowHoldsEveryUnitOfItsLayout) {
  open_main_window();
  ASSERT_TRUE(platform_->load_window(recording_layout("about_window", {}), std::nullopt, false));
  QWidget* window = platform_->window("about_window");
  ASSERT_NE(window, nullptr);
  expect_units(window, std::begin(kAboutWindowUnits), std::end(kAboutWindowUnits));
  expect_centred_fixed_frameless(window, {298, 131});
  EXPECT_EQ(window->windowTitle(), QStringLiteral("作者信息"));

  auto* button = window->findChild<QWidget*>(QStringLiteral("按钮1"));
  auto* label = window->findChild<QLabel*>(QStringLiteral("标签1"));
  // Only the picture button changes the cursor; the label keeps the arrow.
  EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(label->wordWrap());
  EXPECT_TRUE(label->alignment().testFlag(Qt::AlignTop));
  // The picture button lies in front of the label.
  EXPECT_GT(window->children().indexOf(button), window->children().indexOf(label));
}

TEST_F(PlatformTest, RadioButtonsAreExclusiveAndWrittenOneAtATime) {
  open_main_window();
  auto* des = main_unit<QRadioButton>("单选框1");
  auto* rc4 = main_unit<QRadioButton>("单选框2");
  // Writing checked 1 on 单选框1 checks it and leaves 单选框2 unchecked.
  platform_->write_control_property("main_window", "单选框1", app::Property::checked, 1);
  EXPECT_TRUE(des->isChecked());
  EXPECT_FALSE(rc4->isChecked());
  // A click on 单选框2 unchecks 单选框1, and the platform reads the two back as the ints 0 and 1.
  rc4->click();
  EXPECT_FALSE(des->isChecked());
  EXPECT_EQ(std::get<int>(
                platform_->read_control_property("main_window", "单选框1", app::Property::checked)),
            0);
  EXPECT_EQ(std::get<int>(
                platform_->read_control_property("main_window", "单选框2", app::Property::checked)),
            1);
  des->click();
  EXPECT_TRUE(des->isChecked());
  EXPECT_FALSE(rc4->isChecked());
}

// The offset is (screen − window) / 2 on each axis, using C++ integer division, which truncates
// toward zero.
TEST(WindowPlacement, CentresWithQuotientsRoundedTowardZero) {
  struct Case {
    QSize screen, window;
    QPoint expected;
  };
  // For example, (1920 − 312) / 2 = 804 and (1080 − 347) / 2 = 733 / 2 = 366.
  const Case cases[] = {
      {{1920, 1080}, {312, 347}, {804, 366}}, {{1366, 768}, {298, 131}, {534, 318}},
      {{313, 348}, {312, 347}, {0, 0}},     // 1/2 rounds down to 0
      {{300, 300}, {312, 347}, {-6, -23}},  // -47/2 rounds toward zero, not to -24
      {{311, 346}, {312, 347}, {0, 0}},     // -1/2 rounds toward zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::centred_position(c.screen, c.window), c.expected)
        << c.screen.width() << "x" << c.screen.height();
  }
}

// On the active window with DES checked, as the program starts: of the two algorithms only the
// checked one is a Tab stop, as the desktop has it for an exclusive group, and the arrow keys
// move between the two.
TEST_F(PlatformTest, TabTakesTheCheckedAlgorithmInReadingOrderAndArrowKeysTheOther) {
  QWidget* window = open_main_window();
  platform_->write_control_property("main_window", "单选框1", app::Property::checked, 1);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // The lambda sends the key to the widget that has focus and returns the name of the widget that
  // has focus afterwards.
  const auto focus_after = [this](Qt::Key key) {
    QTest::keyClick(main_window_focus(), key);
    return main_window_focus()->objectName();
  };
  // The walk starts from the password box, with Tab as the focus reason.
  main_unit<QWidget>("编辑框2")->setFocus(Qt::TabFocusReason);
  QStringList order;
  for (int step = 0; step < 3; ++step) order << focus_after(Qt::Key_Tab);
  // From 编辑框2, Tab reaches the checked 单选框1, then 编辑框3, then wraps to 编辑框2. 编辑框1 is skipped
  // because its row shows it disabled, and 单选框2 is skipped because it is unchecked.
  EXPECT_EQ(order, (QStringList{"单选框1", "编辑框3", "编辑框2"}));
  const QStringList tab_stops{"编辑框1", "编辑框2", "单选框1", "编辑框3"};
  // Of all units in the table, only these four accept Tab focus.
  for (const UnitRow& row : kMainWindowUnits) {
    auto* unit = main_unit<QWidget>(row.name);
    EXPECT_EQ(bool(unit->focusPolicy() & Qt::TabFocus), tab_stops.contains(row.name)) << row.name;
  }

  // After three Tabs focus is back on 编辑框2, so one more Tab lands on 单选框1.
  EXPECT_EQ(focus_after(Qt::Key_Tab), "单选框1");
  // The right arrow moves focus to 单选框2 and checks it as well.
  EXPECT_EQ(focus_after(Qt::Key_Right), "单选框2");
  EXPECT_TRUE(main_unit<QAbstractButton>("单选框2")->isChecked());
  EXPECT_EQ(focus_after(Qt::Key_Left), "单选框1");
  EXPECT_TRUE(main_unit<QAbstractButton>("单选框1")->isChecked());
}

TEST_F(PlatformTest, TitleBarIsDrawnInTheFramesStoredSongFont) {
  QWidget* window = open_main_window();
  auto* frame = main_unit<QWidget>("窗口EX1");
  frame->ensurePolished();
  EXPECT_EQ(frame->font().family(), QStringLiteral("宋体"));
  // The frame's stored font is set in pixels, at 12, and is not bold.
  EXPECT_EQ(frame->font().pixelSize(), 12);
  EXPECT_FALSE(frame->font().bold());
  // A Song (Ming) face stands in on Linux.
  EXPECT_TRUE(QFontInfo(frame->font()).family().contains(QStringLiteral("UMing")))
      << QFontInfo(frame->font()).family().toStdString();
  // Drawing the window, title bar included, must give an image.
  EXPECT_FALSE(window->grab().isNull());
}
