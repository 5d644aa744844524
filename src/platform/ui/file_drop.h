#pragma once
// Files dropped on a window from a file manager. Installed on a window, it takes the drags
// of exactly one local file whose name ends in `extension` (any case), wherever on the
// window they are dropped, its input boxes included (which would otherwise take the file's
// path as typed text), and hands the file's path to `opened` once the drop has finished,
// from the event loop, so that the handler may ask questions. Other drags are left to the
// window's controls. The path is bytes, as the file system names the file (a name that is
// not UTF-8 comes through as it is).
//
//   new FileDrop(this, ".bgt", [this](const std::string& path) { DropFile(path); });

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QMimeData;
class QWidget;

namespace plenvora::ui {

class FileDrop : public QObject {
  Q_OBJECT
 public:
  // Owned by `window`; covers the window and the controls it has now.
  FileDrop(QWidget* window, QString extension, std::function<void(const std::string&)> opened);

  // The path of the one local file `data` carries when its name ends in the extension;
  // empty otherwise.
  std::string DroppedFile(const QMimeData* data) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString extension_;
  std::function<void(const std::string&)> opened_;
};

}  // namespace plenvora::ui
