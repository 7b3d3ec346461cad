#include "platform/skin/choicebox_ex.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/skin/skin_colours.h"

namespace platform::skin {
namespace {

constexpr int kBoxSize = 13;
constexpr int kCaptionGap = 5;

// The kit's own caption font.
QFont caption_font() {
  QFont font(QStringLiteral("微软雅黑"));
  font.setPixelSize(12);
  return font;
}

}  // namespace

ChoiceboxEx::ChoiceboxEx(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setFont(caption_font());
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);  // repainted as the mouse comes and goes
}

QSize ChoiceboxEx::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
  return {kBoxSize + kCaptionGap + text.width(), qMax(kBoxSize, text.height())};
}

bool ChoiceboxEx::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void ChoiceboxEx::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0.5, (height() - kBoxSize) / 2.0 + 0.5, kBoxSize - 1, kBoxSize - 1);
  const QColor edge = isChecked() || underMouse() ? kAccent : kBoxBorder;
  painter.setPen(QPen(edge, 1));
  painter.setBrush(isChecked() ? kAccent : kBody);
  painter.drawRoundedRect(box, 3, 3);
  if (isChecked()) {
    QPainterPath tick;
    tick.moveTo(box.left() + 3, box.center().y());
    tick.lineTo(box.left() + 5.5, box.bottom() - 3);
    tick.lineTo(box.right() - 2.5, box.top() + 3);
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
  }
  painter.setPen(kText);
  painter.setFont(font());
  const QRect caption = rect().adjusted(kBoxSize + kCaptionGap, 0, 0, 0);
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace platform::skin
