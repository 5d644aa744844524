#pragma once
// The printed loan table ("To &Printer" of the loan planner): title, inputs, results, the
// schedule as the grid shows it (payments or years), the totals and the applied additional
// payments, written to a PrintSink at fixed character columns with page breaks against
// PageLines.

#include <functional>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "base/display_pattern.h"
#include "base/print_services.h"
#include "base/print_sink.h"
#include "loan/amortization.h"

namespace plenvora::loan {

// Nothing calculated: nothing is printed and this is shown.
inline constexpr const char* kLoanNothingToPrintText = " No data to Print. Calculate.";
inline constexpr const char* kLoanNothingToPrintTitle = "Help";

// The title line without its leading blank, also the name proposed for the report's PDF:
// "Mortgage Table" or "Personal Loan Table".
std::string LoanReportTitle(std::int16_t LoanKind);

// What the report prints besides the schedule: the inputs as the window shows them.
struct LoanReportInputs {
  Currency principal;
  Currency annual_rate;  // percent
  // The term as the term box shows it, printed with "###": years, months for a personal loan.
  double term_shown = 0;
  std::string_view compounding;  // the compounding list's caption
  std::string_view frequency;    // the payment-frequency list's caption
  std::string days;              // the days-factor label: "Normal", "365", "365.25", ...
  std::string currency_symbol;
  NumberSymbols symbols;
  // The calculation to print: null, or no rows, when nothing is calculated or an input
  // has changed since.
  const LoanResult* result = nullptr;
};

// The report's inputs for a calculation of `inputs` (null `result`: nothing to print). The
// window and plenvora-calc both print through this.
LoanReportInputs LoanReportInputsOf(const LoanInputs& inputs, const LoanResult* result);

// Prints `report`: its result's shown rows as the grid shows them, dates in `dates`' short
// form. Reads the font choice of `run`; leaves the page length and the header prompt's
// answer there.
//
// The applied-payments block goes to a new page first when its lines and the line counter
// together pass the page length, so that it never runs off a page in the larger fonts.
//
// kNothingToPrint: nothing calculated (show kLoanNothingToPrintText); kCancelled: the header
// prompt answered "1"; both print nothing. kStarted: printed and ended.
ReportStart PrintLoanReport(const LoanReportInputs& report,
                            const std::function<std::string()>& ask_header, PrintRun& run,
                            PrintSink& sink, const ShortDateForm& dates);

}  // namespace plenvora::loan
