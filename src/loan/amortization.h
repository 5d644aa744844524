#pragma once
// The loan planner's Calculate: the amortization schedule of a mortgage or personal loan,
// its year totals, the seven result texts and the list of applied additional payments.
//
// Units: amounts are Currency (four decimals); the rate is an annual percent (10.125); the
// term is in years (a personal loan's months divided by 12, four decimals, as the term box
// stores it). Precision follows the planner's own arithmetic on purpose: the annual
// rate is held in single precision, the growth factors in double, the schedule and
// discount rates rounded to eight decimals, `YearsToPayoff` single; every stored amount is
// converted to Currency (nearest 0.0001, ties to even). The printed factors and cents
// depend on each of these steps.
//
// Failures (nothing of a result is returned):
//  - a mortgage term of 41 years or more: "Wrong entry, 40 Years limit." titled
//    "Mortgage Tables", then "Wrong entry, try again" titled "Help";
//  - a rate or term of 0, a compounding or frequency outside the lists, any value beyond
//    the currency range, a division by zero or a non-finite value, a schedule with no rows
//    (a negative rate or principal stops it before its first row) or one of more than
//    2,100 rows or 45 plan years: "Wrong entry, try again" titled "Help".
// The texts of `InDays` and `PeriodicR` are formed before the payment is computed, so a
// failure after that point leaves them set (LoanOutcome::labels).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/currency.h"
#include "base/dates.h"
#include "base/display_pattern.h"
#include "base/outcome.h"

namespace plenvora::loan {

// The values of `LoanKind`.
inline constexpr std::int16_t kMortgage = 1;
inline constexpr std::int16_t kPersonalLoan = 2;
// The values `ViewMode` holds for the planner's two view options.
inline constexpr std::int16_t kViewAnnual = 1;
inline constexpr std::int16_t kViewAll = 2;

// The planner's `Schedule` table: columns 0..7, rows 0..2100; the year tables rows 0..45.
inline constexpr int kScheduleLastCol = 7;
inline constexpr int kScheduleLastRow = 2100;
inline constexpr int kYearTableLastRow = 45;

// The interest compounding periods a year the `Comperiod` list offers, in list order, and
// the list's texts (also the report's captions), leading blanks included.
inline constexpr std::array<int, 5> kCompoundingPeriods = {12, 6, 3, 2, 1};
inline constexpr std::array<std::string_view, 5> kCompoundingItems = {
    "      Monthly", "    Bimonthly", "    Quarterly", "   Semiannual", "       Annual"};

// The payment frequencies of the `FreqPmt` list, in list order. The accelerated forms pay
// half (biweekly) or a quarter (weekly) of the monthly payment each time.
enum class PaymentFrequency {
  kMonthly,
  kSemimonthly,
  kTwoWeeks,
  kOneWeek,
  kBiweeklyAccelerated,
  kWeeklyAccelerated,
};
// The `FreqPmt` list's texts (also the report's captions), indexed by PaymentFrequency.
inline constexpr std::array<std::string_view, 6> kFrequencyItems = {
    "      Monthly", "  Semimonthly", "      2 Weeks",
    "      1 Week",  " Biweekly(Acc)", "   Weekly(Acc)"};

// The caption of a choice; empty for a value outside the lists.
std::string_view CompoundingCaption(int compounding_periods_per_year);
std::string_view FrequencyCaption(PaymentFrequency frequency);

// What a schedule row stands for: one payment (the "All " view) or one plan year ("Annual").
enum class ScheduleView { kAnnual, kAll };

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

// An additional payment, paid with the first payment of its plan year.
struct AdditionalPayment {
  int year = 0;  // the plan year, 1..45
  Currency amount;
  friend bool operator==(const AdditionalPayment&, const AdditionalPayment&) = default;
};

struct LoanInputs {
  Currency principal;
  Currency annual_rate;  // percent
  Currency term_years;
  std::int16_t loan_kind = kMortgage;  // kPersonalLoan, anything else the mortgage
  int compounding_periods_per_year = 12;  // one of kCompoundingPeriods
  PaymentFrequency frequency = PaymentFrequency::kMonthly;
  ScheduleView view = ScheduleView::kAnnual;
  bool show_pay_dates = false;  // the rows carry payment dates counted from first_pay_date
  DayNumber first_pay_date = 0;
  // The days-in-year factor's values (a kDaysFactors row); only the two-week and weekly
  // rates use them.
  float days_in_year = kDaysFactors[kDefaultDaysFactorIndex].DaysInYear;
  double biweekly_per_year = kDaysFactors[kDefaultDaysFactorIndex].BiweeklyPerYear;
  double weekly_per_year = kDaysFactors[kDefaultDaysFactorIndex].WeeklyPerYear;
  // At most one a year (for a year listed twice the later amount holds); a year without
  // one pays nothing extra. Years outside 1..45 are never reached.
  std::vector<AdditionalPayment> additional_payments;
  // The years the additional-payments dialog counted as holding an amount (`AddPayCount`):
  // the applied list is formed only when it is above 0.
  int add_pay_count = 0;
  std::string currency_symbol = "$";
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

// One row of the schedule: a payment, or in the "Annual" view a plan year. The comments
// name the column of the planner's `Schedule` table that holds each value.
struct ScheduleRow {
  // Column 0: the payment's plan year, set only for payment rows of the "All " view
  // without dates (the dates take its place); 0 elsewhere.
  int plan_year = 0;
  int number = 0;           // column 1: the payment number, or the year number
  Currency interest;        // column 2: the interest part (a year: the year's sum)
  Currency principal;       // column 3: the principal part, any additional payment included
  Currency balance;         // column 4: the balance after the payment (a year: after its last)
  Currency cum_interest;    // column 5: the cumulative interest after it
  Currency cum_principal;   // column 6: the cumulative principal after it
  // Column 7: with dates shown, the payment's date in the "All " view, a year's the first
  // payment date plus 12 months a year in the "Annual" view; 0 otherwise.
  DayNumber date = 0;
  friend bool operator==(const ScheduleRow&, const ScheduleRow&) = default;
};

// One year of the applied list: its additional payment was paid with the year's first
// payment.
struct AppliedPayment {
  int year = 0;  // the plan year
  Currency amount;
  friend bool operator==(const AppliedPayment&, const AppliedPayment&) = default;
};

struct LoanResult {
  // Every payment, in order (at most 2,100). In the "Annual" view their plan years and
  // dates are not set.
  std::vector<ScheduleRow> payments;
  // The "Annual" view only: one row per plan year begun, the payments' sums and last
  // values (a year after the loan was paid off holds only its number and date).
  std::vector<ScheduleRow> years;
  std::int16_t PeriodsPerYear = 0;  // 12, 24, 26 or 52
  float YearsToPayoff = 0;          // payments / PeriodsPerYear, single precision
  std::string GraphTitle;
  // `ReportNotes` element 1: "Additional  Payments     Applied", CR LF CR LF, then one line
  // per applied year ending in CR LF. Empty when nothing was applied.
  std::string ReportNote;
  std::int16_t AddPayLines = 0;  // lines of the block (== applied.size())
  int applied_count = 0;         // A: additional payments actually applied
  std::vector<AppliedPayment> applied;  // the years of the block, in year order

  // The values behind the labels.
  double period_rate = 0;      // q, unrounded (`PeriodicR`)
  double schedule_rate = 0;    // i: q or m rounded to eight decimals
  double monthly_payment = 0;  // M
  double payment = 0;          // pay, the amount of one payment (`InMonthPI`)
  Currency payment_amount;     // pay converted to currency (nearest 0.0001, ties to even)
  double baseline = 0;         // T x 12 x M
  Currency total_paid;         // cumulative interest + principal of the last shown row
  Currency savings;            // baseline - total paid; 0 when below 10

  // Echo of the inputs the grid and the report read with the result.
  std::int16_t loan_kind = kMortgage;
  ScheduleView view = ScheduleView::kAnnual;
  bool show_pay_dates = false;
  int add_pay_count = 0;

  bool all_view() const { return view == ScheduleView::kAll; }
  // The rows the grid, the report and the graph show: payments or years.
  const std::vector<ScheduleRow>& shown_rows() const { return all_view() ? payments : years; }
  int payment_rows() const { return static_cast<int>(payments.size()); }
  // N, the shown rows; also `GridRows`. 0 means nothing is calculated.
  std::int16_t ResultRows() const { return static_cast<std::int16_t>(shown_rows().size()); }
  std::int16_t GridRows() const { return ResultRows(); }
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

// The `InDays` text: "Normal" for the monthly payments, else the days in the year with
// "###" ("###.##" for 365.25); empty for a frequency outside the list.
std::string DaysInYearText(const LoanInputs& inputs);

// The graph's title: "Mortgage balance at start of each Year" or "Personal Loan balance at
// start of each Year".
std::string GraphTitleFor(std::int16_t LoanKind);

}  // namespace plenvora::loan
