/*
 * Builds a four-line text, its title indented by 12 blanks and the other lines by 7, and hands it
 * to the caller's message service.
 */
#include "shell/ui/about_box.h"

namespace plenvora::ui {

std::string AboutText() {
  return std::string(12, ' ') + "Plenvora Win95 v2.17" + "\r\n" +  //
         std::string(7, ' ') + std::string(30, '_') + "\r\n" +     //
         std::string(7, ' ') + "Version " + PLENVORA_VERSION + "\r\n" +
         std::string(7, ' ') + "Plans loans, savings and budgets.";
}

void ShowAboutBox(Messages& messages) {
  messages.Show(AboutText(), kAboutTitle, MessageButtons::OK, MessageIcon::Information);
}

}  // namespace plenvora::ui
