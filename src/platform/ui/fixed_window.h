#pragma once
// Base classes for the program's screens and dialogs.
//
// The program has one top-level window, its frame (Bakgnd, bakgnd.h). Every full-size
// screen is a page of it: a child widget filling the frame's client area, shown and hidden
// with show()/hide(); the frame's caption follows the page that is shown. A screen built
// while no frame exists (a screen test that makes one window alone) is a top-level window of
// its own, fixed in size.
//
//   class MortgageCalc : public ScreenWindow { ... };   // full-size screen, a page
//   class MortPrePay : public FixedDialog { ... };      // small dialog, shown with exec()
//
// Dialogs are modal top-level windows, transient for the frame (or for the dialog they open
// over). Their places are the tables' screen places taken relative to the frame: where the
// frame stands at its own place, a dialog stands exactly at its place; where the desktop has
// put the frame elsewhere, the dialog moves with it. A platform that places windows itself
// (Wayland) puts them over the frame.
//
// Fixed size, no maximize or minimize box; dialogs ask for no box at all. A close request
// from the desktop, however it comes (a title bar's close box, Alt+F4, a task bar, an X11
// window manager's WM_DELETE_WINDOW, a Wayland compositor's xdg_toplevel.close), leaves the
// window the way its own button does: on the frame the shown screen's exit button
// (SetExitButton), on a dialog its way out (SetWayOut); a window a modal dialog blocks
// ignores it. Only the program's own closing (ProgramClose) closes a window. Geometry in
// twips (look.h); the client area gets the stated size, the window frame (if the window
// manager draws one) lies outside it.

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/ui/services.h"

namespace plenvora::ui {

// The place and size of every full-size screen: left 60, top 345, 9480 x 6360 twips.
inline constexpr int kScreenLeft = 60;
inline constexpr int kScreenTop = 345;
inline constexpr int kScreenWidth = 9480;
inline constexpr int kScreenHeight = 6360;

class ScreenWindow : public QWidget {
  Q_OBJECT
 public:
  // `caption` is the title bar text (the frame's, while this page is shown). With a program
  // frame and no `parent`, the screen becomes a page of the frame.
  explicit ScreenWindow(const QString& caption, QWidget* parent = nullptr,
                        Qt::WindowFlags extra_flags = {});
  // Another place and size, in twips, as the tables give a screen's place on the desktop.
  void SetPlace(int left, int top, int width, int height);

  // The button that leaves this screen ("E&xit to Menu", "E&xit from Program"): the frame's
  // close box clicks it, with whatever questions its handler asks.
  void SetExitButton(QAbstractButton* button) { exit_button_ = button; }
  QAbstractButton* exit_button() const { return exit_button_.data(); }

  bool IsPage() const { return !isWindow(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QPointer<QAbstractButton> exit_button_;
};

class FixedDialog : public QDialog {
  Q_OBJECT
 public:
  // No `parent`: the dialog is transient for the dialog in front or the frame (DialogParent).
  FixedDialog(const QString& caption, int left, int top, int width, int height,
              QWidget* parent = nullptr);

  // The button a close request from the desktop clicks: the dialog's Cancel where it has
  // one, else the button that leaves it (OK, E&xit). Without one the request ends the
  // dialog with Rejected.
  void SetWayOut(QAbstractButton* button) { way_out_ = button; }
  QAbstractButton* way_out() const { return way_out_.data(); }

  // Escape does nothing: the dialog ends through its own buttons, which call done(),
  // accept() or Close().
  void reject() override;
  void Close() { done(QDialog::Rejected); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int left_;  // twips, the tables' screen place
  int top_;
  QPointer<QAbstractButton> way_out_;
};

// The program's own closing of its windows, for as long as it lives (the end of the run).
// A close event on the frame, a screen or a dialog outside it is a request from the
// desktop. Qt delivers an X11 window manager's request as a spontaneous event but a Wayland
// compositor's through QWindow::close(), the very call the program's own close() makes, so
// only the program can tell the two apart.
class ProgramClose {
 public:
  ProgramClose();
  ~ProgramClose();
  ProgramClose(const ProgramClose&) = delete;
  ProgramClose& operator=(const ProgramClose&) = delete;
  static bool Active();
};

// A close event on one of the program's windows (their closeEvent). Inside a ProgramClose
// it is accepted and true is returned: the window closes. Otherwise it is the desktop's
// request: it is ignored, and unless a modal dialog other than `window` is in front,
// `leave` runs once the request has been answered (from the event loop); false.
bool AnswerCloseEvent(QWidget* window, QCloseEvent* event, const std::function<void()>& leave);
// Clicks `button` when it is there, shown and enabled.
void ClickIfUsable(QAbstractButton* button);

// The page the frame shows now (the last shown should two be visible for a moment), or
// nullptr.
ScreenWindow* ShownPage(const QWidget* frame);

// Makes a dialog (FixedDialog, a message box, a file dialog) ask the desktop for no box at
// all: no minimize, maximize or close box, only the title bar (`resizable`: and resizing, for
// the file dialogs). On X11 the Motif hints say so themselves, decorations included, which
// Qt leaves out for a title bar without buttons and without which openbox draws every box.
// A desktop that minimizes the dialog anyway (openbox's box, Qt's own title bar on Wayland)
// never leaves it hidden while the frame it blocks shows: on X11 it comes back at once; on
// Wayland, where a client cannot undo a minimize, it takes its way out as its close box
// does.
void AskForNoBoxes(QDialog* dialog, bool resizable = false);

// Gives a dialog the user may resize (a file dialog, the print preview) `size` in logical
// pixels, at most the screen's work area, centred over the window of `parent` (over the
// screen where there is none) and kept on the screen.
void PlaceOver(QWidget* dialog, QWidget* parent, QSize size);

// Runs `dialog` modally through `run`, or with its own exec() where none is set: every
// window opens its dialogs this way, so a test can answer them.
inline void RunDialog(const DialogRunner& run, QDialog& dialog) {
  if (run)
    run(dialog);
  else
    dialog.exec();
}

// The program's frame for this run (nullptr while none exists). Set by the frame itself.
QWidget* ProgramFrame();
void SetProgramFrame(QWidget* frame);

// The window a new dialog or message box belongs to: the modal dialog in front, else the
// frame, else the active window (screen tests without a frame).
QWidget* DialogParent();

// `window_place` (twips, a screen place from the tables) as the top-left point a top-level
// window is moved to: relative to the frame where there is one, so that a dialog keeps its
// place over the screen wherever the desktop has put the frame.
QPoint DesktopPlace(int left, int top);

// After a modal dialog or message box has closed: gives the keyboard back to the window it
// belonged to, and within it to the control that had it. Without a window manager nobody
// else does.
void GiveKeyboardBack(QWidget* owner);

}  // namespace plenvora::ui
