#include "platform/link_label.h"

#include <QMouseEvent>

namespace platform {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  show_colour(link_);
}

void LinkLabel::setLinkColor(const QColor& colour) {
  link_ = colour;
  show_colour(underMouse() ? hover_ : link_);
}

void LinkLabel::setHoverColor(const QColor& colour) {
  hover_ = colour;
  show_colour(underMouse() ? hover_ : link_);
}

void LinkLabel::show_colour(const QColor& colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colour);
  setPalette(palette);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit leftButtonPressed();
}

void LinkLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  show_colour(hover_);
}

void LinkLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  show_colour(link_);
}

}  // namespace platform
