#pragma once
// Start-up and shutdown: the start routine, the main window's creation handler and the exit
// routine that releases the two process-wide buffers.

#include "app/platform.h"
#include "app/program_state.h"

namespace app {

// Runs the program on `platform`, with a fresh process-wide state that outlives the call, so
// the exit routine it registers can still run after it has returned. Always 0.
int program_main(Platform& platform);

// The same run on a state the caller owns; `state` must outlive the exit routines.
int run_program_on(ProgramState& state);

void on_main_window_created(ProgramState& state);
void release_buffers(ProgramState& state);

}  // namespace app
