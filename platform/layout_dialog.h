#pragma once
// One of a window's file dialogs, standing in the window for the dialog itself: it builds the
// dialog from its part of the layout when it is needed, for one showing, and keeps the path the
// user confirmed last, on which the next showing opens.

#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/file_dialog.h"
#include "platform/platform_hooks.h"

class QWidget;

namespace platform {

class LayoutDialog : public QObject {
  Q_OBJECT

 public:
  // Named `name`, owned by `window`; `layout` is the dialog's part of the window's layout.
  LayoutDialog(QWidget* window, const QString& name, QByteArray layout);

  // The dialog, built if there is none; nullptr when its layout cannot be loaded.
  FileDialog* dialog();
  // The full path confirmed last; empty before the first confirmation.
  QString confirmed_path() const { return confirmed_; }
  // Where the next showing opens: the confirmed path, or the user's home folder at first.
  QString start_path() const;
  // Shows the dialog modally (or asks the hook); true once a path was confirmed, which is then
  // kept. A cancel or a refused name keeps the path confirmed before.
  bool ask(const PlatformHooks& hooks);

 private:
  QWidget* window_;
  QByteArray layout_;
  FileDialog* dialog_ = nullptr;
  QString confirmed_;
};

}  // namespace platform
