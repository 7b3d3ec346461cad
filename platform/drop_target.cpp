#include "platform/drop_target.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace platform {

QString dropped_path_text(const QMimeData& data) {
  if (!data.hasUrls()) return {};
  QStringList paths;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
    paths << QDir::toNativeSeparators(url.toLocalFile());
  }
  if (paths.size() == 1) return paths.constFirst();
  QString text;
  for (const QString& path : paths) text += path + QStringLiteral("\r\n");
  return text;
}

DropTarget::DropTarget(QWidget* window, const QString& name) : QObject(window), window_(window) {
  setObjectName(name);
}

bool DropTarget::attach() {
  if (attached_) return false;
  attached_ = true;
  // Drops anywhere on the window reach the window itself: none of its controls takes one.
  for (QWidget* child : window_->findChildren<QWidget*>()) {
    if (child->window() == window_) child->setAcceptDrops(false);
  }
  window_->setAcceptDrops(true);
  window_->installEventFilter(this);
  return true;
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  const auto type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  const QString paths =
      drop->mimeData() != nullptr ? dropped_path_text(*drop->mimeData()) : QString();
  if (paths.isEmpty()) {
    drop->ignore();
    return true;
  }
  // Copy, never move: the source keeps its files whatever the handler does.
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) emit filesDropped(paths);
  return true;
}

}  // namespace platform
