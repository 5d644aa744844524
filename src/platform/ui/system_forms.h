#pragma once
// The system's clock for the windows. The user's number symbols and short date form come
// from base/user_conventions.h, which plenvora-calc reads as well.

#include "base/dates.h"

namespace plenvora::ui {

// Today's date on the system clock, local time.
DayNumber Today();

}  // namespace plenvora::ui
