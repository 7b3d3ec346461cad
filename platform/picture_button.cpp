#include "platform/picture_button.h"

#include <QPainter>

namespace platform {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {}

void PictureButton::setImage(const QImage& image) {
  image_ = image;
  update();
}

QSize PictureButton::sizeHint() const { return image_.isNull() ? QSize(16, 16) : image_.size(); }

void PictureButton::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  QRect place(QPoint(0, 0), image_.size());
  place.moveCenter(rect().center());
  if (isDown()) place.translate(1, 1);
  painter.drawImage(place, image_);
}

}  // namespace platform
