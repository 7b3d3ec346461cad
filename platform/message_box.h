#pragma once
// Message boxes: one OK button, no owner, modal for the whole program.

#include <QString>

#include "platform/platform_hooks.h"

namespace platform {

// Shows the box, or hands it to the hook. Flags 48 give the warning icon, 64 the information
// icon, 16 the error icon; any other value shows no icon.
void show_message_box(const QString& text, int flags, const QString& caption,
                      const PlatformHooks& hooks);

}  // namespace platform
