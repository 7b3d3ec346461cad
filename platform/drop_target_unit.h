#pragma once
// The drop target of a layout. Once attached to a window it takes lists of local files dropped
// anywhere on that window and raises filesDropped with the path text: one path alone, or every
// path followed by "\r\n" when there are several. Any other dragged data is refused.

#include <QPointer>
#include <QString>

#include "platform/hidden_unit.h"

class QMimeData;

namespace platform {

// The path text of a drop, or an empty text when the data holds anything but local files.
QString dropped_path_text(const QMimeData& data);

class DropTargetUnit : public HiddenUnit {
  Q_OBJECT
  Q_PROPERTY(bool acceptFiles MEMBER accept_files_)

 public:
  explicit DropTargetUnit(QWidget* parent = nullptr) : HiddenUnit(parent) {}

  // False when the unit already has a window or the window is missing.
  bool attach(QWidget* window);

 signals:
  void filesDropped(const QString& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool accepts(const QMimeData* data) const;
  bool accept_files_ = true;
  QPointer<QWidget> window_;
  bool attached_ = false;
};

}  // namespace platform
