#pragma once
// The printed savings table ("To &Printer" of the savings planner): the header line, the
// title, the six inputs and the year-by-year table with its totals, written to a PrintSink
// at fixed character columns, with page breaks against the run's page length.

#include <functional>
#include <string>
#include <string_view>

#include "base/display_pattern.h"
#include "base/print_services.h"
#include "base/print_sink.h"
#include "savings/savings_growth.h"

namespace plenvora::savings {

// Nothing calculated: the report prints nothing and shows this.
inline constexpr const char* kNothingToPrintText = "No data to print. Calculate.";
inline constexpr const char* kNothingToPrintTitle = "Help";
// The report's title line, also the name proposed for its PDF.
inline constexpr const char* kSavingsReportTitle = "Investment Growth Calculation";

// Prints `growth`, the last calculation: its inputs, its N year rows and its totals row,
// amounts with `currency_symbol` where the table carries it. The run gives the printer font
// choice and takes the page length (SetupPrinter) and the header prompt's answer.
//
// kNothingToPrint: no calculation (null) or none with a year to show (N is 0); nothing
// asked or printed (show kNothingToPrintText). kCancelled: the prompt answered "1";
// nothing printed. kStarted: the whole report was printed and the document ended.
ReportStart PrintSavingsReport(const SavingsGrowth* growth, std::string_view currency_symbol,
                               const std::function<std::string()>& ask_header, PrintRun& run,
                               PrintSink& sink, const NumberSymbols& symbols);

}  // namespace plenvora::savings
