#include "platform/run_program.h"

#include <QApplication>
#include <csignal>
#include <memory>

#include "platform/application_setup.h"
#include "platform/fatal_error.h"
#include "platform/message_box.h"
#include "platform/qt_platform.h"

namespace platform {

int run_on_platform(QtPlatform& platform, ProgramMain program_main) {
  try {
    program_main(platform);
  } catch (const FatalError& failure) {
    show_message_box(fatal_box_text(failure.message()), kFatalErrorBox, kFatalCaption,
                     platform.hooks());
    platform.abandon_run();
    return -1;
  }
  platform.run_exit_routines();
  return 0;
}

int run_program(int argc, char** argv, ProgramMain program_main) {
  // A file-size limit must make a save fail, not end the program with the user's work.
  std::signal(SIGXFSZ, SIG_IGN);
  auto display_check = std::make_unique<DisplayCheck>();
  QApplication application(argc, argv);
  display_check.reset();
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  register_font_substitutes();
  install_qt_translation(application);
  QtPlatform platform;
  return run_on_platform(platform, program_main);
}

}  // namespace platform
