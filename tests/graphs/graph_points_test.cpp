// Point building of the graph screen over hand-filled schedules (tests/support/
// loan_graph_cases.h) and savings results.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphs/graph_points.h"
#include "support/loan_graph_cases.h"

namespace plenvora::graphs {
namespace {

using testing::Amount;
using testing::CaseInput;
using testing::LoanCases;
using testing::Points;
using testing::Show;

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

TEST(BuildLoanGraphPoints, GivesTheBalanceAtTheStartOfEachYear) {
  for (const auto& c : LoanCases()) {
    const LoanGraph graph = BuildLoanGraphPoints(CaseInput(c));
    ASSERT_EQ(graph.years.size(), static_cast<std::size_t>(c.expected_years) + 1) << c.name;
    for (std::size_t k = 0; k < c.expected_values.size(); ++k) {
      const int year = static_cast<int>(k) + 1;
      EXPECT_EQ(graph.years[k], (GraphPoint{year, Amount(c.expected_values[k])}))
          << c.name << " point " << year << " is " << graph.years[k].value.ToPlainDecimal();
    }
  }
}

TEST(BuildLoanGraphPoints, LoanPointsAsDrawn) {
  for (const auto& c : LoanCases()) {
    const LoanGraph graph = BuildLoanGraphPoints(CaseInput(c));
    EXPECT_EQ(graph.drawn.size(), static_cast<std::size_t>(std::max(c.expected_years, 2)))
        << c.name;
    EXPECT_EQ(graph.drawn, c.expected_drawn) << c.name << ": " << Show(graph.drawn);
  }
}

TEST(BuildLoanGraphPoints, NoYearToDrawGivesThePrincipalAndAZeroPoint) {
  LoanGraphInput input;
  input.principal = Amount(5000);
  input.years_to_payoff = 0.005f;  // + 0.49 rounds to 0 years
  const LoanGraph graph = BuildLoanGraphPoints(input);
  EXPECT_EQ(graph.years, Points({{1, 5000}}));
  EXPECT_EQ(graph.drawn, (std::vector<GraphPoint>{{1, Amount(5000)}, {0, Currency{}}}));
}

// Savings: the year rows 1..R with the value at each year's end, and the totals row's value.
SavingsGraphInput Savings(const std::vector<std::pair<int, double>>& years, double final_value) {
  SavingsGraphInput input;
  for (const auto& [year, value] : years) input.years.push_back({year, Amount(value)});
  input.final_value = Amount(final_value);
  return input;
}

TEST(SavingsGraphPoints, ThirtyYearsGiveThirtyPoints) {
  std::vector<std::pair<int, double>> years;
  for (int year = 1; year <= 30; ++year) years.push_back({year, 1234.5678 * year});
  const auto drawn = SavingsGraphPoints(Savings(years, 37037.034));
  ASSERT_EQ(drawn.size(), 30u);
  for (int year = 1; year <= 30; ++year)
    EXPECT_EQ(drawn[year - 1], (GraphPoint{year, Amount(1234.5678 * year)})) << "year " << year;
}

TEST(SavingsGraphPoints, SavingsWorkedExamples) {
  struct Row {
    const char* name;
    SavingsGraphInput input;
    std::vector<GraphPoint> expected;
  };
  const Row rows[] = {
      // Lump sum 100, nothing yearly, 20% over 2 years: 120.00 then 144.00, totals
      // (2, 100, 44, 144), as the savings engine's worked example gives them.
      {"LumpSumTwoYears", Savings({{1, 120}, {2, 144}}, 144), Points({{1, 120}, {2, 144}})},
      // Lump sum 100 plus 1,000 in the first year at 20%: growth (1,100 x 0.20) = 220, value
      // 1,320. One year needs a second point: the totals row, year 1 and the final value.
      {"OneYearShowsTheFinalValueAgain", Savings({{1, 1320}}, 1320),
       Points({{1, 1320}, {1, 1320}})},
      // Nothing computed: two empty points, so that the graph never collapses.
      {"NoYearsGiveTwoEmptyPoints", Savings({}, 0), Points({{0, 0}, {0, 0}})},
  };
  for (const auto& r : rows) {
    const auto drawn = SavingsGraphPoints(r.input);
    EXPECT_EQ(drawn, r.expected) << r.name << ": " << Show(drawn);
  }
}

TEST(BuildLoanGraphPoints, GivesTheDrawnPointsForTheCommandLine) {
  EXPECT_EQ(BuildLoanGraphPoints(CaseInput(LoanCases()[0])).drawn, Points({{1, 7000}, {2, 0}}));
}

}  // namespace
}  // namespace plenvora::graphs
