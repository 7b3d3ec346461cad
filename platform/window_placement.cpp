#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

QPoint centred_position(QSize screen, QSize window) {
  // Integer division in C++ rounds toward zero, also when the window is the larger.
  return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

void centre_on_primary_screen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  window->move(area.topLeft() + centred_position(area.size(), window->size()));
}

}  // namespace platform
