// Choosing the file by dialog, by drop or clearing it, and showing or hiding the password.

#include "app/file_choice.h"

#include <gtest/gtest.h>

#include "tests/app/recording_platform.h"

namespace app {
namespace {

class FileChoice : public ::testing::Test {
 protected:
  testing::RecordingPlatform platform;
  ProgramState state{platform};
};

TEST_F(FileChoice, CancelledDialogLeavesThePathBox) {
  platform.set_text("编辑框1", "/kept");
  platform.dialog_answers["通用对话框1"] = {std::nullopt};
  on_choose_file(state);
  EXPECT_EQ(platform.text("编辑框1"), "/kept");
  EXPECT_FALSE(platform.called("write"));
}

TEST_F(FileChoice, ConfirmedDialogSetsThePathBoxToItsFileName) {
  platform.set_text("编辑框1", "/old");
  platform.dialog_answers["通用对话框1"] = {"/home/用户/文件.txt"};
  on_choose_file(state);
  EXPECT_EQ(platform.text("编辑框1"), "/home/用户/文件.txt");
  const std::vector<std::string> expected = {
      "show_file_dialog main_window/通用对话框1",
      "read main_window/通用对话框1 file_name",
      "write main_window/编辑框1 text \"/home/用户/文件.txt\"",
  };
  EXPECT_EQ(platform.calls, expected);
}

TEST_F(FileChoice, DropSetsThePathTextVerbatim) {
  for (const std::string text : {"/one file", "/a\r\n/b\r\n"}) {
    platform.set_text("编辑框1", "/chosen");
    on_files_dropped(state, text);
    EXPECT_EQ(platform.text("编辑框1"), text);
  }
}

TEST_F(FileChoice, ClearEmptiesThePathBox) {
  platform.set_text("编辑框1", "/chosen");
  on_clear_path(state);
  EXPECT_EQ(platform.text("编辑框1"), "");
}

TEST_F(FileChoice, ToggleShowsThePasswordWhenCheckedAndMasksItWhenNot) {
  const std::string read = "read main_window/选择框EX1 checked";
  const std::string plain = "write main_window/编辑框2 input_mode normal";
  const std::string masked = "write main_window/编辑框2 input_mode password";
  const std::pair<int, std::vector<std::string>> steps[] = {
      {1, {read, plain, read}},
      {0, {read, read, masked}},
      {1, {read, plain, read}},
  };
  for (const auto& [checked, expected] : steps) {
    platform.calls.clear();
    platform.set_checked("选择框EX1", checked);
    on_show_password_toggled(state);
    EXPECT_EQ(platform.calls, expected) << "checked " << checked;
  }
}

}  // namespace
}  // namespace app
