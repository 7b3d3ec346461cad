#pragma once
// The program's run on Qt: the application object, the platform, the start routine, then the
// exit routines.

#include "app/platform.h"

namespace platform {

class QtPlatform;
using ProgramMain = int (*)(app::Platform&);

// Creates the QApplication and a QtPlatform and runs the program on them; 0 after a normal end,
// -1 after a fatal failure. Without a reachable display it ends at once with exit code 2.
int run_program(int argc, char** argv, ProgramMain program_main);

// The run on a platform the caller made (a QApplication must exist): calls program_main, then
// every exit routine once in the order of registration, and returns 0. A fatal failure shows
// the fatal error box, drops the exit routines without calling them and returns -1.
int run_on_platform(QtPlatform& platform, ProgramMain program_main);

}  // namespace platform
