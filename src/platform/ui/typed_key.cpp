#include "platform/ui/typed_key.h"

#include <QKeyEvent>


namespace plenvora::ui {

int TypedKey(const QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Delete: return 0;
    default: break;
  }
  // By code point: a character beyond the first 65536 (an emoji) comes as two UTF-16
  // halves, neither of which is printable on its own.
  const QString text = event->text();
  if (text.isEmpty()) return 0;
  const char32_t code_point = text.toUcs4().value(0);
  return QChar::isPrint(code_point) ? static_cast<int>(code_point) : 0;
}

}  // namespace plenvora::ui
