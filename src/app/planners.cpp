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

namespace plenvora::app {

void RegisterPlanners(ui::ScreenHost& host) {
  (void)host;
}

}  // namespace plenvora::app
