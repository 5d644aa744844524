// plenvora-calc loan, run as a user runs it. The figures of the 25-year mortgage are those
// of tests/loan/loan_reference.py (MonthlyMonthlyHasNoSavings); the agreement tests derive
// each format's row from another format's, never from the program's own code.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/calc_runner.h"

namespace {

using plenvora::testing::CalcRun;
using plenvora::testing::Words;

std::string ReadFile(const std::filesystem::path& path) { return plenvora::testing::ReadBytes(path); }

// Keeps empty parts, also the one after a final separator, so "a,,b" gives three parts and text
// ending in a line feed gives a last part "". The tests count on this: an empty csv field keeps
// its position, and the closing line end shows up as an empty last element. The separator must not
// be empty, or the search would never advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Continuing behind the whole separator makes a CR LF count as one break.
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// A plain decimal ("10082.7378", "0.5", "100000") as the grid's "####,,###.00" shows it:
// cents half to even, thousands separated, no digit before the point below one.
std::string GridAmount(const std::string& plain) {
  // Collects all digits as one integer, with decimals at -1 until the point is met: "10082.7378"
  // gives raw 100827378 and decimals 4. The text may hold only digits and one point, with at most
  // four decimals; a sign would be taken for a digit.
  std::int64_t raw = 0;
  int decimals = -1;
  for (char c : plain) {
    if (c == '.') {
      decimals = 0;
      continue;
    }
    raw = raw * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  // Scales to ten-thousandths whatever the number of decimals given: "0.5" is 5 with one decimal
  // and becomes 5000, "100000" has no point and gets all four zeros.
  for (int d = std::max(decimals, 0); d < 4; ++d) raw *= 10;
  std::int64_t cents = raw / 100;
  const std::int64_t rest = raw % 100;
  // 73.777 is 737770 here, so 7377 cents with rest 70, which rounds up to 73.78. A rest of exactly
  // 50 goes up only from an odd cent: 0.135 becomes .14 but 0.125 becomes .12.
  if (rest > 50 || (rest == 50 && cents % 2 == 1)) ++cents;
  std::string whole = cents >= 100 ? std::to_string(cents / 100) : "";
  // Works from the right so that a comma already inserted doesn't shift the places still to come,
  // and stops before 0 so that no number starts with one: "10082" becomes "10,082", "100000"
  // becomes "100,000".
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), ",");
  const std::int64_t fraction = cents % 100;
  return whole + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

// Runs the loan command with as few options as a test needs; what a test leaves out is the
// program's default, a loan of 100000 over 25 years with monthly payments.
class LoanCli : public plenvora::testing::CliTest {
 protected:
  LoanCli() : CliTest("plenvora-loan-cli-") {}

  // Runs with a pinned locale and today; "--currency $" keeps a settings file next to the
  // program from changing the texts.
  CalcRun Calc(std::vector<std::string> args, std::string program = PLENVORA_CALC_PATH,
               bool pin_currency = true) {
    std::vector<std::string> argv_text{program, "loan"};
    // The pinned symbol goes before the test's own arguments, so a test may still pass a second
    // --currency, as CurrencyTooLong does. The settings file test turns the pin off, as it would
    // hide the file's symbol.
    if (pin_currency) argv_text.insert(argv_text.end(), {"--currency", "$"});
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    // The pinned day is the last of a 31-day month in a leap year, which lets the date tests see
    // how a shorter month is handled.
    return plenvora::testing::RunProgram(
        std::move(argv_text), dir_,
        {"LANG=C.UTF-8", "TZ=UTC", "PLENVORA_TODAY=2024-01-31", "PATH=/usr/bin:/bin"});
  }
};

TEST_F(LoanCli, TextShowsLabelsGridTotalsAndAppliedList) {
  const CalcRun run = Calc({"--extra", "3=2500"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Split(run.out, "\n");
  // Caption, then the label text exactly (its leading blanks included).
  EXPECT_EQ(lines[0], " Days      in year.                   Normal");
  // The rate per payment: 100000 x 0.0084375 = 843.75 is the first month's interest, and with
  // 73.777 of principal it makes the payment of 917.53 below.
  EXPECT_EQ(lines[1], " Interest rate  factor.               0.0084375");
  EXPECT_EQ(lines[2], " No. of payments  each year.                    12");
  EXPECT_EQ(lines[4], " Principal+Interest  payment.              $917.53");
  // Only the label is compared here, not the amount behind it.
  EXPECT_EQ(lines[5].substr(0, 38), " Total paid over   life of mortgage   ");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(Words(lines[8]), (std::vector<std::string>{"Payment", "Year", "Interest", "Payment",
                                                        "Principal", "Payment", "Remaining",
                                                        "Balance", "Cumulative", "Interest",
                                                        "Cumulative", "Principal"}));
  // In year 1 the cumulative columns equal the year's own, and the balance is 100,000 - 927.59 =
  // 99,072.41. The additional payment of year 3 doesn't touch this row.
  EXPECT_EQ(Words(lines[9]), (std::vector<std::string>{"1", "10,082.74", "927.59", "99,072.41",
                                                        "10,082.74", "927.59"}));
  // Year rows 1..N, an empty row, the totals, then the applied list.
  std::size_t total = 0;
  while (total < lines.size() && lines[total].rfind("Total:", 0) != 0) ++total;
  // Without a totals line the search ends at lines.size(); stopping here keeps the reads below
  // from running past the end.
  ASSERT_LT(total, lines.size());
  EXPECT_EQ(lines[total - 1], "");
  EXPECT_EQ(Words(lines[total])[0], "Total:");
  EXPECT_EQ(Words(lines[total])[1], "$.00");
  EXPECT_EQ(Words(lines[total + 2]), (std::vector<std::string>{"Additional", "Payments", "Applied"}));
  EXPECT_EQ(lines[total + 4].substr(0, 9), "Year    3");
  EXPECT_EQ(Words(lines[total + 4]).back(), "2,500.00");
  EXPECT_EQ(lines.back(), "");  // the output ends with a line feed
}

TEST_F(LoanCli, CsvHasHeaderAndOneLinePerShownRow) {
  const CalcRun run = Calc({"--format", "csv", "--view", "all"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Split(run.out, "\r\n");
  ASSERT_EQ(lines.size(), 302u);  // header, 300 payments, the empty rest after the last CR LF
  EXPECT_EQ(lines[0], "number,plan_year,date,interest,principal,balance,cum_interest,cum_principal");
  // Rows 1, 13 and 300 from loan_reference.py (the same loan in the "All " view).
  EXPECT_EQ(lines[1], "1,1,,843.75,73.777,99926.223,843.75,73.777");
  // The first payment of plan year 2. Balance and cumulative principal add up to the loan:
  // 98990.8104 + 1009.1896 = 100000.
  EXPECT_EQ(lines[13], "13,2,,835.9235,81.6035,98990.8104,10918.6612,1009.1896");
  // The last payment, 7.6807 + 910.3072 = 917.9879, is slightly above the regular 917.527 and
  // brings the balance to exactly 0.
  EXPECT_EQ(lines[300], "300,25,,7.6807,910.3072,0,175258.555,100000");
  EXPECT_EQ(lines[301], "");
}

TEST_F(LoanCli, JsonCarriesExactAmountsLabelsAndAdditionalPayments) {
  // The zero amount for year 5 is accepted but must be neither counted nor listed below.
  const CalcRun run = Calc({"--format", "json", "--extra", "3=2500", "--extra", "5=0"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& j = run.out;
  EXPECT_EQ(j.rfind("{\"kind\":\"mortgage\",\"periods_per_year\":12,", 0), 0u) << j.substr(0, 80);
  EXPECT_NE(j.find("\"labels\":{\"InDays\":\"Normal\",\"PeriodicR\":\"0.0084375\","
                   "\"NumPmtsYear\":\"          12\","),
            std::string::npos);
  // The same payment appears twice: as the exact amount "2500", and in the notes as display text,
  // whose line ends are escaped in the json.
  EXPECT_NE(j.find("\"additional\":{\"applied_count\":1,\"listed\":[{\"year\":3,\"amount\":\"2500\"}],"
                   "\"notes\":\"Additional  Payments     Applied\\r\\n\\r\\n Year     3"
                   "              2,500.00\\r\\n\"}"),
            std::string::npos);
  // The first graph point is the full principal, not the balance left after year 1.
  EXPECT_NE(j.find("\"graph_points\":[{\"year\":1,\"value\":\"100000\"},"), std::string::npos);
  EXPECT_EQ(j.back(), '\n');
}

// The three formats of one run agree row by row: each csv row is found in the json as the
// object its fields make, and in the text as the grid shows those amounts.
TEST_F(LoanCli, TextCsvAndJsonAgreeOnEveryRow) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
  };
  // The cases cover both forms of a text row: number with plan year, and a date in their place,
  // the latter for yearly rows as well as single payments.
  const Row rows[] = {
      {"AllViewWithPlanYears", {"--view", "all", "--frequency", "biweekly-acc", "--extra", "2=3000"}},
      {"AnnualViewWithDates", {"--kind", "personal", "--term", "30", "--dates", "--first-date", "2024-02-29"}},
      {"AllViewWithDates", {"--view", "all", "--frequency", "semimonthly", "--term", "2", "--dates"}},
  };
  for (const Row& row : rows) {
    auto args = row.args;
    const CalcRun text = Calc(args);
    args.insert(args.end(), {"--format", "csv"});
    const CalcRun csv = Calc(args);
    // Only the last argument changes, so the runs differ in nothing but the format.
    args.back() = "json";
    const CalcRun json = Calc(args);
    ASSERT_EQ(text.status + csv.status + json.status, 0) << row.name << text.err << csv.err << json.err;

    const std::vector<std::string> csv_lines = Split(csv.out, "\r\n");
    const std::vector<std::string> text_lines = Split(text.out, "\n");
    // Each search starts at the previous row's place, so the json rows must also come in csv
    // order.
    std::size_t json_at = 0;
    // Skips the header at the front and the empty part after the last CR LF.
    for (std::size_t i = 1; i + 1 < csv_lines.size(); ++i) {
      const std::vector<std::string> f = Split(csv_lines[i], ",");
      ASSERT_EQ(f.size(), 8u) << row.name;
      // Empty csv fields must be null in the json, and amounts are quoted strings with exactly the
      // csv's digits.
      std::string object = "{\"number\":" + f[0] + ",\"plan_year\":" + (f[1].empty() ? "null" : f[1]) +
                           ",\"date\":" + (f[2].empty() ? "null" : "\"" + f[2] + "\"") +
                           ",\"interest\":\"" + f[3] + "\",\"principal\":\"" + f[4] +
                           "\",\"balance\":\"" + f[5] + "\",\"cum_interest\":\"" + f[6] +
                           "\",\"cum_principal\":\"" + f[7] + "\"}";
      json_at = json.out.find(object, json_at);
      ASSERT_NE(json_at, std::string::npos) << row.name << " row " << i << ": " << object;

      // Text: after 7 label lines, an empty line and the headings, row i is line 8 + i.
      std::vector<std::string> words = Words(text_lines[8 + i]);
      std::vector<std::string> expected;
      // A dated row shows the date alone: 2024-02-29 becomes 2/29/2024, as stoi drops the leading
      // zeros.
      if (!f[2].empty()) {
        // YYYY-MM-DD in the default short form M/d/yyyy.
        expected.push_back(std::to_string(std::stoi(f[2].substr(5, 2))) + "/" +
                           std::to_string(std::stoi(f[2].substr(8, 2))) + "/" + f[2].substr(0, 4));
      } else {
        expected.push_back(f[0]);
        if (!f[1].empty()) expected.push_back(f[1]);
      }
      for (int col = 3; col <= 7; ++col) expected.push_back(GridAmount(f[static_cast<std::size_t>(col)]));
      EXPECT_EQ(words, expected) << row.name << " row " << i;
    }
    // Nothing more in either: the text continues with an empty line and the totals.
    EXPECT_EQ(text_lines[8 + csv_lines.size() - 1], "") << row.name;
    EXPECT_EQ(json.out.find("{\"number\":", json_at + 1), std::string::npos) << row.name;
  }
}

TEST_F(LoanCli, ExitStatusZeroWritesTheOutputFileOnly) {
  const std::string file = (dir_ / "loan.csv").string();
  const CalcRun run = Calc({"--format", "csv", "--output", file});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(file).rfind("number,plan_year,", 0), 0u);
}

// Status 1 is for well-formed options whose values the calculation refuses. Standard error must
// hold the message and nothing else, neither the program's name nor the usage text.
TEST_F(LoanCli, ExitStatusOneGivesTheFirstMessageAlone) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  // The years on offer are months / 12 rounded half to even: 30 months are 2.5, which gives 2, so
  // year 3 is refused.
  const Row rows[] = {
      {"RateZero", {"--rate", "0"}, "Wrong entry, try again\n"},
      {"TermZero", {"--term", "0"}, "Wrong entry, try again\n"},
      {"MortgageOverFortyYears", {"--term", "41"}, "Wrong entry, 40 Years limit.\n"},
      {"PersonalOver480Months", {"--kind", "personal", "--term", "481"}, "Wrong entry, 480 Month limit.\n"},
      {"ExtraYearBeyondTheTerm", {"--term", "25", "--extra", "26=100"}, " Year number does not exist.\n"},
      {"ExtraYearOfThirtyMonths", {"--kind", "personal", "--term", "30", "--extra", "3=100"},
       " Year number does not exist.\n"},
      {"PrincipalBeyondTheRange", {"--principal", "900000000000000"}, "Wrong entry, try again\n"},
  };
  for (const Row& row : rows) {
    const std::string file = (dir_ / "never.txt").string();
    auto args = row.args;
    args.insert(args.end(), {"--output", file});
    const CalcRun run = Calc(args);
    EXPECT_EQ(run.status, 1) << row.name;
    EXPECT_EQ(run.err, row.message) << row.name;
    EXPECT_EQ(run.out, "") << row.name;
    EXPECT_FALSE(std::filesystem::exists(file)) << row.name;
  }
  // 42 months offer the years 1 to 4 (3.5 rounds to even).
  EXPECT_EQ(Calc({"--kind", "personal", "--term", "42", "--extra", "4=100"}).status, 0);
}

// Status 2 is for a command line that can't be accepted as written. The exact wording stays open,
// but the message must name the culprit and show the usage.
TEST_F(LoanCli, ExitStatusTwoForMisuse) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* names;  // the message names the option or the text
  };
  const Row rows[] = {
      {"UnknownOption", {"--colour", "red"}, "--colour"},
      {"NotAPlainDecimal", {"--principal", "1e5"}, "1e5"},
      {"ThousandsSeparator", {"--principal", "100,000"}, "--principal"},
      {"UnknownFrequency", {"--frequency", "daily"}, "daily"},
      {"UnknownDays", {"--days", "366"}, "366"},
      {"BadDate", {"--first-date", "2024-02-30"}, "2024-02-30"},
      {"ExtraWithoutAmount", {"--extra", "3"}, "YEAR=AMOUNT"},
      {"MissingValue", {"--rate"}, "--rate"},
      {"FlagWithValue", {"--dates=yes"}, "--dates"},
      {"FormatOfAnotherCommand", {"--format", "bgt"}, "bgt"},
      {"PdfWithoutOutput", {"--format", "pdf"}, "--output"},
      {"CurrencyTooLong", {"--currency", "EUR"}, "EUR"},
  };
  for (const Row& row : rows) {
    const CalcRun run = Calc(row.args);
    EXPECT_EQ(run.status, 2) << row.name;
    EXPECT_NE(run.err.find(row.names), std::string::npos) << row.name << ": " << run.err;
    EXPECT_NE(run.err.find("usage:"), std::string::npos) << row.name;
    EXPECT_EQ(run.out, "") << row.name;
  }
}

TEST_F(LoanCli, OutputThatCannotBeWrittenIsRefused) {
  const CalcRun run = Calc({"--output", (dir_ / "missing" / "loan.txt").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// The settings file next to the program gives the currency symbol; --currency overrides it.
TEST_F(LoanCli, CurrencyComesFromTheSettingsFileNextToTheProgram) {
  // The program runs as a copy in the test's folder, so the settings file beside it is the test's
  // own.
  const std::filesystem::path program = dir_ / "plenvora-calc";
  std::filesystem::copy_file(PLENVORA_CALC_PATH, program);
  std::ofstream(dir_ / "Personal.pvs", std::ios::binary) << "\"\xA3\",0,\"Ann\"\r\n";  // the pound sign
  CalcRun run = Calc({}, program.string(), false);
  ASSERT_EQ(run.status, 0) << run.err;
  // The file's single byte A3 must come out as UTF-8. The literal is split because the hex escape
  // would otherwise swallow the digits of 917.
  EXPECT_NE(run.out.find(" Principal+Interest  payment.              \xC2\xA3" "917.53\n"), std::string::npos)
      << run.out.substr(0, 400);
  run = Calc({"--currency", "Fr"}, program.string(), false);
  EXPECT_NE(run.out.find("Fr917.53\n"), std::string::npos);
}

TEST_F(LoanCli, DatesStartTodayUnlessGiven) {
  const CalcRun today = Calc({"--format", "csv", "--view", "all", "--dates"});
  ASSERT_EQ(today.status, 0) << today.err;
  const std::vector<std::string> lines = Split(today.out, "\r\n");
  EXPECT_EQ(Split(lines[1], ",")[2], "2024-01-31");  // PLENVORA_TODAY
  // One month after January 31 is the last day of February, the 29th in 2024.
  EXPECT_EQ(Split(lines[2], ",")[2], "2024-02-29");
  EXPECT_EQ(Split(lines[1], ",")[1], "");  // no plan year while dates are shown
}

}  // namespace
