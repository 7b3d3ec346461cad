#include "platform/skin/title_bar_button.h"

#include <QPainter>

#include "platform/skin/skin_colours.h"

namespace platform::skin {

TitleBarButton::TitleBarButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);  // repainted as the mouse comes and goes
  setObjectName(glyph == Glyph::close ? QStringLiteral("skin_close")
                                      : QStringLiteral("skin_minimise"));
}

void TitleBarButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse() || isDown()) {
    QColor hover = glyph_ == Glyph::close ? kCloseHover : QColor(255, 255, 255, 50);
    if (isDown()) hover = hover.darker(115);
    painter.fillRect(rect(), hover);
  }
  painter.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
  const QPointF c = QRectF(rect()).center();
  constexpr double r = 4.5;
  if (glyph_ == Glyph::close) {
    painter.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
    painter.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
  } else {
    painter.drawLine(QPointF(c.x() - r, c.y() + 0.5), QPointF(c.x() + r, c.y() + 0.5));
  }
}

}  // namespace platform::skin
