#pragma once
// Showing a layout's file dialog: Qt's own dialog, the same on every desktop.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/file_dialog_unit.h"
#include "platform/platform_hooks.h"

namespace platform {

// The stored filter ("label|pattern|label|pattern...") as Qt name filters. Each label is shown
// as stored; "*.*" matches every file, names without a dot included.
QStringList qt_name_filters(const QString& stored);

// Where the dialog opens: on its last confirmed path, or on the user's home folder at first.
QString dialog_start(const FileDialogUnit& unit);

// Shows the dialog (or asks the hook); on a confirmed path, the unit keeps it as its file name.
bool run_file_dialog(FileDialogUnit& unit, const PlatformHooks& hooks);

}  // namespace platform
