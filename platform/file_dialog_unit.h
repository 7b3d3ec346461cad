#pragma once
// The open or save dialog of a layout, with the settings the layout stores, and the path the
// user confirmed last. Shown through show_file_dialog (file_dialog.h).

#include <QString>

#include "platform/hidden_unit.h"
#include "platform/platform_hooks.h"

namespace platform {

class FileDialogUnit : public HiddenUnit {
  Q_OBJECT
  Q_PROPERTY(QString kind MEMBER kind_)
  Q_PROPERTY(QString filter MEMBER filter_)
  Q_PROPERTY(bool hideReadOnly MEMBER hide_read_only_)
  Q_PROPERTY(bool fileMustExist MEMBER file_must_exist_)
  Q_PROPERTY(bool pathMustExist MEMBER path_must_exist_)
  Q_PROPERTY(bool overwritePrompt MEMBER overwrite_prompt_)
  Q_PROPERTY(QString fileName MEMBER file_name_)

 public:
  explicit FileDialogUnit(QWidget* parent = nullptr) : HiddenUnit(parent) {}

  FileDialogKind dialog_kind() const {
    return kind_ == QLatin1String("save") ? FileDialogKind::save : FileDialogKind::open;
  }
  QString filter() const { return filter_; }
  bool file_must_exist() const { return file_must_exist_; }
  bool overwrite_prompt() const { return overwrite_prompt_; }
  QString file_name() const { return file_name_; }
  void set_file_name(const QString& path) { file_name_ = path; }

 private:
  QString kind_ = QStringLiteral("open");
  QString filter_;
  bool hide_read_only_ = true;
  bool file_must_exist_ = true;
  bool path_must_exist_ = true;
  bool overwrite_prompt_ = true;
  QString file_name_;
};

}  // namespace platform
