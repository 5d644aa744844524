// Value axis of the graphs. Expected scales worked out by hand: the smallest step of 1, 2,
// 2.5 or 5 times a power of ten that covers 0 and every value in at most six steps.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphs/graph_axis.h"

namespace plenvora::graphs {
namespace {

TEST(NiceAxisScale, CoversZeroAndEveryValueInRoundSteps) {
  struct Row {
    const char* name;
    double min_value, max_value;
    double low, high, step;
    int decimals;
  };
  const Row rows[] = {
      // 100,000 / 6 = 16,667: 10,000 needs 10 steps, 20,000 needs 5.
      {"MortgageOfOneHundredThousand", 0, 100000, 0, 100000, 20000, 0},
      {"JustUnderARoundTop", 0, 96000, 0, 100000, 20000, 0},
      // 1,320 / 6 = 220: 200 needs 7 steps, 250 needs 6 (0 to 1,500).
      {"OneYearOfSavings", 0, 1320, 0, 1500, 250, 0},
      // 7,000 / 6 = 1,167: 1,000 needs 7 steps, 2,000 needs 4 (0 to 8,000).
      {"SmallLoan", 0, 7000, 0, 8000, 2000, 0},
      // -5,000 to 20,000: 2,500 needs 10 steps, 5,000 needs 5.
      {"NegativeValueBelowZero", -5000, 20000, -5000, 20000, 5000, 0},
      {"OnlyZerosShowZeroToOne", 0, 0, 0, 1, 0.2, 2},
      // 0.5 / 6 = 0.083: 0.05 needs 10 steps, 0.1 needs 5.
      {"CentsNeedDecimals", 0, 0.5, 0, 0.5, 0.1, 2},
  };
  for (const auto& r : rows) {
    const AxisScale s = NiceAxisScale(r.min_value, r.max_value);
    EXPECT_DOUBLE_EQ(s.low, r.low) << r.name;
    EXPECT_DOUBLE_EQ(s.high, r.high) << r.name;
    EXPECT_DOUBLE_EQ(s.step, r.step) << r.name;
    EXPECT_EQ(s.decimals, r.decimals) << r.name;
  }
}

TEST(AxisTicks, RunFromLowToHighInSteps) {
  EXPECT_EQ(AxisTicks({0, 1500, 250, 0}),
            (std::vector<double>{0, 250, 500, 750, 1000, 1250, 1500}));
  EXPECT_EQ(AxisTicks({-5000, 5000, 5000, 0}), (std::vector<double>{-5000, 0, 5000}));
  // Steps of 0.1 add up without binary residue in the labels.
  EXPECT_EQ(AxisTicks({0, 0.3, 0.1, 2}), (std::vector<double>{0, 0.1, 0.2, 0.3}));
}

TEST(AxisAmountLabel, CurrencySymbolInFrontWithThousandsSeparators) {
  const NumberSymbols european{".", ","};
  struct Row {
    const char* name;
    double value;
    int decimals;
    const char* symbol;
    const NumberSymbols* symbols;
    const char* expected;
  };
  const Row rows[] = {
      {"Thousands", 100000, 0, "$", &kPlainSymbols, "$100,000"},
      {"ZeroShowsADigit", 0, 0, "$", &kPlainSymbols, "$0"},
      {"Cents", 2.5, 2, "$", &kPlainSymbols, "$2.50"},
      {"BelowOneKeepsTheZero", 0.2, 2, "$", &kPlainSymbols, "$0.20"},
      {"NegativeAfterTheSymbol", -5000, 0, "$", &kPlainSymbols, "$-5,000"},
      {"TwoCharacterSymbol", 1500, 0, "kr", &kPlainSymbols, "kr1,500"},
      {"SystemSeparators", 1234567, 0, "$", &european, "$1.234.567"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(AxisAmountLabel(r.value, r.decimals, r.symbol, *r.symbols), r.expected) << r.name;
  }
}

}  // namespace
}  // namespace plenvora::graphs
