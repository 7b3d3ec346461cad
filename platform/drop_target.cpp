#include "platform/drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QWidget>

#include "platform/file_uri.h"
#include "platform/services/byte_text.h"

namespace platform {
namespace {

const QString kUriList = QStringLiteral("text/uri-list");

// The URIs of a text/uri-list: one a line, lines broken by CR LF (LF alone is taken too), lines
// starting with "#" being comments.
QList<QByteArray> uris_in(const QByteArray& list) {
  QList<QByteArray> uris;
  for (const QByteArray& line : list.split('\n')) {
    const QByteArray uri = line.trimmed();
    if (!uri.isEmpty() && !uri.startsWith('#')) uris << uri;
  }
  return uris;
}

}  // namespace

QString dropped_path_text(const QMimeData& data) {
  // The list is read as bytes: a path on this system need not be UTF-8, and decoding the URIs
  // to text first would turn such a name into another one.
  if (!data.hasFormat(kUriList)) return {};
  const std::string this_host = QSysInfo::machineHostName().toStdString();
  QStringList paths;
  for (const QByteArray& uri : uris_in(data.data(kUriList))) {
    const std::optional<std::string> path = local_file_path(uri.toStdString(), this_host);
    if (!path) return {};
    paths << text_from_bytes(*path);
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
