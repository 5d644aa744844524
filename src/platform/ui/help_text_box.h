#pragma once
// The read-only quick-help text of the planners: cyan, a vertical scroll bar, lines wrapped
// at its width. Each typed character (platform/ui/typed_key.h) goes to the KeyPress handler
// and is never typed; the keys that move through the text, selecting and copying work as
// usual, and Tab moves on to the next control. A caret shows where the focus is and lets a
// screen reader read the text line by line.

#include <QPlainTextEdit>
#include <functional>

namespace plenvora::ui {

class HelpTextBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit HelpTextBox(QWidget* parent = nullptr);

  void OnKeyPress(std::function<void(int key)> handler) { key_press_ = std::move(handler); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void(int)> key_press_;
};

}  // namespace plenvora::ui
