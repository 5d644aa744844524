// The savings grid's texts as Calculate writes them. Texts worked by hand from the grid
// patterns: "####,,###.00" in year rows (no symbol, ".00" for zero) and the symbol followed
// by "####,,##0.00" in the totals row ("0.00" for zero, the minus after the symbol).

#include <gtest/gtest.h>

#include <string>

#include "savings/savings_grid.h"

namespace plenvora::savings {
namespace {

std::string Join(const SavingsGridCells& cells) {
  return cells[0] + " | " + cells[1] + " | " + cells[2] + " | " + cells[3];
}

SavingsInputs Inputs(int lump, int yearly, int growth, int years, int inflation = 0,
                     int increase = 0) {
  SavingsInputs in;
  in.lump_sum = Currency::FromWhole(lump);
  in.yearly_amount = Currency::FromWhole(yearly);
  in.growth_rate_percent = Currency::FromWhole(growth);
  in.years = years;
  in.inflation_rate_percent = Currency::FromWhole(inflation);
  in.increase_rate_percent = Currency::FromWhole(increase);
  return in;
}

TEST(SavingsGrid, YearRowsAndTotalsRow) {
  const struct {
    const char* name;
    SavingsInputs inputs;
    std::string symbol;
    NumberSymbols numbers;
    std::vector<std::string> body;
  } cases[] = {
      {"LumpSumAloneShowsNoInvestmentInLaterYears", Inputs(100, 0, 20, 2), "$", kPlainSymbols,
       {"1 | 100.00 | 20.00 | 120.00", "2 | .00 | 24.00 | 144.00", " |  |  | ",
        "Total: | $100.00 | $44.00 | $144.00"}},
      // 95 then 90.25; the total growth -9.75 keeps its minus after the symbol.
      {"NegativeTotalGrowthAfterTheSymbol", Inputs(100, 0, 0, 2, 5), "$", kPlainSymbols,
       {"1 | 100.00 | .00 | 95.00", "2 | .00 | .00 | 90.25", " |  |  | ",
        "Total: | $100.00 | $-9.75 | $90.25"}},
      // 115.7625 and 431.0125 are kept to four decimals and shown to two.
      {"FourDecimalAmountsShowTwo", Inputs(0, 100, 0, 4, 0, 5), "$", kPlainSymbols,
       {"1 | 100.00 | .00 | 100.00", "2 | 105.00 | .00 | 205.00", "3 | 110.25 | .00 | 315.25",
        "4 | 115.76 | .00 | 431.01", " |  |  | ", "Total: | $431.01 | $0.00 | $431.01"}},
      // Zero totals show a digit before the point.
      {"ZeroTotalsShowALeadingZero", Inputs(0, 0, 20, 1), "$", kPlainSymbols,
       {"1 | .00 | .00 | .00", " |  |  | ", "Total: | $0.00 | $0.00 | $0.00"}},
      {"SystemSeparatorsAndAnotherSymbol", Inputs(5000, 1000, 0, 1), "\u20ac", {".", ","},
       {"1 | 6.000,00 | ,00 | 6.000,00", " |  |  | ",
        "Total: | \u20ac6.000,00 | \u20ac0,00 | \u20ac6.000,00"}},
  };
  for (const auto& c : cases) {
    const Outcome<SavingsGrowth> growth = ComputeSavingsGrowth(c.inputs);
    ASSERT_TRUE(growth.ok()) << c.name;
    const std::vector<SavingsGridCells> body = SavingsGridBody(*growth, c.symbol, c.numbers);
    ASSERT_EQ(body.size(), c.body.size()) << c.name;
    for (std::size_t i = 0; i < body.size(); ++i) EXPECT_EQ(Join(body[i]), c.body[i]) << c.name << " row " << i + 1;
  }
}

TEST(SavingsGrid, RowCountGrowsPastTwentyOneYears) {
  const struct {
    const char* name;
    int years;
    int rows;
  } cases[] = {
      {"NoYears", 0, 25},        {"OneYear", 1, 25},
      {"TwentyOneFitsIn25", 21, 25}, {"TwentyTwoNeeds26", 22, 26},
      // Heading, 50 years, an empty row, the totals row and one spare row.
      {"FiftyYears", 50, 54},
  };
  for (const auto& c : cases) EXPECT_EQ(SavingsGridRowCount(c.years), c.rows) << c.name;
}

TEST(SavingsGrid, Headings) {
  const SavingsGridCells& h = SavingsGridHeadings();
  EXPECT_EQ(h[0], " Year Number");
  EXPECT_EQ(h[1], "     Annual       Investment");
  EXPECT_EQ(h[2], " Interest/Growth  Compounded");
  EXPECT_EQ(h[3], "        Current          Value");
}

}  // namespace
}  // namespace plenvora::savings
