#pragma once
// Where a window is placed when it is built: centred on the primary screen.

#include <QPoint>
#include <QSize>

class QWidget;

namespace platform {

// (screen size - window size) / 2 in each direction, each quotient rounded toward zero.
QPoint centred_position(QSize screen, QSize window);

// Moves the window to the centre of the primary screen.
void centre_on_primary_screen(QWidget* window);

}  // namespace platform
