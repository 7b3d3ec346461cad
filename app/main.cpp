#include "app/program.h"
#include "platform/run_program.h"
int main(int argc, char** argv) { return platform::run_program(argc, argv, app::program_main); }
