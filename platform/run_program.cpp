#include "platform/run_program.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <csignal>

#include "platform/fatal_error.h"
#include "platform/message_box.h"
#include "platform/qt_platform.h"

namespace platform {

void register_font_substitutes() {
  // The layouts ask for "微软雅黑"; on Linux an installed CJK sans font stands in for it.
  QFont::insertSubstitutions(QStringLiteral("微软雅黑"), {QStringLiteral("WenQuanYi Micro Hei"),
                                                          QStringLiteral("Noto Sans CJK SC"),
                                                          QStringLiteral("Droid Sans Fallback")});
}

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
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  register_font_substitutes();
  QtPlatform platform;
  return run_on_platform(platform, program_main);
}

}  // namespace platform
