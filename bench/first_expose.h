#pragma once
// Ends the process the moment its first window is exposed, so that timing the whole process
// measures the start-up to the first picture on the screen.

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>

namespace bench {

class ExitAtFirstExpose : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window != nullptr && window->isExposed()) _exit(0);
    }
    return false;
  }
};

}  // namespace bench

// Installed as soon as the application object exists.
static void exit_at_first_expose() {
  QCoreApplication::instance()->installEventFilter(new bench::ExitAtFirstExpose);
}
Q_COREAPP_STARTUP_FUNCTION(exit_at_first_expose)
