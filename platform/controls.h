#pragma once
// The units of a built window that the program reaches by name, each resolved once to its typed
// widget, and the properties the program reads and writes on them.

#include <QString>
#include <optional>
#include <variant>

#include "app/platform.h"

class QAbstractButton;
class QLineEdit;
class QObject;
class QPlainTextEdit;

namespace platform {

class DropTarget;
class LayoutDialog;
class LinkLabel;

using Control = std::variant<QLineEdit*, QPlainTextEdit*, QAbstractButton*, LinkLabel*,
                             LayoutDialog*, DropTarget*>;

// The unit `name` of `window`, or nothing when there is none of a kind the program uses.
std::optional<Control> find_control(QObject* window, const QString& name);

// Edit box text (a multi-line box gives its line breaks as "\r\n"), checked state, input mode,
// a dialog's confirmed path. A property the control does not hold reads as its empty value.
app::PropertyValue read_property(const Control& control, app::Property property);
// Sets an edit box's text or input mode, or a button's checked state; false for any other pair.
bool write_property(const Control& control, app::Property property,
                    const app::PropertyValue& value);
// Adds the text after the log box's whole content, scrolls to it and draws it at once.
void append_text(QPlainTextEdit* log, const QString& text);

}  // namespace platform
