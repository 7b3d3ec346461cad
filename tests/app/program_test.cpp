// Start-up, the main window's creation, the exit routine and the binding of every event.

#include "app/program.h"

#include <gtest/gtest.h>

#include "app/about_window.h"
#include "app/main_window.h"
#include "tests/app/recording_platform.h"

namespace app {
namespace {

using testing::RecordingPlatform;

TEST(ProgramMain, StartsTheWindowOnTheReadyRuntimeAndRunsTheLoop) {
  RecordingPlatform platform;
  EXPECT_EQ(program_main(platform), 0);
  const std::vector<std::string> expected = {
      "initialise_runtime",
      "add_exit_callback",
      "load_start_window main_window",
      // the creation handler, inside the load
      "get_window_handle main_window",
      "register_drop_target 拖放对象1 24301",
      "write main_window/单选框1 checked 1",
      "run_message_loop",
  };
  EXPECT_EQ(platform.calls, expected);
  ASSERT_EQ(platform.exit_callbacks.size(), 1u);
  // The platform runs the exit routine after the start routine has returned.
  platform.exit_callbacks.front()();
}

TEST(ProgramMain, ExitRoutineReleasesWhatTheRunFilled) {
  RecordingPlatform platform;
  ProgramState state(platform);
  platform.set_text("编辑框1", "/in");
  platform.set_text("编辑框2", "pw");
  platform.files["/in"] = {1, 2, 3};
  platform.during_message_loop = [&] {
    testing::fire(platform.windows.front().layout, "按钮EX3", Event::click);
  };

  EXPECT_EQ(run_program_on(state), 0);
  EXPECT_FALSE(state.source_buffer.empty());
  EXPECT_FALSE(state.result_buffer.empty());

  ASSERT_EQ(platform.exit_callbacks.size(), 1u);
  platform.exit_callbacks.front()();
  EXPECT_EQ(state.source_buffer.capacity(), 0u);
  EXPECT_EQ(state.result_buffer.capacity(), 0u);
}

struct ReleaseCase {
  const char* name;
  bool source_filled;
  bool result_filled;
};

void PrintTo(const ReleaseCase& row, std::ostream* out) { *out << row.name; }

class ReleaseBuffers : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseBuffers, ReleasesEachFilledBufferOnceAndSkipsTheOthers) {
  RecordingPlatform platform;
  ProgramState state(platform);
  if (GetParam().source_filled) store_buffer(state.source_buffer, {7});
  if (GetParam().result_filled) store_buffer(state.result_buffer, {8, 9});

  release_buffers(state);
  EXPECT_EQ(state.source_buffer.capacity(), 0u);
  EXPECT_EQ(state.result_buffer.capacity(), 0u);

  release_buffers(state);  // nothing is left to release
  EXPECT_EQ(state.source_buffer.capacity(), 0u);
  EXPECT_EQ(state.result_buffer.capacity(), 0u);
  EXPECT_TRUE(platform.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(, ReleaseBuffers,
                         ::testing::Values(ReleaseCase{"neither", false, false},
                                           ReleaseCase{"source", true, false},
                                           ReleaseCase{"result", false, true},
                                           ReleaseCase{"both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each binding, fired, starts the road of its handler: the first call it makes tells which.
struct BindingCase {
  const char* name;
  const char* window;
  const char* unit;
  Event event;
  const char* argument;
  const char* first_call;
};

void PrintTo(const BindingCase& row, std::ostream* out) { *out << row.name; }

class BindingTable : public ::testing::TestWithParam<BindingCase> {};

TEST(Bindings, CreatedEventRunsTheCreationHandler) {
  RecordingPlatform platform;
  ProgramState state(platform);
  const WindowLayout layout = main_window_layout(state);
  ASSERT_TRUE(layout.created);
  layout.created();
  ASSERT_FALSE(platform.calls.empty());
  EXPECT_EQ(platform.calls.front(), "get_window_handle main_window");
  EXPECT_FALSE(about_window_layout(state).created);
}

TEST_P(BindingTable, RunsTheHandlerOfEachEvent) {
  RecordingPlatform platform;
  ProgramState state(platform);
  const BindingCase& row = GetParam();
  const WindowLayout layout = std::string_view(row.window) == "main_window"
                                  ? main_window_layout(state)
                                  : about_window_layout(state);
  EXPECT_EQ(layout.name, row.window);
  testing::fire(layout, row.unit, row.event, row.argument);
  ASSERT_FALSE(platform.calls.empty());
  EXPECT_EQ(platform.calls.front(), row.first_call);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, BindingTable, ::testing::Values(
    BindingCase{"choose_file", "main_window",  "按钮EX1",     Event::click,             "",   "show_file_dialog main_window/通用对话框1"},
    BindingCase{"clear_path", "main_window",  "按钮EX2",     Event::click,             "",   "write main_window/编辑框1 text \"\""},
    BindingCase{"encrypt", "main_window",  "按钮EX3",     Event::click,             "",   "write main_window/编辑框3 text \"\""},
    BindingCase{"decrypt", "main_window",  "按钮EX4",     Event::click,             "",   "write main_window/编辑框3 text \"\""},
    BindingCase{"show_password", "main_window",  "选择框EX1",   Event::change,            "",   "read main_window/选择框EX1 checked"},
    BindingCase{"files_dropped", "main_window",  "拖放对象1",   Event::file_drop,         "/d", "write main_window/编辑框1 text \"/d\""},
    BindingCase{"about_link", "main_window",  "超级链接框2", Event::left_button_press, "",   "load_window about_window no-parent modal"},
    BindingCase{"contact_button", "about_window", "按钮1",       Event::click,             "",
                "open_web_link https://chat.example.com/msgrd?v=3&uin=80012345&site=Mio&menu=yes"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Bindings, EncryptAndDecryptAreNotSwapped) {
  RecordingPlatform platform;
  ProgramState state(platform);
  const WindowLayout layout = main_window_layout(state);
  testing::fire(layout, "按钮EX3", Event::click);
  EXPECT_EQ(platform.text("编辑框3").substr(0, 4 * 3), "加密操作");
  testing::fire(layout, "按钮EX4", Event::click);
  EXPECT_EQ(platform.text("编辑框3").substr(0, 4 * 3), "解密操作");
}

TEST(Bindings, NoOtherEventIsBound) {
  RecordingPlatform platform;
  ProgramState state(platform);
  EXPECT_EQ(main_window_layout(state).bindings.size(), 7u);
  EXPECT_EQ(about_window_layout(state).bindings.size(), 1u);
}

}  // namespace
}  // namespace app
