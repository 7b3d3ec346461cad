#pragma once
// Hooks that stand in for the program's blocking or outside-facing steps. Tests set them so that
// nothing waits on a person or starts a browser; an unset hook leaves the real behaviour.

#include <QString>
#include <functional>
#include <optional>

namespace platform {

enum class FileDialogKind { open, save };

// Flags of the fatal error box: the error icon and one OK button.
inline constexpr int kFatalErrorBox = 16;

struct PlatformHooks {
  // Called instead of showing the open or save dialog. `start` is the path the dialog would open
  // on: the last confirmed full path, or the user's home folder at first. Returns the confirmed
  // full path, or nothing for a cancel.
  std::function<std::optional<QString>(FileDialogKind kind, const QString& start)>
      answer_file_dialog;
  // Called instead of showing a message box, the fatal error box included; the text and caption
  // are exactly those given, line breaks as "\r\n".
  std::function<void(const QString& text, int flags, const QString& caption)> observe_message;
  // Called instead of handing a web link to the desktop.
  std::function<void(const QString& url)> open_web_link;
};

}  // namespace platform
