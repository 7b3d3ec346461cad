#pragma once
// Builds a top-level window from a stored layout: its units, the skinned frame's window
// settings, the pictures of its picture buttons and the bindings of its units' events.

#include <QByteArray>
#include <QString>

#include "app/platform.h"

class QWidget;

namespace platform {

// The built window, hidden and not yet placed, or nullptr with the reason in `error`.
// The created event is not raised here.
QWidget* build_window(const QByteArray& layout_text, const app::WindowLayout& layout,
                      QString* error);

}  // namespace platform
