#include "platform/drop_target_unit.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace platform {

QString dropped_path_text(const QMimeData& data) {
  if (!data.hasUrls()) return {};
  const QList<QUrl> urls = data.urls();
  QStringList paths;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
    paths << QDir::toNativeSeparators(url.toLocalFile());
  }
  if (paths.size() == 1) return paths.constFirst();
  QString text;
  for (const QString& path : paths) text += path + QStringLiteral("\r\n");
  return text;
}

bool DropTargetUnit::attach(QWidget* window) {
  if (attached_ || window == nullptr) return false;
  attached_ = true;
  window_ = window;
  // Drops anywhere on the window reach the window itself: no control takes one of its own.
  for (QWidget* child : window->findChildren<QWidget*>()) child->setAcceptDrops(false);
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  return true;
}

bool DropTargetUnit::accepts(const QMimeData* data) const {
  return accept_files_ && data != nullptr && !dropped_path_text(*data).isEmpty();
}

bool DropTargetUnit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (accepts(drag->mimeData())) {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!accepts(drop->mimeData())) {
        drop->ignore();
        return true;
      }
      // Copy, never move: the source keeps its files whatever the handler does.
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      emit filesDropped(dropped_path_text(*drop->mimeData()));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
