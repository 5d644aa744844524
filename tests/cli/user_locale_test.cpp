// plenvora-calc under the user's locale: the text output and the reports group amounts and
// write dates as that locale does (hi_IN: lakh grouping, the short date d/M/yy), while csv,
// json amounts and budget files stay in the plain form whatever the locale.
//
// The expected texts come from the C locale's run of the same command, regrouped here by
// hand (1,75,258.56 is 175,258.56 in lakhs), and from the loan's first payment date.

#include <gtest/gtest.h>
#include <locale.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/calc_runner.h"

namespace {

using plenvora::testing::CalcRun;
using plenvora::testing::Lines;
using plenvora::testing::Words;

// "$175,258.56" as the Indian system groups it: "$1,75,258.56". Words that are not a grouped
// amount stay as they are.
std::string InLakhs(const std::string& word) {
  std::size_t first = 0;
  while (first < word.size() && !std::isdigit(static_cast<unsigned char>(word[first]))) ++first;
  const std::size_t point = word.find('.', first);
  if (first == word.size() || point == std::string::npos) return word;
  std::string digits;
  for (std::size_t i = first; i < point; ++i) {
    if (word[i] == ',') continue;
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return word;
    digits += word[i];
  }
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::size_t left = digits.size() - i;  // digits from here to the point
    if (i > 0 && (left == 3 || (left > 3 && (left - 3) % 2 == 0))) grouped += ',';
    grouped += digits[i];
  }
  return word.substr(0, first) + grouped + word.substr(point);
}

class UserLocaleCli : public plenvora::testing::CliTest {
 protected:
  UserLocaleCli() : CliTest("plenvora-locale-cli-") {}

  void SetUp() override {
    CliTest::SetUp();
    locale_t hindi = newlocale(LC_ALL_MASK, "hi_IN.UTF-8", static_cast<locale_t>(nullptr));
    ASSERT_NE(hindi, static_cast<locale_t>(nullptr)) << "hi_IN.UTF-8 is missing: run scripts/deps";
    freelocale(hindi);
  }

  CalcRun CalcIn(const std::string& locale, std::vector<std::string> args) {
    args.insert(args.begin(), PLENVORA_CALC_PATH);
    args.insert(args.end(), {"--currency", "$"});
    return plenvora::testing::RunProgram(std::move(args), dir_,
                                         {"LC_ALL=" + locale, "TZ=UTC", "PATH=/usr/bin:/bin"});
  }
};

TEST_F(UserLocaleCli, TextGroupsAmountsInLakhsUnderHindi) {
  const std::vector<std::vector<std::string>> commands = {
      {"loan", "--extra", "3=250000"},
      {"loan", "--view", "all", "--principal", "345678.9"},
      {"savings", "--lump", "200000"},
      {"year-amount", "--deposit", "100000", "--rate", "5"},
      {"budget", PLENVORA_SOURCE_DIR "/samples/Sample.BGT"},
  };
  for (const auto& command : commands) {
    const CalcRun plain = CalcIn("C.UTF-8", command);
    const CalcRun hindi = CalcIn("hi_IN.UTF-8", command);
    ASSERT_EQ(plain.status, 0) << command[0] << ": " << plain.err;
    ASSERT_EQ(hindi.status, 0) << command[0] << ": " << hindi.err;
    const std::vector<std::string> plain_lines = Lines(plain.out), hindi_lines = Lines(hindi.out);
    ASSERT_EQ(hindi_lines.size(), plain_lines.size()) << command[0];
    for (std::size_t i = 0; i < plain_lines.size(); ++i) {
      std::vector<std::string> expected;
      for (const std::string& word : Words(plain_lines[i])) expected.push_back(InLakhs(word));
      EXPECT_EQ(Words(hindi_lines[i]), expected) << command[0] << " line " << i;
    }
  }
  // The default loan's principal and totals, spelled out.
  const CalcRun loan = CalcIn("hi_IN.UTF-8", {"loan"});
  EXPECT_NE(loan.out.find(" Total paid over   life of mortgage   $2,75,258.56\n"), std::string::npos)
      << loan.out;
}

TEST_F(UserLocaleCli, ReportsShowTheLocalesDateAndGrouping) {
  const CalcRun run = CalcIn("hi_IN.UTF-8", {"loan", "--first-date", "2024-05-03", "--format", "report"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The first payment on 3 May 2024, the day first (%-d/%-m/%y), and the cumulative
  // interest of year 11, 103,349.72, in lakhs.
  EXPECT_NE(run.out.find("\n 3/5/24     10,082.74      927.59     99,072.41     10,082.74         927.59\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n 3/5/34      8,467.99    2,542.33     82,236.16   1,03,349.72      17,763.84\n"),
            std::string::npos)
      << run.out;
}

TEST_F(UserLocaleCli, CsvJsonAndBudgetFilesStayPlain) {
  const std::vector<std::vector<std::string>> commands = {
      {"loan", "--view", "all", "--first-date", "2024-05-03", "--format", "csv"},
      {"savings", "--lump", "200000", "--format", "csv"},
      {"budget", PLENVORA_SOURCE_DIR "/samples/Sample.BGT", "--format", "csv"},
      {"budget", PLENVORA_SOURCE_DIR "/samples/Sample.BGT", "--format", "bgt", "--output", "out.bgt"},
  };
  for (const auto& command : commands) {
    const CalcRun plain = CalcIn("C.UTF-8", command);
    const std::string plain_file = plenvora::testing::ReadBytes(dir_ / "out.bgt");
    const CalcRun hindi = CalcIn("hi_IN.UTF-8", command);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(hindi.status, 0) << hindi.err;
    EXPECT_EQ(hindi.out, plain.out) << command[0] << " " << command.back();
    EXPECT_EQ(plenvora::testing::ReadBytes(dir_ / "out.bgt"), plain_file) << command.back();
  }
  // In json every amount is the plain decimal (loan_reference.py's year 1 of the default
  // loan); only the label texts are the screen's.
  const CalcRun json = CalcIn("hi_IN.UTF-8", {"loan", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"interest\":\"10082.7378\",\"principal\":\"927.5861\",\"balance\":\"99072.4139\""),
            std::string::npos)
      << json.out.substr(0, 400);
  EXPECT_NE(json.out.find("\"AllPayments\":\"$2,75,258.56\""), std::string::npos) << json.out.substr(0, 800);
}

}  // namespace
