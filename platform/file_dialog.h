#pragma once
// The open and save dialogs of a layout: Qt's own file dialog with the settings the layout
// stores (kind, file mode, options, name filters in Qt's syntax, path-must-exist).

#include <QFileDialog>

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

}  // namespace platform
