#include "platform/ui/drop_down_list.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include "platform/ui/protocol_box.h"
#include "platform/ui/typed_key.h"

namespace plenvora::ui {
namespace {

// Keys with which the list itself is chosen from or opened.
bool IsListKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_F4:
      return true;
    default:
      return false;
  }
}

}  // namespace

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
  setInsertPolicy(QComboBox::NoInsert);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (choice_ && !leaving_) choice_(index);
  });
}

ProtocolBox* DropDownList::MakeEditable() {
  if (edit_box_) return edit_box_;
  setEditable(true);
  edit_box_ = new ProtocolBox(this);
  setLineEdit(edit_box_);
  // Completion would change the text behind the protocol's back.
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  return edit_box_;
}

void DropDownList::SetItems(const QStringList& items) {
  const QString shown = edit_box_ ? edit_box_->text() : QString();
  clear();
  addItems(items);
  if (edit_box_) {
    setCurrentIndex(-1);
    edit_box_->setText(shown);
  } else if (!items.isEmpty()) {
    setCurrentIndex(0);
  }
}

void DropDownList::SetShownText(const QString& text) {
  if (edit_box_) {
    edit_box_->setText(text);
    return;
  }
  const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) setCurrentIndex(index);
}

void DropDownList::keyPressEvent(QKeyEvent* event) {
  // The editable list hands typing to its ProtocolBox (QComboBox forwards it).
  if (edit_box_ || IsListKey(event) || (event->modifiers() & Qt::AltModifier)) {
    QComboBox::keyPressEvent(event);
    return;
  }
  const int key = TypedKey(event);
  if (key == 0) {  // function keys and the like: the window's business
    event->ignore();
    return;
  }
  event->accept();
  if (key_press_) key_press_(key);
}

void DropDownList::wheelEvent(QWheelEvent* event) { event->ignore(); }

void DropDownList::focusOutEvent(QFocusEvent* event) {
  // The edit area finishes editing here; QComboBox then picks the item equal to the typed
  // text and reports it as activated.
  leaving_ = true;
  QComboBox::focusOutEvent(event);
  leaving_ = false;
}

}  // namespace plenvora::ui
