#pragma once
// The program's frame: its one top-level window for the whole run, blue, with the screens'
// client area (9480 x 6360 twips) at the screens' place (60,345) where the desktop lets a
// program place its window. The menu, the planners and the graph screen are its pages
// (ScreenWindow); it shows whichever the program shows and takes that page's caption, so
// the desktop stays covered while one screen is hidden and the next is shown.
//
// Fixed in size, no maximize (on Wayland, where a compositor may maximize it anyway, it
// takes the maximized size for a moment and returns to its own). A close request from the
// desktop (its close box, Alt+F4, a task bar, a Wayland compositor) clicks the shown page's
// exit button, so the screen is left as its own button leaves it, questions included; with
// no page shown, a page without an exit, or a modal dialog in front, the request is ignored
// (fixed_window.h). Only the program's own close() closes it.

#include <QWidget>

namespace plenvora::ui {

class Bakgnd : public QWidget {
  Q_OBJECT
 public:
  // Becomes the program's frame (ProgramFrame()) for as long as it lives.
  explicit Bakgnd(QWidget* parent = nullptr);
  ~Bakgnd() override;

  // The program's own close of the frame, at the end of the run (ProgramClose). It hides
  // QWidget::close(): called through a QWidget it would be taken for the desktop's request.
  bool close();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace plenvora::ui
