// The controls, dialogs, message boxes, files and the web link of QtPlatform.

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QUrl>

#include "platform/controls.h"
#include "platform/layout_dialog.h"
#include "platform/message_box.h"
#include "platform/qt_platform.h"
#include "platform/services/ansi_text.h"
#include "platform/services/file_store.h"
#include "platform/text_conversion.h"

namespace platform {
namespace {

template <typename T>
T* as(const Control* control) {
  if (control == nullptr) return nullptr;
  const auto* held = std::get_if<T*>(control);
  return held != nullptr ? *held : nullptr;
}

}  // namespace

const Control* QtPlatform::control(std::string_view window, std::string_view name) const {
  const auto built = windows_.find(window);
  if (built != windows_.end() && built->second.widget) {
    const auto found = built->second.controls.find(name);
    if (found != built->second.controls.end()) return &found->second;
  }
  qWarning("no control %.*s in window %.*s", int(name.size()), name.data(), int(window.size()),
           window.data());
  return nullptr;
}

app::PropertyValue QtPlatform::read_control_property(std::string_view window, std::string_view name,
                                                     app::Property property) {
  const Control* found = control(window, name);
  if (found != nullptr) return read_property(*found, property);
  if (property == app::Property::checked) return 0;
  if (property == app::Property::input_mode) return app::InputMode::normal;
  return std::string();
}

void QtPlatform::write_control_property(std::string_view window, std::string_view name,
                                        app::Property property, const app::PropertyValue& value) {
  const Control* found = control(window, name);
  if (found != nullptr && !write_property(*found, property, value)) {
    qWarning("control %.*s does not take that property", int(name.size()), name.data());
  }
}

void QtPlatform::append_log_line(std::string_view window, std::string_view edit_box,
                                 std::string_view text) {
  if (auto* log = as<QPlainTextEdit>(control(window, edit_box))) append_text(log, from_utf8(text));
}

bool QtPlatform::show_file_dialog(std::string_view window, std::string_view dialog) {
  auto* found = as<LayoutDialog>(control(window, dialog));
  return found != nullptr && found->ask(hooks_);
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
