#pragma once
// Files dropped on a window from a file manager. Installed on a window, it takes the drags
// of exactly one local file whose name ends in `extension` (any case), wherever on the
// window they are dropped, its input boxes included (which would otherwise take the file's
// path as typed text), and hands the file's path to `opened` once the drop has finished,
// from the event loop, so that the handler may ask questions. Other drags are left to the
// window's controls.
//
//   new FileDrop(this, ".bgt", [this](const QString& path) { DropFile(path); });

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

namespace plenvora::ui {

class FileDrop : public QObject {
  Q_OBJECT
 public:
  // Owned by `window`; covers the window and the controls it has now.
  FileDrop(QWidget* window, QString extension, std::function<void(const QString&)> opened);

  // The path of the one local file `data` carries when its name ends in the extension;
  // empty otherwise.
  QString DroppedFile(const QMimeData* data) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString extension_;
  std::function<void(const QString&)> opened_;
};

}  // namespace plenvora::ui
