#pragma once
// The loan planner's side of the shared state, apart from its widgets: what Calculate
// takes from the cells the boxes store and the shared values, and what a calculation
// leaves in them for the graph screen, the report and the grid set-ups.

#include "base/dates.h"
#include "base/display_pattern.h"
#include "loan/amortization.h"
#include "loan/loan_screen.h"
#include "platform/ui/shared_state.h"

namespace plenvora::loan {

// Calculate's inputs: `WorkCells` 1, 2 and 3 (principal, rate, term; 0 for a cell that does
// not exist), `LoanKind`, `ViewMode` (2 the "All " view), `CurrencySymbol`, the positions
// chosen in the compounding and payment-frequency lists (one outside a list gives a choice
// Calculate refuses), the planner's own values and the system's number form.
LoanInputs GatherLoanInputs(const SharedState& state, const LoanPlannerValues& planner,
                            int compounding_index, int frequency_index, DayNumber first_pay_day,
                            const NumberSymbols& symbols);

// Copies a result into the shared state as the screen's Calculate leaves it: `Schedule`
// rows 1..payments (the shown rows first, then in the "Annual" view the payment rows past
// the year rows; the table is created as columns 0..7, rows 0..2100 when missing or too
// small; other rows keep what they held), `PeriodsPerYear`, `YearsToPayoff`, `GridRows`,
// `ResultRows`, `GraphTitle` and `ReportNotes` element 1.
void ApplyLoanResult(const LoanResult& result, SharedState& state);

}  // namespace plenvora::loan
