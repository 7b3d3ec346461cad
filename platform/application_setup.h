#pragma once
// What the Qt application needs around its creation: a display it can reach, the fonts that
// stand in for the layouts' fonts, and Qt's own texts in the program's language.

class QCoreApplication;

namespace platform {

// The one line written when no display can be reached.
inline constexpr char kNeedsDesktop[] =
    "Velmora 需要图形桌面（X11 或 Wayland）才能运行，但连接不到任何显示。\n";

// Watches Qt's messages while the application object is being made. Should Qt find no display
// to reach, the run ends there with kNeedsDesktop and exit code 2 instead of Qt's abort. The
// platform plug-ins' notes held meanwhile are passed on once the application exists.
class DisplayCheck {
 public:
  DisplayCheck();
  ~DisplayCheck();
  DisplayCheck(const DisplayCheck&) = delete;
  DisplayCheck& operator=(const DisplayCheck&) = delete;
};

// Registers the installed fonts that stand in for the layouts' "微软雅黑" and "宋体".
void register_font_substitutes();

// Installs Qt's Chinese translation of its own texts (dialogs, questions, buttons), when the
// system has it.
void install_qt_translation(QCoreApplication& application);

}  // namespace platform
