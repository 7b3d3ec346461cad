#pragma once
// The about window and the contact link it opens.

#include <string>
#include <string_view>

#include "app/platform.h"
#include "app/program_state.h"

namespace app {

// The pieces of the contact link; the account is the one the about window's label shows.
inline constexpr std::string_view kContactHost = "https://chat.example.com";
inline constexpr std::string_view kContactAccount = "80012345";
inline constexpr std::string_view kContactService = "Mio";

// The web-chat link: path "/msgrd", query keys v, uin, site and menu in this order.
std::string contact_link();

WindowLayout about_window_layout(ProgramState& state);

// Opens the about window modally and returns once it has been closed.
void on_about_link_pressed(ProgramState& state);
void on_contact_button(ProgramState& state);

}  // namespace app
