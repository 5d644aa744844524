#include "platform/ui/protocol_box.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "base/cp1252.h"

namespace plenvora::ui {
namespace {

bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

// Edits that would change the text without a KeyPress.
bool IsRefusedEdit(QKeyEvent* event) {
  return event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
         event->matches(QKeySequence::Redo) ||
         event->matches(QKeySequence::DeleteStartOfWord) ||
         event->matches(QKeySequence::DeleteEndOfWord) ||
         event->matches(QKeySequence::DeleteEndOfLine) ||
         event->matches(QKeySequence::DeleteCompleteLine);
}

}  // namespace

ProtocolBox::ProtocolBox(QWidget* parent) : QLineEdit(parent) {
  setDragEnabled(false);
  setAcceptDrops(false);
  // Composed text would bypass KeyPress; dead keys still arrive as key events with text.
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool ProtocolBox::ApplyKeyPress(int key) {
  if (key != kKeyEnter) visit_.MarkEdited();
  int applied = key;
  if (key_press_) {
    QPointer<ProtocolBox> alive(this);
    applied = key_press_(key);
    if (!alive) return false;
  }
  switch (applied) {
    case 0:
    case kKeyEnter:
    case kKeyEscape:
      break;
    case kKeyBackspace:
    case 127:
      backspace();
      break;
    default:
      if (applied > 31 && applied != 127) {
        const char32_t code_point = static_cast<char32_t>(applied);
        insert(QString::fromUcs4(&code_point, 1));
      }
      break;
  }
  return true;
}

void ProtocolBox::TypeText(const QString& text) {
  const QList<uint> code_points = text.toUcs4();
  // QLineEdit lays its whole text out again after every insertion, so feeding a long paste
  // in key by key was quadratic (16,000 digits took over 10 s, the window frozen). Without
  // echo there is nothing to lay out; the keys still pass KeyPress one at a time, and the
  // text is shown again once they are through.
  const bool suspend_echo = code_points.size() > 1 && echoMode() == QLineEdit::Normal;
  const Qt::InputMethodHints hints = inputMethodHints();
  if (suspend_echo) setEchoMode(QLineEdit::NoEcho);
  for (uint code_point : code_points) {
    if (code_point == '\n' || code_point == '\r') break;
    if (code_point < 32) continue;
    if (!ApplyKeyPress(static_cast<int>(code_point))) return;  // the box is gone
  }
  if (suspend_echo) {
    setEchoMode(QLineEdit::Normal);
    setInputMethodHints(hints);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }
}

void ProtocolBox::PasteClipboard(bool selection) {
  if (isReadOnly()) return;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  TypeText(clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
}

void ProtocolBox::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (event->matches(QKeySequence::Paste)) {
    PasteClipboard(false);
    return;
  }
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (IsRefusedEdit(event)) return;

  const int key = event->key();
  if (key == Qt::Key_Delete) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & ~Qt::ShiftModifier) return;  // Ctrl+Delete and the like: refused
    visit_.MarkEdited();
    QPointer<ProtocolBox> alive(this);
    if (key_down_) key_down_(kKeyCodeDelete);
    if (alive) del();
    return;
  }
  const int typed = TypedKey(event);
  if (typed == kKeyEnter || typed == kKeyBackspace || typed == kKeyEscape) {
    ApplyKeyPress(typed);
    return;
  }
  if (typed != 0) {
    TypeText(event->text());
    return;
  }
  if (IsNavigationKey(key)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Anything else (Alt+letter access keys, Ctrl+letters, function keys) neither types nor
  // edits; let the window see it (access keys, dialog keys).
  event->ignore();
}

void ProtocolBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {  // X11 selection paste
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void ProtocolBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    PasteClipboard(true);
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      click_) {
    click_();
  }
}

void ProtocolBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming back from a message box, a menu or another program continues an open stay.
  visit_.Begin(text().toStdString());
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason) {
    deselect();
    end(false);
  }
}

void ProtocolBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another program's window, or a menu or list of our own opening, is not a move to
  // another control.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
    return;
  if (in_lost_focus_) return;
  if (!lost_focus_) {
    visit_.End();
    return;
  }
  QPointer<ProtocolBox> alive(this);
  in_lost_focus_ = true;
  lost_focus_();
  if (!alive) return;
  in_lost_focus_ = false;
  // Also when the handler's message box gave the box the focus back meanwhile: the next
  // LostFocus then rereads it, as it always did.
  visit_.End();
}

void ProtocolBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("&Copy"), this, &QLineEdit::copy);
  copy->setEnabled(hasSelectedText() && echoMode() == QLineEdit::Normal);
  QAction* paste = menu.addAction(tr("&Paste"), this, [this] { PasteClipboard(false); });
  paste->setEnabled(!isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty());
  menu.addSeparator();
  QAction* select_all = menu.addAction(tr("Select &All"), this, &QLineEdit::selectAll);
  select_all->setEnabled(!text().isEmpty());
  menu.exec(event->globalPos());
}

void ProtocolBox::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text counts, and it goes through KeyPress like typing.
  const QString committed = event->commitString();
  event->accept();
  if (!committed.isEmpty()) TypeText(committed);
}

void BindProtocol(ProtocolBox* box, ProtocolBinding binding) {
  if (!binding.box_spec || !binding.context) return;
  if (!binding.find_control) {
    binding.find_control = [box](std::string_view name) -> QWidget* {
      return box->window()->findChild<QWidget*>(
          QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    };
  }
  auto shared = std::make_shared<ProtocolBinding>(std::move(binding));
  box->OnKeyPress([box, shared](int key) {
    const ProtocolBinding& b = *shared;
    if (b.box_spec->drops_double_quote && key > 127 &&
        !IsCp1252Representable(static_cast<char32_t>(key))) {
      if (b.messages) b.messages->Beep();
      return 0;
    }
    const KeyEffect effect = BoxKeyPress(*b.box_spec, key, *b.context);
    if (key == kKeyEnter) {
      const bool alternative = b.alternative_shown && b.alternative_shown();
      const std::string_view target = EnterTarget(*b.box_spec, alternative);
      if (!target.empty()) {
        if (QWidget* next = b.find_control(target)) next->setFocus(Qt::TabFocusReason);
        return 0;
      }
    }
    if (effect.beep && b.messages) b.messages->Beep();
    if (effect.clear_text) box->clear();
    return effect.key;
  });
  box->OnClick([box, shared] {
    if (BoxClick(*shared->box_spec, *shared->context)) {
      box->MarkEdited();
      box->clear();
    }
  });
  // The edit area of an editable list: a chosen preset is a change of this box.
  if (auto* list = qobject_cast<QComboBox*>(box->parentWidget()); list && list->lineEdit() == box)
    QObject::connect(list, &QComboBox::activated, box, [box] { box->MarkEdited(); });
  box->OnKeyDown([shared](int key_code) {
    BoxKeyDown(*shared->box_spec, key_code, *shared->context);
  });
  box->OnLostFocus([box, shared] {
    const ProtocolBinding& b = *shared;
    QPointer<ProtocolBox> alive(box);
    if (b.before_lost_focus) b.before_lost_focus();
    if (!alive) return;
    const int scale = b.display_scale ? b.display_scale() : 1;
    const LostFocusEffect effect = BoxLostFocus(*b.box_spec, box->text().toStdString(), *b.context,
                                                scale, box->UnchangedSinceFocus());
    if (effect.text) box->setText(QString::fromStdString(*effect.text));
    if (effect.failure && b.messages) b.messages->Show(*effect.failure);
    if (alive && b.after_lost_focus) b.after_lost_focus();
  });
}

void FocusLater(QWidget* target) {
  QPointer<QWidget> guarded(target);
  QTimer::singleShot(0, target, [guarded] {
    if (guarded && guarded->isVisible() && guarded->isEnabled())
      guarded->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace plenvora::ui
