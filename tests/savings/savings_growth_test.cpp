// The savings growth table. Expected figures are worked by hand where the case is small, and
// otherwise come from savings_reference.py in this folder, an independent script that works
// in whole ten-thousandths with Python integers (run it with the inputs named in the row).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "savings/savings_growth.h"
#include "support/exact_amount.h"

namespace plenvora::savings {
namespace {

using testing::ExactAmount;


SavingsInputs Inputs(const char* lump, const char* yearly, const char* growth, int years,
                     const char* inflation = "0", const char* increase = "0") {
  SavingsInputs in;
  in.lump_sum = ExactAmount(lump);
  in.yearly_amount = ExactAmount(yearly);
  in.growth_rate_percent = ExactAmount(growth);
  in.years = years;
  in.inflation_rate_percent = ExactAmount(inflation);
  in.increase_rate_percent = ExactAmount(increase);
  return in;
}

struct Row {
  int year;
  const char* invested;
  const char* growth;
  const char* value;
};

SavingsRow ToRow(const Row& r) { return {r.year, ExactAmount(r.invested), ExactAmount(r.growth), ExactAmount(r.value)}; }

std::string Show(const SavingsRow& r) {
  return std::to_string(r.year) + " | " + r.invested.ToPlainDecimal() + " | " +
         r.growth.ToPlainDecimal() + " | " + r.value.ToPlainDecimal();
}

struct TableCase {
  const char* name;
  SavingsInputs inputs;
  std::vector<Row> years;
  Row totals;
  int result_rows;
  // Amounts past 2^53 ten-thousandths are not held exactly in binary floating point, so
  // the other reading is not expected to give them to the ten-thousandth.
  bool exact_in_floating_point = true;
};

// Small cases worked by hand; each holds under both readings of the rate products.
const std::vector<TableCase>& HandWorkedCases() {
  static const std::vector<TableCase> cases = {
      {"OneYearPutsTheTotalsInRowTwo", Inputs("0", "1000", "20", 1),
       {{1, "1000", "200", "1200"}},
       {1, "1000", "200", "1200"}, 1},
      // N = 0: year 1 computed exactly as for N = 1, but nothing counts as calculated.
      {"ZeroYearsStillComputesYearOne", Inputs("0", "1000", "20", 0),
       {{1, "1000", "200", "1200"}},
       {1, "1000", "200", "1200"}, 0},
      {"LumpSumAloneEarnsOnItsValue", Inputs("100", "0", "20", 2),
       {{1, "100", "20", "120"}, {2, "0", "24", "144"}},
       {2, "100", "44", "144"}, 2},
      // 100 x 0.95 = 95; 95 x 0.95 = 90.25; growth 90.25 - 100.
      {"InflationAloneShrinksTheValue", Inputs("100", "0", "0", 2, "5"),
       {{1, "100", "0", "95"}, {2, "0", "0", "90.25"}},
       {2, "100", "-9.75", "90.25"}, 2},
      {"NegativeInflationRaisesTheValue", Inputs("100", "0", "0", 2, "-5"),
       {{1, "100", "0", "105"}, {2, "0", "0", "110.25"}},
       {2, "100", "10.25", "110.25"}, 2},
      // 100, 100 x 1.05, 105 x 1.05, 110.25 x 1.05 = 115.7625 kept to four decimals.
      {"IncreaseCompoundsTheYearlyAmount", Inputs("0", "100", "0", 4, "0", "5"),
       {{1, "100", "0", "100"}, {2, "105", "0", "205"}, {3, "110.25", "0", "315.25"},
        {4, "115.7625", "0", "431.0125"}},
       {4, "431.0125", "0", "431.0125"}, 4},
      {"MinusHundredPercentStopsTheYearlyAmount", Inputs("0", "100", "20", 3, "0", "-100"),
       {{1, "100", "20", "120"}, {2, "0", "24", "144"}, {3, "0", "28.8", "172.8"}},
       {3, "100", "72.8", "172.8"}, 3},
      {"MinusFiftyPercentHalvesTheYearlyAmount", Inputs("0", "100", "0", 3, "0", "-50"),
       {{1, "100", "0", "100"}, {2, "50", "0", "150"}, {3, "25", "0", "175"}},
       {3, "175", "0", "175"}, 3},
      // Year 2: (120 + 100) x 0.2 = 44, 220 + 44 = 264.
      {"GrowthOnlyYearValues", Inputs("0", "100", "20", 2),
       {{1, "100", "20", "120"}, {2, "100", "44", "264"}},
       {2, "200", "64", "264"}, 2},
      // Each year 0.2 x 1.0001 = 0.20002 rounds to 0.2000 (the fifth decimal is below half).
      {"GrowthIsRoundedToFourDecimalsEachYear", Inputs("1.0001", "0", "20", 2),
       {{1, "1.0001", "0.2", "1.2001"}, {2, "0", "0.24", "1.4401"}},
       {2, "1.0001", "0.44", "1.4401"}, 2},
      // 1000 a year doubling: the value after N years is 2000 x (2^N - 1); N = 38 still fits.
      {"LargestDoublingThatFits", Inputs("0", "1000", "100", 38),
       {},
       {38, "38000", "549755813848000", "549755813886000"}, 38, false},
  };
  return cases;
}

void ExpectTable(const TableCase& c, ProductReading reading, const char* reading_name) {
  const Outcome<SavingsGrowth> got = ComputeSavingsGrowth(c.inputs, reading);
  ASSERT_TRUE(got.ok()) << c.name << " (" << reading_name << "): " << got.failure().text;
  const int year_rows = c.inputs.years == 0 ? 1 : c.inputs.years;
  ASSERT_EQ(got->years.size(), static_cast<std::size_t>(year_rows)) << c.name;
  for (std::size_t i = 0; i < c.years.size(); ++i) {
    EXPECT_EQ(Show(got->years[i]), Show(ToRow(c.years[i])))
        << c.name << " (" << reading_name << ") year " << i + 1;
  }
  EXPECT_EQ(Show(got->totals), Show(ToRow(c.totals))) << c.name << " (" << reading_name << ") totals";
  EXPECT_EQ(got->result_rows, c.result_rows) << c.name;
  EXPECT_EQ(got->inputs, c.inputs) << c.name;
}

TEST(SavingsGrowth, HandWorkedCasesUnderTheProgramsReading) {
  for (const TableCase& c : HandWorkedCases()) ExpectTable(c, ProductReading::kFixedPoint, "fixed");
}

TEST(SavingsGrowth, HandWorkedCasesAgreeUnderTheFloatingPointReading) {
  for (const TableCase& c : HandWorkedCases()) {
    if (c.exact_in_floating_point) ExpectTable(c, ProductReading::kBinaryFloat, "float");
  }
}

// With no increase and no inflation the final value is
//   L (1+g)^N + A (1+g) ((1+g)^N - 1) / g,
// up to the rounding of each year's growth: at most half a ten-thousandth a year, grown on
// by the later years, so the gap is below 0.00005 x ((1+g)^N - 1) / g.
TEST(SavingsGrowth, MatchesTheClosedFormWithinTheYearlyRounding) {
  struct ClosedCase {
    const char* name;
    SavingsInputs inputs;
  };
  const ClosedCase cases[] = {
      {"YearlyAmountAtTwentyPercent", Inputs("0", "1000", "20", 25)},
      {"LumpAndYearlyAtTwelveAndAHalf", Inputs("5000", "1000", "12.5", 30)},
      {"LumpAloneAtSevenAndAQuarter", Inputs("123456.78", "0", "7.25", 50)},
      {"SmallAmountsAtThreePercent", Inputs("0.01", "0.07", "3", 40)},
  };
  for (const ClosedCase& c : cases) {
    const Outcome<SavingsGrowth> got = ComputeSavingsGrowth(c.inputs);
    ASSERT_TRUE(got.ok()) << c.name;
    const double g = c.inputs.growth_rate_percent.ToDouble() / 100;
    const double n = c.inputs.years;
    const double grown = std::pow(1 + g, n);
    const double closed = c.inputs.lump_sum.ToDouble() * grown +
                          c.inputs.yearly_amount.ToDouble() * (1 + g) * (grown - 1) / g;
    const double bound = 0.00005 * (grown - 1) / g + 1e-9 * closed;
    EXPECT_NEAR(got->totals.value.ToDouble(), closed, bound) << c.name;
  }
}

// The help's five worked examples. Figures: savings_reference.py with the example's inputs.
// Under the program's reading the rates are applied exactly; forming the products in binary
// floating point carries the single-precision error of g = 0.2 and moves the cents of the
// long schedules (examples 1 to 3); example 4 agrees to the ten-thousandth and example 5 by
// one ten-thousandth (a float product just above a tie in year 24).
TEST(SavingsGrowth, HelpExamplesUnderBothReadings) {
  struct ExampleCase {
    const char* name;
    SavingsInputs inputs;
    Row year10_fixed, year25_fixed, totals_fixed;
    const char* final_float;
  };
  const ExampleCase cases[] = {
      {"Example1YearlyAmount", Inputs("0", "1000", "20", 25),
       {10, "1000", "5191.7364", "31150.4186"},
       {25, "1000", "94396.2168", "566377.301"},
       {25, "25000", "541377.301", "566377.301"}, "566377.3224"},
      {"Example2LumpSum", Inputs("1000", "0", "20", 25),
       {10, "0", "1031.9561", "6191.7365"},
       {25, "0", "15899.3697", "95396.218"},
       {25, "1000", "94396.218", "95396.218"}, "95396.2212"},
      {"Example3IncreasedByFivePercent", Inputs("0", "1000", "20", 25, "0", "5"),
       {10, "1551.3282", "6083.789", "36502.7338"},
       {25, "3225.0999", "122679.8138", "736078.8828"},
       {25, "47727.0983", "688351.7845", "736078.8828"}, "736078.917"},
      {"Example4PurchasingPower", Inputs("30000", "0", "0", 25, "5"),
       {10, "0", "0", "17962.1083"},
       {25, "0", "0", "8321.6874"},
       {25, "30000", "-21678.3126", "8321.6874"}, "8321.6874"},
      {"Example5NegativeInflation", Inputs("30000", "0", "0", 25, "-5"),
       {10, "0", "0", "48866.8388"},
       {25, "0", "0", "101590.6482"},
       {25, "30000", "71590.6482", "101590.6482"}, "101590.6483"},
  };
  for (const ExampleCase& c : cases) {
    const Outcome<SavingsGrowth> fixed = ComputeSavingsGrowth(c.inputs);
    ASSERT_TRUE(fixed.ok()) << c.name;
    ASSERT_EQ(fixed->years.size(), 25u) << c.name;
    EXPECT_EQ(Show(fixed->years[9]), Show(ToRow(c.year10_fixed))) << c.name;
    EXPECT_EQ(Show(fixed->years[24]), Show(ToRow(c.year25_fixed))) << c.name;
    EXPECT_EQ(Show(fixed->totals), Show(ToRow(c.totals_fixed))) << c.name;
    EXPECT_EQ(fixed->result_rows, 25) << c.name;

    const Outcome<SavingsGrowth> floating = ComputeSavingsGrowth(c.inputs, ProductReading::kBinaryFloat);
    ASSERT_TRUE(floating.ok()) << c.name;
    EXPECT_EQ(floating->totals.value, ExactAmount(c.final_float)) << c.name << " (float)";
  }
}

// Example 1 year by year: the readings agree to the ten-thousandth up to year 9 and part
// from year 10, by 2 cents at year 25 (566,377.30 against 566,377.32; the closed form gives
// 566,377.2999). Both columns from savings_reference.py 0 1000 20 0 0 25.
TEST(SavingsGrowth, LongScheduleWhereTheReadingsPart) {
  const char* fixed[25] = {"1200", "2640", "4368", "6441.6", "8929.92", "11915.904",
                           "15499.0848", "19798.9018", "24958.6822", "31150.4186",
                           "38580.5023", "47496.6028", "58195.9234", "71035.1081",
                           "86442.1297", "104930.5556", "127116.6667", "153740", "185688",
                           "224025.6", "270030.72", "325236.864", "391484.2368",
                           "470981.0842", "566377.301"};
  const char* floating[25] = {"1200", "2640", "4368", "6441.6", "8929.92", "11915.904",
                              "15499.0848", "19798.9018", "24958.6822", "31150.4187",
                              "38580.5025", "47496.6031", "58195.9239", "71035.1089",
                              "86442.1309", "104930.5573", "127116.6691", "153740.0033",
                              "185688.0044", "224025.6058", "270030.7276", "325236.8739",
                              "391484.2497", "470981.1008", "566377.3224"};
  const SavingsInputs inputs = Inputs("0", "1000", "20", 25);
  const Outcome<SavingsGrowth> a = ComputeSavingsGrowth(inputs, ProductReading::kFixedPoint);
  const Outcome<SavingsGrowth> b = ComputeSavingsGrowth(inputs, ProductReading::kBinaryFloat);
  ASSERT_TRUE(a.ok() && b.ok());
  for (int k = 0; k < 25; ++k) {
    EXPECT_EQ(a->years[k].value, ExactAmount(fixed[k])) << "fixed, year " << k + 1;
    EXPECT_EQ(b->years[k].value, ExactAmount(floating[k])) << "float, year " << k + 1;
  }
}

TEST(SavingsGrowth, Refusals) {
  const Failure years_limit{"Wrong entry, 50 Years limit.", "Investment Growth Calculations"};
  const Failure wrong_entry{"Wrong entry, try again", "Help"};
  struct RefusalCase {
    const char* name;
    SavingsInputs inputs;
    Failure failure;
  };
  const RefusalCase cases[] = {
      {"FiftyOneYears", Inputs("0", "1000", "20", 51), years_limit},
      {"ThousandsOfYears", Inputs("0", "1000", "20", 32767), years_limit},
      {"NegativeYears", Inputs("0", "1000", "20", -1), wrong_entry},
      // The first investment alone leaves the range: the largest amount plus 0.0001.
      {"LumpPlusYearlyAmount", Inputs("922337203685477.5807", "0.0001", "0", 1), wrong_entry},
      // 2000 x (2^39 - 1) is past 922,337,203,685,477.5807: year 39 of a doubling fails.
      {"DoublingOneYearTooLong", Inputs("0", "1000", "100", 39), wrong_entry},
      {"VeryHighRateOverFiftyYears", Inputs("0", "1000", "1000", 50), wrong_entry},
      // g = 9,000,000,000,000: 1000 x g is past the range in year 1.
      {"HugeRateInTheFirstYear", Inputs("0", "1000", "900000000000000", 1), wrong_entry},
      // The yearly amount grows elevenfold a year and leaves the range within 50 years.
      {"IncreaseRunsAway", Inputs("0", "1000", "0", 50, "0", "1000"), wrong_entry},
      {"NegativeInflationRunsAway", Inputs("1000000", "0", "0", 50, "-100000"), wrong_entry},
  };
  for (const RefusalCase& c : cases) {
    for (ProductReading reading : {ProductReading::kFixedPoint, ProductReading::kBinaryFloat}) {
      const Outcome<SavingsGrowth> got = ComputeSavingsGrowth(c.inputs, reading);
      ASSERT_FALSE(got.ok()) << c.name;
      EXPECT_EQ(got.failure(), c.failure) << c.name << ": " << got.failure().text;
    }
  }
  EXPECT_TRUE(ComputeSavingsGrowth(Inputs("0", "1000", "20", 50)).ok()) << "FiftyYearsIsAllowed";
}

TEST(SavingsGrowth, PresetsAreTheBoxesOpeningValues) {
  EXPECT_EQ(SavingsPresetInputs(), Inputs("0", "1000", "20", 25));
}

}  // namespace
}  // namespace plenvora::savings
