#pragma once
// The system's number and date settings as the engines take them: the user's conventions
// of shell/user_conventions.h, the ones plenvora-calc shows as well.

#include "shell/dates.h"
#include "shell/display_pattern.h"

namespace plenvora::ui {

// Thousands separator and decimal character of the system's number settings.
NumberSymbols SystemNumberSymbols();
// The system's short date form. Forms that name the weekday or month, like the C locale's,
// are replaced by "M/d/yyyy" (see ShortDateForm).
ShortDateForm SystemShortDateForm();
// Today's date on the system clock, local time.
DayNumber Today();

}  // namespace plenvora::ui
