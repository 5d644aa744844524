#pragma once
// The input box of every screen: a line edit that hands its events to the screen, which
// decides what they do (through the input-box protocol of base/input_protocol.h or the
// box's own rules).
//
// Events, named as the screens' handlers are:
//   KeyPress   a typed character as platform/ui/typed_key.h gives it (13 Enter, 8 Backspace,
//              27 Escape, otherwise the Unicode code point). The handler returns the code to apply:
//              0 drops the key, the same code types it, another code types that one
//              instead (8 deletes backwards). Without a handler the key is typed.
//   KeyDown    only the Delete key (key code 46) is forwarded, before the box deletes.
//   Click      a left click released inside the box, after the cursor was placed.
//   LostFocus  the focus moved to another control of the program. Switching to another
//              program or opening a pop-up does not count; a handler is never re-entered
//              (a message box it shows cannot run it again).
//
// The box keeps track of its stay of the focus (BoxVisit): each key handed to KeyPress
// other than Enter, and each Delete, marks it edited; UnchangedSinceFocus() tells a
// LostFocus handler whether the box was left exactly as it was entered.
//
// Tabbing into the box puts the cursor after the text without selecting it, so a key that
// the box's rules let through is added to the text rather than replacing it.
//
// Every change of the text goes through KeyPress: pasted text (Ctrl+V, Shift+Insert, the
// middle button, the context menu) is fed in character by character as if typed; cut,
// undo, redo, word deletion, drag and drop and input-method composition are refused, so
// no text arrives that the box's filter has not seen.

#include <QLineEdit>
#include <functional>
#include <string_view>

#include "base/input_protocol.h"
#include "platform/ui/services.h"
#include "platform/ui/typed_key.h"

namespace plenvora::ui {

class ProtocolBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit ProtocolBox(QWidget* parent = nullptr);

  void OnKeyPress(std::function<int(int key)> handler) { key_press_ = std::move(handler); }
  void OnKeyDown(std::function<void(int key_code)> handler) { key_down_ = std::move(handler); }
  void OnClick(std::function<void()> handler) { click_ = std::move(handler); }
  void OnLostFocus(std::function<void()> handler) { lost_focus_ = std::move(handler); }

  // Feeds `text` through KeyPress character by character, as typing it would (a line
  // break ends it). Used by paste; tests may call it too.
  void TypeText(const QString& text);

  // Whether nothing was typed, chosen or deleted since the box got the focus and its text
  // is the one it had then. Meant for the LostFocus handler; false outside a stay.
  bool UnchangedSinceFocus() const { return visit_.Unchanged(text().toStdString()); }
  // A change the box cannot see itself (a preset chosen from the list the box belongs to).
  void MarkEdited() { visit_.MarkEdited(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // false when the box was discarded by the handler.
  bool ApplyKeyPress(int key);
  void PasteClipboard(bool selection);

  std::function<int(int)> key_press_;
  std::function<void(int)> key_down_;
  std::function<void()> click_;
  std::function<void()> lost_focus_;
  bool in_lost_focus_ = false;
  BoxVisit visit_;
};

// Connects a box to its row of the input-box protocol (base/input_protocol.h): KeyPress,
// Click, KeyDown and LostFocus run the protocol and the box applies what it says (beep,
// clear, type, move the focus, new text, the failure's message box). The screen adds its own
// steps through the hooks. A box left as it was entered is not reread (BoxLostFocus's
// `unchanged_since_focus`); a preset chosen from the box's own list counts as a change. Boxes whose text goes into a file (those that drop the double
// quote) also refuse, with a beep, any character Windows-1252 cannot hold.
struct ProtocolBinding {
  const BoxSpec* box_spec = nullptr;
  ProtocolContext* context = nullptr;
  Messages* messages = nullptr;
  // The control named by the table's "Enter moves to"; default: the widget of that
  // objectName in the box's window.
  std::function<QWidget*(std::string_view name)> find_control;
  // The budget payments boxes: whether the alternative Enter target is shown.
  std::function<bool()> alternative_shown;
  // The screen's own steps before the protocol's LostFocus (the term limits), and after it.
  std::function<void()> before_lost_focus;
  std::function<void()> after_lost_focus;
  // The personal-loan term box: months shown, years stored.
  std::function<int()> display_scale;
};
void BindProtocol(ProtocolBox* box, ProtocolBinding binding);

// Moves the focus to `target` once the running event handler has returned. Use it to put
// the focus back from inside a LostFocus handler: doing that at once can bounce the focus
// between two boxes.
void FocusLater(QWidget* target);

}  // namespace plenvora::ui
