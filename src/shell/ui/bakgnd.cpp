#include "shell/ui/bakgnd.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QTimer>

#include "platform/ui/accessibility.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/look.h"

namespace plenvora::ui {

// A close box but no maximize or minimize box; MSWindowsFixedSizeDialogHint keeps window
// managers that honour it from offering a resize.
Bakgnd::Bakgnd(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  InstallAccessibleInterfaces();  // a reader hears the frame as a window with its title
  setObjectName(QStringLiteral("bakgnd"));
  setWindowTitle(QStringLiteral("Plenvora Win95"));
  ApplyLook(this);  // the pages inherit it
  SetBackground(this, colour::kScreenBlue);
  const QSize size(Twips(kScreenWidth), Twips(kScreenHeight));
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    // A Wayland compositor may maximize a window whose title bar the toolkit draws, boxes
    // included, whatever its size hints; a maximized window must then take the size it is
    // given, or the compositor ends the program's connection. So the frame may grow, and
    // goes back to its size at once (changeEvent, resizeEvent).
    setMinimumSize(size);
    resize(size);
  } else {
    setFixedSize(size);
  }
  move(Twips(kScreenLeft), Twips(kScreenTop));
  SetProgramFrame(this);
}

Bakgnd::~Bakgnd() {
  if (ProgramFrame() == this) SetProgramFrame(nullptr);
}

bool Bakgnd::close() {
  const ProgramClose own;
  return QWidget::close();
}

void Bakgnd::closeEvent(QCloseEvent* event) {
  AnswerCloseEvent(this, event, [this] {
    if (ScreenWindow* page = ShownPage(this)) ClickIfUsable(page->exit_button());
  });
}

void Bakgnd::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize size(Twips(kScreenWidth), Twips(kScreenHeight));
  if (event->size() == size || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  QTimer::singleShot(0, this, [this, size] {
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) resize(size);
  });
}

void Bakgnd::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A desktop that maximizes the fixed-size frame anyway (a compositor's key, a title bar
  // drawn by the toolkit) gets the normal state back at once.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
    QTimer::singleShot(0, this, [this] {
      if (windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    });
  }
}

}  // namespace plenvora::ui
