// The amortization engine against independently worked schedules.
//
// Every figure of kCases comes from tests/loan/loan_reference.py (`--cpp` prints them), a
// separate Python rendering of the planner's Calculate: doubles, single precision through
// struct, currency cells as Decimal amounts rounded half to even. The same script checks
// each payment against the textbook annuity formula P*i / (1 - (1 + i)^-n); those figures
// are in kTextbookPayments. Dates and grid positions in the other tests are worked by hand
// from a calendar.

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loan/amortization.h"
#include "support/exact_amount.h"

namespace plenvora::loan {

// Readable failures for the label texts.
void PrintTo(const LoanLabels& l, std::ostream* os) {
  *os << "{" << l.InDays << "|" << l.PeriodicR << "|" << l.NumPmtsYear << "|" << l.EndMortYear
      << "|" << l.InMonthPI << "|" << l.AllPayments << "|" << l.TotSavd << "}";
}

namespace {

using testing::ExactAmount;


constexpr int kMonthly = 12;  // compounding periods a year
constexpr int kQuarterly = 3;
// Where payments come more often than compounding, the rate is converted by a root, not divided:
// 5.25% compounded twice a year and paid monthly gives (1 + 0.02625)^(1/6) - 1 = 0.0043279.
constexpr int kSemiannual = 2;
constexpr PaymentFrequency kMonthlyPay = PaymentFrequency::kMonthly;
constexpr PaymentFrequency kSemimonthly = PaymentFrequency::kSemimonthly;
// Plain two-week payments spread twelve monthly payments over 26: 917.53 x 12 / 26 = 423.47. The
// total paid a year stays the same, so such a loan gains nothing from the frequency alone.
constexpr PaymentFrequency kTwoWeeks = PaymentFrequency::kTwoWeeks;
constexpr PaymentFrequency kOneWeek = PaymentFrequency::kOneWeek;
// An accelerated payment is a plain fraction of the monthly one: half for two weeks (917.53 gives
// 458.76), a quarter for a week (1,624.05 gives 406.01). 26 halves make 13 monthly payments a
// year, which is why the 25-year loan ends after 18.54 years.
constexpr PaymentFrequency kBiweeklyAcc = PaymentFrequency::kBiweeklyAccelerated;
constexpr PaymentFrequency kWeeklyAcc = PaymentFrequency::kWeeklyAccelerated;
using enum ScheduleView;

// One additional payment asked for in a plan year. Amounts are decimal text throughout the tables,
// so ExactAmount can turn them into currency without passing through a binary fraction.
struct Extra {
  int year;
  const char* amount;
};

// Plain-text form of the calculation's inputs. InputsOf turns it into LoanInputs, so every case
// goes through the same conversion.
struct CaseInput {
  const char* name;
  const char* principal;
  const char* rate;
  const char* term_years;
  // The kind also decides the unit of the EndMortYear text: the cases with 1 show years ("25.00"),
  // those with 2 show months (46 payments show as "46.00").
  std::int16_t kind;
  int compounding;
  PaymentFrequency frequency;
  ScheduleView view;
  const char* first_date;  // "" = no dates shown
  // Position in kDaysFactors: 0 shows as 365.25, 1 as 365 and 6 as 360. Cases paid monthly show
  // "Normal" whatever stands here.
  int days_index;
  std::vector<Extra> extra;
  // Chooses which ending TotalsAddUpAndEarlyPayoffEndsAtZero expects. The one case with true has
  // 25 x 26 = 650 rows and still owes 8,153.6423 after the last.
  bool balance_left;  // the schedule reaches its row limit before the loan is paid off
};

// A sample row of the shown table. A case lists the first, one in the middle and the last, so an
// error that builds up over the schedule shows in the later ones.
struct ExpectedRow {
  // Counted from 1 in the rows of the chosen view: row 12 is payment 12 in the "All " view but
  // plan year 12 in the annual one.
  int row;
  // Schedule columns 0..7; "" = not compared (column 0 outside the "All " view without
  // dates, column 7 without dates); column 7 as YYYY-MM-DD.
  std::array<const char*, 8> cells;
};

// Everything compared for one case; MatchesWorkedSchedules checks each field for exact equality,
// with no tolerance.
struct Expected {
  // Counts payments in both views, while result_rows counts the rows shown. 482 payments at 26 a
  // year are 18.54 years, so the annual view has 19 rows, the last one partly filled.
  int payment_rows;
  int result_rows;
  // Payments made divided by payments a year, in single precision: 482 / 26 is
  // 18.538461685180664f. The long digits are needed because the test compares the float exactly.
  float years_to_payoff;
  // Counts only the amounts really paid. AdditionalPaymentReachingBalanceRefused asks for two and
  // expects 1.
  int applied_count;
  // The leading spaces are part of the expected text: amounts and counts are right-aligned to 12
  // characters. InMonthPI holds the payment of the chosen frequency, so it is $458.76, not
  // $917.53, for the accelerated two-week case.
  std::array<const char*, 7> labels;  // InDays .. TotSavd
  // Equals cum_interest plus cum_principal of the last row, for example 120,861.8905 + 100,000 =
  // 220,861.8905.
  const char* total_paid;
  // What the level monthly payments over the whole term would cost, less total_paid: 275,258.0939
  // - 220,861.8905 = 54,396.2034. It is 0, not negative, where rounding makes the total come out
  // slightly higher, as in the first case.
  const char* savings;
  // Empty when no additional payment was applied. Otherwise the spacing and the \r\n line ends
  // must match exactly.
  const char* report_note;
  std::vector<ExpectedRow> rows;
};

struct LoanCase {
  CaseInput in;
  Expected out;
};

// Must stay above kCases, which copies it while both are initialized in order of definition. Year
// n pays n x 1,000, 55,000 in all. The first 1,000 shows in row 1 of the weekly case: 406.0123 -
// 353.26 interest + 1,000 = 1,052.7523 principal.
const std::vector<Extra> kTenExtras = {{1, "1000"}, {2, "2000"}, {3, "3000"}, {4, "4000"},
                                       {5, "5000"}, {6, "6000"}, {7, "7000"}, {8, "8000"},
                                       {9, "9000"}, {10, "10000"}};

// Other tests pick cases by position (0, 5, 6, 7 and 9), so add new ones at the end; inserting or
// reordering would silently pair those tests with the wrong figures. In case 5 the 16,000 for year
// 2 is refused because only 15,728.98 is still owed after year 1, while the 1,000 for year 3 is
// paid and shortens 48 payments to 46.
const std::vector<LoanCase> kCases = {
    {{"MonthlyMonthlyHasNoSavings", "100000", "10.125", "25", 1, kMonthly, kMonthlyPay, kAnnual, "", 1, {}, false},
     {300, 25, 25.0f, 0,
     {"Normal", "0.0084375", "          12", "       25.00", "     $917.53", " $275,258.56", "        $.00"},
     "275258.555", "0", "",
     {{1, {"", "1", "10082.7378", "927.5861", "99072.4139", "10082.7377", "927.5861", ""}},
     {12, {"", "12", "8198.2902", "2812.0337", "79424.1229", "111548.0082", "20575.8771", ""}},
     {25, {"", "25", "580.8477", "10429.9372", "0", "175258.555", "100000", ""}}}}},
    {{"BiweeklyAccPaysOffEarly", "100000", "10.125", "25", 1, kMonthly, kBiweeklyAcc, kAnnual, "", 1, {}, false},
     {482, 19, 18.538461685180664f, 0,
     {"365", "0.00387476", "          26", "       18.54", "     $458.76", " $220,861.89", "  $54,396.20"},
     "220861.8905", "54396.2034", "",
     {{1, {"", "1", "9981.758", "1946.0929", "98053.9073", "9981.758", "1946.0927", ""}},
     {9, {"", "9", "7577.6747", "4350.1758", "72922.1763", "80272.8329", "27077.8237", ""}},
     {19, {"", "19", "169.0393", "5991.5379", "0", "120861.8905", "100000", ""}}}}},
    {{"SemimonthlyDatesStepFourteenDays", "100000", "10.125", "25", 1, kMonthly, kSemimonthly, kAll, "2025-03-10", 1, {}, false},
     {595, 595, 24.79166603088379f, 0,
     {"365", "0.00420989", "          24", "       24.79", "     $458.76", " $272,666.83", "   $2,591.27"},
     "272666.8273", "2591.2666", "",
     {{1, {"", "1", "420.989", "37.7745", "99962.2255", "420.989", "37.7745", "2025-03-10"}},
     {297, {"", "297", "327.7702", "130.9932", "77726.2063", "113978.9627", "22273.7937", "2037-07-10"}},
     {595, {"", "595", "0.6763", "160.638", "0", "172666.8273", "100000", "2049-12-10"}}}}},
    {{"PersonalSevenMonthsFromThe31st", "20000", "10.125", "0.5833", 2, kMonthly, kMonthlyPay, kAll, "2024-01-31", 1, {}, false},
     {7, 7, 0.5833333134651184f, 0,
     {"Normal", "0.0084375", "          12", "        7.00", "   $2,954.54", "  $20,680.64", "        $.00"},
     "20680.6425", "0", "",
     {{1, {"", "1", "168.75", "2785.7905", "17214.2095", "168.75", "2785.7905", "2024-01-31"}},
     {3, {"", "3", "121.5415", "2832.9991", "11571.9148", "435.5364", "8428.0852", "2024-03-31"}},
     {7, {"", "7", "24.7108", "2928.6886", "0", "680.6425", "20000", "2024-07-31"}}}}},
    {{"TwoWeeksAt360DaysLeavesBalance", "100000", "10.125", "25", 1, kMonthly, kTwoWeeks, kAll, "", 6, {}, true},
     {650, 650, 25.0f, 0,
     {"360", "0.00392868", "          26", "       25.00", "     $423.47", " $275,258.09", "        $.00"},
     "275258.0942", "0", "",
     {{1, {"1", "1", "392.868", "30.606", "99969.394", "392.868", "30.606", ""}},
     {325, {"13", "325", "314.4471", "109.0269", "79929.8505", "117558.8974", "20070.1495", ""}},
     {650, {"25", "650", "33.5649", "389.9091", "8153.6423", "183411.7365", "91846.3577", ""}}}}},
    {{"AdditionalPaymentReachingBalanceRefused", "20000", "10.125", "4", 2, kMonthly, kMonthlyPay, kAnnual, "", 1, {{2, "16000"}, {3, "1000"}}, false},
     {46, 4, 3.8333332538604736f, 1,
     {"Normal", "0.0084375", "          12", "       46.00", "     $508.45", "  $24,200.06", "     $205.65"},
     "24200.062", "205.6544", "Additional  Payments     Applied\r\n\r\n Year     3              1,000.00\r\n",
     {{1, {"", "1", "1830.4054", "4271.0237", "15728.9763", "1830.4054", "4271.0237", ""}},
     {2, {"", "2", "1377.321", "4724.1082", "11004.8682", "3207.7264", "8995.1318", ""}},
     {4, {"", "4", "212.9927", "4682.7822", "0", "4200.062", "20000", ""}}}}},
    {{"Personal289MonthsGives25YearRows", "20000", "10.125", "24.0833", 2, kMonthly, kMonthlyPay, kAnnual, "", 1, {}, false},
     {289, 25, 24.08333396911621f, 0,
     {"Normal", "0.0084375", "          12", "      289.00", "     $185.07", "  $53,485.94", "        $.00"},
     "53485.9397", "0", "",
     {{1, {"", "1", "2015.6499", "205.2191", "19794.7811", "2015.6499", "205.2189", ""}},
     {12, {"", "12", "1598.7351", "622.1337", "15447.7975", "22098.2235", "4552.2025", ""}},
     {25, {"", "25", "1.5486", "183.5391", "0", "33485.9397", "20000", ""}}}}},
    {{"WeeklyAccFortyYearsWithExtras", "250000", "7.5", "40", 1, kSemiannual, kWeeklyAcc, kAll, "2026-02-28", 1, kTenExtras, false},
     {968, 968, 18.615385055541992f, 10,
     {"365", "0.00141304", "          52", "       18.62", "     $406.01", " $447,874.68", " $331,668.90"},
     "447874.6816", "331668.905", "Additional  Payments     Applied\r\n\r\n Year     1              1,000.00\r\n Year     2              2,000.00\r\n Year     3              3,000.00\r\n Year     4              4,000.00\r\n Year     5              5,000.00\r\n Year     6              6,000.00\r\n Year     7              7,000.00\r\n Year     8              8,000.00\r\n Year     9              9,000.00\r\n Year    10             10,000.00\r\n",
     {{1, {"", "1", "353.26", "1052.7523", "248947.2477", "353.26", "1052.7523", "2026-02-28"}},
     {484, {"", "484", "201.2094", "204.8029", "142189.8889", "143699.8347", "107810.1111", "2035-06-02"}},
     {968, {"", "968", "0.368", "260.4343", "0", "197874.6816", "250000", "2044-09-10"}}}}},
    {{"QuarterlyWeeklyAt365QuarterDays", "150000", "6.5", "30", 1, kQuarterly, kOneWeek, kAnnual, "", 0, {}, false},
     {1540, 30, 29.615385055541992f, 0,
     {"365.25", "0.00123318", "          52", "       29.62", "     $217.61", " $335,032.39", "   $4,434.36"},
     "335032.3905", "4434.3645", "",
     {{1, {"", "1", "9564.3343", "1751.224", "148248.7758", "9564.3343", "1751.2242", ""}},
     {15, {"", "15", "7020.2775", "4295.2809", "107265.5234", "126998.9009", "42734.4766", ""}},
     {30, {"", "30", "136.5492", "6744.6448", "0", "185032.3905", "150000", ""}}}}},
    {{"SemiannualMonthlyAnnualDates", "180000", "5.25", "20", 1, kSemiannual, kMonthlyPay, kAnnual, "2025-01-31", 1, {}, false},
     {240, 20, 20.0f, 0,
     {"Normal", "0.0043279", "          12", "       20.00", "   $1,207.24", " $289,738.36", "        $.00"},
     "289738.3569", "0", "",
     {{1, {"", "1", "9224.1643", "5262.7553", "174737.2447", "9224.1644", "5262.7553", "2025-01-31"}},
     {10, {"", "10", "6096.7616", "8390.158", "112811.958", "77681.155", "67188.042", "2034-01-31"}},
     {20, {"", "20", "399.4356", "14087.447", "0", "109738.3569", "180000", "2044-01-31"}}}}},
    {{"ZeroPrincipalGivesZeroRows", "0", "10.125", "2", 1, kMonthly, kMonthlyPay, kAll, "", 1, {}, false},
     {24, 24, 2.0f, 0,
     {"Normal", "0.0084375", "          12", "        2.00", "        $.00", "        $.00", "        $.00"},
     "0", "0", "",
     {{1, {"1", "1", "0", "0", "0", "0", "0", ""}},
     {12, {"1", "12", "0", "0", "0", "0", "0", ""}},
     {24, {"2", "24", "0", "0", "0", "0", "0", ""}}}}},};

void SetDaysFactor(LoanInputs& in, int index) {
  const DaysFactor& days = kDaysFactors[static_cast<std::size_t>(index)];
  in.days_in_year = days.DaysInYear;
  in.biweekly_per_year = days.BiweeklyPerYear;
  in.weekly_per_year = days.WeeklyPerYear;
}

// Builds fresh inputs on each call, so a test may change its copy without touching the shared
// table. Fields not set here keep the defaults of LoanInputs.
LoanInputs InputsOf(const CaseInput& c) {
  LoanInputs in;
  in.principal = ExactAmount(c.principal);
  in.annual_rate = ExactAmount(c.rate);
  in.term_years = ExactAmount(c.term_years);
  in.loan_kind = c.kind;
  in.compounding_periods_per_year = c.compounding;
  in.frequency = c.frequency;
  in.view = c.view;
  // Without a date, both date fields stay at their defaults and the "All " view numbers its rows
  // by plan year instead.
  if (*c.first_date != '\0') {
    in.show_pay_dates = true;
    // The parse result is dereferenced unchecked, so a date in the table must be a valid
    // YYYY-MM-DD.
    in.first_pay_date = *ParseIsoDate(c.first_date);
  }
  SetDaysFactor(in, c.days_index);
  for (const Extra& e : c.extra) {
    in.additional_payments.push_back({e.year, ExactAmount(e.amount)});
    // The count is a field of its own beside the list and has to grow with it.
    ++in.add_pay_count;
  }
  return in;
}

// Column `col` of the planner's `Schedule` table as a row holds it (the whole numbers and
// the date as currency cells).
Currency Column(const ScheduleRow& row, int col) {
  // Any column above 6 gives the date as a whole number. The caller builds this cell before it
  // looks at the column, so 7 needs a value here even though dates are then compared as text.
  switch (col) {
    case 0: return Currency::FromWhole(row.plan_year);
    case 1: return Currency::FromWhole(row.number);
    case 2: return row.interest;
    case 3: return row.principal;
    case 4: return row.balance;
    case 5: return row.cum_interest;
    case 6: return row.cum_principal;
    default: return Currency::FromWhole(row.date);
  }
}

// The order must match Expected::labels, since the two arrays are compared by position and a
// failure names only that position.
std::array<std::string, 7> LabelArray(const LoanLabels& l) {
  return {l.InDays, l.PeriodicR, l.NumPmtsYear, l.EndMortYear, l.InMonthPI, l.AllPayments, l.TotSavd};
}

// Runs each case through the calculation and compares counts, texts, totals and the sample rows.
TEST(ComputeLoanSchedule, MatchesWorkedSchedules) {
  for (const LoanCase& c : kCases) {
    SCOPED_TRACE(c.in.name);
    const LoanOutcome outcome = ComputeLoanSchedule(InputsOf(c.in));
    // Has to stop the test on failure: the next statement dereferences the result, which a refused
    // calculation does not provide.
    ASSERT_TRUE(outcome.ok()) << c.in.name;
    const LoanResult& r = *outcome.result;
    EXPECT_EQ(r.payment_rows(), c.out.payment_rows) << c.in.name;
    EXPECT_EQ(r.ResultRows(), c.out.result_rows) << c.in.name;
    // Two separate methods report the number of rows, and for these cases both must give the same
    // one.
    EXPECT_EQ(r.GridRows(), c.out.result_rows) << c.in.name;
    EXPECT_EQ(r.YearsToPayoff, c.out.years_to_payoff) << c.in.name;
    EXPECT_EQ(r.applied_count, c.out.applied_count) << c.in.name;
    const std::array<std::string, 7> labels = LabelArray(outcome.labels);
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i], c.out.labels[i]) << c.in.name << " label " << i;
    EXPECT_EQ(r.total_paid, ExactAmount(c.out.total_paid)) << c.in.name;
    EXPECT_EQ(r.savings, ExactAmount(c.out.savings)) << c.in.name;
    EXPECT_EQ(r.ReportNote, c.out.report_note) << c.in.name;
    for (const ExpectedRow& row : c.out.rows) {
      for (int col = 0; col <= 7; ++col) {
        const std::string expected = row.cells[static_cast<std::size_t>(col)];
        // An empty cell means "not compared", not "expected empty"; ExactAmount is not called on
        // it.
        if (expected.empty()) continue;
        // Guards the index below: a schedule that comes out too short ends the test here instead
        // of reading past the last row.
        ASSERT_LE(row.row, r.ResultRows()) << c.in.name;
        // shown_rows() gives the payments or the year rows, depending on the view; the table
        // counts from 1, the vector from 0.
        const ScheduleRow& shown = r.shown_rows()[static_cast<std::size_t>(row.row - 1)];
        const Currency cell = Column(shown, col);
        if (col == 7) {
          EXPECT_EQ(FormatIsoDate(shown.date), expected) << c.in.name << " row " << row.row;
        } else {
          EXPECT_EQ(cell, ExactAmount(expected)) << c.in.name << " row " << row.row << " col " << col;
        }
      }
    }
  }
}

// Holds for every case: the shown rows' interest and principal parts add up to the
// cumulative totals of the last row (each cell is rounded to 0.0001 on its own, so the sum
// may drift by that much per row), and a loan paid off before the row limit ends at 0.
TEST(ComputeLoanSchedule, TotalsAddUpAndEarlyPayoffEndsAtZero) {
  for (const LoanCase& c : kCases) {
    const LoanOutcome outcome = ComputeLoanSchedule(InputsOf(c.in));
    ASSERT_TRUE(outcome.ok()) << c.in.name;
    const LoanResult& r = *outcome.result;
    // Adds the raw 64-bit units of 0.0001, so the sum itself brings in no rounding.
    std::int64_t paid = 0;
    for (const ScheduleRow& row : r.shown_rows()) paid += row.interest.raw() + row.principal.raw();
    const ScheduleRow& last = r.shown_rows().back();
    const std::int64_t cumulative = last.cum_interest.raw() + last.cum_principal.raw();
    // The allowance is in raw units and counts payments, not shown rows, because a year row
    // already sums rounded payments. For 300 payments it is 301 units, or 0.0301. The first case
    // drifts by one unit within year 1: 10,082.7378 in the year against 10,082.7377 cumulative.
    EXPECT_LE(std::llabs(paid - cumulative), r.payment_rows() + 1) << c.in.name;
    // No allowance here: the total is taken from the cumulative figures, not from adding up the
    // rounded rows.
    EXPECT_EQ(r.total_paid.raw(), cumulative) << c.in.name;
    if (c.in.balance_left) {
      EXPECT_GE(last.balance, Currency::FromWhole(2)) << c.in.name;
    } else {
      EXPECT_EQ(last.balance, Currency{}) << c.in.name;
      // Additional payments count as principal, so even the case with 55,000 of them must end at
      // exactly the 250,000 borrowed.
      EXPECT_EQ(last.cum_principal, ExactAmount(c.in.principal)) << c.in.name;
    }
  }
}

// The monthly payment M against the textbook annuity for the same monthly rate and months
// (figures from loan_reference.py): equal to the cent, the planner's single-precision
// discount factor moving it by well under a cent.
TEST(ComputeLoanSchedule, MonthlyPaymentIsTheTextbookAnnuity) {
  struct Row {
    const char* name;
    std::size_t case_index;
    double textbook;
  };
  // The second value is a position in kCases. The frequency of the case does not matter, as
  // monthly_payment is the monthly figure even for the weekly loan: 1,624.05, of which each weekly
  // payment is a quarter.
  const Row rows[] = {
      {"Mortgage100000At10125Over25Years", 0, 917.5273228707},
      {"Personal20000Over48Months", 5, 508.4531224740},
      {"Semiannual180000At525Over20Years", 9, 1207.2434520754},
      {"Weekly250000At75Over40Years", 7, 1624.0493015383},
  };
  for (const Row& row : rows) {
    const LoanOutcome outcome = ComputeLoanSchedule(InputsOf(kCases[row.case_index].in));
    ASSERT_TRUE(outcome.ok()) << row.name;
    // Half a cent, so both figures agree when read to the cent while the single-precision step may
    // still differ further down.
    EXPECT_NEAR(outcome.result->monthly_payment, row.textbook, 0.005) << row.name;
  }
}

// The base loan of the tests below. Only three fields are set; the tests rely on the defaults for
// the rest, which make it a mortgage compounded and paid monthly: rate 0.0084375, 300 payments.
LoanInputs Mortgage() {
  LoanInputs in;
  in.principal = ExactAmount("100000");
  in.annual_rate = ExactAmount("10.125");
  in.term_years = ExactAmount("25");
  return in;
}

// Each row breaks one input. The expected labels also fix how far the calculation gets before it
// refuses: no text at all, or the days and rate texts but nothing after them.
TEST(ComputeLoanSchedule, RefusesWithTheProgramsMessages) {
  struct Row {
    const char* name;
    LoanInputs in;
    // Compared as a whole list, so the order and number of messages count too.
    std::vector<Failure> messages;
    LoanLabels labels;  // the texts a failed calculation leaves set
  };
  const Failure wrong{"Wrong entry, try again", "Help"};
  std::vector<Row> rows;
  {
    LoanInputs in = Mortgage();
    // The rate text is already set when the zero is refused, and a zero rate shows as "0." with no
    // digit after the point.
    in.annual_rate = Currency{};
    rows.push_back({"RateZero", in, {wrong}, {"Normal", "0.", "", "", "", "", ""}});
  }
  {
    LoanInputs in = Mortgage();
    in.term_years = Currency{};
    rows.push_back({"TermZero", in, {wrong}, {"Normal", "0.0084375", "", "", "", "", ""}});
  }
  {
    LoanInputs in = Mortgage();
    // The one refusal with two messages: the limit first, then the general one. It comes before
    // any label is set.
    in.term_years = ExactAmount("41");
    rows.push_back({"MortgageTermOf41",
                    in,
                    {{"Wrong entry, 40 Years limit.", "Mortgage Tables"}, wrong},
                    {}});
  }
  {
    LoanInputs in = Mortgage();
    in.term_years = ExactAmount("40.9999");  // under the limit, but 2,132 weekly rows do not fit
    in.frequency = kOneWeek;
    rows.push_back({"RowsBeyondTheSchedule", in, {wrong}, {"365", "0.00193551", "", "", "", "", ""}});
  }
  {
    LoanInputs in = Mortgage();
    in.principal = ExactAmount("-5000");  // the first interest is negative: no row at all
    rows.push_back({"NegativePrincipal", in, {wrong}, {"Normal", "0.0084375", "", "", "", "", ""}});
  }
  {
    LoanInputs in = Mortgage();
    // The principal itself still fits: 64 bits of 0.0001 units reach about 922 trillion. Interest
    // starts near 7.6 trillion a month, so the running total passes that limit only well into the
    // schedule, after the rate text is set.
    in.principal = ExactAmount("900000000000000");  // the cumulative interest leaves the range
    rows.push_back({"BeyondTheCurrencyRange", in, {wrong}, {"Normal", "0.0084375", "", "", "", "", ""}});
  }
  {
    LoanInputs in = Mortgage();
    in.frequency = static_cast<PaymentFrequency>(6);  // no such list item
    rows.push_back({"FrequencyOutsideTheList", in, {wrong}, {}});
  }
  {
    LoanInputs in = Mortgage();
    in.compounding_periods_per_year = 4;  // not among 12, 6, 3, 2, 1
    rows.push_back({"CompoundingOutsideTheList", in, {wrong}, {}});
  }
  {
    LoanInputs in = Mortgage();
    // The kind matters: as a mortgage, 100 years would be stopped by the 40-year limit and give
    // two messages instead of one.
    in.loan_kind = kPersonalLoan;
    in.term_years = ExactAmount("100");  // 100 plan years: the year tables end at 45
    rows.push_back({"MorePlanYearsThanTheTables", in, {wrong}, {"Normal", "0.0084375", "", "", "", "", ""}});
  }
  for (const Row& row : rows) {
    const LoanOutcome outcome = ComputeLoanSchedule(row.in);
    EXPECT_FALSE(outcome.ok()) << row.name;
    EXPECT_EQ(outcome.messages, row.messages) << row.name;
    EXPECT_EQ(outcome.labels, row.labels) << row.name;
  }
}

// Counterpart of MortgageTermOf41: the same 41 years pass once the loan is a personal one, and the
// term text then counts months.
TEST(ComputeLoanSchedule, PersonalLoanHasNoYearLimitOfItsOwn) {
  LoanInputs in = Mortgage();
  in.loan_kind = kPersonalLoan;
  in.term_years = ExactAmount("41");
  const LoanOutcome outcome = ComputeLoanSchedule(in);
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.result->payment_rows(), 492);  // 41 x 12
  EXPECT_EQ(outcome.labels.EndMortYear, "      492.00");
}

// Dates by hand from a calendar.
TEST(ComputeLoanSchedule, PaymentDatesFollowTheFrequency) {
  struct Row {
    const char* name;
    PaymentFrequency frequency;
    ScheduleView view;
    const char* first;
    std::vector<const char*> dates;  // rows 1, 2, ...
  };
  // Month steps count from the first date, not from the previous row, so a clamped day recovers:
  // 31 January, 29 February, 31 March. Semimonthly rows work in pairs: the odd ones step by months
  // and each even one falls 14 days after the row before it, as 28 February is followed by 14
  // March. The annual view steps by years whatever the frequency, so 29 February returns in 2028.
  const Row rows[] = {
      {"MonthlyClampsThe31st", kMonthlyPay, kAll, "2023-12-31",
       {"2023-12-31", "2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"}},
      {"SemimonthlySecondPaymentFourteenDaysLater", kSemimonthly, kAll, "2025-01-31",
       {"2025-01-31", "2025-02-14", "2025-02-28", "2025-03-14", "2025-03-31", "2025-04-14"}},
      {"TwoWeeksStepFourteenDays", kTwoWeeks, kAll, "2025-12-25",
       {"2025-12-25", "2026-01-08", "2026-01-22"}},
      {"BiweeklyAccStepFourteenDays", kBiweeklyAcc, kAll, "2024-02-22",
       {"2024-02-22", "2024-03-07"}},
      {"WeeklyStepSevenDays", kOneWeek, kAll, "2024-02-26",
       {"2024-02-26", "2024-03-04", "2024-03-11"}},
      {"WeeklyAccStepSevenDays", kWeeklyAcc, kAll, "2025-12-29",
       {"2025-12-29", "2026-01-05"}},
      {"AnnualViewStepsTwelveMonths", kOneWeek, kAnnual, "2024-02-29",
       {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
  };
  for (const Row& row : rows) {
    LoanInputs in = Mortgage();
    in.frequency = row.frequency;
    in.view = row.view;
    in.show_pay_dates = true;
    in.first_pay_date = *ParseIsoDate(row.first);
    const LoanOutcome outcome = ComputeLoanSchedule(in);
    ASSERT_TRUE(outcome.ok()) << row.name;
    const std::vector<ScheduleRow>& shown = outcome.result->shown_rows();
    // The lists hold only the first few dates, so the schedule may be longer but not shorter; the
    // loop below indexes it by the list's length.
    ASSERT_GE(shown.size(), row.dates.size()) << row.name;
    for (std::size_t i = 0; i < row.dates.size(); ++i) {
      EXPECT_EQ(FormatIsoDate(shown[i].date), row.dates[i]) << row.name << " payment " << i + 1;
      // Dates take the place of the plan-year numbers.
      EXPECT_EQ(shown[i].plan_year, 0) << row.name;
    }
  }
}

// Payment n belongs to plan year (n - 1) / 12 + 1 in whole numbers: payments 1 and 12 are in year
// 1, payment 13 in year 2 and payment 300 in year 25. The checks sit on both sides of the first
// year boundary and at the end.
TEST(ComputeLoanSchedule, PlanYearNumbersWithoutDates) {
  LoanInputs in = Mortgage();
  in.view = kAll;
  const LoanOutcome outcome = ComputeLoanSchedule(in);
  ASSERT_TRUE(outcome.ok());
  const std::vector<ScheduleRow>& s = outcome.result->payments;
  ASSERT_EQ(s.size(), 300u);
  EXPECT_EQ(s[0].plan_year, 1);
  EXPECT_EQ(s[11].plan_year, 1);
  EXPECT_EQ(s[12].plan_year, 2);
  EXPECT_EQ(s[299].plan_year, 25);
  EXPECT_EQ(s[299].number, 300);
}

// An applied amount is paid with the first payment of its year: that row's principal part
// is the regular part rounded to currency plus the amount (worked in loan_reference.py:
// 100000 at 10.125% over 25 years, 5,000 in year 3, "All " view).
TEST(ComputeLoanSchedule, AdditionalPaymentJoinsTheYearsFirstPayment) {
  LoanInputs in = Mortgage();
  in.view = kAll;
  in.additional_payments = {{3, ExactAmount("5000")}};
  in.add_pay_count = 1;
  const LoanOutcome with = ComputeLoanSchedule(in);
  // The second run reuses the same inputs with the amount and the count cleared, so the additional
  // payment is the only difference between the schedules.
  in.additional_payments = {{3, Currency{}}};
  in.add_pay_count = 0;
  const LoanOutcome without = ComputeLoanSchedule(in);
  ASSERT_TRUE(with.ok() && without.ok());
  const std::vector<ScheduleRow>& a = with.result->payments;
  const std::vector<ScheduleRow>& b = without.result->payments;
  // Years 1 and 2 are payments 1 to 24 and must not change at all; the first difference allowed is
  // at index 24, payment 25.
  for (std::size_t row = 0; row < 24; ++row) EXPECT_EQ(a[row].balance, b[row].balance) << "row " << row + 1;
  EXPECT_EQ(a[24].principal.raw() - b[24].principal.raw(), ExactAmount("5000").raw()) << "year 3 starts at payment 25";
  EXPECT_EQ(with.result->applied_count, 1);
  ASSERT_EQ(with.result->applied.size(), 1u);
  EXPECT_EQ(with.result->applied[0].year, 3);
  // One line in the report for the one applied year.
  EXPECT_EQ(with.result->AddPayLines, 1);
  EXPECT_LT(with.result->payment_rows(), without.result->payment_rows());
}

// The applied list names exactly the years whose amount was paid, in year order: a refused
// year never stands in it, and when nothing was paid there is no list at all.
TEST(ComputeLoanSchedule, AppliedListNamesOnlyAppliedYears) {
  struct Row {
    const char* name;
    std::vector<Extra> extra;
    std::vector<int> listed;
  };
  // 20000 over 48 months: the balance is 15,728.98 after year 1, 11,004.87 after year 2
  // and 4,682.78 after year 3 (loan_reference.py, AdditionalPaymentReachingBalanceRefused).
  const Row rows[] = {
      {"RefusedYearBeforeAnAppliedOne", {{2, "16000"}, {3, "1000"}}, {3}},
      {"AppliedYearsInYearOrder", {{3, "500"}, {1, "250"}}, {1, 3}},
      {"NothingAppliedGivesNoList", {{2, "20000"}, {4, "30000"}}, {}},
      {"YearAfterPayoffIsNeverReached", {{1, "15000"}, {3, "100"}}, {1}},
  };
  // In the third row both amounts exceed what is owed, so nothing is listed and the note stays
  // empty. In the last one, payment 1 leaves 20,000 - 339.70 - 15,000 = 4,660.30, which about ten
  // payments of 508.45 clear within year 1, so year 3 never comes.
  for (const Row& row : rows) {
    LoanInputs in = Mortgage();
    in.loan_kind = kPersonalLoan;
    in.principal = ExactAmount("20000");
    in.term_years = ExactAmount("4");
    for (const Extra& e : row.extra) {
      in.additional_payments.push_back({e.year, ExactAmount(e.amount)});
      ++in.add_pay_count;
    }
    const LoanOutcome outcome = ComputeLoanSchedule(in);
    ASSERT_TRUE(outcome.ok()) << row.name;
    std::vector<int> listed;
    for (const AppliedPayment& p : outcome.result->applied) listed.push_back(p.year);
    EXPECT_EQ(listed, row.listed) << row.name;
    // The count, the report lines and the list must agree, and the note may be empty only when the
    // list is.
    EXPECT_EQ(outcome.result->applied_count, static_cast<int>(row.listed.size())) << row.name;
    EXPECT_EQ(outcome.result->AddPayLines, static_cast<int>(row.listed.size())) << row.name;
    EXPECT_EQ(outcome.result->ReportNote.empty(), row.listed.empty()) << row.name;
  }
}

// 289 monthly rows are 24.08 years: 25 year rows, the last holding the single payment 289
// (its interest 1.5486 and principal 183.5391 from loan_reference.py).
TEST(ComputeLoanSchedule, LastYearRowMayHoldOnePayment) {
  const LoanOutcome outcome = ComputeLoanSchedule(InputsOf(kCases[6].in));
  ASSERT_TRUE(outcome.ok());
  // 24 full years take 288 payments, leaving one for row 25. Stops on any other count because
  // index 24 is read next.
  ASSERT_EQ(outcome.result->ResultRows(), 25);
  EXPECT_EQ(outcome.result->years[24].interest, ExactAmount("1.5486"));
  EXPECT_EQ(outcome.result->years[24].principal, ExactAmount("183.5391"));
}

// Checks the text in two places, the calculation's label and DaysInYearText on the same inputs,
// which must agree. Monthly payments show "Normal" even with the 360-day entry chosen.
TEST(ComputeLoanSchedule, DaysFactorTextsByFrequencyClass) {
  struct Row {
    const char* name;
    PaymentFrequency frequency;
    int days_index;
    const char* shown;
  };
  const Row rows[] = {
      {"MonthlyIsNormalAtAnyDays", kMonthlyPay, 6, "Normal"},
      {"SemimonthlyShowsTheFactor", kSemimonthly, 1, "365"},
      {"QuarterDayShowsTwoDecimals", kTwoWeeks, 0, "365.25"},
      {"ThreeSixtyDays", kWeeklyAcc, 6, "360"},
  };
  for (const Row& row : rows) {
    LoanInputs in = Mortgage();
    in.frequency = row.frequency;
    SetDaysFactor(in, row.days_index);
    EXPECT_EQ(ComputeLoanSchedule(in).labels.InDays, row.shown) << row.name;
    EXPECT_EQ(DaysInYearText(in), row.shown) << row.name;
  }
}

TEST(ComputeLoanSchedule, ResultTextsUseTheSystemSymbolsAndCurrency) {
  LoanInputs in = Mortgage();
  in.currency_symbol = "€";
  // The grouping mark comes first, then the decimal mark, so 275,258.56 becomes 275.258,56.
  in.symbols = NumberSymbols{".", ","};
  const LoanOutcome outcome = ComputeLoanSchedule(in);
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.labels.PeriodicR, "0,0084375");
  // Padding counts characters, not bytes: the euro sign takes several bytes in UTF-8, yet the text
  // has the same five leading spaces as the one with the dollar sign.
  EXPECT_EQ(outcome.labels.InMonthPI, "     €917,53");
  EXPECT_EQ(outcome.labels.AllPayments, " €275.258,56");
  // The number of years takes the decimal mark but no currency sign.
  EXPECT_EQ(outcome.labels.EndMortYear, "       25,00");
}

}  // namespace
}  // namespace plenvora::loan
