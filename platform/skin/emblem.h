#pragma once
// The program's emblem, a padlock on a shield, drawn in the title bar.

#include <QRectF>

class QPainter;

namespace platform::skin {

void paint_emblem(QPainter& painter, const QRectF& area);

}  // namespace platform::skin
