#include "platform/skin/window_ex.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/skin/emblem.h"
#include "platform/skin/skin_colours.h"
#include "platform/skin/title_bar_button.h"

namespace platform::skin {
namespace {

constexpr int kButtonWidth = 34;
constexpr int kTitleLeft = 30;

}  // namespace

WindowEx::WindowEx(QWidget* parent)
    : QWidget(parent),
      minimise_(new TitleBarButton(TitleBarButton::Glyph::minimise, this)),
      close_(new TitleBarButton(TitleBarButton::Glyph::close, this)) {
  connect(minimise_, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
  connect(close_, &QAbstractButton::clicked, this, [this] { window()->close(); });
}

void WindowEx::setTitle(const QString& title) {
  title_ = title;
  update();
}

void WindowEx::resizeEvent(QResizeEvent*) {
  close_->setGeometry(width() - 1 - kButtonWidth, 1, kButtonWidth, kTitleBarHeight - 1);
  minimise_->setGeometry(close_->x() - kButtonWidth, 1, kButtonWidth, kTitleBarHeight - 1);
}

void WindowEx::paint_title_bar(QPainter& painter) const {
  QLinearGradient shade(0, 0, 0, kTitleBarHeight);
  shade.setColorAt(0, kTitleBarTop);
  shade.setColorAt(1, kTitleBarBottom);
  painter.fillRect(QRect(0, 0, width(), kTitleBarHeight), shade);
  paint_emblem(painter, QRectF(8, 6, 16, 16));
  painter.setPen(Qt::white);
  painter.setFont(font());  // the frame's font, as its layout stores it
  const QRect text_area(kTitleLeft, 0, minimise_->x() - kTitleLeft, kTitleBarHeight);
  painter.drawText(text_area, Qt::AlignLeft | Qt::AlignVCenter, title_);
}

void WindowEx::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBody);
  paint_title_bar(painter);
  painter.setPen(kFrame);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void WindowEx::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || event->position().y() >= kTitleBarHeight) {
    QWidget::mousePressEvent(event);
    return;
  }
  QWindow* handle = window()->windowHandle();
  manual_move_ = handle == nullptr || !handle->startSystemMove();
  grab_offset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void WindowEx::mouseMoveEvent(QMouseEvent* event) {
  if (manual_move_ && (event->buttons() & Qt::LeftButton)) {
    window()->move(event->globalPosition().toPoint() - grab_offset_);
  }
}

void WindowEx::mouseReleaseEvent(QMouseEvent* event) {
  manual_move_ = false;
  QWidget::mouseReleaseEvent(event);
}

}  // namespace platform::skin
