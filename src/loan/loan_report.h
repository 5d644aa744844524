#pragma once
// The printed loan table ("To &Printer" of the loan planner): title, inputs, results, the
// schedule as the grid shows it (payments or years), the totals and the applied additional
// payments, written to a PrintSink at fixed character columns with page breaks against
// PageLines.

#include <functional>
#include <string>

#include "base/dates.h"
#include "base/display_pattern.h"
#include "base/print_services.h"
#include "base/print_sink.h"
#include "base/shared_state.h"
#include "loan/amortization.h"

namespace plenvora::loan {

// Nothing calculated: nothing is printed and this is shown.
inline constexpr const char* kLoanNothingToPrintText = " No data to Print. Calculate.";
inline constexpr const char* kLoanNothingToPrintTitle = "Help";

// The title line without its leading blank, also the name proposed for the report's PDF:
// "Mortgage Table" or "Personal Loan Table".
std::string LoanReportTitle(std::int16_t LoanKind);

// What the report reads from the screen besides the result.
struct LoanReportTexts {
  Currency principal;    // WorkCells element 1
  Currency annual_rate;  // WorkCells element 2, percent
  std::string InTerm;    // the term box's text: its number is printed (years; months for a
                         // personal loan), as "###"
  std::string Comperiod; // the compounding list's text
  std::string FreqPmt;   // the payment-frequency list's text
  std::string InDays;    // the days-factor label: "Normal", "365", "365.25", ...
};

// Prints the calculation `result` (null, or ResultRows 0, when nothing is calculated or an
// input has changed since). Its rows 1 .. ResultRows are printed as the grid shows them;
// dates (column 7, as day numbers) in `dates`' short form. Reads CurrencySymbol and
// PrinterFontChoice of `state`; writes PrintHeader and PageLines.
//
// The applied-payments block goes to a new page first when its lines and the line counter
// together pass PageLines, so that it never runs off a page in the larger fonts.
//
// kNothingToPrint: nothing calculated (show kLoanNothingToPrintText); kCancelled: the header
// prompt answered "1"; both print nothing. kStarted: printed and ended.
ReportStart PrintLoanReport(const LoanResult* result, const LoanReportTexts& texts,
                            const std::function<std::string()>& ask_header, SharedState& state,
                            PrintSink& sink, const ShortDateForm& dates,
                            const NumberSymbols& symbols);

}  // namespace plenvora::loan
