/*
 * Watches a window and its drop-accepting children through one event filter. Drag events and the
 * drop itself are put to the same test, DroppedFile, whose empty answer leaves the event to the
 * control. An accepted path reaches the handler through a zero timer, after the drop event has
 * returned.
 */
#include "platform/ui/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace plenvora::ui {

FileDrop::FileDrop(QWidget* window, QString extension, std::function<void(const QString&)> opened)
    : QObject(window), extension_(std::move(extension)), opened_(std::move(opened)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  // Qt delivers a drop to the innermost widget that accepts drops, so a filter on the window alone
  // would miss these.
  for (QWidget* child : window->findChildren<QWidget*>())
    if (child->acceptDrops()) child->installEventFilter(this);
}

QString FileDrop::DroppedFile(const QMimeData* data) const {
  if (data == nullptr || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  const QString path = urls.front().toLocalFile();
  return path.endsWith(extension_, Qt::CaseInsensitive) ? path : QString();
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // Drag enter and move events both derive from QDropEvent, so one cast serves.
      auto* drag = static_cast<QDropEvent*>(event);
      if (DroppedFile(drag->mimeData()).isEmpty()) break;
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = DroppedFile(drop->mimeData());
      if (path.isEmpty()) break;
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      // The drag source waits for the drop to finish; questions come after.
      QTimer::singleShot(0, this, [this, path] { opened_(path); });
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace plenvora::ui
