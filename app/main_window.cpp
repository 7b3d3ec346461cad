#include "app/main_window.h"

#include "app/about_window.h"
#include "app/cipher_operations.h"
#include "app/control_names.h"
#include "app/file_choice.h"
#include "app/program.h"

namespace app {

WindowLayout main_window_layout(ProgramState& state) {
  ProgramState* s = &state;
  using std::string;
  return {
      .name = string(names::kMainWindow),
      .created = [s] { on_main_window_created(*s); },
      .bindings =
          {
              {string(names::kChooseFileButton), Event::click,
               [s](const string&) { on_choose_file(*s); }},
              {string(names::kClearButton), Event::click,
               [s](const string&) { on_clear_path(*s); }},
              {string(names::kEncryptButton), Event::click, [s](const string&) { on_encrypt(*s); }},
              {string(names::kDecryptButton), Event::click, [s](const string&) { on_decrypt(*s); }},
              {string(names::kShowPasswordBox), Event::change,
               [s](const string&) { on_show_password_toggled(*s); }},
              {string(names::kDropTarget), Event::file_drop,
               [s](const string& paths) { on_files_dropped(*s, paths); }},
              {string(names::kAboutLink), Event::left_button_press,
               [s](const string&) { on_about_link_pressed(*s); }},
          },
      .controls = {string(names::kPathBox), string(names::kPasswordBox), string(names::kLogBox),
                   string(names::kDesButton), string(names::kRc4Button), string(names::kOpenDialog),
                   string(names::kSaveDialog)},
  };
}

}  // namespace app
