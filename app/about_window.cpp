#include "app/about_window.h"

#include <optional>

#include "app/control_names.h"

namespace app {

std::string contact_link() {
  std::string link(kContactHost);
  link += "/msgrd?v=3&uin=";
  link += kContactAccount;
  link += "&site=";
  link += kContactService;
  link += "&menu=yes";
  return link;
}

WindowLayout about_window_layout(ProgramState& state) {
  ProgramState* s = &state;
  return {.name = std::string(names::kAboutWindow),
          .created = {},
          .bindings = {{std::string(names::kContactButton), Event::click,
                        [s](const std::string&) { on_contact_button(*s); }}},
          .controls = {}};
}

void on_about_link_pressed(ProgramState& state) {
  // Whether the window could be built is not looked at: nothing is reported either way.
  state.platform.load_window(about_window_layout(state), std::nullopt, /*modal=*/true);
}

void on_contact_button(ProgramState& state) { state.platform.open_web_link(contact_link()); }

}  // namespace app
