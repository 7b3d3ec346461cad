#pragma once
// Settings that every edit box of a built window shares.

class QWidget;

namespace platform {

// Gives the single-line edit boxes of `window` no length limit of their own and, where the user
// can type into one, takes a pasted text only up to its first line break. (That no box draws its
// selection without the focus, or while disabled, is the layouts' style sheet's work.)
void apply_edit_box_settings(QWidget* window);

}  // namespace platform
