#pragma once
// The main window: its layout with every unit's event bound to its handler.

#include "app/platform.h"
#include "app/program_state.h"

namespace app {

WindowLayout main_window_layout(ProgramState& state);

}  // namespace app
