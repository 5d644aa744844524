// Hand-filled loan schedules and the graph points they give, for the point building
// (tests/graphs) and the graph screen's reading of the shared tables (tests/graphs/ui).
//
// The balances are simple sequences (a fixed step per row) so that every expected point can
// be read off by hand: the point of year i is the balance of the row the year's scan ends
// on. Where a figure comes from elsewhere, the row says so.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/currency.h"
#include "graphs/graph_points.h"

namespace plenvora::graphs::testing {

inline Currency Amount(double value) { return *Currency::FromDouble(value); }

inline std::vector<GraphPoint> Points(std::initializer_list<std::pair<int, double>> list) {
  std::vector<GraphPoint> points;
  for (const auto& [year, value] : list) points.push_back({year, Amount(value)});
  return points;
}

inline std::string Show(const std::vector<GraphPoint>& points) {
  std::string text;
  for (const auto& p : points) {
    text += "(" + std::to_string(p.year) + ", " + p.value.ToPlainDecimal() + ") ";
  }
  return text;
}

struct LoanCase {
  const char* name;
  std::int16_t view_mode;         // 1 year rows, 2 payment rows
  std::int16_t periods_per_year;
  int result_rows;                // rows the calculation wrote (N0 or the year count)
  float years_to_payoff;
  double principal;
  double first_balance;           // balance of row 1; each later row is `step` lower
  double step;
  std::vector<std::pair<int, double>> overrides;  // (row, balance) set after the sequence
  double stale;                   // balance of the rows after the calculation's last row
  int expected_years;
  std::vector<double> expected_values;  // the N + 1 year points (GraphValues column 5)
  std::vector<GraphPoint> expected_drawn;
};

// Rows after the calculation's last one that an earlier, longer calculation left behind.
inline constexpr int kStaleRows = 60;

// The balance of schedule rows 1 to result_rows + kStaleRows.
inline std::vector<Currency> CaseBalances(const LoanCase& c) {
  std::vector<Currency> balances;
  for (int row = 1; row <= c.result_rows; ++row)
    balances.push_back(Amount(c.first_balance - c.step * (row - 1)));
  for (const auto& [row, balance] : c.overrides)
    balances[static_cast<std::size_t>(row - 1)] = Amount(balance);
  for (int row = 1; row <= kStaleRows; ++row) balances.push_back(Amount(c.stale));
  return balances;
}

inline LoanGraphInput CaseInput(const LoanCase& c) {
  return {Amount(c.principal), c.view_mode == 2, c.periods_per_year, c.result_rows,
          c.years_to_payoff, CaseBalances(c)};
}

// 25 year rows of a loan of 100,000 whose balance falls by 4,000 a year; the last year holds
// the final payment (24.3 years to pay off).
inline LoanCase TwentyFourPointThreeYears() {
  LoanCase c{"TwentyFourPointThreeYearsGivesTwentyFivePoints",
             1, 12, 25, 24.3f, 100000, 96000, 4000, {{25, 0}}, 0, 25, {}, {}};
  c.expected_values.push_back(100000);
  c.expected_drawn.push_back({1, Amount(100000)});
  for (int year = 1; year <= 25; ++year) {
    const double end_of_year = year == 25 ? 0 : 100000 - 4000.0 * year;
    c.expected_values.push_back(end_of_year);
    if (year + 1 <= 25) c.expected_drawn.push_back({year + 1, Amount(end_of_year)});
  }
  return c;
}

inline std::vector<LoanCase> LoanCases() {
  return {
      // A personal loan of 7 monthly payments (T = 7/12): one year to draw, lifted to two
      // points: the principal and the balance at the end of that year.
      {"PaidOffInFirstYearPaymentView", 2, 12, 7, 7.0f / 12.0f, 7000, 6000, 1000, {}, 8888, 1,
       {7000, 0}, Points({{1, 7000}, {2, 0}})},
      {"PaidOffInFirstYearAnnualView", 1, 12, 1, 7.0f / 12.0f, 7000, 0, 0, {}, 8888, 1,
       {7000, 0}, Points({{1, 7000}, {2, 0}})},
      TwentyFourPointThreeYears(),
      // 26 monthly rows: row 25 is left with 0.60 and row 26 is the final payment. Year 3
      // scans rows 24 and 25 and stops at the small balance: 0.60, not row 26's 0.
      {"PaymentViewSmallBalanceEndsTheYearsScan", 2, 12, 26, 26.0f / 12.0f, 3000, 2900, 100,
       {{25, 0.60}, {26, 0}}, 0, 3, {3000, 1800, 600, 0.60},
       Points({{1, 3000}, {2, 1800}, {3, 600}})},
      {"BalanceOfExactlyOneEndsTheScan", 2, 12, 26, 26.0f / 12.0f, 3000, 2900, 100,
       {{25, 1.00}, {26, 0}}, 0, 3, {3000, 1800, 600, 1.00},
       Points({{1, 3000}, {2, 1800}, {3, 600}})},
      {"BalanceJustOverOneDoesNotEndTheScan", 2, 12, 26, 26.0f / 12.0f, 3000, 2900, 100,
       {{25, 1.0001}, {26, 0}}, 0, 3, {3000, 1800, 600, 0},
       Points({{1, 3000}, {2, 1800}, {3, 600}})},
      // A small balance met early in year 2 (row 13) ends that scan; the next year starts
      // again at row 24, the last row of year 2.
      {"EachYearRestartsOnTheLastRowOfTheYearBefore", 2, 12, 36, 3.0f, 5000, 4900, 100,
       {{13, 0.5}, {14, 700}}, 0, 3, {5000, 3800, 0.5, 1400},
       Points({{1, 5000}, {2, 3800}, {3, 0.5}})},
      // A principal of 0 gives rows of zeros: every point is 0.
      {"ZeroPrincipalGivesZeroPoints", 2, 12, 24, 2.0f, 0, 0, 0, {}, 0, 2, {0, 0, 0},
       Points({{1, 0}, {2, 0}})},
      // Every two weeks with a small days factor over 7 months: the schedule stops at its
      // row limit of 15 with 5,500 still owed. The point is that balance, not the empty
      // rows 16 to 26 of the year's block.
      {"RowLimitInFirstYearKeepsTheBalanceOwed", 2, 26, 15, 15.0f / 26.0f, 7000, 6900, 100, {},
       0, 1, {7000, 5500}, Points({{1, 7000}, {2, 5500}})},
      {"RowLimitInFirstYearIgnoresStaleRows", 2, 26, 15, 15.0f / 26.0f, 7000, 6900, 100, {},
       9999, 1, {7000, 5500}, Points({{1, 7000}, {2, 5500}})},
      // 30 months every two weeks: 65 rows, the third year's block (rows 52 to 78) stops at
      // row 65 with 13,500 owed.
      {"RowLimitInThirdYearKeepsTheBalanceOwed", 2, 26, 65, 65.0f / 26.0f, 20000, 19900, 100,
       {}, 9999, 3, {20000, 17400, 14800, 13500},
       Points({{1, 20000}, {2, 17400}, {3, 14800}})},
      // Weekly, 2 years, paid off on row 104: year 2 ends on the final payment.
      {"WeeklyPaymentsTwoYears", 2, 52, 104, 2.0f, 10400, 10300, 100, {}, 0, 2,
       {10400, 5200, 0}, Points({{1, 10400}, {2, 5200}})},
  };
}

}  // namespace plenvora::graphs::testing
