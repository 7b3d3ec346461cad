// The about window opened from the main window's link, and the contact link of its button.

#include "app/about_window.h"

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "tests/app/recording_platform.h"

namespace app {
namespace {

const std::string kContactLink =
    "https://chat.example.com/msgrd?v=3&uin=80012345&site=Mio&menu=yes";

class AboutWindow : public ::testing::Test {
 protected:
  testing::RecordingPlatform platform;
  ProgramState state{platform};
};

TEST_F(AboutWindow, EachPressOfTheLinkOpensItModallyWithoutParentOnce) {
  const WindowLayout main_window = main_window_layout(state);
  for (int press = 1; press <= 2; ++press) {
    testing::fire(main_window, "超级链接框2", Event::left_button_press);
    ASSERT_EQ(platform.windows.size(), static_cast<std::size_t>(press));
    const testing::LoadedWindow& opened = platform.windows.back();
    EXPECT_EQ(opened.layout.name, "about_window");
    EXPECT_EQ(opened.parent, std::nullopt);
    EXPECT_TRUE(opened.modal);
  }
}

TEST_F(AboutWindow, WindowThatCannotBeBuiltIsNotReported) {
  platform.load_window_result = false;
  on_about_link_pressed(state);
  const std::vector<std::string> expected = {"load_window about_window no-parent modal"};
  EXPECT_EQ(platform.calls, expected);
}

TEST_F(AboutWindow, EachClickOfTheContactButtonHandsExactlyTheLink) {
  platform.while_modal_window_open = [](const WindowLayout& about) {
    testing::fire(about, "按钮1", Event::click);
    testing::fire(about, "按钮1", Event::click);
  };
  on_about_link_pressed(state);
  EXPECT_EQ(platform.links, (std::vector<std::string>{kContactLink, kContactLink}));
  EXPECT_EQ(contact_link(), kContactLink);
}

}  // namespace
}  // namespace app
