// Point building of the graph screen over hand-filled schedules.
//
// The balances in the fixtures are simple sequences (a fixed step per row) so that every
// expected point can be read off by hand: the point of year i is the balance of the row the
// year's scan ends on. Where a figure comes from elsewhere, the row says so.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphs/graph_points.h"

namespace plenvora::graphs {
namespace {

Currency Amount(double value) { return *Currency::FromDouble(value); }

std::string Show(const std::vector<GraphPoint>& points) {
  std::string text;
  for (const auto& p : points) {
    text += "(" + std::to_string(p.year) + ", " + p.value.ToPlainDecimal() + ") ";
  }
  return text;
}

// A loan planner's tables as its load creates them (Schedule 0..7 x 0..2100, GraphValues
// 0..6 x 0..45, WorkCells 0..5).
SharedState LoanState() {
  SharedState state;
  state.Schedule = CurrencyTable(7, 2100);
  state.GraphValues = CurrencyTable(6, 45);
  state.WorkCells.assign(6, Currency{});
  state.LoanKind = 1;
  state.GraphTitle = "Mortgage balance at start of each Year";
  return state;
}

// Savings planner: Schedule 0..5 x 0..101, WorkCells 0..8.
SharedState SavingsState() {
  SharedState state;
  state.Schedule = CurrencyTable(5, 101);
  state.WorkCells.assign(9, Currency{});
  state.ViewMode = 1;
  state.GraphTitle = "Investment value at end of each Year";
  return state;
}

TEST(LoanGraphYears, RoundsYearsPlusFortyNineHundredthsHalfToEven) {
  struct Row {
    const char* name;
    float years;
    int expected;  // by hand: years + 0.49, nearest whole number
  };
  const Row rows[] = {
      {"SevenMonthsIsOneYear", 7.0f / 12.0f, 1},           // 0.5833 + 0.49 = 1.07
      {"HalfAYearIsOne", 0.5f, 1},                         // 0.99
      {"WholeYearsStayWhole", 24.0f, 24},                  // 24.49
      {"OneMonthIntoAYearCounts", 289.0f / 12.0f, 25},     // 24.0833 + 0.49 = 24.57
      {"TwentyFourPointThreeIsTwentyFive", 24.3f, 25},     // 24.79
      {"TwoAndAHalfYearsIsThree", 2.5f, 3},                // 2.99
      {"FortyYears", 40.0f, 40},                           // 40.49
      {"FiveThousandthsIsNone", 0.005f, 0},                // 0.495
      {"NegativeIsNone", -1.0f, 0},
      {"NotANumberIsNone", std::numeric_limits<float>::quiet_NaN(), 0},
      {"InfinityIsNone", std::numeric_limits<float>::infinity(), 0},
  };
  for (const auto& r : rows) EXPECT_EQ(LoanGraphYears(r.years), r.expected) << r.name;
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
  std::vector<double> expected_values;  // GraphValues column 5, rows 1 to N + 1
  std::vector<GraphPoint> expected_drawn;
};

void FillLoan(SharedState& state, const LoanCase& c) {
  state.ViewMode = c.view_mode;
  state.PeriodsPerYear = c.periods_per_year;
  state.ResultRows = static_cast<std::int16_t>(c.result_rows);
  state.YearsToPayoff = c.years_to_payoff;
  state.WorkCells[1] = Amount(c.principal);
  for (int row = 1; row <= c.result_rows; ++row) {
    state.Schedule.at(1, row) = Currency::FromWhole(row);
    state.Schedule.at(4, row) = Amount(c.first_balance - c.step * (row - 1));
  }
  for (const auto& [row, balance] : c.overrides) state.Schedule.at(4, row) = Amount(balance);
  // Rows an earlier, longer calculation left behind.
  for (int row = c.result_rows + 1; row <= c.result_rows + 60; ++row) {
    state.Schedule.at(4, row) = Amount(c.stale);
  }
}

std::vector<GraphPoint> Points(std::initializer_list<std::pair<int, double>> list) {
  std::vector<GraphPoint> points;
  for (const auto& [year, value] : list) points.push_back({year, Amount(value)});
  return points;
}

// 25 year rows of a loan of 100,000 whose balance falls by 4,000 a year; the last year holds
// the final payment (24.3 years to pay off).
LoanCase TwentyFourPointThreeYears() {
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

std::vector<LoanCase> LoanCases() {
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

TEST(BuildLoanGraphPoints, FillsTheBalanceAtTheStartOfEachYear) {
  for (const auto& c : LoanCases()) {
    SharedState state = LoanState();
    FillLoan(state, c);
    EXPECT_EQ(BuildLoanGraphPoints(state), c.expected_years) << c.name;
    for (std::size_t k = 0; k < c.expected_values.size(); ++k) {
      const int row = static_cast<int>(k) + 1;
      EXPECT_EQ(state.GraphValues.at(5, row), Amount(c.expected_values[k]))
          << c.name << " row " << row << " is "
          << state.GraphValues.at(5, row).ToPlainDecimal();
      EXPECT_EQ(state.GraphValues.at(1, row), Currency::FromWhole(row)) << c.name << " row " << row;
    }
  }
}

TEST(PrepareGraphPoints, LoanPointsAsDrawn) {
  for (const auto& c : LoanCases()) {
    SharedState state = LoanState();
    FillLoan(state, c);
    state.GraphSource = kLoanGraphSource;
    const int graph_points = PrepareGraphPoints(state);
    EXPECT_EQ(graph_points, std::max(c.expected_years, 2)) << c.name;
    const auto drawn = GraphPointList(state, graph_points);
    EXPECT_EQ(drawn, c.expected_drawn) << c.name << ": " << Show(drawn);
  }
}

bool SameTable(const CurrencyTable& a, const CurrencyTable& b, int skip_col) {
  if (a.cols() != b.cols() || a.rows() != b.rows()) return false;
  for (int row = 0; row < a.rows(); ++row) {
    for (int col = 0; col < a.cols(); ++col) {
      if (col != skip_col && a.at(col, row) != b.at(col, row)) return false;
    }
  }
  return true;
}

void ExpectSameExceptGraphData(const SharedState& before, const SharedState& after,
                               int schedule_col_written, const char* name) {
  EXPECT_EQ(after.ResultRows, before.ResultRows) << name;
  EXPECT_EQ(after.ViewMode, before.ViewMode) << name;
  EXPECT_EQ(after.GraphSource, before.GraphSource) << name;
  EXPECT_EQ(after.PeriodsPerYear, before.PeriodsPerYear) << name;
  EXPECT_EQ(after.YearsToPayoff, before.YearsToPayoff) << name;
  EXPECT_EQ(after.GridRows, before.GridRows) << name;
  EXPECT_EQ(after.GraphTitle, before.GraphTitle) << name;
  EXPECT_EQ(after.WorkCells, before.WorkCells) << name;
  EXPECT_TRUE(SameTable(after.Schedule, before.Schedule, schedule_col_written)) << name;
}

TEST(PrepareGraphPoints, LoanWritesOnlyGraphValues) {
  for (const auto& c : LoanCases()) {
    SharedState state = LoanState();
    FillLoan(state, c);
    state.GraphSource = kLoanGraphSource;
    const SharedState before = state;
    PrepareGraphPoints(state);
    ExpectSameExceptGraphData(before, state, -1, c.name);
  }
}

TEST(BuildLoanGraphPoints, EmptiesGraphValuesLeftByAnEarlierVisit) {
  SharedState state = LoanState();
  FillLoan(state, LoanCases()[0]);
  for (int row = 0; row <= 45; ++row) state.GraphValues.at(5, row) = Amount(1234);
  BuildLoanGraphPoints(state);
  EXPECT_EQ(state.GraphValues.at(5, 3), Currency{});
  EXPECT_EQ(state.GraphValues.at(5, 45), Currency{});
}

TEST(BuildLoanGraphPoints, CreatesGraphValuesWhenMissing) {
  SharedState state = LoanState();
  FillLoan(state, TwentyFourPointThreeYears());
  state.GraphValues = CurrencyTable();
  EXPECT_EQ(BuildLoanGraphPoints(state), 25);
  EXPECT_EQ(state.GraphValues.cols(), 7);
  EXPECT_EQ(state.GraphValues.rows(), 46);
  EXPECT_EQ(state.GraphValues.at(5, 1), Amount(100000));
}

// Savings: Schedule rows 1..R are years (column 1 the year, column 4 the year-end value),
// row R + 1 the totals row.
void FillSavings(SharedState& state, const std::vector<std::vector<double>>& rows) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (int col = 1; col <= 4; ++col) {
      state.Schedule.at(col, static_cast<int>(k) + 1) = Amount(rows[k][col - 1]);
    }
  }
}

TEST(CopySavingsGraphValues, ThirtyYearsGiveThirtyPoints) {
  SharedState state = SavingsState();
  std::vector<std::vector<double>> rows;
  for (int year = 1; year <= 30; ++year) rows.push_back({double(year), 1000, 0, 1234.5678 * year});
  rows.push_back({30, 30000, 37037.034 - 30000, 37037.034});  // totals row 31
  FillSavings(state, rows);
  state.Schedule.at(5, 31) = Amount(4242);  // left by an earlier visit; not a year row
  state.ResultRows = 30;
  state.GraphSource = kSavingsGraphSource;
  const SharedState before = state;

  const int graph_points = PrepareGraphPoints(state);
  ASSERT_EQ(graph_points, 30);
  const auto drawn = GraphPointList(state, graph_points);
  ASSERT_EQ(drawn.size(), 30u);
  for (int year = 1; year <= 30; ++year) {
    EXPECT_EQ(drawn[year - 1], (GraphPoint{year, Amount(1234.5678 * year)})) << "year " << year;
    EXPECT_EQ(state.Schedule.at(5, year), state.Schedule.at(4, year)) << "year " << year;
  }
  EXPECT_EQ(state.Schedule.at(5, 31), Amount(4242)) << "the totals row is not copied";
  ExpectSameExceptGraphData(before, state, 5, "ThirtyYears");
  EXPECT_TRUE(SameTable(state.GraphValues, before.GraphValues, -1));
}

TEST(GraphPointList, SavingsWorkedExamples) {
  struct Row {
    const char* name;
    std::vector<std::vector<double>> schedule;  // year rows, then the totals row
    int result_rows;
    std::vector<GraphPoint> expected;
  };
  const Row rows[] = {
      // Lump sum 100, nothing yearly, 20% over 2 years: 120.00 then 144.00, totals
      // (2, 100, 44, 144), as the savings engine's worked example gives them.
      {"LumpSumTwoYears", {{1, 100, 20, 120}, {2, 0, 24, 144}, {2, 100, 44, 144}}, 2,
       Points({{1, 120}, {2, 144}})},
      // Lump sum 100 plus 1,000 in the first year at 20%: growth (1,100 x 0.20) = 220, value
      // 1,320. One year needs a second point: the totals row, year 1 and the final value.
      {"OneYearShowsTheFinalValueAgain",
       {{1, 1100, 220, 1320}, {1, 1100, 220, 1320}}, 1, Points({{1, 1320}, {1, 1320}})},
  };
  for (const auto& r : rows) {
    SharedState state = SavingsState();
    FillSavings(state, r.schedule);
    state.Schedule.at(5, 2) = Amount(777);  // column 5 of an earlier, longer result
    state.ResultRows = static_cast<std::int16_t>(r.result_rows);
    const SharedState before = state;
    const auto drawn = SavingsGraphPointList(state);
    EXPECT_EQ(drawn, r.expected) << r.name << ": " << Show(drawn);
    EXPECT_EQ(state.ResultRows, before.ResultRows) << r.name;
    EXPECT_EQ(state.GraphSource, kSavingsGraphSource) << r.name;
  }
}

TEST(PrepareGraphPoints, OneYearSavingsKeepsTheTotalsRow) {
  SharedState state = SavingsState();
  FillSavings(state, {{1, 1100, 220, 1320}, {1, 1100, 220, 1320}});
  state.Schedule.at(5, 2) = Amount(777);
  state.ResultRows = 1;
  state.GraphSource = kSavingsGraphSource;
  EXPECT_EQ(PrepareGraphPoints(state), 2);
  EXPECT_EQ(state.Schedule.at(5, 1), Amount(1320));
  EXPECT_EQ(state.Schedule.at(5, 2), Amount(777)) << "only rows 1 to ResultRows are copied";
  EXPECT_EQ(state.Schedule.at(1, 2), Currency::FromWhole(1)) << "the totals row keeps its count";
}

TEST(PrepareGraphPoints, NoSourceDrawsNothing) {
  SharedState state = LoanState();
  FillLoan(state, LoanCases()[0]);
  state.GraphSource = 0;
  EXPECT_EQ(PrepareGraphPoints(state), 0);
  EXPECT_TRUE(GraphPointList(state, 0).empty());
}

TEST(LoanGraphPointList, GivesTheDrawnPointsForTheCommandLine) {
  SharedState state = LoanState();
  FillLoan(state, LoanCases()[0]);
  EXPECT_EQ(LoanGraphPointList(state), Points({{1, 7000}, {2, 0}}));
  EXPECT_EQ(state.GraphSource, kLoanGraphSource);
}

}  // namespace
}  // namespace plenvora::graphs
