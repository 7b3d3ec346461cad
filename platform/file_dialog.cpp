#include "platform/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {
namespace {

QString qt_pattern(const QString& stored) {
  QStringList patterns = stored.split(u';', Qt::SkipEmptyParts);
  for (QString& pattern : patterns) {
    pattern = pattern.trimmed();
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
  }
  return patterns.join(u' ');
}

std::optional<QString> ask_user(const FileDialogUnit& unit, const QString& start) {
  const bool save = unit.dialog_kind() == FileDialogKind::save;
  QFileDialog dialog(nullptr);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !unit.overwrite_prompt());
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save || !unit.file_must_exist() ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  dialog.setNameFilters(qt_name_filters(unit.filter()));
  const QFileInfo info(start);
  if (info.isDir()) {
    dialog.setDirectory(start);
  } else {
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QStringList qt_name_filters(const QString& stored) {
  const QStringList parts = stored.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters << parts[i] + QStringLiteral(" (") + qt_pattern(parts[i + 1]) + u')';
  }
  return filters;
}

QString dialog_start(const FileDialogUnit& unit) {
  return unit.file_name().isEmpty() ? QDir::homePath() : unit.file_name();
}

bool run_file_dialog(FileDialogUnit& unit, const PlatformHooks& hooks) {
  const QString start = dialog_start(unit);
  const std::optional<QString> chosen = hooks.answer_file_dialog
                                            ? hooks.answer_file_dialog(unit.dialog_kind(), start)
                                            : ask_user(unit, start);
  if (!chosen || chosen->isEmpty()) return false;
  unit.set_file_name(QDir::toNativeSeparators(QFileInfo(*chosen).absoluteFilePath()));
  return true;
}

}  // namespace platform
