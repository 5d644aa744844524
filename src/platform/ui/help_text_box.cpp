/*
 * Sorts each key press one of three ways: a character goes to the registered handler, Delete is
 * swallowed, and the rest falls through to the base editor.
 */
#include "platform/ui/help_text_box.h"

#include <QKeyEvent>

#include "platform/ui/look.h"
#include "platform/ui/typed_key.h"

namespace plenvora::ui {

HelpTextBox::HelpTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  // Must follow setReadOnly, which sets these flags itself and would drop selection by keyboard.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  QPalette cyan = palette();
  cyan.setColor(QPalette::Base, colour::kCaption);
  cyan.setColor(QPalette::Text, colour::kText);
  setPalette(cyan);
}

void HelpTextBox::keyPressEvent(QKeyEvent* event) {
  const int key = TypedKey(event);
  if (key != 0) {
    event->accept();
    // The key counts as handled even with no handler set, so it does not travel on to the parent.
    if (key_press_) key_press_(key);
    return;
  }
  if (event->key() == Qt::Key_Delete) {  // no character, and nothing to delete
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);  // scrolling, selecting, copying
}

}  // namespace plenvora::ui
