#pragma once
// The file dialogs of a layout are built the first time they are shown, not with their window:
// Qt's own file dialog costs more to build than the rest of the window together. The window's
// layout is loaded without them, and each dialog from its own part of the layout later.

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

namespace platform {

struct SplitLayout {
  QByteArray window;                      // the layout without its file dialogs
  std::map<QString, QByteArray> dialogs;  // each dialog as a layout of its own, by name
};

// Splits the FileDialog units out of a stored layout, in the one pass that also checks it;
// nullopt when the text is not a well-formed layout.
std::optional<SplitLayout> split_dialogs(const QByteArray& layout_text);

}  // namespace platform
