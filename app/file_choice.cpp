#include "app/file_choice.h"

#include "app/control_names.h"
#include "app/controls.h"

namespace app {

using names::kMainWindow;

void on_choose_file(ProgramState& state) {
  Platform& platform = state.platform;
  if (!platform.show_file_dialog(kMainWindow, names::kOpenDialog)) {
    return;  // cancelled: the path box keeps what it held
  }
  const std::string path =
      read_text(platform, kMainWindow, names::kOpenDialog, Property::file_name);
  write_text(platform, kMainWindow, names::kPathBox, path);
}

void on_files_dropped(ProgramState& state, const std::string& path_text) {
  write_text(state.platform, kMainWindow, names::kPathBox, path_text);
}

void on_clear_path(ProgramState& state) {
  write_text(state.platform, kMainWindow, names::kPathBox, "");
}

void on_show_password_toggled(ProgramState& state) {
  Platform& platform = state.platform;
  // Two tests of their own, as the box is read after it has toggled: exactly one applies.
  if (read_checked(platform, kMainWindow, names::kShowPasswordBox) == 1) {
    platform.write_control_property(kMainWindow, names::kPasswordBox, Property::input_mode,
                                    InputMode::normal);
  }
  if (read_checked(platform, kMainWindow, names::kShowPasswordBox) == 0) {
    platform.write_control_property(kMainWindow, names::kPasswordBox, Property::input_mode,
                                    InputMode::password);
  }
}

}  // namespace app
