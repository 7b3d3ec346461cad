// The run: exit routines after a normal end, the fatal paths with their box and exit code.

#include "platform/run_program.h"

#include <QTimer>
#include <QWidget>

#include "platform/fatal_error.h"
#include "platform_fixture.h"

namespace {

// The state a start routine of the test's own shares with the test.
struct RunRecord {
  PlatformTest* test = nullptr;
  std::vector<std::string> calls;
  app::WindowLayout layout;
};
RunRecord* current_run = nullptr;

// What the program's start routine does: read the layouts, register two exit routines, build
// the main window, close it from the loop, and run the loop.
int start_routine(app::Platform& platform) {
  RunRecord& run = *current_run;
  platform.initialise_runtime();
  platform.add_exit_callback([&run] { run.calls.push_back("first"); });
  platform.add_exit_callback([&run] { run.calls.push_back("second"); });
  platform.load_start_window(run.layout);
  run.calls.push_back("loaded");
  QTimer::singleShot(0, [&platform] {
    auto& qt = static_cast<platform::QtPlatform&>(platform);
    qt.window("main_window")->close();
  });
  platform.run_message_loop();
  run.calls.push_back("loop ended");
  return 0;
}

class RunTest : public PlatformTest {
 protected:
  int run_with(platform::LayoutFiles files) {
    make_platform(std::move(files));
    run_.layout = recording_layout("main_window", {});
    current_run = &run_;
    return platform::run_on_platform(*platform_, start_routine);
  }
  RunRecord run_;
};

}  // namespace

TEST_F(RunTest, NormalEndRunsEachExitRoutineOnceInOrder) {
  EXPECT_EQ(run_with(platform::default_layout_files()), 0);
  EXPECT_EQ(run_.calls, (std::vector<std::string>{"loaded", "loop ended", "first", "second"}));
  EXPECT_EQ(events_, (std::vector<RaisedEvent>{{"main_window", "created", ""}}));
  EXPECT_TRUE(messages_.empty());
  platform_->run_exit_routines();  // a second end calls nothing again
  EXPECT_EQ(run_.calls.size(), 4u);
}

TEST_F(RunTest, FatalFailuresShowTheirBoxDropExitRoutinesAndEndWithMinusOne) {
  const QString wrong_root = altered_layout(":/layouts/main_window.ui", "name=\"main_window\"",
                                            "name=\"other_window\"", "wrong_root.ui");
  const QString not_xml = altered_layout(":/layouts/main_window.ui", "</ui>", "", "cut.ui");
  const QString bad_binding = altered_layout(":/layouts/main_window.ui", "name=\"按钮EX1\"",
                                             "name=\"按钮EX9\"", "bad_binding.ui");
  struct Case {
    const char* what;
    platform::LayoutFiles files;
    QString message;
    std::vector<app::EventBinding> extra = {};
  };
  const app::Handler ignore = [](const std::string&) {};
  const std::vector<Case> cases = {
      {"missing layout file",
       {{"main_window", "/nonexistent/main_window.ui"}},
       platform::kLayoutsUnreadable},
      {"truncated layout", {{"main_window", not_xml}}, platform::kLayoutsUnreadable},
      {"layout without the window", {{"main_window", wrong_root}}, platform::kStartWindowFailed},
      {"bound unit missing",
       {{"main_window", bad_binding}},
       platform::kStartWindowFailed,
       {{"按钮EX1", app::Event::click, ignore}}},
      {"unit that cannot raise the event",
       platform::default_layout_files(),
       platform::kStartWindowFailed,
       {{"标签1", app::Event::click, ignore}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages_.clear();
    run_ = {};
    make_platform(c.files);
    run_.layout = recording_layout("main_window", {});
    for (const auto& binding : c.extra) run_.layout.bindings.push_back(binding);
    current_run = &run_;
    EXPECT_EQ(platform::run_on_platform(*platform_, start_routine), -1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text,
              QStringLiteral("运行时出错!\r\n\r\n错误信息：") + c.message + QStringLiteral("\r\n"));
    EXPECT_EQ(messages_[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(messages_[0].flags, platform::kFatalErrorBox);
    EXPECT_TRUE(run_.calls.empty());  // neither past the failure nor an exit routine
    EXPECT_TRUE(events_.empty());     // no created event for a window that was not built
    EXPECT_EQ(platform_->window("main_window"), nullptr);
  }
}
