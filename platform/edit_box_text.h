#pragma once
// The text of an edit box exactly as the program wrote it. Qt's edit widgets keep line breaks
// their own way, so the text written is kept beside the widget together with what the widget
// showed for it; while the user has not changed the box, reading gives the written text back.

#include <QString>

class QWidget;

namespace platform {

// A text as an edit box shows it: "\r\n" and a lone "\r" become "\n".
QString shown_form(const QString& text);

bool is_edit_box(const QWidget* widget);
QString read_edit_box_text(const QWidget* box);
void write_edit_box_text(QWidget* box, const QString& text);
// Adds `text` after the box's whole content and scrolls to it.
void append_edit_box_text(QWidget* box, const QString& text);

}  // namespace platform
