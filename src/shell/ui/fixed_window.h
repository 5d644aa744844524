#pragma once
// Base classes for the program's windows: fixed size, no maximize, minimize or close box,
// and a close request from the window manager is ignored (each window is left through its
// own buttons). Closing from the program (close(), or done()/accept() for a dialog) works.
//
//   class MortgageCalc : public ScreenWindow { ... };   // full-size screen, modeless
//   class MortPrePay : public FixedDialog { ... };      // small dialog, shown with exec()
//
// Geometry in twips (look.h); the client area gets the stated size, the window frame (if
// the window manager draws one) lies outside it.

#include <QDialog>
#include <QWidget>

namespace plenvora::ui {

// The place and size of every full-size screen: left 60, top 345, 9480 x 6360 twips.
inline constexpr int kScreenLeft = 60;
inline constexpr int kScreenTop = 345;
inline constexpr int kScreenWidth = 9480;
inline constexpr int kScreenHeight = 6360;

class ScreenWindow : public QWidget {
  Q_OBJECT
 public:
  // `caption` is the title bar text. The window is placed at the full-screen place and
  // size; call SetPlace for another.
  explicit ScreenWindow(const QString& caption, QWidget* parent = nullptr,
                        Qt::WindowFlags extra_flags = {});
  void SetPlace(int left, int top, int width, int height);  // twips

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class FixedDialog : public QDialog {
  Q_OBJECT
 public:
  FixedDialog(const QString& caption, int left, int top, int width, int height,
              QWidget* parent = nullptr);

  // Escape and the window manager's close do nothing: the dialog ends through its own
  // buttons, which call done(), accept(), close() or Close().
  void reject() override;
  void Close() { done(QDialog::Rejected); }

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace plenvora::ui
