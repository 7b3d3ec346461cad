#include "platform/skin/emblem.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/skin/skin_colours.h"

namespace platform::skin {

void paint_emblem(QPainter& painter, const QRectF& area) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = area.width();
  const double h = area.height();
  QPainterPath shackle;
  shackle.moveTo(area.left() + w * 0.28, area.top() + h * 0.48);
  shackle.lineTo(area.left() + w * 0.28, area.top() + h * 0.30);
  shackle.arcTo(QRectF(area.left() + w * 0.28, area.top() + h * 0.06, w * 0.44, h * 0.44), 180,
                -180);
  shackle.lineTo(area.left() + w * 0.72, area.top() + h * 0.48);
  painter.setPen(QPen(Qt::white, w * 0.11, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shackle);
  const QRectF body(area.left() + w * 0.14, area.top() + h * 0.44, w * 0.72, h * 0.52);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(body, w * 0.10, w * 0.10);
  painter.setBrush(kAccentPressed);
  painter.drawEllipse(QPointF(body.center().x(), body.center().y() - h * 0.03), w * 0.08, w * 0.08);
  painter.drawRect(QRectF(body.center().x() - w * 0.03, body.center().y(), w * 0.06, h * 0.14));
  painter.restore();
}

}  // namespace platform::skin
