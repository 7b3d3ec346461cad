#include "platform/skin/button_ex.h"

#include <QPainter>

#include "platform/skin/skin_colours.h"

namespace platform::skin {

ButtonEx::ButtonEx(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);  // repainted as the mouse comes and goes
}

QSize ButtonEx::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  return text + QSize(24, 14);
}

void ButtonEx::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor face = kAccent;
  if (!isEnabled()) {
    face = kBoxBorder;
  } else if (isDown()) {
    face = kAccentPressed;
  } else if (underMouse()) {
    face = kAccentHover;
  }
  const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  painter.setPen(QPen(face.darker(115), 1));
  painter.setBrush(face);
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(Qt::white);
  painter.setFont(font());
  const int sink = isDown() ? 1 : 0;
  painter.drawText(rect().translated(0, sink), Qt::AlignCenter, text());
}

}  // namespace platform::skin
