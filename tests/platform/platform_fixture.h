#pragma once
// A QtPlatform on the real layouts whose dialogs, message boxes and web links are answered and
// recorded by the test, with bindings of the test's own that record the events raised.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt_platform.h"

struct ShownMessage {
  QString text;
  int flags;
  QString caption;
};

struct RaisedEvent {
  std::string unit;
  std::string event;  // "created", "click", "change", "left_button_press" or "file_drop"
  std::string argument;
  bool operator==(const RaisedEvent&) const = default;
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the platform on `files` (the compiled-in layouts by default) with recording hooks.
  void make_platform(platform::LayoutFiles files = platform::default_layout_files());
  // Reads the layouts and builds the main window with recording bindings of every event.
  QWidget* open_main_window();
  // The layout `name` recording its created event and the events of `units`.
  app::WindowLayout recording_layout(const std::string& name,
                                     const std::vector<std::pair<std::string, app::Event>>& units);
  template <typename T>
  T* main_unit(const char* name);
  QWidget* main_window_focus();

  std::unique_ptr<platform::QtPlatform> platform_;
  std::vector<ShownMessage> messages_;
  std::vector<std::pair<platform::FileDialogKind, QString>> dialogs_shown_;
  std::deque<std::optional<QString>> dialog_answers_;
  std::vector<QString> links_opened_;
  std::vector<RaisedEvent> events_;
};

template <typename T>
T* PlatformTest::main_unit(const char* name) {
  QWidget* window = platform_->window("main_window");
  return window == nullptr ? nullptr : window->findChild<T*>(QString::fromUtf8(name));
}

// A copy of a compiled-in layout with one text replaced, written to a temporary file.
QString altered_layout(const QString& resource, const QString& from, const QString& to,
                       const QString& file_name);
