#include "platform/ui/system_forms.h"

#include <QDate>

#include "shell/user_conventions.h"

namespace plenvora::ui {

// Not Qt's own locale data: plenvora-calc reads these too, and both must show the same.
NumberSymbols SystemNumberSymbols() { return UserNumberSymbols(); }

ShortDateForm SystemShortDateForm() { return UserShortDateForm(); }

DayNumber Today() {
  const QDate today = QDate::currentDate();
  return ToDayNumber(CivilDate{today.year(), today.month(), today.day()});
}

}  // namespace plenvora::ui
