#pragma once
// A platform for the handlers' tests: it keeps the controls' values, answers from a script
// (dialogs, files, writes, the ANSI conversion) and records every call in order.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/platform.h"

namespace app::testing {

struct ShownBox {
  std::string text;
  int flags;
  std::string caption;
  bool operator==(const ShownBox&) const = default;
};

struct WrittenFile {
  std::string path;
  ByteBuffer data;
  bool operator==(const WrittenFile&) const = default;
};

struct LoadedWindow {
  WindowLayout layout;
  std::optional<WindowHandle> parent;
  bool modal;
};

class RecordingPlatform : public Platform {
 public:
  // --- The script.
  // Answers of each dialog in turn: a path to confirm, or nullopt to cancel. A dialog without
  // answers left is cancelled.
  std::map<std::string, std::deque<std::optional<std::string>>, std::less<>> dialog_answers;
  // File contents by path; successful writes land here too.
  std::map<std::string, ByteBuffer, std::less<>> files;
  // Sizes that regular_file_size reports in place of the content's size.
  std::map<std::string, std::int64_t, std::less<>> reported_sizes;
  // Sizes of the buffers read_whole_file gives in place of the content, their bytes left
  // unwritten: a file that grew after its size was looked at.
  std::map<std::string, std::size_t, std::less<>> read_sizes;
  bool writes_fail = false;
  // The ANSI conversion; the text's own bytes unless a test says otherwise.
  std::function<std::optional<std::string>(std::string_view)> ansi = [](std::string_view text) {
    return std::optional<std::string>(text);
  };
  WindowHandle window_handle = 0x5eed;
  bool load_window_result = true;
  std::function<void()> during_message_loop;
  std::function<void(const WindowLayout&)> while_modal_window_open;

  // --- The record.
  std::vector<std::string> calls;  // every call with its arguments, in order
  std::vector<ShownBox> boxes;
  std::vector<WrittenFile> writes;
  std::vector<std::string> links;
  std::vector<LoadedWindow> windows;  // the start window first
  std::vector<std::function<void()>> exit_callbacks;

  // --- Controls of the main window.
  void set_text(std::string_view control, std::string text);
  std::string text(std::string_view control) const;
  void set_checked(std::string_view control, int checked);
  std::optional<PropertyValue> property(std::string_view window, std::string_view control,
                                        Property property) const;
  // Whether any call begins with `prefix`.
  bool called(std::string_view prefix) const;

  void initialise_runtime() override;
  void add_exit_callback(std::function<void()> routine) override;
  void load_start_window(const WindowLayout& layout) override;
  void run_message_loop() override;
  bool load_window(const WindowLayout& layout, std::optional<WindowHandle> parent,
                   bool modal) override;
  WindowHandle get_window_handle(std::string_view window) override;
  bool register_drop_target(std::string_view drop_target, WindowHandle window) override;
  PropertyValue read_control_property(std::string_view window, std::string_view control,
                                      Property property) override;
  void write_control_property(std::string_view window, std::string_view control, Property property,
                              const PropertyValue& value) override;
  void append_log_line(std::string_view window, std::string_view edit_box,
                       std::string_view text) override;
  bool show_file_dialog(std::string_view window, std::string_view dialog) override;
  void show_message(std::string_view text, int flags, std::string_view caption) override;
  ByteBuffer read_whole_file(std::string_view path) override;
  bool write_whole_file(std::string_view path, const ByteBuffer& data) override;
  std::optional<std::int64_t> regular_file_size(std::string_view path) override;
  std::optional<std::string> to_ansi(std::string_view text) override;
  void open_web_link(std::string_view url) override;

 private:
  using ControlKey = std::tuple<std::string, std::string, Property>;
  std::map<ControlKey, PropertyValue> controls_;
};

// Runs the handler bound to `unit`'s `event` in `layout`; fails the test if there is none.
void fire(const WindowLayout& layout, std::string_view unit, Event event,
          const std::string& argument = "");

std::string describe(const PropertyValue& value);

}  // namespace app::testing
