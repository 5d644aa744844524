#include "platform/ui/fixed_window.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/ui/accessibility.h"
#include "platform/ui/look.h"

namespace plenvora::ui {
namespace {

// A title bar with no buttons at all; MSWindowsFixedSizeDialogHint keeps window managers
// that honour it from offering a resize.
constexpr Qt::WindowFlags kFixedFlags = Qt::Window | Qt::CustomizeWindowHint |
                                        Qt::WindowTitleHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

QPointer<QWidget>& FrameSlot() {
  static QPointer<QWidget> frame;
  return frame;
}

// QWidget::activateWindow() asks only for a window Qt does not count active, and Qt counts a
// dialog active while the window it is transient for is.
void RequestKeyboard(QWidget* window) {
  if (QWindow* handle = window->windowHandle()) handle->requestActivate();
}

QWidget* PageParent(QWidget* parent) { return parent ? parent : ProgramFrame(); }

// _MOTIF_WM_HINTS as window managers read it: flags, functions, decorations, input mode,
// status.
constexpr uint32_t kMwmHintsFunctions = 1;
constexpr uint32_t kMwmHintsDecorations = 2;
constexpr uint32_t kMwmFuncResize = 2;
constexpr uint32_t kMwmFuncMove = 4;
constexpr uint32_t kMwmDecorBorder = 2;
constexpr uint32_t kMwmDecorTitle = 8;

// Writes the Motif hints of `window` on X11. libxcb is loaded already by Qt's xcb plugin
// whenever the program runs on X11; its functions are looked up then, so that the program
// does not need the library on a Wayland-only system.
void WriteMotifHints(QWidget* window, bool resizable) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (!library) return;
  const auto intern = reinterpret_cast<decltype(&xcb_intern_atom)>(dlsym(library, "xcb_intern_atom"));
  const auto intern_reply =
      reinterpret_cast<decltype(&xcb_intern_atom_reply)>(dlsym(library, "xcb_intern_atom_reply"));
  const auto change =
      reinterpret_cast<decltype(&xcb_change_property)>(dlsym(library, "xcb_change_property"));
  const auto flush = reinterpret_cast<decltype(&xcb_flush)>(dlsym(library, "xcb_flush"));
  if (!intern || !intern_reply || !change || !flush) {
    dlclose(library);
    return;
  }
  xcb_connection_t* connection = x11->connection();
  constexpr char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom =
      intern_reply(connection, intern(connection, 0, std::strlen(kName), kName), nullptr);
  if (atom) {
    const std::array<uint32_t, 5> hints = {
        kMwmHintsFunctions | kMwmHintsDecorations,
        kMwmFuncMove | (resizable ? kMwmFuncResize : 0u), kMwmDecorBorder | kMwmDecorTitle, 0,
        0};
    change(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
           atom->atom, atom->atom, 32, hints.size(), hints.data());
    flush(connection);
    std::free(atom);
  }
  dlclose(library);
}

// Back from a minimize: on X11 the dialog is shown again at once. A Wayland client cannot
// undo a compositor's minimize (xdg-shell has no such request, and Qt takes the state back
// at once), so there the minimize takes the dialog's way out, as its close box does,
// instead of leaving it hidden while the frame waits behind it.
void UndoMinimize(QDialog* dialog) {
  if (!dialog->isVisible()) return;
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    dialog->close();  // a request, not the program's own closing: the way out (ProgramClose)
    return;
  }
  if (!(dialog->windowState() & Qt::WindowMinimized) &&
      !(dialog->windowHandle() && (dialog->windowHandle()->windowStates() & Qt::WindowMinimized)))
    return;
  dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
  dialog->raise();
  RequestKeyboard(dialog);
}

// The hints, written once the native window exists and before it is mapped; and a dialog
// taken back from a minimize.
class NoBoxes : public QObject {
 public:
  NoBoxes(QDialog* dialog, bool resizable) : QObject(dialog), resizable_(resizable) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show && event->type() != QEvent::WindowStateChange) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog) return false;
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      WriteMotifHints(dialog, resizable_);
      // A title bar's minimize box (Qt's own on Wayland) sets the state on the window
      // itself; a window manager's minimize is reported to it.
      if (QWindow* window = dialog->windowHandle(); window && !watching_) {
        watching_ = true;
        connect(window, &QWindow::windowStateChanged, dialog, [dialog](Qt::WindowState state) {
          if (state & Qt::WindowMinimized)
            QTimer::singleShot(0, dialog, [dialog] { UndoMinimize(dialog); });
        });
      }
    } else if (event->type() == QEvent::WindowStateChange &&
               (dialog->windowState() & Qt::WindowMinimized)) {
      QTimer::singleShot(0, dialog, [dialog] { UndoMinimize(dialog); });
    }
    return false;
  }

 private:
  bool resizable_;
  bool watching_ = false;
};

int& ProgramCloseDepth() {
  static int depth = 0;
  return depth;
}

}  // namespace

bool AnswerCloseEvent(QWidget* window, QCloseEvent* event,
                      const std::function<void()>& leave) {
  if (ProgramClose::Active()) {
    event->accept();
    return true;
  }
  event->ignore();
  // Behind a modal dialog the window waits, as on X11, where Qt drops the request itself.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != window) return false;
  // Run after the request has been answered, as a click would.
  if (leave) QTimer::singleShot(0, window, leave);
  return false;
}

void ClickIfUsable(QAbstractButton* button) {
  if (button && button->isVisible() && button->isEnabled()) button->click();
}

namespace {

Qt::WindowFlags PageFlags(QWidget* parent, Qt::WindowFlags extra_flags) {
  return PageParent(parent) ? Qt::Widget | extra_flags : kFixedFlags | extra_flags;
}

}  // namespace

QWidget* ProgramFrame() { return FrameSlot().data(); }
void SetProgramFrame(QWidget* frame) { FrameSlot() = frame; }

ProgramClose::ProgramClose() { ++ProgramCloseDepth(); }
ProgramClose::~ProgramClose() { --ProgramCloseDepth(); }
bool ProgramClose::Active() { return ProgramCloseDepth() > 0; }

ScreenWindow* ShownPage(const QWidget* frame) {
  if (!frame) return nullptr;
  const QObjectList& pages = frame->children();
  for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
    auto* page = qobject_cast<ScreenWindow*>(*it);
    if (page && page->isVisible()) return page;
  }
  return nullptr;
}

QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* frame = ProgramFrame()) return frame;
  return QApplication::activeWindow();
}

QPoint DesktopPlace(int left, int top) {
  const QWidget* frame = ProgramFrame();
  if (!frame || !frame->isVisible()) return {Twips(left), Twips(top)};
  return frame->pos() +
         QPoint(Twips(left) - Twips(kScreenLeft), Twips(top) - Twips(kScreenTop));
}

void AskForNoBoxes(QDialog* dialog, bool resizable) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         (resizable ? Qt::WindowFlags() : Qt::MSWindowsFixedSizeDialogHint));
  dialog->installEventFilter(new NoBoxes(dialog, resizable));
}

void PlaceOver(QWidget* dialog, QWidget* parent, QSize size) {
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  size = size.boundedTo(area.size());
  dialog->resize(size);
  const QRect over = parent ? parent->window()->frameGeometry() : area;
  QRect placed(QPoint(0, 0), size);
  placed.moveCenter(over.center());
  placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - size.width()));
  placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() + 1 - size.height()));
  dialog->move(placed.topLeft());
}

void GiveKeyboardBack(QWidget* owner) {
  QWidget* window = owner ? owner->window() : ProgramFrame();
  if (!window || !window->isVisible()) return;
  // Qt gives the window's focus widget the keyboard once the activation arrives.
  RequestKeyboard(window);
}

ScreenWindow::ScreenWindow(const QString& caption, QWidget* parent,
                           Qt::WindowFlags extra_flags)
    : QWidget(PageParent(parent), PageFlags(parent, extra_flags)) {
  InstallAccessibleInterfaces();  // a reader hears the screen as a window with its title
  ApplyLook(this);
  setWindowTitle(caption);
  // A page stays hidden until the program shows it, even when the frame is shown first.
  if (IsPage()) hide();
  SetPlace(kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight);
}

void ScreenWindow::SetPlace(int left, int top, int width, int height) {
  setFixedSize(Twips(width), Twips(height));
  if (IsPage())
    move(Twips(left) - Twips(kScreenLeft), Twips(top) - Twips(kScreenTop));
  else
    move(Twips(left), Twips(top));
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
  AnswerCloseEvent(this, event, [this] { ClickIfUsable(exit_button()); });
}

void ScreenWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (IsPage()) window()->setWindowTitle(windowTitle());
}

void ScreenWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange && IsPage() && isVisible())
    window()->setWindowTitle(windowTitle());
}

FixedDialog::FixedDialog(const QString& caption, int left, int top, int width, int height,
                         QWidget* parent)
    : QDialog(parent || !ProgramFrame() ? parent : DialogParent(), kFixedFlags | Qt::Dialog),
      left_(left),
      top_(top) {
  setWindowTitle(caption);
  ApplyLook(this);
  AskForNoBoxes(this);
  setModal(true);
  setSizeGripEnabled(false);
  setFixedSize(Twips(width), Twips(height));
  move(DesktopPlace(left_, top_));
}

void FixedDialog::reject() {}

void FixedDialog::closeEvent(QCloseEvent* event) {
  // done() does not get here: QDialog closes the window with the close event eaten.
  if (!AnswerCloseEvent(this, event, [this] {
        if (way_out_)
          ClickIfUsable(way_out_);
        else
          Close();
      }))
    return;
  // The program's own close(): QDialog would route it through reject(), which this class
  // disables.
  done(QDialog::Rejected);
}

void FixedDialog::showEvent(QShowEvent* event) {
  // Where the frame stands now, not where it stood when the dialog was built.
  if (!event->spontaneous()) move(DesktopPlace(left_, top_));
  QDialog::showEvent(event);
  // Without a window manager a dialog over the frame is not activated by itself (Qt counts
  // it active while the frame is, so activateWindow() would not ask); the request waits
  // until the window is mapped.
  if (!event->spontaneous()) RequestKeyboard(this);
}

void FixedDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) GiveKeyboardBack(parentWidget());
}

}  // namespace plenvora::ui
