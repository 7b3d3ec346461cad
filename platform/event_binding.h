#pragma once
// Connects the units of a built window to the handlers of a window layout.

#include <QString>

#include "app/platform.h"

class QWidget;

namespace platform {

// Connects every binding but `created`; false, with the reason, when a unit is missing or
// cannot raise its event.
bool bind_unit_events(QWidget* window, const app::WindowLayout& layout, QString* error);

// Runs the handlers bound to the window's own created event.
void raise_created(const app::WindowLayout& layout);

}  // namespace platform
