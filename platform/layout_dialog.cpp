#include "platform/layout_dialog.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include "platform/layout_loader.h"

namespace platform {

LayoutDialog::LayoutDialog(QWidget* window, const QString& name, QByteArray layout)
    : QObject(window), window_(window), layout_(std::move(layout)) {
  setObjectName(name);
}

FileDialog* LayoutDialog::dialog() {
  if (dialog_ == nullptr) {
    QBuffer buffer(&layout_);
    buffer.open(QIODevice::ReadOnly);
    LayoutLoader loader;
    dialog_ = qobject_cast<FileDialog*>(loader.load(&buffer, window_));
    if (dialog_ == nullptr) qWarning("dialog %s not built", qPrintable(objectName()));
  }
  return dialog_;
}

QString LayoutDialog::start_path() const {
  return confirmed_.isEmpty() ? QDir::homePath() : confirmed_;
}

bool LayoutDialog::ask(const PlatformHooks& hooks) {
  FileDialog* shown = dialog();
  if (shown == nullptr) return false;
  const QString start = start_path();
  QString chosen;
  if (hooks.answer_file_dialog) {
    const auto kind = shown->acceptMode() == QFileDialog::AcceptSave ? FileDialogKind::save
                                                                     : FileDialogKind::open;
    chosen = hooks.answer_file_dialog(kind, start).value_or(QString());
  } else {
    const QFileInfo info(start);
    shown->setDirectory(info.isDir() ? start : info.absolutePath());
    shown->selectFile(info.isDir() ? QString() : info.fileName());
    if (shown->exec() == QDialog::Accepted && !shown->selectedFiles().isEmpty())
      chosen = shown->selectedFiles().first();
    // Made afresh for each showing: the name box's completion list is a pop-up window of its
    // own that would outlive the showing (the folder listing can raise it after the dialog has
    // closed) and swallow the next click anywhere in the program.
    delete dialog_;
    dialog_ = nullptr;
  }
  if (chosen.isEmpty()) return false;
  confirmed_ = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
  return true;
}

}  // namespace platform
