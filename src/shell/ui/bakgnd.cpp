#include "shell/ui/bakgnd.h"

#include "shell/ui/look.h"

namespace plenvora::ui {

Bakgnd::Bakgnd(QWidget* parent)
    // A tool window stays out of the task bar; kept below the screens.
    : ScreenWindow(QStringLiteral("Plenvora Win95"), parent,
                   Qt::Tool | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("bakgnd"));
  SetBackground(this, colour::kScreenBlue);
}

}  // namespace plenvora::ui
