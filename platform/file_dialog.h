#pragma once
// The open and save dialogs of a layout. FileDialog is Qt's own file dialog with the settings
// the layout stores (kind, file mode, options, name filters in Qt's syntax, path-must-exist).
// LayoutDialog stands for one of them in its window: it builds the dialog from its part of the
// layout when it is needed, for one showing, and keeps the path the user confirmed last, on
// which the next showing opens.

#include <QByteArray>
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

 protected:
  // Refuses a name in a folder that does not exist, with Qt's own message, and stays open.
  void accept() override;

 private:
  bool path_must_exist_ = true;
};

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
