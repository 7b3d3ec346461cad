// The main window as the program opens it: DES chosen, the drop target taking files, the
// password shown and hidden by the check box.

#include <QLineEdit>
#include <QRadioButton>

#include "window_fixture.h"

TEST_F(WindowTest, OpensWithDesChosenAndTheRadioButtonsExclusive) {
  auto* des = unit<QRadioButton>("单选框1");
  auto* rc4 = unit<QRadioButton>("单选框2");
  ASSERT_NE(des, nullptr);
  ASSERT_NE(rc4, nullptr);
  EXPECT_TRUE(des->isChecked());
  EXPECT_FALSE(rc4->isChecked());
  click("单选框2");
  EXPECT_FALSE(des->isChecked());
  EXPECT_TRUE(rc4->isChecked());
  click("单选框1");
  EXPECT_TRUE(des->isChecked());
  EXPECT_FALSE(rc4->isChecked());
}

TEST_F(WindowTest, DroppedFilesFillThePathBoxAndClearEmptiesIt) {
  auto* path_box = unit<QLineEdit>("编辑框1");
  drop_files({path_in_scratch("one file.txt")});
  EXPECT_EQ(path_box->text(), path_in_scratch("one file.txt"));
  drop_files({"/tmp/a", "/tmp/b"});
  EXPECT_EQ(std::get<std::string>(platform_->read_control_property("main_window", "编辑框1",
                                                                   app::Property::text)),
            "/tmp/a\r\n/tmp/b\r\n");
  click("按钮EX2");
  EXPECT_TRUE(path_box->text().isEmpty());
}

TEST_F(WindowTest, ShowPasswordTogglesTheMask) {
  auto* password = unit<QLineEdit>("编辑框2");
  type_password("密码123");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  click("选择框EX1");
  EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
  click("选择框EX1");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(password->text(), "密码123");
}
