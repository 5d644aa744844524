#pragma once
// A command button whose handler always runs after the button has taken the keyboard focus.
//
// The input boxes are read when they lose the focus and the commands act on what was read.
// A mouse click moves the focus first (the button keeps Qt::StrongFocus), but an access key
// (Alt + the letter after "&") clicks without moving it; so the click itself takes the focus
// before the handler runs, which delivers the box's focus-out synchronously. Enter and Space
// on the focused button click it, as on the window system the program comes from.
//
//   auto* calc = new CommandButton("&Calculate", this);
//   calc->setObjectName("MCalc");
//   calc->OnClick([this] { MCalc_Click(); });

#include <QPushButton>
#include <functional>

namespace plenvora::ui {

class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CommandButton(const QString& caption, QWidget* parent = nullptr);
  // Replaces the handler; runs after the focus moved here.
  void OnClick(std::function<void()> handler) { handler_ = std::move(handler); }

 signals:
  // Emitted after the handler (for screens that prefer a connection).
  void Clicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RunClick();
  std::function<void()> handler_;
};

}  // namespace plenvora::ui
