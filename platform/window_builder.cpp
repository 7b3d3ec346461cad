#include "platform/window_builder.h"

#include <QBuffer>
#include <QFile>
#include <QWidget>
#include <memory>

#include "platform/event_binding.h"
#include "platform/layout_loader.h"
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

QWidget* load_widgets(const QByteArray& layout_text, QString* error) {
  QByteArray text = layout_text;
  QBuffer buffer(&text);
  buffer.open(QIODevice::ReadOnly);
  LayoutLoader loader;
  QWidget* window = loader.load(&buffer, nullptr);
  if (window == nullptr) *error = loader.errorString();
  return window;
}

}  // namespace

QWidget* build_window(const QByteArray& layout_text, const app::WindowLayout& layout,
                      QString* error) {
  std::unique_ptr<QWidget> window(load_widgets(layout_text, error));
  if (!window) return nullptr;
  if (window->objectName() != from_utf8(layout.name)) {
    *error = QStringLiteral("the layout holds no window named %1").arg(from_utf8(layout.name));
    return nullptr;
  }
  apply_window_settings(window.get());
  load_pictures(window.get());
  if (!bind_unit_events(window.get(), layout, error)) return nullptr;
  return window.release();
}

}  // namespace platform
