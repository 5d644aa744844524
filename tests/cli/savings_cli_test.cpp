// plenvora-calc savings and year-amount, run as a user runs them. Figures are worked by hand
// for the small tables; the 25-year table comes from tests/savings/savings_reference.py
// (0 1000 20 0 0 25), the yearly amounts from D x (n + r x n x (n + 1) / 2).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/calc_runner.h"

namespace {

using plenvora::testing::CalcRun;
using plenvora::testing::Lines;

std::string ReadFile(const std::filesystem::path& path) { return plenvora::testing::ReadBytes(path); }

// Shared by the savings and the year-amount tests. It adds nothing to CliTest but the string
// passed to its constructor; the dir_ that holds the output files below is inherited.
class SavingsCli : public plenvora::testing::CliTest {
 protected:
  SavingsCli() : CliTest("plenvora-savings-cli-") {}
};

// Each deposit earns a full year's growth in the year it is paid in: year 1 is 1,000 x 1.2 =
// 1,200. In year 25, growth is a sixth of the closing value, 566,377.30 / 6 = 94,396.22.
TEST_F(SavingsCli, TextShowsTheGridRowsAndTheTotalsLine) {
  // The presets: 1,000.00 a year at 20% for 25 years.
  const CalcRun run = Calc({"savings", "--currency", "$"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  // 25 year rows, a blank line and the totals line. This has to be an ASSERT, because the checks
  // below index up to lines[26] and would read past the end of a shorter output. Year n is at
  // lines[n - 1].
  ASSERT_EQ(lines.size(), 27u) << run.out;
  EXPECT_EQ(lines[0], "1                   1,000.00              200.00            1,200.00");
  EXPECT_EQ(lines[9], "10                  1,000.00            5,191.74           31,150.42");
  EXPECT_EQ(lines[24], "25                  1,000.00           94,396.22          566,377.30");
  EXPECT_EQ(lines[25], "");
  // The total value is the last row's value, not a sum of the column: 25,000.00 + 541,377.30 =
  // 566,377.30. Only this line carries the currency symbol.
  EXPECT_EQ(lines[26], "Total:            $25,000.00         $541,377.30         $566,377.30");
}

// With the rate at 0 the rows show no growth, and the inflation loss appears only in the value
// column. The growth column therefore does not add up to its total, which is the final value less
// everything invested.
TEST_F(SavingsCli, TextTotalsKeepTheMinusAfterTheSymbol) {
  // 100 losing 5% a year: 95, then 90.25; growth 90.25 - 100.
  const CalcRun run = Calc({"savings", "--lump", "100", "--invest", "0", "--rate", "0",
                        "--inflation", "5", "--years", "2", "--currency", "DM"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Comparing the whole output also pins the column padding, the zero printed as .00 and the final
  // newline.
  EXPECT_EQ(run.out,
            "1                     100.00                 .00               95.00\n"
            "2                        .00                 .00               90.25\n"
            "\n"
            "Total:              DM100.00             DM-9.75             DM90.25\n");
}

// No rate is passed, so the preset 20% applies: 100 x 1.2 = 120, then 120 x 1.2 = 144. The lump
// sum counts as invested in year 1 only. On the total line growth is summed, 20 + 24 = 44, while
// value is the closing 144.
TEST_F(SavingsCli, CsvHasPlainDecimalsAndATotalLine) {
  const CalcRun run = Calc({"savings", "--lump", "100", "--invest", "0", "--years", "2", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "year,invested,growth,value\r\n"
            "1,100,20,120\r\n"
            "2,0,24,144\r\n"
            "total,100,44,144\r\n");
}

// Amounts are JSON strings holding plain decimals, while years and result_rows are bare numbers.
// Quoting or unquoting either kind breaks the comparison.
TEST_F(SavingsCli, JsonCarriesRowsTotalsAndGraphPoints) {
  // Yearly amounts 100, 105, 110.25 (5% increase), no growth: values are the running sums.
  const CalcRun run = Calc({"savings", "--invest", "100", "--increase", "5", "--rate", "0",
                        "--years", "3", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"result_rows\":3,\"rows\":["
            "{\"year\":1,\"invested\":\"100\",\"growth\":\"0\",\"value\":\"100\"},"
            "{\"year\":2,\"invested\":\"105\",\"growth\":\"0\",\"value\":\"205\"},"
            "{\"year\":3,\"invested\":\"110.25\",\"growth\":\"0\",\"value\":\"315.25\"}],"
            "\"totals\":{\"years\":3,\"invested\":\"315.25\",\"growth\":\"0\",\"value\":\"315.25\"},"
            "\"graph_points\":[{\"year\":1,\"value\":\"100\"},{\"year\":2,\"value\":\"205\"},"
            "{\"year\":3,\"value\":\"315.25\"}]}\n");
}

// Year 1 is computed even when zero years are asked for, so rows has one entry and totals.years is
// 1 while result_rows is 0. A reader of this output cannot take result_rows as the length of rows.
TEST_F(SavingsCli, JsonForZeroYearsHasYearOneButNothingToDraw) {
  const CalcRun run = Calc({"savings", "--years", "0", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"result_rows\":0,\"rows\":["
            "{\"year\":1,\"invested\":\"1000\",\"growth\":\"200\",\"value\":\"1200\"}],"
            "\"totals\":{\"years\":1,\"invested\":\"1000\",\"growth\":\"200\",\"value\":\"1200\"},"
            "\"graph_points\":[]}\n");
}

// Status 1 is for arguments that parse but whose calculation is refused; malformed or negative
// ones exit 2, as MisuseExitsTwo checks. The twenty-digit year count exceeds even an unsigned
// 64-bit integer, yet must give the same limit message as 51.
TEST_F(SavingsCli, RefusedCalculationsExitOneWithTheProgramsMessage) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"FiftyOneYears", {"savings", "--years", "51"}, "Wrong entry, 50 year limit.\n"},
      {"SeventyFiveYears", {"savings", "--years", "75"}, "Wrong entry, 50 year limit.\n"},
      {"YearsPastAnyInteger", {"savings", "--years", "99999999999999999999"}, "Wrong entry, 50 year limit.\n"},
      {"VeryHighRateOverFiftyYears", {"savings", "--rate", "1000", "--years", "50"}, "Wrong entry, try again\n"},
      {"YearAmountPastTheRange", {"year-amount", "--deposit", "900000000000000", "--rate", "5"},
       "Wrong entry, try again\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    const std::string target = (dir_ / "result.txt").string();
    // Every case names an output file, so the loop can check that a refused calculation does not
    // leave one behind.
    args.insert(args.end(), {"--output", target});
    const CalcRun run = Calc(args);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, c.message) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_FALSE(std::filesystem::exists(target)) << c.name << ": nothing written on failure";
  }
}

TEST_F(SavingsCli, MisuseExitsTwo) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    // Text that must occur somewhere in the error output: the option's name or the rejected value.
    // The rest of the wording is free to change.
    const char* names_in_message;
  } cases[] = {
      {"NegativeGrowthRate", {"savings", "--rate", "-5"}, "--rate"},
      {"NegativeLumpSum", {"savings", "--lump", "-1"}, "--lump"},
      {"NegativeYears", {"savings", "--years", "-1"}, "--years"},
      {"FractionOfAYear", {"savings", "--years", "2.5"}, "--years"},
      {"NotANumber", {"savings", "--invest", "1,000"}, "1,000"},
      {"UnknownOption", {"savings", "--term", "5"}, "--term"},
      {"UnknownFormat", {"savings", "--format", "xml"}, "xml"},
      {"UnknownFrequency", {"year-amount", "--per", "weekly"}, "weekly"},
      {"NegativeDeposit", {"year-amount", "--deposit", "-10"}, "--deposit"},
  };
  // The 1,000 case shows that grouping commas are refused on input, although the text output
  // prints them.
  for (const auto& c : cases) {
    const CalcRun run = Calc(c.args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_NE(run.err.find(c.names_in_message), std::string::npos) << c.name << ": " << run.err;
  }
}

TEST_F(SavingsCli, OutputFileHoldsWhatStandardOutputWould) {
  const std::string target = (dir_ / "table.csv").string();
  const CalcRun run = Calc({"savings", "--years", "1", "--format", "csv", "--output", target});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The file is compared with its \r\n endings intact, and standard output must stay empty when
  // --output is given.
  EXPECT_EQ(ReadFile(target), "year,invested,growth,value\r\n1,1000,200,1200\r\ntotal,1000,200,1200\r\n");
}

// Worked from the formula with n deposits a year and r the yearly rate / n. Monthly, the default:
// 10 x (12 + 0.01 x 78) = 127.80. Quarterly: 30 x (4 + 0.03 x 10) = 129.00. Semiannually: 60 x (2
// + 0.06 x 3) = 130.80.
TEST_F(SavingsCli, YearAmountInEachFormat) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {"TextIsTheResultLabel", {"--deposit", "10", "--rate", "12"}, "      $127.80\n"},
      {"Quarterly", {"--deposit", "30", "--rate", "12", "--per", "quarterly"}, "      $129.00\n"},
      {"Semiannually", {"--deposit", "60", "--rate", "12", "--per", "semiannually"}, "      $130.80\n"},
      {"CsvQuotesTheLabelsBlanks", {"--deposit", "50", "--rate", "6", "--format", "csv"},
       "amount,label\r\n619.5,\"      $619.50\"\r\n"},
      {"Json", {"--deposit", "50", "--rate", "6", "--format", "json"},
       "{\"amount\":\"619.5\",\"label\":\"      $619.50\"}\n"},
      // Rate 0: nothing computed, the amount 0 and the label empty.
      {"ZeroRateText", {"--deposit", "50"}, "\n"},
      {"ZeroRateJson", {"--deposit", "50", "--format", "json"}, "{\"amount\":\"0\",\"label\":\"\"}\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"year-amount", "--currency", "$"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CalcRun run = Calc(args);
    // EXPECT rather than ASSERT, so one failing case does not stop the remaining ones from
    // running; c.name tells which one failed.
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
  }
}

}  // namespace
