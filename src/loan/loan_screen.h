#pragma once
// What the loan planner window decides without touching a widget: its own values, the
// presets it opens with by loan kind, the term limits of the term box and the first
// payment date it hands to ComputeLoanSchedule.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/currency.h"
#include "base/currency_table.h"
#include "base/dates.h"
#include "base/display_pattern.h"
#include "base/outcome.h"
#include "loan/amortization.h"

namespace plenvora::loan {

// The planner's own values beside the shared state. They live while the window is open;
// the dialogs (MortPrePay, MortIRFTable) work on them by reference.
struct LoanPlannerValues {
  // Columns 0..2, rows 0..45: column 1 the year number, column 2 that year's additional
  // amount (0 none). Empty while the window is closed.
  CurrencyTable AddPayments;
  std::int16_t AddPayCount = 0;  // years with an amount, counted when the dialog closes
  std::int16_t AddPayLines = 0;  // lines of the applied list of the last calculation
  std::int16_t ShowPayDates = 0;
  // The days-in-year choice (kDaysFactors row) and the three values taken from it.
  std::int16_t IRFactorIndex = kDefaultDaysFactorIndex;
  float DaysInYear = kDaysFactors[kDefaultDaysFactorIndex].DaysInYear;
  double BiweeklyPerYear = kDaysFactors[kDefaultDaysFactorIndex].BiweeklyPerYear;
  double WeeklyPerYear = kDaysFactors[kDefaultDaysFactorIndex].WeeklyPerYear;

  // DaysInYear, BiweeklyPerYear and WeeklyPerYear from row `IRFactorIndex` of the table
  // (an index outside 0..6 is taken as 1, 365 days).
  void ApplyDaysFactor();
  // A fresh table (year numbers 1..45, no amounts) and AddPayCount 0.
  void DiscardAddPayments();
};

// What the window shows when it opens, by loan kind.
struct LoanPresets {
  std::string caption;  // "Mortgage Tables" / "Personal Loan Tables"
  std::string Label1, Label2, Label3;
  LabelCaptions results;  // the seven caption labels of the top row (Label8, Label11 vary)
  Currency principal, annual_rate, term_years;  // the values the three boxes store
  std::string InPrincipal, InRate, InTerm;      // the box texts
  std::vector<std::string> rate_list, term_list;
  int term_display_scale = 1;  // 12: the term box shows months and stores years
};

// `LoanKind` 2 is the personal loan, anything else the mortgage. The amounts in the box
// texts use the system's separators (`symbols`), as every later text of those boxes does.
LoanPresets PresetsFor(std::int16_t LoanKind, std::string_view CurrencySymbol,
                       const NumberSymbols& symbols);

// The term box's limit, checked on every loss of focus before the box is reread: a number
// at the start of `text` above 40 years (mortgage) or 480 months (personal loan) gives the
// message and the limit text that replaces the typed term. nullopt within the limit.
struct TermLimit {
  Failure message;      // "Wrong entry, 40 Years limit." / "Wrong entry, 480 Month limit.", "Help"
  std::string replacement;  // "40" / "480"
};
std::optional<TermLimit> CheckTermLimit(std::int16_t LoanKind, std::string_view text);

// The first payment date held as text in the short date form; `today` when it does not
// read (it is set at start-up, so that only happens where no start-up ran).
DayNumber FirstPayDay(const std::string& FirstPayDate, const ShortDateForm& dates, DayNumber today);

}  // namespace plenvora::loan
