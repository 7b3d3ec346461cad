#include "platform/edit_box_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVariant>

namespace platform {
namespace {

constexpr char kWritten[] = "velmora_written_text";
constexpr char kShown[] = "velmora_shown_text";

QString widget_text(const QWidget* box) {
  if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
  if (auto* log = qobject_cast<const QPlainTextEdit*>(box)) return log->toPlainText();
  return {};
}

void remember(QWidget* box, const QString& written) {
  box->setProperty(kWritten, written);
  box->setProperty(kShown, widget_text(box));
}

}  // namespace

QString shown_form(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(u'\r', u'\n');
  return shown;
}

bool is_edit_box(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

QString read_edit_box_text(const QWidget* box) {
  const QString current = widget_text(box);
  const QVariant shown = box->property(kShown);
  if (shown.isValid() && shown.toString() == current) return box->property(kWritten).toString();
  return current;
}

void write_edit_box_text(QWidget* box, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText(shown_form(text));
  } else if (auto* log = qobject_cast<QPlainTextEdit*>(box)) {
    log->setPlainText(shown_form(text));
  } else {
    return;
  }
  remember(box, text);
}

void append_edit_box_text(QWidget* box, const QString& text) {
  auto* log = qobject_cast<QPlainTextEdit*>(box);
  if (log == nullptr) {
    write_edit_box_text(box, read_edit_box_text(box) + text);
    return;
  }
  const QString written = read_edit_box_text(box) + text;
  QTextCursor end = log->textCursor();
  end.movePosition(QTextCursor::End);
  end.insertText(shown_form(text));
  log->setTextCursor(end);
  log->ensureCursorVisible();
  log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
  remember(box, written);
}

}  // namespace platform
