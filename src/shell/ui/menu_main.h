#pragma once
// The main menu "Plenvora Win95": the three planners (the loan planner in two forms), the
// manual, the About box, the personal settings and the exit. The planner buttons open what
// is registered with the ScreenHost (screen_host.h); the menu is hidden, never closed,
// while a planner or the settings window is in front, and only "E&xit from Program" ends
// the program.

#include <QPointer>
#include <string>

#include "platform/ui/fixed_window.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

class QLabel;

namespace plenvora::ui {

class ChangeFnt;
class CommandButton;

class MenuMain : public ScreenWindow {
  Q_OBJECT
 public:
  // `settings_path`: the settings file the settings window writes (Personal.pvs in the
  // program's folder, or in the user's configuration folder when that one is read-only).
  // Registers itself as the host's menu.
  MenuMain(SharedState& state, Services& services, ScreenHost& host, std::string settings_path);
  ~MenuMain() override;

  // MyName shows `name` (as typed, blanks included) when it is not empty; an empty name
  // hides it.
  void ShowMyName(const std::string& name);

  void ToBudget_Click();
  void Savings_Click();
  void LoanPmt_Click();
  void Canadian_Click();
  void HowTo_Click();
  void About_Click();
  void PTrFnt_Click();
  void ExitButten_Click();

 private:
  SharedState& state_;
  Services& services_;
  ScreenHost& host_;
  std::string settings_path_;
  QLabel* my_name_ = nullptr;
  QPointer<ChangeFnt> settings_;  // while the settings window is open
};

// The message when the manual cannot be found.
inline constexpr const char* kManualMissingText =
    " The manual cannot be found. It belongs in the folder \"help\" next to the program.";
inline constexpr const char* kManualMissingTitle = "Help";

}  // namespace plenvora::ui
