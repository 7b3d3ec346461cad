#pragma once
// The operations the application needs of the windowing layer and the other system services.
// The handlers reach the system only through this interface: the Qt layer in platform/
// implements it for the running program, and the tests use a recording fake.
//
// Every text that crosses this interface is UTF-8. Windows and controls are named by the
// object names of the stored layouts ("main_window", "编辑框1", ...).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cipher/file_cipher.h"

namespace app {

using cipher::ByteBuffer;
using WindowHandle = std::uintptr_t;

// What a control property holds: a text (edit box text, dialog file name), a checked state
// (1 checked, 0 unchecked) or an edit box's input mode.
enum class Property { text, checked, input_mode, file_name };
enum class InputMode { normal, password };
using PropertyValue = std::variant<std::string, int, InputMode>;

// Message box flags: the icon shown beside the text.
inline constexpr int kWarningBox = 48;
inline constexpr int kInformationBox = 64;

// Events of a window's controls that a layout binds to handlers. `file_drop` hands the handler
// the dropped path text; every other event hands it an empty string.
enum class Event { click, change, left_button_press, file_drop };
using Handler = std::function<void(const std::string& argument)>;

struct EventBinding {
  std::string unit;  // the control's object name
  Event event;
  Handler handler;
};

// A window to build: the name of its stored layout, the handler of its created event, the
// handlers bound to its units and the other controls the handlers reach by name. A layout that
// lacks any of these units cannot be built.
struct WindowLayout {
  std::string name;               // "main_window" or "about_window"
  std::function<void()> created;  // runs once the controls exist, before the window is shown
  std::vector<EventBinding> bindings;
  std::vector<std::string> controls;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Start-up and the run. The first two end the process through the fatal error box
  // (exit code -1) when the layouts cannot be read or the window cannot be built.
  virtual void initialise_runtime() = 0;
  virtual void add_exit_callback(std::function<void()> routine) = 0;
  virtual void load_start_window(const WindowLayout& layout) = 0;
  virtual void run_message_loop() = 0;
  // Builds and shows a window; with `modal`, disables the program's other windows and returns
  // once it has been closed. True when the window was loaded.
  virtual bool load_window(const WindowLayout& layout, std::optional<WindowHandle> parent,
                           bool modal) = 0;
  virtual WindowHandle get_window_handle(std::string_view window) = 0;  // 0 if it has none
  virtual bool register_drop_target(std::string_view drop_target, WindowHandle window) = 0;

  // Controls.
  virtual PropertyValue read_control_property(std::string_view window, std::string_view control,
                                              Property property) = 0;
  virtual void write_control_property(std::string_view window, std::string_view control,
                                      Property property, const PropertyValue& value) = 0;
  virtual void append_log_line(std::string_view window, std::string_view edit_box,
                               std::string_view text) = 0;
  // Shows the open or save dialog named by `dialog`; true once the user confirmed a path,
  // which the dialog then holds as its `file_name` property.
  virtual bool show_file_dialog(std::string_view window, std::string_view dialog) = 0;
  virtual void show_message(std::string_view text, int flags, std::string_view caption) = 0;

  // Files, text and the shell.
  // The whole content of a regular file; empty for anything else or on any failure.
  virtual ByteBuffer read_whole_file(std::string_view path) = 0;
  // Replaces the file at `path` with `data` atomically; false on any failure.
  virtual bool write_whole_file(std::string_view path, const ByteBuffer& data) = 0;
  // Size in bytes of the regular file at `path`; nullopt when there is none.
  virtual std::optional<std::int64_t> regular_file_size(std::string_view path) = 0;
  // The text in the ANSI code page (GBK) as it stands, with only the characters GBK cannot encode
  // so composed to Unicode NFC; nullopt when GBK cannot encode it.
  virtual std::optional<std::string> to_ansi(std::string_view text) = 0;
  virtual void open_web_link(std::string_view url) = 0;
};

}  // namespace app
