#include "platform/ui/command_button.h"

#include <QKeyEvent>
#include <QPointer>

namespace plenvora::ui {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, &CommandButton::RunClick);
}

void CommandButton::RunClick() {
  if (!hasFocus()) setFocus(Qt::OtherFocusReason);
  // The handler may close and discard the window this button lives in.
  QPointer<CommandButton> alive(this);
  if (handler_) {
    auto handler = handler_;  // the handler may replace itself
    handler();
  }
  if (alive) emit Clicked();
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    if (isEnabled()) click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace plenvora::ui
