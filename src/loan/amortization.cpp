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

// The monthly class takes the monthly rate; the two-week and weekly classes take the rate
// of their own period, where the days-in-year factor enters.
enum class FrequencyClass { kMonthly, kTwoWeek, kWeekly };

struct FrequencyRow {
  FrequencyClass frequency_class;
  std::int16_t periods_per_year;
  double share;          // k: share of the monthly payment paid at each payment
  int row_factor;        // row limit = row_factor x T
  enum class DateStep { kMonth, kSemimonth, kTwoWeeks, kWeek } date_step;
};

// Indexed by PaymentFrequency.
constexpr std::array<FrequencyRow, 6> kFrequencies = {{
    {FrequencyClass::kMonthly, 12, 1.0, 12, FrequencyRow::DateStep::kMonth},
    {FrequencyClass::kTwoWeek, 24, 1.0 / 2, 26, FrequencyRow::DateStep::kSemimonth},
    {FrequencyClass::kTwoWeek, 26, 12.0 / 26, 26, FrequencyRow::DateStep::kTwoWeeks},
    {FrequencyClass::kWeekly, 52, 12.0 / 52, 52, FrequencyRow::DateStep::kWeek},
    {FrequencyClass::kTwoWeek, 26, 1.0 / 2, 26, FrequencyRow::DateStep::kTwoWeeks},
    {FrequencyClass::kWeekly, 52, 1.0 / 4, 52, FrequencyRow::DateStep::kWeek},
}};

const FrequencyRow* FindFrequency(PaymentFrequency frequency) {
  const int index = static_cast<int>(frequency);
  if (index < 0 || index >= static_cast<int>(kFrequencies.size())) return nullptr;
  return &kFrequencies[static_cast<std::size_t>(index)];
}

int CompoundingIndex(int periods_per_year) {
  const auto begin = kCompoundingPeriods.begin();
  const auto found = std::find(begin, kCompoundingPeriods.end(), periods_per_year);
  return found == kCompoundingPeriods.end() ? -1 : static_cast<int>(found - begin);
}

// The periods a year that turn the yearly growth into the rate of one payment period.
double RatePeriods(const FrequencyRow& row, const LoanInputs& in) {
  switch (row.date_step) {
    case FrequencyRow::DateStep::kMonth: return 12;
    case FrequencyRow::DateStep::kSemimonth: return 24;
    case FrequencyRow::DateStep::kTwoWeeks: return in.biweekly_per_year;
    case FrequencyRow::DateStep::kWeek: return in.weekly_per_year;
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

// The conversion of every stored amount; the runtime's overflow error on failure.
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

std::string DaysInYearText(const FrequencyRow& frequency, const LoanInputs& in) {
  if (frequency.frequency_class == FrequencyClass::kMonthly) return "Normal";
  return FormatPattern(static_cast<double>(in.days_in_year),
                       in.days_in_year == 365.25f ? "###.##" : "###", in.symbols);
}

}  // namespace

std::string_view CompoundingCaption(int compounding_periods_per_year) {
  const int index = CompoundingIndex(compounding_periods_per_year);
  return index < 0 ? std::string_view() : kCompoundingItems[static_cast<std::size_t>(index)];
}

std::string_view FrequencyCaption(PaymentFrequency frequency) {
  if (FindFrequency(frequency) == nullptr) return {};
  return kFrequencyItems[static_cast<std::size_t>(frequency)];
}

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

std::string DaysInYearText(const LoanInputs& inputs) {
  const FrequencyRow* frequency = FindFrequency(inputs.frequency);
  return frequency == nullptr ? std::string() : DaysInYearText(*frequency, inputs);
}

std::string GraphTitleFor(std::int16_t LoanKind) {
  return LoanKind == kPersonalLoan ? "Personal Loan balance at start of each Year"
                                   : "Mortgage balance at start of each Year";
}

namespace {

// The rates, all from the same one-period growth factor B.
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

// The payment and the rate each row's interest is taken at.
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

  // The discount factor over the term's cp x T compounding periods, taken from B in
  // single precision and rounded like the rates.
  const float growth_single = static_cast<float>(rates.growth);
  const double discount =
      Finite(RoundToEightDecimals(1 / std::pow(static_cast<double>(growth_single), cp * term)));

  // The annuity on the unrounded monthly rate: the monthly payment M, the baseline of
  // twelve of them a year over the whole term, and one payment of the frequency (M times
  // its share, the share taken into the rate before the division).
  const double divisor = 1 - discount;
  if (divisor == 0) return std::nullopt;
  Payments payments;
  payments.monthly_payment = Finite(principal * rates.monthly_rate / divisor);
  payments.baseline = Finite(term * 12 * payments.monthly_payment);
  payments.pay = Finite(principal * (rates.monthly_rate * frequency.share) / divisor);

  // The rows' interest is taken at the rounded rate of the frequency's class.
  payments.rate =
      frequency.frequency_class == FrequencyClass::kMonthly ? monthly_rate8 : period_rate8;
  return payments;
}

// The rows the schedule may take (the class's payments a year times the term, ties to
// even); nullopt when that many would not fit the planner's table.
std::optional<int> RowLimit(const FrequencyRow& frequency, double term) {
  const std::optional<std::int64_t> limit = RoundHalfEven(frequency.row_factor * term);
  if (!limit || *limit < 0 || *limit > kScheduleLastRow) return std::nullopt;
  return static_cast<int>(*limit);
}

// The additional amount of each plan year 1..45 (0 none).
using YearAmounts = std::array<Currency, kYearTableLastRow + 1>;

YearAmounts AmountsByYear(const std::vector<AdditionalPayment>& payments) {
  YearAmounts amounts{};
  for (const AdditionalPayment& payment : payments)
    if (payment.year >= 1 && payment.year <= kYearTableLastRow)
      amounts[static_cast<std::size_t>(payment.year)] = payment.amount;
  return amounts;
}

struct PaymentRows {
  int rows = 0;        // rows written; fewer than the limit when the balance ran out
  double balance = 0;  // the balance after the last row written
  int applied = 0;     // A: additional payments applied
  std::array<bool, kYearTableLastRow + 1> applied_year{};
};

// Payment rows 1..limit into `rows`, each year's additional payment added to the principal
// part of its first payment. The balance and the cumulative values run in double; each
// row stores them converted to currency.
PaymentRows FillPaymentRows(std::vector<ScheduleRow>& rows, int limit, const Payments& payments,
                            const FrequencyRow& frequency, const LoanInputs& in,
                            const YearAmounts& extra) {
  const std::int16_t per_year = frequency.periods_per_year;
  const bool all_view = in.view == ScheduleView::kAll;
  const bool dates = in.show_pay_dates;
  const double rate = payments.rate;
  const double pay = payments.pay;
  const double principal = in.principal.ToDouble();

  PaymentRows out;
  double balance = principal;
  double cumulative_interest = 0;
  double cumulative_principal = 0;
  double interest = Finite(rate * principal);
  double principal_part = Finite(pay - interest);
  int plan_year = 0;
  for (int j = 1; j <= limit; ++j) {
    if ((j - 1) % per_year == 0) {
      plan_year = (j - 1) / per_year + 1;
      // The year tables end at row 45; a longer schedule cannot be held.
      if (plan_year > kYearTableLastRow) throw Overflow{};
      const Currency amount = extra[static_cast<std::size_t>(plan_year)];
      const Currency previous_part = j > 1 ? rows.back().principal : Currency{};
      // An amount that would reach the balance is refused; the comparison subtracts the
      // previous row's principal part once more, a rule of the planner kept on purpose.
      // Every year's first principal part is rounded to currency, with an amount or without.
      if (amount < Subtract(ToCurrency(balance), previous_part)) {
        principal_part = Add(ToCurrency(principal_part), amount).ToDouble();
        if (amount > Currency{}) {
          ++out.applied;
          out.applied_year[static_cast<std::size_t>(plan_year)] = true;
        }
      }
    }
    if (interest < 0) break;  // the balance went below zero with the previous row
    balance = Finite(balance - principal_part);
    cumulative_interest = Finite(cumulative_interest + interest);
    cumulative_principal = Finite(cumulative_principal + principal_part);
    ScheduleRow& row = rows.emplace_back();
    row.number = j;
    row.interest = ToCurrency(interest);
    row.principal = ToCurrency(principal_part);
    row.balance = ToCurrency(balance);
    row.cum_interest = ToCurrency(cumulative_interest);
    row.cum_principal = ToCurrency(cumulative_principal);
    if (all_view) {
      if (dates) {
        row.date = ShownDay(PaymentDate(frequency, in.first_pay_date, j));
      } else {
        row.plan_year = plan_year;
      }
    }
    interest = Finite(rate * balance);
    principal_part = Finite(pay - interest);
  }
  out.rows = static_cast<int>(rows.size());
  out.balance = balance;
  return out;
}

// The final payment pays off exactly what the previous row left; a balance of 2 or more
// (the row limit came first) stays as it is.
void SettleFinalPayment(std::vector<ScheduleRow>& rows, double balance_left, Currency principal) {
  if (balance_left >= 2) return;
  ScheduleRow& last = rows.back();
  const ScheduleRow* previous = rows.size() > 1 ? &rows[rows.size() - 2] : nullptr;
  const Currency previous_balance = previous ? previous->balance : principal;
  const Currency previous_interest = previous ? previous->cum_interest : Currency{};
  last.principal = previous_balance;
  last.cum_interest = Add(last.interest, previous_interest);
  last.cum_principal = Add(last.balance, last.cum_principal);
  last.balance = Subtract(previous_balance, last.principal);
}

// The "Annual" view's rows: for each of `years` plan years the sums of its payments'
// interest and principal parts and its last payment's balance and cumulative values; the
// summing stops for good after the first payment that leaves nothing owed. false when the
// years do not fit the payments or the year tables.
bool GroupIntoYears(const std::vector<ScheduleRow>& payments, int per_year, int years,
                    const LoanInputs& in, std::vector<ScheduleRow>& out) {
  const int rows = static_cast<int>(payments.size());
  if (years < 1 || years > kYearTableLastRow || years > rows) return false;
  out.resize(static_cast<std::size_t>(years));
  bool paid_off = false;
  for (int k = 1; k <= years && !paid_off; ++k) {
    ScheduleRow& year = out[static_cast<std::size_t>(k - 1)];
    const int last = std::min(k * per_year, rows);
    for (int row = (k - 1) * per_year + 1; row <= last; ++row) {
      const ScheduleRow& payment = payments[static_cast<std::size_t>(row - 1)];
      year.interest = Add(year.interest, payment.interest);
      year.principal = Add(year.principal, payment.principal);
      year.balance = payment.balance;
      year.cum_interest = payment.cum_interest;
      year.cum_principal = payment.cum_principal;
      if (payment.balance <= Currency{}) {
        paid_off = true;
        break;
      }
    }
  }
  for (int k = 1; k <= years; ++k) {
    ScheduleRow& year = out[static_cast<std::size_t>(k - 1)];
    year.number = k;
    // A year's date is the first payment date plus whole years, whatever the frequency.
    if (in.show_pay_dates) year.date = ShownDay(AddMonths(in.first_pay_date, 12 * (k - 1)));
  }
  return true;
}

// The five labels formed after the payment.
void FillResultLabels(LoanLabels& labels, const LoanResult& result, double pay,
                      const LoanInputs& in) {
  const auto shown = [&](double value, const char* pattern) {
    return RightJustify(FormatPattern(value, pattern, in.symbols), 12);
  };
  labels.NumPmtsYear = shown(result.PeriodsPerYear, "###");
  const float to_final =
      in.loan_kind == kPersonalLoan ? result.YearsToPayoff * 12 : result.YearsToPayoff;
  labels.EndMortYear = shown(static_cast<double>(to_final), "###.00");
  labels.InMonthPI = AmountText(in.currency_symbol, pay, in.symbols);
  labels.AllPayments = AmountText(in.currency_symbol, result.total_paid, in.symbols);
  labels.TotSavd = AmountText(in.currency_symbol, result.savings, in.symbols);
}

// The applied list names exactly the years whose amount was paid, in year order, and only
// when the dialog counted years with an amount.
void ListAppliedPayments(LoanResult& result, const PaymentRows& paid, const YearAmounts& extra,
                         const LoanInputs& in) {
  result.applied_count = paid.applied;
  if (in.add_pay_count <= 0 || paid.applied <= 0) return;
  result.ReportNote = std::string(kAppliedHeading) + kLineBreak + kLineBreak;
  const int listed_years = std::min(PlanYears(result.YearsToPayoff), kYearTableLastRow);
  for (int y = 1; y <= listed_years; ++y) {
    if (!paid.applied_year[static_cast<std::size_t>(y)]) continue;
    const AppliedPayment line{y, extra[static_cast<std::size_t>(y)]};
    result.ReportNote += " Year   " +
                         RightJustify(FormatPattern(Currency::FromWhole(y), "###", in.symbols), 3) +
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

  // A frequency or compounding outside the lists: refused before any text is formed.
  const FrequencyRow* frequency = FindFrequency(in.frequency);
  const int cp = in.compounding_periods_per_year;
  if (frequency == nullptr || CompoundingIndex(cp) < 0) return Refused(std::move(outcome));

  // The mortgage's term limit (the box caps it at 40; a stored 41 still reaches here).
  if (in.loan_kind == kMortgage && in.term_years >= Currency::FromWhole(41)) {
    outcome.messages = {Failure{kTermLimit, kMortgageCaption}, Failure{kWrongEntry, kHelpTitle}};
    return outcome;
  }

  const std::int16_t per_year = frequency->periods_per_year;
  const double principal = in.principal.ToDouble();
  const double term = in.term_years.ToDouble();

  // The rates. The days and rate-factor labels are set even when the calculation fails
  // after them.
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
    result.view = in.view;
    result.payments.reserve(static_cast<std::size_t>(*limit));
    const YearAmounts extra = AmountsByYear(in.additional_payments);
    const PaymentRows paid =
        FillPaymentRows(result.payments, *limit, *payments, *frequency, in, extra);
    // A negative rate or principal stops the loop before its first row: nothing to show.
    if (paid.rows == 0) return Refused(std::move(outcome));
    SettleFinalPayment(result.payments, paid.balance, in.principal);

    // The time to the final payment, in single precision as EndMortYear shows it.
    result.PeriodsPerYear = per_year;
    result.YearsToPayoff = static_cast<float>(static_cast<double>(paid.rows) / per_year);

    // The "Annual" view shows one row per plan year begun.
    if (!result.all_view()) {
      const int years = PlanYears(result.YearsToPayoff);
      if (!GroupIntoYears(result.payments, per_year, years, in, result.years))
        return Refused(std::move(outcome));
    }

    // The total paid is the last shown row's cumulative interest and principal; the
    // savings are what it leaves of the baseline, none below 10.
    result.GraphTitle = GraphTitleFor(in.loan_kind);
    const ScheduleRow& last = result.shown_rows().back();
    result.total_paid = Add(last.cum_interest, last.cum_principal);
    const double savings = payments->baseline - result.total_paid.ToDouble();
    result.savings = savings < 10 ? Currency{} : ToCurrency(savings);

    FillResultLabels(outcome.labels, result, payments->pay, in);
    ListAppliedPayments(result, paid, extra, in);

    result.period_rate = rates.period_rate;
    result.schedule_rate = payments->rate;
    result.monthly_payment = payments->monthly_payment;
    result.payment = payments->pay;
    result.payment_amount = ToCurrency(payments->pay);
    result.baseline = payments->baseline;
    result.loan_kind = in.loan_kind;
    result.show_pay_dates = in.show_pay_dates;
    result.add_pay_count = in.add_pay_count;
    outcome.result = std::move(result);
    return outcome;
  } catch (const Overflow&) {
    return Refused(std::move(outcome));
  }
}

}  // namespace plenvora::loan
