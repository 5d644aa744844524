#include "app/planners.h"

// Each planner adds its registration here, one block each:
//
//   #include "loan/ui/mortgage_calc.h"
//   host.Register(ui::Planner::Loan, [](ui::ScreenHost& h) {
//     return std::make_unique<loan::MortgageCalc>(h.state(), h.services(), h);
//   });
//
// The factory runs each time the menu opens the planner; the window is discarded when its
// exit calls h.ReturnToMenu().

#include <memory>

#include "base/user_conventions.h"
#include "budget/ui/budget.h"
#include "loan/ui/mortgage_calc.h"
#include "savings/ui/savings_calc.h"

namespace plenvora::app {

void RegisterPlanners(ui::ScreenHost& host) {
  host.Register(ui::Planner::Budget, [](ui::ScreenHost& h) {
    return std::make_unique<budget::Budget>(h.state(), h.services(), h);
  });
  host.Register(ui::Planner::Savings, [](ui::ScreenHost& h) {
    return std::make_unique<savings::SavingsCalc>(h.state(), h.services(), h);
  });
  host.Register(ui::Planner::Loan, [](ui::ScreenHost& h) {
    return std::make_unique<loan::MortgageCalc>(h.state(), h.services(), h);
  });
}

void OpenBudgetAtStart(ui::ShellApp& shell, const std::string& path) {
  shell.menu().ToBudget_Click();
  if (auto* budget = qobject_cast<budget::Budget*>(shell.host().current_planner()))
    budget->OpenFile(path);
}

}  // namespace plenvora::app
