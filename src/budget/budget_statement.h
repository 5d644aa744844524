#pragma once
// The printed budget statement ("To &Printer" of the budget planner): the income and
// expense records side by side with their amounts for the period shown, the two totals
// and the net balance, written to a PrintSink at fixed character columns.

#include <functional>
#include <string>

#include "base/display_pattern.h"
#include "base/print_services.h"
#include "base/print_sink.h"
#include "base/shared_state.h"
#include "budget/budget_model.h"
#include "budget/budget_view.h"

namespace plenvora::budget {

// Both sides empty: nothing is printed and this is shown.
inline constexpr const char* kStatementNothingText = "No data to print.";
inline constexpr const char* kStatementNothingTitle = "Help";
inline constexpr const char* kStatementTitle = "BUDGET STATEMENT";

// Prints the statement of `model` in its current order for `period`, the period of the
// screen's last refresh (its factor and the captions of Label3, Label4 and Label7).
// Record amounts are AnnualAmount / factor in double precision, as the grid shows them;
// the totals and the net balance are the exact yearly sums divided the same way (the
// figures of TotInc, TotExp and NetBalance). Reads CurrencySymbol and PrinterFontChoice;
// writes PrintHeader and PageLines.
//
// kNothingToPrint: both sides are empty (show kStatementNothingText); kCancelled: the
// header prompt answered "1"; both print nothing. kStarted: printed and ended.
ReportStart PrintBudgetStatement(const BudgetModel& model, const BudgetPeriod& period,
                                 const std::function<std::string()>& ask_header,
                                 SharedState& state, PrintSink& sink,
                                 const NumberSymbols& symbols);

}  // namespace plenvora::budget
