#pragma once
// Where the program tells the menu which window each planner button opens.

#include "shell/ui/screen_host.h"

namespace plenvora::app {

// Registers every planner's window with the host (see screen_host.h). A planner that is
// not registered leaves its menu buttons without effect.
void RegisterPlanners(ui::ScreenHost& host);

}  // namespace plenvora::app
