#include "platform/ui/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace plenvora::ui {

FileDrop::FileDrop(QWidget* window, QString extension,
                   std::function<void(const std::string&)> opened)
    : QObject(window), extension_(std::move(extension)), opened_(std::move(opened)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  for (QWidget* child : window->findChildren<QWidget*>())
    if (child->acceptDrops()) child->installEventFilter(this);
}

std::string FileDrop::DroppedFile(const QMimeData* data) const {
  if (data == nullptr || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  // The URL's own bytes: a name that is not UTF-8 stays percent-encoded in it, where
  // toLocalFile() would turn it into replacement characters.
  const QByteArray path =
      QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1());
  if (!QString::fromLatin1(path).endsWith(extension_, Qt::CaseInsensitive)) return {};
  return path.toStdString();
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (DroppedFile(drag->mimeData()).empty()) break;
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::string path = DroppedFile(drop->mimeData());
      if (path.empty()) break;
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
