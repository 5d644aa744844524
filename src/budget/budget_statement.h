#pragma once
// The printed budget statement ("To &Printer" of the budget planner): the income and
// expense records side by side with their amounts for the period shown, the two totals
// and the net balance, written to a PrintSink at fixed character columns.

#include <functional>
#include <string>
#include <string_view>

#include "base/display_pattern.h"
#include "base/print_services.h"
#include "base/print_sink.h"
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
// figures of TotInc, TotExp and NetBalance), after `currency_symbol`. Reads the run's
// PrinterFontChoice; leaves the header prompt's answer in its PrintHeader and the page
// length in its PageLines.
//
// kNothingToPrint: both sides are empty (show kStatementNothingText); kCancelled: the
// header prompt answered "1"; both print nothing. kStarted: printed and ended.
ReportStart PrintBudgetStatement(const BudgetModel& model, Period period,
                                 std::string_view currency_symbol,
                                 const std::function<std::string()>& ask_header, PrintRun& run,
                                 PrintSink& sink, const NumberSymbols& symbols);

}  // namespace plenvora::budget
