#include "platform/controls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "platform/drop_target.h"
#include "platform/layout_dialog.h"
#include "platform/link_label.h"
#include "platform/text_conversion.h"

namespace platform {
namespace {

template <typename T>
T* as(const Control& control) {
  const auto* held = std::get_if<T*>(&control);
  return held != nullptr ? *held : nullptr;
}

}  // namespace

std::optional<Control> find_control(QObject* window, const QString& name) {
  QObject* found = window->findChild<QObject*>(name);
  if (auto* link = qobject_cast<LinkLabel*>(found)) return link;
  if (auto* dialog = qobject_cast<LayoutDialog*>(found)) return dialog;
  if (auto* target = qobject_cast<DropTarget*>(found)) return target;
  if (auto* button = qobject_cast<QAbstractButton*>(found)) return button;
  if (auto* line = qobject_cast<QLineEdit*>(found)) return line;
  if (auto* log = qobject_cast<QPlainTextEdit*>(found)) return log;
  return std::nullopt;
}

app::PropertyValue read_property(const Control& control, app::Property property) {
  switch (property) {
    case app::Property::text:
      if (auto* line = as<QLineEdit>(control)) return to_utf8(line->text());
      if (auto* log = as<QPlainTextEdit>(control))
        return to_utf8(log->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
      return std::string();
    case app::Property::checked: {
      auto* button = as<QAbstractButton>(control);
      return button != nullptr && button->isChecked() ? 1 : 0;
    }
    case app::Property::input_mode: {
      auto* line = as<QLineEdit>(control);
      return line != nullptr && line->echoMode() == QLineEdit::Password ? app::InputMode::password
                                                                        : app::InputMode::normal;
    }
    case app::Property::file_name: {
      auto* dialog = as<LayoutDialog>(control);
      return dialog != nullptr ? to_utf8(dialog->confirmed_path()) : std::string();
    }
  }
  return std::string();
}

bool write_property(const Control& control, app::Property property,
                    const app::PropertyValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  const auto* checked = std::get_if<int>(&value);
  const auto* mode = std::get_if<app::InputMode>(&value);
  auto* line = as<QLineEdit>(control);
  auto* log = as<QPlainTextEdit>(control);
  auto* button = as<QAbstractButton>(control);
  if (property == app::Property::text && text != nullptr && line != nullptr) {
    line->setText(from_utf8(*text));
  } else if (property == app::Property::text && text != nullptr && log != nullptr) {
    log->setPlainText(qt_line_breaks(from_utf8(*text)));
  } else if (property == app::Property::checked && checked != nullptr && button != nullptr) {
    button->setChecked(*checked != 0);
  } else if (property == app::Property::input_mode && mode != nullptr && line != nullptr) {
    line->setEchoMode(*mode == app::InputMode::password ? QLineEdit::Password : QLineEdit::Normal);
  } else {
    return false;
  }
  return true;
}

void append_text(QPlainTextEdit* log, const QString& text) {
  QTextCursor end(log->document());
  end.movePosition(QTextCursor::End);
  end.insertText(qt_line_breaks(text));
  log->setTextCursor(end);
  log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
  // Drawn now, not when the loop next runs: the step shows while the operation goes on.
  log->viewport()->repaint();
}

}  // namespace platform
