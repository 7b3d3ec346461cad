// The controls, dialogs, message boxes, files and the web link of QtPlatform.

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLineEdit>
#include <QUrl>
#include <QWidget>

#include "platform/edit_box_text.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/qt_platform.h"
#include "platform/services/ansi_text.h"
#include "platform/services/file_store.h"
#include "platform/text_conversion.h"

namespace platform {

QWidget* QtPlatform::unit(std::string_view window_name, std::string_view control) const {
  QWidget* found = window(window_name);
  QWidget* unit = found == nullptr ? nullptr : found->findChild<QWidget*>(from_utf8(control));
  if (unit == nullptr) {
    qWarning("no control %.*s in window %.*s", int(control.size()), control.data(),
             int(window_name.size()), window_name.data());
  }
  return unit;
}

app::PropertyValue QtPlatform::read_control_property(std::string_view window,
                                                     std::string_view control,
                                                     app::Property property) {
  QWidget* found = unit(window, control);
  switch (property) {
    case app::Property::text:
      return found != nullptr && is_edit_box(found) ? to_utf8(read_edit_box_text(found))
                                                    : std::string();
    case app::Property::checked: {
      auto* button = qobject_cast<QAbstractButton*>(found);
      return button != nullptr && button->isChecked() ? 1 : 0;
    }
    case app::Property::input_mode: {
      auto* line = qobject_cast<QLineEdit*>(found);
      return line != nullptr && line->echoMode() == QLineEdit::Password ? app::InputMode::password
                                                                        : app::InputMode::normal;
    }
    case app::Property::file_name: {
      auto* dialog = qobject_cast<FileDialogUnit*>(found);
      return dialog != nullptr ? to_utf8(dialog->file_name()) : std::string();
    }
  }
  return std::string();
}

void QtPlatform::write_control_property(std::string_view window, std::string_view control,
                                        app::Property property, const app::PropertyValue& value) {
  QWidget* found = unit(window, control);
  if (found == nullptr) return;
  if (property == app::Property::text && std::holds_alternative<std::string>(value)) {
    write_edit_box_text(found, from_utf8(std::get<std::string>(value)));
  } else if (property == app::Property::checked && std::holds_alternative<int>(value)) {
    if (auto* button = qobject_cast<QAbstractButton*>(found))
      button->setChecked(std::get<int>(value) != 0);
  } else if (property == app::Property::input_mode &&
             std::holds_alternative<app::InputMode>(value)) {
    if (auto* line = qobject_cast<QLineEdit*>(found)) {
      const bool masked = std::get<app::InputMode>(value) == app::InputMode::password;
      line->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
      line->setReadOnly(false);
    }
  } else if (property == app::Property::file_name && std::holds_alternative<std::string>(value)) {
    if (auto* dialog = qobject_cast<FileDialogUnit*>(found))
      dialog->set_file_name(from_utf8(std::get<std::string>(value)));
  }
}

void QtPlatform::append_log_line(std::string_view window, std::string_view edit_box,
                                 std::string_view text) {
  if (QWidget* found = unit(window, edit_box); found != nullptr && is_edit_box(found)) {
    append_edit_box_text(found, from_utf8(text));
  }
}

bool QtPlatform::show_file_dialog(std::string_view window, std::string_view dialog) {
  auto* found = qobject_cast<FileDialogUnit*>(unit(window, dialog));
  return found != nullptr && run_file_dialog(*found, hooks_);
}

void QtPlatform::show_message(std::string_view text, int flags, std::string_view caption) {
  show_message_box(from_utf8(text), flags, from_utf8(caption), hooks_);
}

app::ByteBuffer QtPlatform::read_whole_file(std::string_view path) {
  return platform::read_whole_file(from_utf8(path));
}

bool QtPlatform::write_whole_file(std::string_view path, const app::ByteBuffer& data) {
  return platform::write_whole_file(from_utf8(path), data);
}

std::optional<std::int64_t> QtPlatform::regular_file_size(std::string_view path) {
  const std::optional<qint64> size = platform::regular_file_size(from_utf8(path));
  if (!size) return std::nullopt;
  return static_cast<std::int64_t>(*size);
}

std::optional<std::string> QtPlatform::to_ansi(std::string_view text) {
  const std::optional<QByteArray> bytes = to_ansi_bytes(from_utf8(text));
  if (!bytes) return std::nullopt;
  return bytes->toStdString();
}

void QtPlatform::open_web_link(std::string_view url) {
  const QString link = from_utf8(url);
  if (hooks_.open_web_link) {
    hooks_.open_web_link(link);
  } else {
    QDesktopServices::openUrl(QUrl(link));
  }
}

}  // namespace platform
