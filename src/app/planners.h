#pragma once
// Where the program tells the menu which window each planner button opens.

#include <string>

#include "platform/ui/screen_host.h"
#include "shell/ui/shell_app.h"

namespace plenvora::app {

// Registers every planner's window with the host (see screen_host.h). A planner that is
// not registered leaves its menu buttons without effect.
void RegisterPlanners(ui::ScreenHost& host);

// After the start-up: the menu's budget button, then the budget file at `path` opened as
// the planner's Open File opens a file (budget::Budget::OpenFile).
void OpenBudgetAtStart(ui::ShellApp& shell, const std::string& path);

}  // namespace plenvora::app
