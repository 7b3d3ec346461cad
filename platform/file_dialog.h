#pragma once
// The open and save dialogs of a layout: Qt's own file dialog with the settings the layout
// stores (kind, file mode, name filters in Qt's syntax, path-must-exist), and the path the user
// confirmed last, on which the next showing opens.

#include <QFileDialog>
#include <QString>

#include "platform/platform_hooks.h"

namespace platform {

class FileDialog : public QFileDialog {
  Q_OBJECT
  Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters)
  Q_PROPERTY(bool pathMustExist MEMBER path_must_exist_)

 public:
  explicit FileDialog(QWidget* parent = nullptr) : QFileDialog(parent) {}

  FileDialogKind kind() const {
    return acceptMode() == AcceptSave ? FileDialogKind::save : FileDialogKind::open;
  }
  // The full path confirmed last; empty before the first confirmation.
  QString confirmed_path() const { return confirmed_; }
  // Where the next showing opens: the confirmed path, or the user's home folder at first.
  QString start_path() const;
  // Shows the dialog modally (or asks the hook); true once a path was confirmed, which the
  // dialog then keeps. A cancel keeps the path confirmed before.
  bool ask(const PlatformHooks& hooks);

 protected:
  // Refuses a name in a folder that does not exist, with Qt's own message, and stays open.
  void accept() override;

 private:
  bool path_must_exist_ = true;
  QString confirmed_;
};

}  // namespace platform
