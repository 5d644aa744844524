#pragma once
// The printed savings table ("To &Printer" of the savings planner): the header line, the
// title, the six inputs and the year-by-year table with its totals, written to a PrintSink
// at fixed character columns, with page breaks against PageLines.

#include <functional>
#include <string>

#include "base/display_pattern.h"
#include "base/print_services.h"
#include "base/print_sink.h"
#include "base/shared_state.h"

namespace plenvora::savings {

// Nothing calculated (ResultRows 0): the report prints nothing and shows this.
inline constexpr const char* kNothingToPrintText = "No data to print. Calculate.";
inline constexpr const char* kNothingToPrintTitle = "Help";
// The report's title line, also the name proposed for its PDF.
inline constexpr const char* kSavingsReportTitle = "Investment Growth Calculation";

// Prints the last calculation as the savings planner holds it in `state`: ResultRows,
// WorkCells 1 to 6 (the inputs; element 4, the years N, rounded to a whole number, ties to
// even, gives the number of year rows), Schedule rows 1 to N and the totals row N + 1
// (columns 1 to 4), CurrencySymbol and PrinterFontChoice. Writes PrintHeader (the header
// prompt's answer) and PageLines (SetupPrinter); nothing else of `state` changes.
//
// kNothingToPrint: ResultRows is 0; nothing asked or printed (show kNothingToPrintText).
// kCancelled: the prompt answered "1"; nothing printed. kStarted: the whole report was
// printed and the document ended.
ReportStart PrintSavingsReport(const std::function<std::string()>& ask_header,
                               SharedState& state, PrintSink& sink,
                               const NumberSymbols& symbols);

}  // namespace plenvora::savings
