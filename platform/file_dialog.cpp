#include "platform/file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace platform {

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
