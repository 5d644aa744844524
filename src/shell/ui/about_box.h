#pragma once
// The About box of the main menu.

#include <string>

#include "platform/ui/services.h"

namespace plenvora::ui {

// The About text: the title line, the rule, then the version and what the program is.
// Lines joined by CR LF.
std::string AboutText();
inline constexpr const char* kAboutTitle = " Plenvora Win95";

// A message box with the information icon and OK, titled " Plenvora Win95".
void ShowAboutBox(Messages& messages);

}  // namespace plenvora::ui
