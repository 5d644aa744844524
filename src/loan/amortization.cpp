#include "loan/amortization.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/text.h"

namespace plenvora::loan {
namespace {

constexpr const char* kWrongEntry = "Wrong entry, try again";
constexpr const char* kHelpTitle = "Help";
constexpr const char* kTermLimit = "Wrong entry, 40 Years limit.";
constexpr const char* kMortgageCaption = "Mortgage Tables";
constexpr const char* kAppliedHeading = "Additional  Payments     Applied";
constexpr const char* kLineBreak = "\r\n";

// Day numbers of 100-01-01 and 9999-12-31, the calendar the dates are shown in.
constexpr DayNumber kFirstShownDay = -657434;
constexpr DayNumber kLastShownDay = 2958465;

struct FrequencyRow {
  std::string_view text;
  FrequencyClass frequency_class;
  std::int16_t periods_per_year;
  double share;          // k: share of the monthly payment paid at each payment
  int row_factor;        // row limit = row_factor x T
  enum class DateStep { kMonth, kSemimonth, kTwoWeeks, kWeek } date_step;
};

constexpr std::array<FrequencyRow, 6> kFrequencies = {{
    {kFrequencyItems[0], FrequencyClass::kMonthly, 12, 1.0, 12, FrequencyRow::DateStep::kMonth},
    {kFrequencyItems[1], FrequencyClass::kTwoWeek, 24, 1.0 / 2, 26,
     FrequencyRow::DateStep::kSemimonth},
    {kFrequencyItems[2], FrequencyClass::kTwoWeek, 26, 12.0 / 26, 26,
     FrequencyRow::DateStep::kTwoWeeks},
    {kFrequencyItems[3], FrequencyClass::kWeekly, 52, 12.0 / 52, 52, FrequencyRow::DateStep::kWeek},
    {kFrequencyItems[4], FrequencyClass::kTwoWeek, 26, 1.0 / 2, 26,
     FrequencyRow::DateStep::kTwoWeeks},
    {kFrequencyItems[5], FrequencyClass::kWeekly, 52, 1.0 / 4, 52, FrequencyRow::DateStep::kWeek},
}};

constexpr std::array<int, 5> kCompoundingPeriods = {12, 6, 3, 2, 1};

const FrequencyRow* FindFrequency(std::string_view text) {
  for (const FrequencyRow& row : kFrequencies)
    if (row.text == text) return &row;
  return nullptr;
}

int FindCompounding(std::string_view text) {
  for (std::size_t i = 0; i < kCompoundingItems.size(); ++i)
    if (kCompoundingItems[i] == text) return kCompoundingPeriods[i];
  return 0;
}

// The periods a year that turn the yearly growth into the rate of one payment period.
double RatePeriods(const FrequencyRow& row, const LoanInputs& in) {
  switch (row.date_step) {
    case FrequencyRow::DateStep::kMonth: return 12;
    case FrequencyRow::DateStep::kSemimonth: return 24;
    case FrequencyRow::DateStep::kTwoWeeks: return in.BiweeklyPerYear;
    case FrequencyRow::DateStep::kWeek: return in.WeeklyPerYear;
  }
  return 0;
}

// A value rounded to eight decimals as the pattern "#.########" shows it and reads back.
// No double lies exactly halfway between two eight-decimal numbers (the halfway points
// are not binary fractions), so the tie rule never comes into play.
double RoundToEightDecimals(double value) {
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
  if (written.ec != std::errc()) return std::nan("");
  double rounded = 0;
  std::from_chars(buffer, written.ptr, rounded);
  return rounded;
}

// The conversion of every stored cell; the runtime's overflow error on failure.
struct Overflow {};

inline Currency ToCurrency(double value) {
  if (const std::optional<Currency> c = Currency::FromDouble(value)) return *c;
  throw Overflow{};
}
inline Currency Add(Currency a, Currency b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.raw(), b.raw(), &sum)) throw Overflow{};
  return Currency::FromRaw(sum);
}
inline Currency Subtract(Currency a, Currency b) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(a.raw(), b.raw(), &difference)) throw Overflow{};
  return Currency::FromRaw(difference);
}
double Finite(double value) {
  if (!std::isfinite(value)) throw Overflow{};
  return value;
}
DayNumber ShownDay(DayNumber day) {
  if (day < kFirstShownDay || day > kLastShownDay) throw Overflow{};
  return day;
}

DayNumber PaymentDate(const FrequencyRow& row, DayNumber first, int j) {
  switch (row.date_step) {
    case FrequencyRow::DateStep::kMonth: return AddMonths(first, j - 1);
    case FrequencyRow::DateStep::kSemimonth:
      // Payment 2h - 1 falls h - 1 months after the first; the even one 14 days after it.
      return j % 2 == 1 ? AddMonths(first, (j - 1) / 2) : AddDays(AddMonths(first, (j - 2) / 2), 14);
    case FrequencyRow::DateStep::kTwoWeeks: return AddDays(first, 14 * (j - 1));
    case FrequencyRow::DateStep::kWeek: return AddDays(first, 7 * (j - 1));
  }
  return first;
}

// Plan years begun by `years_to_payoff` years of payments: + 0.49 in double, ties to even.
int PlanYears(float years_to_payoff) {
  return static_cast<int>(RoundHalfEven(static_cast<double>(years_to_payoff) + 0.49).value_or(0));
}

std::string AmountText(const std::string& symbol, double value, const NumberSymbols& symbols) {
  return RightJustify(symbol + FormatPattern(value, "###,,###.00", symbols), 12);
}
std::string AmountText(const std::string& symbol, Currency value, const NumberSymbols& symbols) {
  return RightJustify(symbol + FormatPattern(value, "###,,###.00", symbols), 12);
}

LoanOutcome Refused(LoanOutcome outcome) {
  outcome.result.reset();
  outcome.messages = {Failure{kWrongEntry, kHelpTitle}};
  return outcome;
}

}  // namespace

LabelCaptions ResultCaptions(std::int16_t LoanKind) {
  const bool personal = LoanKind == kPersonalLoan;
  return LabelCaptions{
      " Days      in year.",
      " Interest rate  factor.",
      " No. of payments  each year.",
      personal ? " No. months to   final payment." : " No. of years to  final payment.",
      " Principal+Interest  payment.",
      personal ? " Total paid over   life of the loan." : " Total paid over   life of mortgage",
      " Total interest    savings.",
  };
}

std::optional<FrequencyClass> FrequencyClassOf(std::string_view FreqPmt) {
  const FrequencyRow* row = FindFrequency(FreqPmt);
  if (row == nullptr) return std::nullopt;
  return row->frequency_class;
}

std::string GraphTitleFor(std::int16_t LoanKind) {
  return LoanKind == kPersonalLoan ? "Personal Loan balance at start of each Year"
                                   : "Mortgage balance at start of each Year";
}

CurrencyTable EmptyAddPayments() {
  CurrencyTable table(kAddPaymentsLastCol, kYearTableLastRow);
  for (int y = 1; y <= kYearTableLastRow; ++y) table.at(1, y) = Currency::FromWhole(y);
  return table;
}

namespace {

// 4. The rates, all from the same one-period growth factor B.
struct Rates {
  double growth = 0;        // B = 1 + R / cp, from R in single precision
  double monthly_rate = 0;  // m, the rate of one month
  double period_rate = 0;   // q, the rate of one payment period
};

Rates GrowthRates(const FrequencyRow& frequency, int cp, const LoanInputs& in) {
  Rates rates;
  const float annual_rate = static_cast<float>(in.annual_rate.ToDouble() / 100);
  rates.growth = 1 + static_cast<double>(annual_rate) / cp;
  rates.monthly_rate = std::pow(rates.growth, cp / 12.0) - 1;
  rates.period_rate = std::pow(rates.growth, cp / RatePeriods(frequency, in)) - 1;
  return rates;
}

std::string DaysInYearText(const FrequencyRow& frequency, const LoanInputs& in) {
  if (frequency.frequency_class == FrequencyClass::kMonthly) return "Normal";
  return FormatPattern(static_cast<double>(in.DaysInYear),
                       in.DaysInYear == 365.25f ? "###.##" : "###", in.symbols);
}

// 5-8. The payment and the rate each row's interest is taken at.
struct Payments {
  double monthly_payment = 0;  // M
  double baseline = 0;         // T x 12 x M, what the savings are measured against
  double pay = 0;              // one payment: M x the frequency's share
  double rate = 0;             // i: m or q rounded to eight decimals
};

// nullopt for a rate or term of 0: the discount is then 1 and the divisor 0.
std::optional<Payments> PaymentsOf(const Rates& rates, const FrequencyRow& frequency, int cp,
                                   double principal, double term) {
  const double monthly_rate8 = Finite(RoundToEightDecimals(rates.monthly_rate));
  const double period_rate8 = Finite(RoundToEightDecimals(rates.period_rate));

  // 5. Discount factor over the term's compounding periods, from B in single precision.
  const float growth_single = static_cast<float>(rates.growth);
  const double discount =
      Finite(RoundToEightDecimals(1 / std::pow(static_cast<double>(growth_single), cp * term)));

  // 6-7.
  const double divisor = 1 - discount;
  if (divisor == 0) return std::nullopt;
  Payments payments;
  payments.monthly_payment = Finite(principal * rates.monthly_rate / divisor);
  payments.baseline = Finite(term * 12 * payments.monthly_payment);
  payments.pay = Finite(principal * (rates.monthly_rate * frequency.share) / divisor);

  // 8.
  payments.rate =
      frequency.frequency_class == FrequencyClass::kMonthly ? monthly_rate8 : period_rate8;
  return payments;
}

// 9. The rows the schedule may take; nullopt when that many would not fit its table.
std::optional<int> RowLimit(const FrequencyRow& frequency, double term) {
  const std::optional<std::int64_t> limit = RoundHalfEven(frequency.row_factor * term);
  if (!limit || *limit < 0 || *limit > kScheduleLastRow) return std::nullopt;
  return static_cast<int>(*limit);
}

struct PaymentRows {
  int rows = 0;        // rows written; fewer than the limit when the balance ran out
  double balance = 0;  // the balance after the last row written
  int applied = 0;     // A: additional payments applied
  std::array<bool, kYearTableLastRow + 1> applied_year{};
};

// 10. Payment rows 1..limit of `s`, each year's additional payment added to the principal
// part of its first payment.
PaymentRows FillPaymentRows(CurrencyTable& s, int limit, const Payments& payments,
                            const FrequencyRow& frequency, const LoanInputs& in) {
  const std::int16_t per_year = frequency.periods_per_year;
  const bool all_view = in.ViewMode == kViewAll;
  const bool dates = in.ShowPayDates == 1;
  const double rate = payments.rate;
  const double pay = payments.pay;
  const double principal = in.principal.ToDouble();
  const CurrencyTable& extra = in.AddPayments;

  PaymentRows out;
  double balance = principal;
  double cumulative_interest = 0;
  double cumulative_principal = 0;
  double interest = Finite(rate * principal);
  double principal_part = Finite(pay - interest);
  int rows = limit;
  int plan_year = 0;
  for (int j = 1; j <= limit; ++j) {
    if ((j - 1) % per_year == 0) {
      plan_year = (j - 1) / per_year + 1;
      // The year tables end at row 45; a longer schedule cannot be held.
      if (plan_year > kYearTableLastRow) throw Overflow{};
      Currency amount;
      if (!extra.empty()) {
        if (plan_year >= extra.rows() || extra.cols() <= 2) throw Overflow{};
        amount = extra.at(2, plan_year);
      }
      const Currency previous_part = j > 1 ? s.at(3, j - 1) : Currency{};
      // An amount that would reach the balance is refused (the comparison subtracts the
      // previous row's principal part once more, as the planner always has).
      if (amount < Subtract(ToCurrency(balance), previous_part)) {
        principal_part = Add(ToCurrency(principal_part), amount).ToDouble();
        if (amount > Currency{}) {
          ++out.applied;
          out.applied_year[static_cast<std::size_t>(plan_year)] = true;
        }
      }
    }
    if (interest < 0) {  // the balance went below zero with the previous row
      rows = j - 1;
      break;
    }
    balance = Finite(balance - principal_part);
    cumulative_interest = Finite(cumulative_interest + interest);
    cumulative_principal = Finite(cumulative_principal + principal_part);
    s.at(1, j) = Currency::FromWhole(j);
    s.at(2, j) = ToCurrency(interest);
    s.at(3, j) = ToCurrency(principal_part);
    s.at(4, j) = ToCurrency(balance);
    s.at(5, j) = ToCurrency(cumulative_interest);
    s.at(6, j) = ToCurrency(cumulative_principal);
    if (all_view) {
      if (dates) {
        s.at(7, j) = Currency::FromWhole(ShownDay(PaymentDate(frequency, in.FirstPayDate, j)));
      } else {
        s.at(0, j) = Currency::FromWhole(plan_year);
      }
    }
    interest = Finite(rate * balance);
    principal_part = Finite(pay - interest);
  }
  out.rows = rows;
  out.balance = balance;
  return out;
}

// 11. The final payment pays off exactly what the previous row left.
void SettleFinalPayment(CurrencyTable& s, const PaymentRows& paid, Currency principal) {
  if (paid.balance >= 2) return;
  const int rows = paid.rows;
  const Currency previous_balance = rows > 1 ? s.at(4, rows - 1) : principal;
  const Currency previous_interest = rows > 1 ? s.at(5, rows - 1) : Currency{};
  s.at(3, rows) = previous_balance;
  s.at(5, rows) = Add(s.at(2, rows), previous_interest);
  s.at(6, rows) = Add(s.at(4, rows), s.at(6, rows));
  s.at(4, rows) = Subtract(previous_balance, s.at(3, rows));
}

// 13. Rows 1..years of `s` replaced by the year totals of the payment rows 1..rows (later
// payment rows stay as they are). false when the years do not fit the rows or the tables.
bool GroupIntoYears(CurrencyTable& s, int rows, int per_year, int years, const LoanInputs& in) {
  if (years < 1 || years > kYearTableLastRow || years > rows) return false;
  std::array<std::array<Currency, 5>, kYearTableLastRow + 1> totals{};  // columns 2..6
  bool paid_off = false;
  for (int k = 1; k <= years && !paid_off; ++k) {
    auto& year = totals[static_cast<std::size_t>(k)];
    const int last = std::min(k * per_year, rows);
    for (int row = (k - 1) * per_year + 1; row <= last; ++row) {
      year[0] = Add(year[0], s.at(2, row));
      year[1] = Add(year[1], s.at(3, row));
      year[2] = s.at(4, row);
      year[3] = s.at(5, row);
      year[4] = s.at(6, row);
      if (s.at(4, row) <= Currency{}) {
        paid_off = true;
        break;
      }
    }
  }
  const bool dates = in.ShowPayDates == 1;
  for (int k = 1; k <= years; ++k) {
    if (dates) s.at(7, k) = Currency::FromWhole(ShownDay(AddMonths(in.FirstPayDate, 12 * (k - 1))));
    s.at(1, k) = Currency::FromWhole(k);
    for (int col = 2; col <= 6; ++col) s.at(col, k) = totals[static_cast<std::size_t>(k)][col - 2];
  }
  return true;
}

// 17. The labels after the payment.
void FillResultLabels(LoanLabels& labels, const LoanResult& result, double pay,
                      const LoanInputs& in) {
  labels.NumPmtsYear =
      RightJustify(FormatPattern(static_cast<double>(result.PeriodsPerYear), "###", in.symbols), 12);
  const float to_final = in.LoanKind == kPersonalLoan ? result.YearsToPayoff * 12 : result.YearsToPayoff;
  labels.EndMortYear = RightJustify(FormatPattern(static_cast<double>(to_final), "###.00", in.symbols), 12);
  labels.InMonthPI = AmountText(in.CurrencySymbol, pay, in.symbols);
  labels.AllPayments = AmountText(in.CurrencySymbol, result.total_paid, in.symbols);
  labels.TotSavd = AmountText(in.CurrencySymbol, result.savings, in.symbols);
}

// 18. The applied list names exactly the years whose amount was paid, in year order.
void ListAppliedPayments(LoanResult& result, const PaymentRows& paid, const LoanInputs& in) {
  result.applied_count = paid.applied;
  if (in.AddPayCount <= 0 || paid.applied <= 0) return;
  const CurrencyTable& extra = in.AddPayments;
  result.ReportNote = std::string(kAppliedHeading) + kLineBreak + kLineBreak;
  const int listed_years = std::min(PlanYears(result.YearsToPayoff), kYearTableLastRow);
  for (int y = 1; y <= listed_years; ++y) {
    if (!paid.applied_year[static_cast<std::size_t>(y)]) continue;
    const AppliedPayment line{y, extra.at(1, y), extra.at(2, y)};
    result.ReportNote += " Year   " +
                         RightJustify(FormatPattern(line.year_number, "###", in.symbols), 3) +
                         "          " +
                         RightJustify(FormatPattern(line.amount, "###,,###.00", in.symbols), 12) +
                         kLineBreak;
    result.applied.push_back(line);
  }
  result.AddPayLines = static_cast<std::int16_t>(result.applied.size());
}

}  // namespace

LoanOutcome ComputeLoanSchedule(const LoanInputs& in) {
  LoanOutcome outcome;

  // 1-2. The list texts.
  const FrequencyRow* frequency = FindFrequency(in.FreqPmt);
  const int cp = FindCompounding(in.Comperiod);
  if (frequency == nullptr || cp == 0) return Refused(std::move(outcome));

  // 3. The mortgage term limit (the box caps it at 40; a stored 41 still reaches here).
  if (in.LoanKind == kMortgage && in.term_years >= Currency::FromWhole(41)) {
    outcome.messages = {Failure{kTermLimit, kMortgageCaption}, Failure{kWrongEntry, kHelpTitle}};
    return outcome;
  }

  const std::int16_t per_year = frequency->periods_per_year;
  const double principal = in.principal.ToDouble();
  const double term = in.term_years.ToDouble();

  // 4. These two labels are set even when the calculation fails after them.
  const Rates rates = GrowthRates(*frequency, cp, in);
  outcome.labels.InDays = DaysInYearText(*frequency, in);
  if (!std::isfinite(rates.monthly_rate) || !std::isfinite(rates.period_rate))
    return Refused(std::move(outcome));
  outcome.labels.PeriodicR = FormatPattern(rates.period_rate, "0.########", in.symbols);

  try {
    const std::optional<Payments> payments = PaymentsOf(rates, *frequency, cp, principal, term);
    if (!payments) return Refused(std::move(outcome));
    const std::optional<int> limit = RowLimit(*frequency, term);
    if (!limit) return Refused(std::move(outcome));

    LoanResult result;
    result.Schedule = CurrencyTable(kScheduleLastCol, *limit);
    CurrencyTable& s = result.Schedule;
    const PaymentRows paid = FillPaymentRows(s, *limit, *payments, *frequency, in);
    // A negative rate or principal stops the loop before its first row: nothing to show.
    if (paid.rows == 0) return Refused(std::move(outcome));
    SettleFinalPayment(s, paid, in.principal);

    // 12.
    result.payment_rows = paid.rows;
    result.PeriodsPerYear = per_year;
    result.YearsToPayoff = static_cast<float>(static_cast<double>(paid.rows) / per_year);

    // 13.
    int shown = paid.rows;
    if (in.ViewMode != kViewAll) {
      const int years = PlanYears(result.YearsToPayoff);
      if (!GroupIntoYears(s, paid.rows, per_year, years, in)) return Refused(std::move(outcome));
      shown = years;
    }

    // 14-16.
    result.ResultRows = static_cast<std::int16_t>(shown);
    result.GraphTitle = GraphTitleFor(in.LoanKind);
    result.total_paid = Add(s.at(5, shown), s.at(6, shown));
    const double savings = payments->baseline - result.total_paid.ToDouble();
    result.savings = savings < 10 ? Currency{} : ToCurrency(savings);

    FillResultLabels(outcome.labels, result, payments->pay, in);
    ListAppliedPayments(result, paid, in);

    result.period_rate = rates.period_rate;
    result.schedule_rate = payments->rate;
    result.monthly_payment = payments->monthly_payment;
    result.payment = payments->pay;
    result.payment_amount = ToCurrency(payments->pay);
    result.baseline = payments->baseline;
    result.frequency_class = frequency->frequency_class;
    result.LoanKind = in.LoanKind;
    result.ViewMode = in.ViewMode;
    result.ShowPayDates = in.ShowPayDates;
    result.AddPayCount = in.AddPayCount;
    outcome.result = std::move(result);
    return outcome;
  } catch (const Overflow&) {
    return Refused(std::move(outcome));
  }
}

void ApplyLoanResult(const LoanResult& result, SharedState& state) {
  CurrencyTable& schedule = state.Schedule;
  if (schedule.cols() <= kScheduleLastCol || schedule.rows() <= result.payment_rows) {
    schedule = CurrencyTable(kScheduleLastCol, std::max(kScheduleLastRow, result.payment_rows));
  }
  for (int row = 1; row <= result.payment_rows; ++row)
    for (int col = 0; col <= kScheduleLastCol; ++col) schedule.at(col, row) = result.Schedule.at(col, row);
  state.PeriodsPerYear = result.PeriodsPerYear;
  state.YearsToPayoff = result.YearsToPayoff;
  state.GridRows = result.ResultRows;
  state.ResultRows = result.ResultRows;
  state.GraphTitle = result.GraphTitle;
  state.ReportNotes[1] = result.ReportNote;
}

}  // namespace plenvora::loan
