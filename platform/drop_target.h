#pragma once
// The drop target of a window: an event filter on the window that takes lists of local files
// dropped anywhere on it and raises filesDropped with the path text, one path alone or every
// path followed by "\r\n" when there are several. Any other dragged data is refused.

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace platform {

// The path text of a drop, or an empty text when the data holds anything but local files.
QString dropped_path_text(const QMimeData& data);

class DropTarget : public QObject {
  Q_OBJECT

 public:
  // Named `name`, owned by `window`; it takes drops only once attached.
  DropTarget(QWidget* window, const QString& name);

  // Starts taking drops on the window; false when it already does.
  bool attach();

 signals:
  void filesDropped(const QString& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool attached_ = false;
};

}  // namespace platform
