#pragma once
// The handlers that prepare an operation's input: the file by dialog, by drop or cleared,
// and whether the password shows plainly.

#include <string>

#include "app/program_state.h"

namespace app {

void on_choose_file(ProgramState& state);
// `path_text` is the drop's path text: one path alone, or every path followed by "\r\n".
void on_files_dropped(ProgramState& state, const std::string& path_text);
void on_clear_path(ProgramState& state);
void on_show_password_toggled(ProgramState& state);

}  // namespace app
