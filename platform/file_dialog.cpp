#include "platform/file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace platform {

QString FileDialog::start_path() const {
  return confirmed_.isEmpty() ? QDir::homePath() : confirmed_;
}

bool FileDialog::ask(const PlatformHooks& hooks) {
  const QString start = start_path();
  QString chosen;
  if (hooks.answer_file_dialog) {
    chosen = hooks.answer_file_dialog(kind(), start).value_or(QString());
  } else {
    const QFileInfo info(start);
    setDirectory(info.isDir() ? start : info.absolutePath());
    selectFile(info.isDir() ? QString() : info.fileName());
    if (exec() == QDialog::Accepted && !selectedFiles().isEmpty()) chosen = selectedFiles().first();
  }
  if (chosen.isEmpty()) return false;
  confirmed_ = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
  return true;
}

void FileDialog::accept() {
  const QStringList chosen = selectedFiles();
  const QDir folder = chosen.isEmpty() ? QDir() : QFileInfo(chosen.first()).absoluteDir();
  if (path_must_exist_ && !chosen.isEmpty() && !folder.exists()) {
    // The text Qt's dialog gives for a missing folder, in the program's language.
    const QString text = QCoreApplication::translate(
        "QFileDialog",
        "%1\nDirectory not found.\nPlease verify the correct directory name was given.");
    QMessageBox::warning(this, windowTitle(), text.arg(QDir::toNativeSeparators(folder.path())));
    return;
  }
  QFileDialog::accept();
}

}  // namespace platform
