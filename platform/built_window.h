#pragma once
// A top-level window built from its stored layout: the window settings, the pictures of its
// picture buttons, its drop target, every unit the program reaches by name resolved once, and
// the layout's event bindings connected.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/platform.h"
#include "platform/controls.h"
#include "platform/layout_dialogs.h"

class QWidget;

namespace platform {

struct BuiltWindow {
  QPointer<QWidget> widget;  // gone once the window has been closed
  std::map<std::string, Control, std::less<>> controls;
};

// The built window, hidden and not yet placed, or nothing with the reason in `error` when the
// layout cannot be loaded or lacks a unit the program needs. The created event is not raised.
std::optional<BuiltWindow> build_window(const SplitLayout& stored, const app::WindowLayout& layout,
                                        QString* error);

}  // namespace platform
