// The program's own start-up, ended at the first expose of its main window.
#include "app/program.h"
#include "first_expose.h"
#include "platform/run_program.h"

int main(int argc, char** argv) { return platform::run_program(argc, argv, app::program_main); }
