#include "platform/built_window.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QWidget>
#include <memory>

#include "platform/drop_target.h"
#include "platform/edit_boxes.h"
#include "platform/layout_dialog.h"
#include "platform/layout_dialogs.h"
#include "platform/layout_loader.h"
#include "platform/link_label.h"
#include "platform/picture_button.h"
#include "platform/services/png_image.h"
#include "platform/skin/window_ex.h"
#include "platform/text_conversion.h"

namespace platform {
namespace {

// Fixed size, no system frame (the skin draws it), gone once closed.
void apply_window_settings(QWidget* window) {
  window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window->setFixedSize(window->size());
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (auto* frame = window->findChild<skin::WindowEx*>()) {
    frame->setGeometry(window->rect());
    frame->lower();
    window->setWindowTitle(frame->title());
  }
}

// A picture that cannot be read or decoded leaves its button without one.
void load_pictures(QWidget* window) {
  for (PictureButton* button : window->findChildren<PictureButton*>()) {
    QFile file(button->picture());
    if (button->picture().isEmpty() || !file.open(QIODevice::ReadOnly)) continue;
    button->setImage(decode_png(file.readAll()));
  }
}

// The layout names the window's drop target, if it has one, in the window's dropTarget.
void make_drop_target(QWidget* window) {
  const QString name = window->property("dropTarget").toString();
  if (!name.isEmpty()) new DropTarget(window, name);
}

QWidget* load_widgets(const QByteArray& layout_text, QString* error) {
  QByteArray text = layout_text;
  QBuffer buffer(&text);
  buffer.open(QIODevice::ReadOnly);
  LayoutLoader loader;
  QWidget* window = loader.load(&buffer, nullptr);
  if (window == nullptr) *error = loader.errorString();
  return window;
}

bool connect_event(const Control& control, const app::EventBinding& binding) {
  const app::Handler handler = binding.handler;
  const auto plain = [handler] { handler({}); };
  auto* const* button = std::get_if<QAbstractButton*>(&control);
  switch (binding.event) {
    case app::Event::click:
      return button != nullptr && QObject::connect(*button, &QAbstractButton::clicked, plain);
    case app::Event::change:
      return button != nullptr && (*button)->isCheckable() &&
             QObject::connect(*button, &QAbstractButton::toggled, plain);
    case app::Event::left_button_press:
      if (auto* const* link = std::get_if<LinkLabel*>(&control))
        return QObject::connect(*link, &LinkLabel::leftButtonPressed, plain);
      return false;
    case app::Event::file_drop:
      if (auto* const* target = std::get_if<DropTarget*>(&control)) {
        return QObject::connect(*target, &DropTarget::filesDropped,
                                [handler](const QString& paths) { handler(to_utf8(paths)); });
      }
      return false;
  }
  return false;
}

// Resolves `name` once into `controls`; false when the window has no such unit.
bool resolve(QWidget* window, const std::string& name, BuiltWindow& built) {
  if (built.controls.contains(name)) return true;
  const std::optional<Control> found = find_control(window, from_utf8(name));
  if (found) built.controls.emplace(name, *found);
  return found.has_value();
}

bool resolve_and_bind(QWidget* window, const app::WindowLayout& layout, BuiltWindow& built,
                      QString* error) {
  for (const std::string& name : layout.controls) {
    if (!resolve(window, name, built)) {
      *error = QStringLiteral("no unit %1").arg(from_utf8(name));
      return false;
    }
  }
  for (const app::EventBinding& binding : layout.bindings) {
    if (!resolve(window, binding.unit, built) ||
        !connect_event(built.controls.at(binding.unit), binding)) {
      *error = QStringLiteral("unit %1 cannot raise the bound event").arg(from_utf8(binding.unit));
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<BuiltWindow> build_window(const SplitLayout& stored, const app::WindowLayout& layout,
                                        QString* error) {
  std::unique_ptr<QWidget> window(load_widgets(stored.window, error));
  if (!window) return std::nullopt;
  if (window->objectName() != from_utf8(layout.name)) {
    *error = QStringLiteral("the layout holds no window named %1").arg(from_utf8(layout.name));
    return std::nullopt;
  }
  apply_window_settings(window.get());
  load_pictures(window.get());
  apply_edit_box_settings(window.get());
  make_drop_target(window.get());
  for (const auto& [name, dialog_layout] : stored.dialogs) {
    new LayoutDialog(window.get(), name, dialog_layout);
  }
  BuiltWindow built;
  if (!resolve_and_bind(window.get(), layout, built, error)) return std::nullopt;
  built.widget = window.release();
  return built;
}

}  // namespace platform
