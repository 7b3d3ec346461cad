#include "app/main_window.h"

#include "app/about_window.h"
#include "app/cipher_operations.h"
#include "app/control_names.h"
#include "app/file_choice.h"
#include "app/program.h"
#include "app/window_layout.h"

namespace app {
namespace {

// clang-format off
constexpr BindingRow kMainWindowBindings[] = {
    {names::kMainWindow,        Event::created,           without_argument<on_main_window_created>},
    {names::kChooseFileButton,  Event::click,             without_argument<on_choose_file>},
    {names::kClearButton,       Event::click,             without_argument<on_clear_path>},
    {names::kEncryptButton,     Event::click,             without_argument<on_encrypt>},
    {names::kDecryptButton,     Event::click,             without_argument<on_decrypt>},
    {names::kShowPasswordBox,   Event::change,            without_argument<on_show_password_toggled>},
    {names::kDropTarget,        Event::file_drop,         on_files_dropped},
    {names::kAboutLink,         Event::left_button_press, without_argument<on_about_link_pressed>},
};
// clang-format on

}  // namespace

WindowLayout main_window_layout(ProgramState& state) {
  return make_layout(names::kMainWindow, kMainWindowBindings, state);
}

}  // namespace app
