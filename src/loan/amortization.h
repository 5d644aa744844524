#pragma once
// The loan planner's Calculate: the amortization schedule of a mortgage or personal loan,
// its year totals, the seven result texts and the list of applied additional payments.
//
// Units: amounts are Currency (four decimals); the rate is an annual percent (10.125); the
// term is in years (a personal loan's months divided by 12, four decimals, as the term box
// stores it). Precision follows the screen's original arithmetic on purpose: the annual
// rate is held in single precision, the growth factors in double, the schedule and
// discount rates rounded to eight decimals, `YearsToPayoff` single; every stored cell is
// converted to Currency (nearest 0.0001, ties to even). The printed factors and cents
// depend on each of these steps.
//
// Failures (nothing of a result is returned, `ResultRows` stays 0):
//  - a mortgage term of 41 years or more: "Wrong entry, 40 Years limit." titled
//    "Mortgage Tables", then "Wrong entry, try again" titled "Help";
//  - a rate or term of 0, an unknown list text, any value beyond the currency range, a
//    division by zero or a non-finite value, a schedule with no rows (a negative rate or
//    principal stops it before its first row) or one that would not fit its table:
//    "Wrong entry, try again" titled "Help".
// The texts of `InDays` and `PeriodicR` are formed before the payment is computed, so a
// failure after that point leaves them set (LoanOutcome::labels).

#include <array>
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
#include "base/shared_state.h"

namespace plenvora::loan {

inline constexpr std::int16_t kMortgage = 1;
inline constexpr std::int16_t kPersonalLoan = 2;
inline constexpr std::int16_t kViewAnnual = 1;
inline constexpr std::int16_t kViewAll = 2;

// `Schedule` holds columns 0..7 and rows 0..2100; `AddPayments` and `AnnualTotals` rows 0..45.
inline constexpr int kScheduleLastCol = 7;
inline constexpr int kScheduleLastRow = 2100;
inline constexpr int kYearTableLastRow = 45;
inline constexpr int kAddPaymentsLastCol = 2;

// The `Comperiod` list, in list order; the exact texts (leading blanks included) are the keys.
inline constexpr std::array<std::string_view, 5> kCompoundingItems = {
    "      Monthly", "    Bimonthly", "    Quarterly", "   Semiannual", "       Annual"};
// The `FreqPmt` list, in list order.
inline constexpr std::array<std::string_view, 6> kFrequencyItems = {
    "      Monthly", "  Semimonthly", "      2 Weeks",
    "      1 Week",  " Biweekly(Acc)", "   Weekly(Acc)"};

enum class FrequencyClass { kMonthly, kTwoWeek, kWeekly };

// One row of the days-in-year table, indexed by `IRFactorIndex` (0..6). The period counts
// are the days divided by 14 and by 7, rounded to eight decimals.
struct DaysFactor {
  std::string_view caption;
  float DaysInYear;
  double BiweeklyPerYear;
  double WeeklyPerYear;
};
inline constexpr std::array<DaysFactor, 7> kDaysFactors = {{
    {"365.25", 365.25f, 26.08928571, 52.17857143},
    {"365", 365.0f, 26.07142857, 52.14285714},
    {"364", 364.0f, 26.0, 52.0},
    {"363", 363.0f, 25.92857143, 51.85714286},
    {"362", 362.0f, 25.85714286, 51.71428571},
    {"361", 361.0f, 25.78571429, 51.57142857},
    {"360", 360.0f, 25.71428571, 51.42857143},
}};
inline constexpr int kDefaultDaysFactorIndex = 1;  // 365 days, when the planner opens

struct LoanInputs {
  Currency principal;    // P, `WorkCells` element 1
  Currency annual_rate;  // R, `WorkCells` element 2, percent
  Currency term_years;   // T, `WorkCells` element 3
  std::int16_t LoanKind = kMortgage;
  std::string Comperiod{kCompoundingItems[0]};  // exact list text
  std::string FreqPmt{kFrequencyItems[0]};      // exact list text
  std::int16_t ViewMode = kViewAnnual;          // 2 "All ", anything else "Annual"
  std::int16_t ShowPayDates = 0;                // 1: column 7 receives payment dates
  DayNumber FirstPayDate = 0;                   // read only when ShowPayDates is 1
  float DaysInYear = kDaysFactors[kDefaultDaysFactorIndex].DaysInYear;
  double BiweeklyPerYear = kDaysFactors[kDefaultDaysFactorIndex].BiweeklyPerYear;
  double WeeklyPerYear = kDaysFactors[kDefaultDaysFactorIndex].WeeklyPerYear;
  // Row y: column 1 the year number y, column 2 the additional amount of year y (0 none).
  // An empty table means no additional payments.
  CurrencyTable AddPayments;
  std::int16_t AddPayCount = 0;  // years whose amount is above zero (the dialog's count)
  std::string CurrencySymbol = "$";
  NumberSymbols symbols;  // the system's thousands and decimal characters for the texts
};

// The seven result labels of the screen's top row, exactly as shown.
struct LoanLabels {
  std::string InDays;
  std::string PeriodicR;
  std::string NumPmtsYear;
  std::string EndMortYear;
  std::string InMonthPI;
  std::string AllPayments;
  std::string TotSavd;
  friend bool operator==(const LoanLabels&, const LoanLabels&) = default;
};

// Caption texts of the result labels (the caption labels beside them), by loan kind.
struct LabelCaptions {
  std::string_view InDays, PeriodicR, NumPmtsYear, EndMortYear, InMonthPI, AllPayments, TotSavd;
};
LabelCaptions ResultCaptions(std::int16_t LoanKind);

// One year of the applied list: its additional payment was paid with the year's first
// payment.
struct AppliedPayment {
  int year = 0;              // the plan year y
  Currency year_number;      // `AddPayments` column 1 of that row, the number the list shows
  Currency amount;
  friend bool operator==(const AppliedPayment&, const AppliedPayment&) = default;
};

struct LoanResult {
  // Columns 0..7, rows 0..payment_rows (row 0 unused). Rows 1..ResultRows are the shown
  // rows: payments in the "All " view, years in the "Annual" view (where rows after the
  // year rows still hold payment rows that nothing shows). Column 7 holds day numbers.
  CurrencyTable Schedule;
  int payment_rows = 0;            // N0, before any year grouping (at most 2,100)
  std::int16_t PeriodsPerYear = 0;  // 12, 24, 26 or 52
  float YearsToPayoff = 0;         // N0 / PeriodsPerYear, single precision
  std::int16_t ResultRows = 0;     // N: payment rows or year rows; also `GridRows`
  std::string GraphTitle;
  // `ReportNotes` element 1: "Additional  Payments     Applied", CR LF CR LF, then one line
  // per applied year ending in CR LF. Empty when nothing was applied.
  std::string ReportNote;
  std::int16_t AddPayLines = 0;    // lines of the block (== applied.size())
  int applied_count = 0;           // A: additional payments actually applied
  std::vector<AppliedPayment> applied;  // exactly the applied years, in year order

  // The values behind the labels.
  double period_rate = 0;     // q, unrounded (`PeriodicR`)
  double schedule_rate = 0;   // i: q or m rounded to eight decimals
  double monthly_payment = 0; // M
  double payment = 0;         // pay, the amount of one payment (`InMonthPI`)
  Currency payment_amount;    // pay converted to currency (nearest 0.0001, ties to even)
  double baseline = 0;        // T x 12 x M
  Currency total_paid;        // cumulative interest + principal of row N
  Currency savings;           // baseline - total paid; 0 when below 10

  // Echo of the inputs the grid, report and graph read with the result.
  FrequencyClass frequency_class = FrequencyClass::kMonthly;
  std::int16_t LoanKind = kMortgage;
  std::int16_t ViewMode = kViewAnnual;
  std::int16_t ShowPayDates = 0;
  std::int16_t AddPayCount = 0;

  std::int16_t GridRows() const { return ResultRows; }
  bool all_view() const { return ViewMode == kViewAll; }
};

struct LoanOutcome {
  std::optional<LoanResult> result;  // set only when the calculation completed
  // On failure: the message boxes to show, in order (two for the mortgage term limit).
  std::vector<Failure> messages;
  // Success: all seven texts. Failure: the texts formed before it failed, others empty.
  LoanLabels labels;
  bool ok() const { return result.has_value(); }
};

// Calculate. Never throws for any input.
LoanOutcome ComputeLoanSchedule(const LoanInputs& inputs);

// Copies a result into the shared state as the screen's Calculate leaves it: `Schedule`
// rows 1..payment_rows (the table is created as columns 0..7, rows 0..2100 when missing or
// too small; other rows keep what they held), `PeriodsPerYear`, `YearsToPayoff`,
// `GridRows`, `ResultRows`, `GraphTitle` and `ReportNotes` element 1.
void ApplyLoanResult(const LoanResult& result, SharedState& state);

// Helpers the screen and the command line share.
std::optional<FrequencyClass> FrequencyClassOf(std::string_view FreqPmt);
std::string GraphTitleFor(std::int16_t LoanKind);
// `AddPayments` as the planner creates it (columns 0..2, rows 0..45), year numbers 1..45
// in column 1, no amounts.
CurrencyTable EmptyAddPayments();

}  // namespace plenvora::loan
