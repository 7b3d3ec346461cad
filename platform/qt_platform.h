#pragma once
// The platform interface on Qt 6 Widgets: windows built from the stored layouts, their
// controls, dialogs, message boxes, the drop target, files and the web link.
//
// A QApplication must exist before a QtPlatform is made. Tests point it at other layout files
// (the constructor) and answer its dialogs and boxes through PlatformHooks, so nothing blocks.

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "app/platform.h"
#include "platform/built_window.h"
#include "platform/platform_hooks.h"

class QWidget;

namespace platform {

// The layouts the program reads at start-up, by layout name.
using LayoutFiles = std::map<std::string, QString>;
LayoutFiles default_layout_files();  // the layouts compiled into the program

class QtPlatform : public app::Platform {
 public:
  explicit QtPlatform(LayoutFiles layout_files = default_layout_files(), PlatformHooks hooks = {});
  ~QtPlatform() override;

  const PlatformHooks& hooks() const { return hooks_; }
  // The open window built from the layout `name`, or nullptr.
  QWidget* window(std::string_view name) const;
  // The end of the run: calls each exit routine once, in the order of registration.
  void run_exit_routines();
  // After a fatal failure: forgets the exit routines without calling them, closes every window.
  void abandon_run();

  void initialise_runtime() override;
  void add_exit_callback(std::function<void()> routine) override;
  void load_start_window(const app::WindowLayout& layout) override;
  void run_message_loop() override;
  bool load_window(const app::WindowLayout& layout, std::optional<app::WindowHandle> parent,
                   bool modal) override;
  app::WindowHandle get_window_handle(std::string_view window) override;
  bool register_drop_target(std::string_view drop_target, app::WindowHandle window) override;

  app::PropertyValue read_control_property(std::string_view window, std::string_view control,
                                           app::Property property) override;
  void write_control_property(std::string_view window, std::string_view control,
                              app::Property property, const app::PropertyValue& value) override;
  void append_log_line(std::string_view window, std::string_view edit_box,
                       std::string_view text) override;
  bool show_file_dialog(std::string_view window, std::string_view dialog) override;
  void show_message(std::string_view text, int flags, std::string_view caption) override;

  app::ByteBuffer read_whole_file(std::string_view path) override;
  bool write_whole_file(std::string_view path, const app::ByteBuffer& data) override;
  std::optional<std::int64_t> regular_file_size(std::string_view path) override;
  std::optional<std::string> to_ansi(std::string_view text) override;
  void open_web_link(std::string_view url) override;

 private:
  QWidget* build_and_show(const app::WindowLayout& layout, bool modal);
  void run_modal(QWidget* window);
  void close_windows();
  // The unit `control` of the open window `window`, as resolved when the window was built.
  const Control* control(std::string_view window, std::string_view control) const;

  LayoutFiles layout_files_;
  PlatformHooks hooks_;
  std::map<std::string, SplitLayout> layouts_;
  std::map<std::string, BuiltWindow, std::less<>> windows_;
  std::string start_window_;  // the layout name of the window the run started with
  std::vector<std::function<void()>> exit_routines_;
};

}  // namespace platform
