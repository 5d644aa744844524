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

namespace plenvora::loan {

// Readable failures for the label texts.
void PrintTo(const LoanLabels& l, std::ostream* os) {
  *os << "{" << l.InDays << "|" << l.PeriodicR << "|" << l.NumPmtsYear << "|" << l.EndMortYear
      << "|" << l.InMonthPI << "|" << l.AllPayments << "|" << l.TotSavd << "}";
}

namespace {

// An exact decimal ("10.125", "-3", "0.0001") as currency, without binary floating point.
Currency Amount(std::string_view text) {
  // Builds the raw value with whole numbers only. For "10.125" the digits give 10125 with 3
  // decimals, and one more factor of ten makes 101250 ten-thousandths. The minus sign is taken off
  // first and applied at the end.
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  std::int64_t raw = 0;
  // The value -1 means that no point has been seen, so digits before the point are not counted as
  // decimals.
  int decimals = -1;
  for (char c : text) {
    if (c == '.') {
      decimals = 0;
      continue;
    }
    raw = raw * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  // Pads to four decimals: "25" has none and is multiplied by ten four times, giving 250000.
  // Digits beyond the fourth are not cut, so the texts in this file must have at most four
  // decimals.
  for (int d = std::max(decimals, 0); d < 4; ++d) raw *= 10;
  return Currency::FromRaw(negative ? -raw : raw);
}

// The leading blanks are part of the key the engine looks up, so they must not be trimmed. The
// same text serves both lists, with one name for each role.
constexpr const char* kMonthly = "      Monthly";     // compounding
constexpr const char* kMonthlyPay = "      Monthly";  // payment frequency

// One additional payment. The year is also the row it takes in the AddPayments table, where the
// amount goes into column 2.
struct Extra {
  int year;
  const char* amount;
};

struct CaseInput {
  const char* name;
  const char* principal;
  const char* rate;
  // The term is in years for personal loans too, and holds four decimals at most: 7 months are
  // written "0.5833", as 0.5833 x 12 = 6.9996 comes out as 7 payments.
  const char* term_years;
  std::int16_t kind;
  const char* compounding;
  const char* frequency;
  std::int16_t view;
  const char* first_date;  // "" = no dates shown
  // A position in kDaysFactors, not a number of days: in these cases 0 shows as 365.25, 1 as 365
  // and 6 as 360.
  int days_index;
  std::vector<Extra> extra;
  bool balance_left;  // the schedule reaches its row limit before the loan is paid off
};

// A sampled schedule row. The cases list a first, a middle and a last row, so that a drift along
// the way shows up without every row being written out.
struct ExpectedRow {
  int row;
  // Schedule columns 0..7; "" = not compared (column 0 outside the "All " view without
  // dates, column 7 without dates); column 7 as YYYY-MM-DD.
  std::array<const char*, 8> cells;
};

// The results expected for one case. payment_rows counts payments and result_rows the rows shown:
// in the annual view 300 monthly payments become 25 rows, while in the "All " view both numbers
// are the same.
struct Expected {
  int payment_rows;
  int result_rows;
  // Compared for exact equality, so the literals carry all the digits of the single-precision
  // value: 482 payments at 26 a year are 18.538461685180664.
  float years_to_payoff;
  int applied_count;
  // The position decides which label is meant, so this order must stay the same as in LabelArray.
  std::array<const char*, 7> labels;  // InDays .. TotSavd
  const char* total_paid;
  const char* savings;
  const char* report_note;
  std::vector<ExpectedRow> rows;
};

struct LoanCase {
  CaseInput in;
  Expected out;
};

// One amount for each of the first ten years, all small enough to be applied in the case that uses
// them, which therefore expects an applied count of 10.
const std::vector<Extra> kTenExtras = {{1, "1000"}, {2, "2000"}, {3, "3000"}, {4, "4000"},
                                       {5, "5000"}, {6, "6000"}, {7, "7000"}, {8, "8000"},
                                       {9, "9000"}, {10, "10000"}};

// Other tests pick cases by position (0, 5, 6, 7 and 9), so a new case belongs at the end;
// inserting one earlier would silently point those tests at another loan. EndMortYear is in years
// for mortgages but in months for personal loans: 24.0833 years show as 289.00.
const std::vector<LoanCase> kCases = {
    {{"MonthlyMonthlyHasNoSavings", "100000", "10.125", "25", 1, kMonthly, kMonthlyPay, kViewAnnual, "", 1, {}, false},
     {300, 25, 25.0f, 0,
     {"Normal", "0.0084375", "          12", "       25.00", "     $917.53", " $275,258.56", "        $.00"},
     "275258.555", "0", "",
     {{1, {"", "1", "10082.7378", "927.5861", "99072.4139", "10082.7377", "927.5861", ""}},
     {12, {"", "12", "8198.2902", "2812.0337", "79424.1229", "111548.0082", "20575.8771", ""}},
     {25, {"", "25", "580.8477", "10429.9372", "0", "175258.555", "100000", ""}}}}},
    {{"BiweeklyAccPaysOffEarly", "100000", "10.125", "25", 1, kMonthly, " Biweekly(Acc)", kViewAnnual, "", 1, {}, false},
     {482, 19, 18.538461685180664f, 0,
     {"365", "0.00387476", "          26", "       18.54", "     $458.76", " $220,861.89", "  $54,396.20"},
     "220861.8905", "54396.2034", "",
     {{1, {"", "1", "9981.758", "1946.0929", "98053.9073", "9981.758", "1946.0927", ""}},
     {9, {"", "9", "7577.6747", "4350.1758", "72922.1763", "80272.8329", "27077.8237", ""}},
     {19, {"", "19", "169.0393", "5991.5379", "0", "120861.8905", "100000", ""}}}}},
    {{"SemimonthlyDatesStepFourteenDays", "100000", "10.125", "25", 1, kMonthly, "  Semimonthly", kViewAll, "2025-03-10", 1, {}, false},
     {595, 595, 24.79166603088379f, 0,
     {"365", "0.00420989", "          24", "       24.79", "     $458.76", " $272,666.83", "   $2,591.27"},
     "272666.8273", "2591.2666", "",
     {{1, {"", "1", "420.989", "37.7745", "99962.2255", "420.989", "37.7745", "2025-03-10"}},
     {297, {"", "297", "327.7702", "130.9932", "77726.2063", "113978.9627", "22273.7937", "2037-07-10"}},
     {595, {"", "595", "0.6763", "160.638", "0", "172666.8273", "100000", "2049-12-10"}}}}},
    {{"PersonalSevenMonthsFromThe31st", "20000", "10.125", "0.5833", 2, kMonthly, kMonthlyPay, kViewAll, "2024-01-31", 1, {}, false},
     {7, 7, 0.5833333134651184f, 0,
     {"Normal", "0.0084375", "          12", "        7.00", "   $2,954.54", "  $20,680.64", "        $.00"},
     "20680.6425", "0", "",
     {{1, {"", "1", "168.75", "2785.7905", "17214.2095", "168.75", "2785.7905", "2024-01-31"}},
     {3, {"", "3", "121.5415", "2832.9991", "11571.9148", "435.5364", "8428.0852", "2024-03-31"}},
     {7, {"", "7", "24.7108", "2928.6886", "0", "680.6425", "20000", "2024-07-31"}}}}},
    {{"TwoWeeksAt360DaysLeavesBalance", "100000", "10.125", "25", 1, kMonthly, "      2 Weeks", kViewAll, "", 6, {}, true},
     {650, 650, 25.0f, 0,
     {"360", "0.00392868", "          26", "       25.00", "     $423.47", " $275,258.09", "        $.00"},
     "275258.0942", "0", "",
     {{1, {"1", "1", "392.868", "30.606", "99969.394", "392.868", "30.606", ""}},
     {325, {"13", "325", "314.4471", "109.0269", "79929.8505", "117558.8974", "20070.1495", ""}},
     {650, {"25", "650", "33.5649", "389.9091", "8153.6423", "183411.7365", "91846.3577", ""}}}}},
    {{"AdditionalPaymentReachingBalanceRefused", "20000", "10.125", "4", 2, kMonthly, kMonthlyPay, kViewAnnual, "", 1, {{2, "16000"}, {3, "1000"}}, false},
     {46, 4, 3.8333332538604736f, 1,
     {"Normal", "0.0084375", "          12", "       46.00", "     $508.45", "  $24,200.06", "     $205.65"},
     "24200.062", "205.6544", "Additional  Payments     Applied\r\n\r\n Year     3              1,000.00\r\n",
     {{1, {"", "1", "1830.4054", "4271.0237", "15728.9763", "1830.4054", "4271.0237", ""}},
     {2, {"", "2", "1377.321", "4724.1082", "11004.8682", "3207.7264", "8995.1318", ""}},
     {4, {"", "4", "212.9927", "4682.7822", "0", "4200.062", "20000", ""}}}}},
    {{"Personal289MonthsGives25YearRows", "20000", "10.125", "24.0833", 2, kMonthly, kMonthlyPay, kViewAnnual, "", 1, {}, false},
     {289, 25, 24.08333396911621f, 0,
     {"Normal", "0.0084375", "          12", "      289.00", "     $185.07", "  $53,485.94", "        $.00"},
     "53485.9397", "0", "",
     {{1, {"", "1", "2015.6499", "205.2191", "19794.7811", "2015.6499", "205.2189", ""}},
     {12, {"", "12", "1598.7351", "622.1337", "15447.7975", "22098.2235", "4552.2025", ""}},
     {25, {"", "25", "1.5486", "183.5391", "0", "33485.9397", "20000", ""}}}}},
    {{"WeeklyAccFortyYearsWithExtras", "250000", "7.5", "40", 1, "   Semiannual", "   Weekly(Acc)", kViewAll, "2026-02-28", 1, kTenExtras, false},
     {968, 968, 18.615385055541992f, 10,
     {"365", "0.00141304", "          52", "       18.62", "     $406.01", " $447,874.68", " $331,668.90"},
     "447874.6816", "331668.905", "Additional  Payments     Applied\r\n\r\n Year     1              1,000.00\r\n Year     2              2,000.00\r\n Year     3              3,000.00\r\n Year     4              4,000.00\r\n Year     5              5,000.00\r\n Year     6              6,000.00\r\n Year     7              7,000.00\r\n Year     8              8,000.00\r\n Year     9              9,000.00\r\n Year    10             10,000.00\r\n",
     {{1, {"", "1", "353.26", "1052.7523", "248947.2477", "353.26", "1052.7523", "2026-02-28"}},
     {484, {"", "484", "201.2094", "204.8029", "142189.8889", "143699.8347", "107810.1111", "2035-06-02"}},
     {968, {"", "968", "0.368", "260.4343", "0", "197874.6816", "250000", "2044-09-10"}}}}},
    {{"QuarterlyWeeklyAt365QuarterDays", "150000", "6.5", "30", 1, "    Quarterly", "      1 Week", kViewAnnual, "", 0, {}, false},
     {1540, 30, 29.615385055541992f, 0,
     {"365.25", "0.00123318", "          52", "       29.62", "     $217.61", " $335,032.39", "   $4,434.36"},
     "335032.3905", "4434.3645", "",
     {{1, {"", "1", "9564.3343", "1751.224", "148248.7758", "9564.3343", "1751.2242", ""}},
     {15, {"", "15", "7020.2775", "4295.2809", "107265.5234", "126998.9009", "42734.4766", ""}},
     {30, {"", "30", "136.5492", "6744.6448", "0", "185032.3905", "150000", ""}}}}},
    {{"SemiannualMonthlyAnnualDates", "180000", "5.25", "20", 1, "   Semiannual", kMonthlyPay, kViewAnnual, "2025-01-31", 1, {}, false},
     {240, 20, 20.0f, 0,
     {"Normal", "0.0043279", "          12", "       20.00", "   $1,207.24", " $289,738.36", "        $.00"},
     "289738.3569", "0", "",
     {{1, {"", "1", "9224.1643", "5262.7553", "174737.2447", "9224.1644", "5262.7553", "2025-01-31"}},
     {10, {"", "10", "6096.7616", "8390.158", "112811.958", "77681.155", "67188.042", "2034-01-31"}},
     {20, {"", "20", "399.4356", "14087.447", "0", "109738.3569", "180000", "2044-01-31"}}}}},
    {{"ZeroPrincipalGivesZeroRows", "0", "10.125", "2", 1, kMonthly, kMonthlyPay, kViewAll, "", 1, {}, false},
     {24, 24, 2.0f, 0,
     {"Normal", "0.0084375", "          12", "        2.00", "        $.00", "        $.00", "        $.00"},
     "0", "0", "",
     {{1, {"1", "1", "0", "0", "0", "0", "0", ""}},
     {12, {"1", "12", "0", "0", "0", "0", "0", ""}},
     {24, {"2", "24", "0", "0", "0", "0", "0", ""}}}}},};

// Turns the texts of a case into engine inputs. Fields that are not set here keep the defaults of
// LoanInputs.
LoanInputs InputsOf(const CaseInput& c) {
  LoanInputs in;
  in.principal = Amount(c.principal);
  in.annual_rate = Amount(c.rate);
  in.term_years = Amount(c.term_years);
  in.LoanKind = c.kind;
  in.Comperiod = c.compounding;
  in.FreqPmt = c.frequency;
  in.ViewMode = c.view;
  // The date is set together with ShowPayDates. Without a date both keep their defaults, and
  // column 7 is then left out of the comparison.
  if (*c.first_date != '\0') {
    in.ShowPayDates = 1;
    in.FirstPayDate = *ParseIsoDate(c.first_date);
  }
  // The three numbers come from the same entry and must be taken together, since the payments per
  // year have to fit the days in the year.
  const DaysFactor& days = kDaysFactors[static_cast<std::size_t>(c.days_index)];
  in.DaysInYear = days.DaysInYear;
  in.BiweeklyPerYear = days.BiweeklyPerYear;
  in.WeeklyPerYear = days.WeeklyPerYear;
  in.AddPayments = EmptyAddPayments();
  for (const Extra& e : c.extra) {
    in.AddPayments.at(2, e.year) = Amount(e.amount);
    // The count goes up with each amount entered, so that it always agrees with the table.
    ++in.AddPayCount;
  }
  return in;
}

// Lines the label fields up with Expected::labels, so that a mismatch can be reported by its
// index.
std::array<std::string, 7> LabelArray(const LoanLabels& l) {
  return {l.InDays, l.PeriodicR, l.NumPmtsYear, l.EndMortYear, l.InMonthPI, l.AllPayments, l.TotSavd};
}

TEST(ComputeLoanSchedule, MatchesWorkedSchedules) {
  for (const LoanCase& c : kCases) {
    SCOPED_TRACE(c.in.name);
    const LoanOutcome outcome = ComputeLoanSchedule(InputsOf(c.in));
    // The result is dereferenced on the next line, so a refused calculation must end the test
    // here; the EXPECT checks after it go on and report every difference.
    ASSERT_TRUE(outcome.ok()) << c.in.name;
    const LoanResult& r = *outcome.result;
    EXPECT_EQ(r.payment_rows, c.out.payment_rows) << c.in.name;
    EXPECT_EQ(r.ResultRows, c.out.result_rows) << c.in.name;
    EXPECT_EQ(r.GridRows(), c.out.result_rows) << c.in.name;
    EXPECT_EQ(r.YearsToPayoff, c.out.years_to_payoff) << c.in.name;
    EXPECT_EQ(r.applied_count, c.out.applied_count) << c.in.name;
    // The labels belong to the outcome and not to the result, because a refused calculation can
    // leave some of them set as well.
    const std::array<std::string, 7> labels = LabelArray(outcome.labels);
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i], c.out.labels[i]) << c.in.name << " label " << i;
    EXPECT_EQ(r.total_paid, Amount(c.out.total_paid)) << c.in.name;
    EXPECT_EQ(r.savings, Amount(c.out.savings)) << c.in.name;
    EXPECT_EQ(r.ReportNote, c.out.report_note) << c.in.name;
    for (const ExpectedRow& row : c.out.rows) {
      for (int col = 0; col <= 7; ++col) {
        const std::string expected = row.cells[static_cast<std::size_t>(col)];
        // An empty text means that the cell is not compared. It must be skipped before Amount,
        // which would read it as zero and demand a zero cell.
        if (expected.empty()) continue;
        const Currency cell = r.Schedule.at(col, row.row);
        if (col == 7) {
          // A date cell holds the day number as a whole currency amount, so dividing the raw value
          // by the scale gives the day back.
          EXPECT_EQ(FormatIsoDate(static_cast<DayNumber>(cell.raw() / Currency::kScale)), expected)
              << c.in.name << " row " << row.row;
        } else {
          EXPECT_EQ(cell, Amount(expected)) << c.in.name << " row " << row.row << " col " << col;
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
    const int n = r.ResultRows;
    std::int64_t paid = 0;
    // Column 2 is the row's interest and column 3 its principal part. The sum runs over raw whole
    // numbers, so adding them brings in no rounding of its own.
    for (int i = 1; i <= n; ++i) paid += r.Schedule.at(2, i).raw() + r.Schedule.at(3, i).raw();
    const std::int64_t cumulative = r.Schedule.at(5, n).raw() + r.Schedule.at(6, n).raw();
    // The allowance is one raw unit per payment plus one: 300 payments may differ by 301 units, or
    // 0.0301. The first case already shows such a difference in row 1, with 10082.7378 in the row
    // and 10082.7377 in the running total.
    EXPECT_LE(std::llabs(paid - cumulative), r.payment_rows + 1) << c.in.name;
    // No allowance here: the total paid has to be the last row's cumulative interest and principal
    // to the last unit.
    EXPECT_EQ(r.total_paid.raw(), cumulative) << c.in.name;
    if (c.in.balance_left) {
      // A loan cut off at the row limit must still owe something at its last row. The 360-day case
      // stops after 650 payments with 8,153.6423 left.
      EXPECT_GE(r.Schedule.at(4, n), Currency::FromWhole(2)) << c.in.name;
    } else {
      EXPECT_EQ(r.Schedule.at(4, n), Currency{}) << c.in.name;
      // Once the balance is 0, the cumulative principal must be exactly the amount borrowed,
      // although it was built up from rounded payments.
      EXPECT_EQ(r.Schedule.at(6, n), Amount(c.in.principal)) << c.in.name;
    }
  }
}

// The monthly payment M against the textbook annuity for the same monthly rate and months
// (figures from loan_reference.py): equal to the cent, the planner's single-precision
// discount factor moving it by well under a cent.
TEST(ComputeLoanSchedule, MonthlyPaymentIsTheTextbookAnnuity) {
  struct Row {
    const char* name;
    // A position in kCases, so each name here has to describe the case found at that position.
    std::size_t case_index;
    double textbook;
  };
  const Row rows[] = {
      {"Mortgage100000At10125Over25Years", 0, 917.5273228707},
      {"Personal20000Over48Months", 5, 508.4531224740},
      {"Semiannual180000At525Over20Years", 9, 1207.2434520754},
      {"Weekly250000At75Over40Years", 7, 1624.0493015383},
  };
  for (const Row& row : rows) {
    const LoanOutcome outcome = ComputeLoanSchedule(InputsOf(kCases[row.case_index].in));
    ASSERT_TRUE(outcome.ok()) << row.name;
    // monthly_payment stays a monthly figure whatever the payment frequency. In the accelerated
    // weekly case it is 1,624.05, and the payment shown is a quarter of that, 406.01.
    EXPECT_NEAR(outcome.result->monthly_payment, row.textbook, 0.005) << row.name;
  }
}

// The starting loan for the tests below, which change one or two fields each. The fields left at
// their defaults make it a monthly mortgage.
LoanInputs Mortgage() {
  LoanInputs in;
  in.principal = Amount("100000");
  in.annual_rate = Amount("10.125");
  in.term_years = Amount("25");
  return in;
}

// Each row breaks one rule. The labels show how far the calculation got: a refusal before the rate
// is worked out leaves all of them empty, a later one leaves the days and rate texts set but no
// payment or totals.
TEST(ComputeLoanSchedule, RefusesWithTheProgramsMessages) {
  struct Row {
    const char* name;
    LoanInputs in;
    std::vector<Failure> messages;
    LoanLabels labels;  // the texts a failed calculation leaves set
  };
  const Failure wrong{"Wrong entry, try again", "Help"};
  std::vector<Row> rows;
  {
    LoanInputs in = Mortgage();
    // A zero rate is refused only after its label is made, so the text "0." remains.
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
    // The only refusal here with two messages: the one about the limit comes first, then the
    // general one. It happens before any label is set.
    in.term_years = Amount("41");
    rows.push_back({"MortgageTermOf41",
                    in,
                    {{"Wrong entry, 40 Years limit.", "Mortgage Tables"}, wrong},
                    {}});
  }
  {
    LoanInputs in = Mortgage();
    in.term_years = Amount("40.9999");  // under the limit, but 2,132 weekly rows do not fit
    in.FreqPmt = "      1 Week";
    rows.push_back({"RowsBeyondTheSchedule", in, {wrong}, {"365", "0.00193551", "", "", "", "", ""}});
  }
  {
    LoanInputs in = Mortgage();
    in.principal = Amount("-5000");  // the first interest is negative: no row at all
    rows.push_back({"NegativePrincipal", in, {wrong}, {"Normal", "0.0084375", "", "", "", "", ""}});
  }
  {
    LoanInputs in = Mortgage();
    in.principal = Amount("900000000000000");  // the cumulative interest leaves the range
    rows.push_back({"BeyondTheCurrencyRange", in, {wrong}, {"Normal", "0.0084375", "", "", "", "", ""}});
  }
  {
    LoanInputs in = Mortgage();
    in.FreqPmt = "Monthly";  // the list texts are keys with their blanks
    rows.push_back({"ListTextWithoutItsBlanks", in, {wrong}, {}});
  }
  {
    LoanInputs in = Mortgage();
    in.LoanKind = kPersonalLoan;
    // The loan kind keeps the 40-year check out of the way, so this reaches the limit of the year
    // tables instead.
    in.term_years = Amount("100");  // 100 plan years: the year tables end at 45
    rows.push_back({"MorePlanYearsThanTheTables", in, {wrong}, {"Normal", "0.0084375", "", "", "", "", ""}});
  }
  for (const Row& row : rows) {
    const LoanOutcome outcome = ComputeLoanSchedule(row.in);
    EXPECT_FALSE(outcome.ok()) << row.name;
    // The lists are compared whole, so the number and order of the messages count as well as their
    // texts.
    EXPECT_EQ(outcome.messages, row.messages) << row.name;
    EXPECT_EQ(outcome.labels, row.labels) << row.name;
  }
}

TEST(ComputeLoanSchedule, PersonalLoanHasNoYearLimitOfItsOwn) {
  LoanInputs in = Mortgage();
  in.LoanKind = kPersonalLoan;
  in.term_years = Amount("41");
  const LoanOutcome outcome = ComputeLoanSchedule(in);
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.result->payment_rows, 492);  // 41 x 12
  // For a personal loan this label gives the number of months, so 41 years appear as 492.00 and
  // not 41.00.
  EXPECT_EQ(outcome.labels.EndMortYear, "      492.00");
}

// Dates by hand from a calendar.
TEST(ComputeLoanSchedule, PaymentDatesFollowTheFrequency) {
  struct Row {
    const char* name;
    const char* frequency;
    std::int16_t view;
    const char* first;
    // The first payment falls on the first date itself, so the list starts with that date and
    // index 0 belongs to schedule row 1.
    std::vector<const char*> dates;  // rows 1, 2, ...
  };
  // Monthly dates count from the first date and not from the previous row: after 29 February the
  // 31st comes back in March. Semimonthly rows come in pairs, the second 14 days after the first,
  // so 28 February is followed by 14 March. The annual view moves by a year at any frequency and
  // returns to 29 February in 2028.
  const Row rows[] = {
      {"MonthlyClampsThe31st", kMonthlyPay, kViewAll, "2023-12-31",
       {"2023-12-31", "2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"}},
      {"SemimonthlySecondPaymentFourteenDaysLater", "  Semimonthly", kViewAll, "2025-01-31",
       {"2025-01-31", "2025-02-14", "2025-02-28", "2025-03-14", "2025-03-31", "2025-04-14"}},
      {"TwoWeeksStepFourteenDays", "      2 Weeks", kViewAll, "2025-12-25",
       {"2025-12-25", "2026-01-08", "2026-01-22"}},
      {"BiweeklyAccStepFourteenDays", " Biweekly(Acc)", kViewAll, "2024-02-22",
       {"2024-02-22", "2024-03-07"}},
      {"WeeklyStepSevenDays", "      1 Week", kViewAll, "2024-02-26",
       {"2024-02-26", "2024-03-04", "2024-03-11"}},
      {"WeeklyAccStepSevenDays", "   Weekly(Acc)", kViewAll, "2025-12-29",
       {"2025-12-29", "2026-01-05"}},
      {"AnnualViewStepsTwelveMonths", "      1 Week", kViewAnnual, "2024-02-29",
       {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
  };
  for (const Row& row : rows) {
    LoanInputs in = Mortgage();
    in.FreqPmt = row.frequency;
    in.ViewMode = row.view;
    in.ShowPayDates = 1;
    in.FirstPayDate = *ParseIsoDate(row.first);
    const LoanOutcome outcome = ComputeLoanSchedule(in);
    ASSERT_TRUE(outcome.ok()) << row.name;
    for (std::size_t i = 0; i < row.dates.size(); ++i) {
      // Schedule rows count from 1, while the expected dates count from 0.
      const Currency cell = outcome.result->Schedule.at(7, static_cast<int>(i) + 1);
      EXPECT_EQ(FormatIsoDate(static_cast<DayNumber>(cell.raw() / Currency::kScale)), row.dates[i])
          << row.name << " payment " << i + 1;
      // Dates take the place of the plan-year numbers.
      EXPECT_EQ(outcome.result->Schedule.at(0, static_cast<int>(i) + 1), Currency{}) << row.name;
    }
  }
}

TEST(ComputeLoanSchedule, PlanYearNumbersWithoutDates) {
  LoanInputs in = Mortgage();
  in.ViewMode = kViewAll;
  const LoanOutcome outcome = ComputeLoanSchedule(in);
  ASSERT_TRUE(outcome.ok());
  const CurrencyTable& s = outcome.result->Schedule;
  // With 12 payments a year the plan year is (row - 1) / 12 + 1 in whole numbers: row 12 gives 1,
  // row 13 gives 2 and row 300 gives 25.
  EXPECT_EQ(s.at(0, 1), Currency::FromWhole(1));
  EXPECT_EQ(s.at(0, 12), Currency::FromWhole(1));
  EXPECT_EQ(s.at(0, 13), Currency::FromWhole(2));
  EXPECT_EQ(s.at(0, 300), Currency::FromWhole(25));
  EXPECT_EQ(s.at(1, 300), Currency::FromWhole(300));
}

// An applied amount is paid with the first payment of its year: that row's principal part
// is the regular part rounded to currency plus the amount (worked in loan_reference.py:
// 100000 at 10.125% over 25 years, 5,000 in year 3, "All " view).
TEST(ComputeLoanSchedule, AdditionalPaymentJoinsTheYearsFirstPayment) {
  LoanInputs in = Mortgage();
  in.ViewMode = kViewAll;
  in.AddPayments = EmptyAddPayments();
  in.AddPayments.at(2, 3) = Amount("5000");
  in.AddPayCount = 1;
  const LoanOutcome with = ComputeLoanSchedule(in);
  // The same inputs are used again with the amount and the count both taken back, so the
  // additional payment is the only difference between the two schedules.
  in.AddPayments.at(2, 3) = Currency{};
  in.AddPayCount = 0;
  const LoanOutcome without = ComputeLoanSchedule(in);
  ASSERT_TRUE(with.ok() && without.ok());
  const CurrencyTable& a = with.result->Schedule;
  const CurrencyTable& b = without.result->Schedule;
  // Years 1 and 2 are payments 1 to 24. An amount entered for year 3 must leave their balances
  // exactly as they were.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(a.at(4, row), b.at(4, row)) << "row " << row;
  // Both rows start from the same balance, so interest and regular principal part are equal and
  // the difference is the additional amount alone, to the last unit.
  EXPECT_EQ(a.at(3, 25).raw() - b.at(3, 25).raw(), Amount("5000").raw()) << "year 3 starts at payment 25";
  EXPECT_EQ(with.result->applied_count, 1);
  ASSERT_EQ(with.result->applied.size(), 1u);
  EXPECT_EQ(with.result->applied[0].year, 3);
  EXPECT_EQ(with.result->AddPayLines, 1);
  // The lower balance carries less interest while the payment stays the same, so the loan must end
  // in fewer payments.
  EXPECT_LT(with.result->payment_rows, without.result->payment_rows);
}

// The applied list names exactly the years whose amount was paid, in year order: a refused
// year never stands in it, and when nothing was paid there is no list at all.
TEST(ComputeLoanSchedule, AppliedListNamesOnlyAppliedYears) {
  // Pairs the amounts entered with the years expected in the applied list. Entering and listing
  // are kept apart because an entered amount can be refused or never come due.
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
  for (const Row& row : rows) {
    LoanInputs in = Mortgage();
    in.LoanKind = kPersonalLoan;
    in.principal = Amount("20000");
    in.term_years = Amount("4");
    in.AddPayments = EmptyAddPayments();
    for (const Extra& e : row.extra) {
      // The amounts are stored by year, so entering year 3 before year 1 makes no difference to
      // the order in which they are applied.
      in.AddPayments.at(2, e.year) = Amount(e.amount);
      // AddPayCount is the number of amounts entered, which may be larger than the number applied:
      // the first row enters two and applies one.
      ++in.AddPayCount;
    }
    const LoanOutcome outcome = ComputeLoanSchedule(in);
    ASSERT_TRUE(outcome.ok()) << row.name;
    // In the first row 16,000 is more than the 15,728.98 still owed at the start of year 2 and is
    // refused, while 1,000 in year 3 is applied. In the last row 15,000 in year 1 leaves so little
    // that the loan is paid off before year 3.
    std::vector<int> listed;
    for (const AppliedPayment& p : outcome.result->applied) listed.push_back(p.year);
    EXPECT_EQ(listed, row.listed) << row.name;
    EXPECT_EQ(outcome.result->applied_count, static_cast<int>(row.listed.size())) << row.name;
    EXPECT_EQ(outcome.result->AddPayLines, static_cast<int>(row.listed.size())) << row.name;
    // The note must be empty exactly when no year was applied, so that its heading never stands
    // without lines below it.
    EXPECT_EQ(outcome.result->ReportNote.empty(), row.listed.empty()) << row.name;
  }
}

// 289 monthly rows are 24.08 years: 25 year rows, the last holding the single payment 289
// (its interest 1.5486 and principal 183.5391 from loan_reference.py).
TEST(ComputeLoanSchedule, LastYearRowMayHoldOnePayment) {
  // Relies on position 6 of kCases being the loan of 289 months. 24 full years take 288 payments,
  // so the last one opens year 25 alone.
  const LoanOutcome outcome = ComputeLoanSchedule(InputsOf(kCases[6].in));
  ASSERT_TRUE(outcome.ok());
  ASSERT_EQ(outcome.result->ResultRows, 25);
  EXPECT_EQ(outcome.result->Schedule.at(2, 25), Amount("1.5486"));
  EXPECT_EQ(outcome.result->Schedule.at(3, 25), Amount("183.5391"));
}

// Monthly payments show "Normal" whatever the days setting; the other frequencies tested show the
// days themselves, with decimals only where the value has them.
TEST(ComputeLoanSchedule, DaysFactorTextsByFrequencyClass) {
  struct Row {
    const char* name;
    const char* frequency;
    int days_index;
    const char* shown;
  };
  const Row rows[] = {
      {"MonthlyIsNormalAtAnyDays", kMonthlyPay, 6, "Normal"},
      {"SemimonthlyShowsTheFactor", "  Semimonthly", 1, "365"},
      {"QuarterDayShowsTwoDecimals", "      2 Weeks", 0, "365.25"},
      {"ThreeSixtyDays", "   Weekly(Acc)", 6, "360"},
  };
  for (const Row& row : rows) {
    LoanInputs in = Mortgage();
    in.FreqPmt = row.frequency;
    const DaysFactor& days = kDaysFactors[static_cast<std::size_t>(row.days_index)];
    in.DaysInYear = days.DaysInYear;
    in.BiweeklyPerYear = days.BiweeklyPerYear;
    in.WeeklyPerYear = days.WeeklyPerYear;
    // Only the label is read here, so the test needs no look at the result.
    EXPECT_EQ(ComputeLoanSchedule(in).labels.InDays, row.shown) << row.name;
  }
}

TEST(ComputeLoanSchedule, ResultTextsUseTheSystemSymbolsAndCurrency) {
  LoanInputs in = Mortgage();
  in.CurrencySymbol = "€";
  // The first symbol separates the thousands and the second the decimals, as 275.258,56 below
  // shows.
  in.symbols = NumberSymbols{".", ","};
  const LoanOutcome outcome = ComputeLoanSchedule(in);
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.labels.PeriodicR, "0,0084375");
  // The text keeps its width of 12 characters with the other symbol. The euro sign takes several
  // bytes in UTF-8 but must count as one character, or a blank would be lost.
  EXPECT_EQ(outcome.labels.InMonthPI, "     €917,53");
  EXPECT_EQ(outcome.labels.AllPayments, " €275.258,56");
  EXPECT_EQ(outcome.labels.EndMortYear, "       25,00");
}

TEST(ApplyLoanResult, LeavesTheSharedValuesAsCalculateDoes) {
  SharedState state;
  // The shared table is given its full size first, as the result is written into this table and
  // rows it does not reach are kept.
  state.Schedule = CurrencyTable(kScheduleLastCol, kScheduleLastRow);
  state.Schedule.at(4, 400) = Amount("123");  // above this result's rows: kept
  LoanInputs in = Mortgage();
  in.LoanKind = kPersonalLoan;
  in.AddPayments = EmptyAddPayments();
  // Well under the balance at the start of year 2, so the amount is applied and the report note
  // checked below is not empty.
  in.AddPayments.at(2, 2) = Amount("700");
  in.AddPayCount = 1;
  const LoanOutcome outcome = ComputeLoanSchedule(in);
  ASSERT_TRUE(outcome.ok());
  ApplyLoanResult(*outcome.result, state);
  EXPECT_EQ(state.ResultRows, outcome.result->ResultRows);
  // Both row counts have to follow the new result; a value left from an earlier calculation would
  // not match the schedule.
  EXPECT_EQ(state.GridRows, outcome.result->ResultRows);
  EXPECT_EQ(state.PeriodsPerYear, 12);
  EXPECT_EQ(state.YearsToPayoff, outcome.result->YearsToPayoff);
  // The title depends on the loan kind: this personal loan must not carry the mortgage wording
  // that the graph tests expect for a mortgage.
  EXPECT_EQ(state.GraphTitle, "Personal Loan balance at start of each Year");
  EXPECT_EQ(state.ReportNotes[1],
            "Additional  Payments     Applied\r\n\r\n Year     2                700.00\r\n");
  EXPECT_EQ(state.Schedule.at(4, 1), outcome.result->Schedule.at(4, 1));
  // The result has 300 payments at most in 25 years, so row 400 lies beyond it, and the old value
  // shows that the table was not cleared.
  EXPECT_EQ(state.Schedule.at(4, 400), Amount("123"));
}

}  // namespace
}  // namespace plenvora::loan
