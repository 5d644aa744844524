#include "shell/ui/fixed_window.h"

#include <QCloseEvent>

#include "shell/ui/accessibility.h"
#include "shell/ui/look.h"

namespace plenvora::ui {
namespace {

// A title bar with no buttons at all; MSWindowsFixedSizeDialogHint keeps window managers
// that honour it from offering a resize.
constexpr Qt::WindowFlags kFixedFlags = Qt::Window | Qt::CustomizeWindowHint |
                                        Qt::WindowTitleHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

void PlaceWindow(QWidget* window, int left, int top, int width, int height) {
  window->setFixedSize(Twips(width), Twips(height));
  window->move(Twips(left), Twips(top));
}

}  // namespace

ScreenWindow::ScreenWindow(const QString& caption, QWidget* parent,
                           Qt::WindowFlags extra_flags)
    : QWidget(parent, kFixedFlags | extra_flags) {
  InstallAccessibleInterfaces();  // a reader hears the screen as a window with its title
  setWindowTitle(caption);
  PlaceWindow(this, kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight);
}

void ScreenWindow::SetPlace(int left, int top, int width, int height) {
  PlaceWindow(this, left, top, width, height);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
  // The window manager's request arrives as a spontaneous event; the program's own close()
  // does not.
  if (event->spontaneous())
    event->ignore();
  else
    event->accept();
}

FixedDialog::FixedDialog(const QString& caption, int left, int top, int width, int height,
                         QWidget* parent)
    : QDialog(parent, kFixedFlags | Qt::Dialog) {
  setWindowTitle(caption);
  setModal(true);
  setSizeGripEnabled(false);
  PlaceWindow(this, left, top, width, height);
}

void FixedDialog::reject() {}

void FixedDialog::closeEvent(QCloseEvent* event) {
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  // QDialog would route a close through reject(), which this class disables.
  done(QDialog::Rejected);
  event->accept();
}

}  // namespace plenvora::ui
