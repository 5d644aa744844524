/*
 * Converts a single reading of the local date, so its parts agree.
 */
#include "platform/ui/system_forms.h"

#include <QDate>

namespace plenvora::ui {

DayNumber Today() {
  const QDate today = QDate::currentDate();
  return ToDayNumber(CivilDate{today.year(), today.month(), today.day()});
}

}  // namespace plenvora::ui
