// The quick-help text, line by line. Each expected line is the help's own text with the
// symbol put in by hand where the descriptions and the two-step advice name an amount.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "savings/savings_help.h"

namespace plenvora::savings {
namespace {

// Checks the savings quick-help text against a table written out by hand: wording, leading blanks,
// spacing between lines and the currency symbol. Each table row holds one non-empty line and the
// number of empty lines above it. The built text is cut at its CR LF pairs, and the first test
// walks pieces and table together with one running index, so a missing or extra line shows up as a
// shift. The other two tests look at the symbol alone: on which lines it lands, and how the text's
// length follows the symbol's length.
struct HelpLine {
  // Counts non-empty lines from 1, not positions in the split text; the symbol test counts the
  // same way, so its results can be looked up here.
  int number;
  int empty_lines_before;
  std::string text;
};

std::vector<HelpLine> ExpectedLines(const std::string& s) {
  // The column figures of the five examples stay bare, while s is joined into the sentence that
  // follows each set. The rows add up to 43 lines and 109 empty ones, 152 pieces in all.
  return {
      {1, 0, " Always PgDn to End to read all text.          For results click Calculate."},
      {2, 0, " To change any number, click yellow box, delete and type in your own."},
      {3, 1, "      0"},
      {4, 3, "1,000.00"},
      {5, 3, "       0%"},
      {6, 3, "      20%"},
      {7, 3, "       0%"},
      {8, 4, "       25"},
      {9, 1,
           "Shows the future value of " +
           s + "1,000.00 invested each year for 25 years at a 20% Interest/Growth Rate "
           "compounded annually."},
      {10, 3, "1,000.00"},
      {11, 3, "       0"},
      {12, 3, "       0%"},
      {13, 3, "      20%"},
      {14, 3, "       0%"},
      {15, 4, "       25"},
      {16, 1,
           "Shows the future value of a lump sum of " +
           s + "1,000.00 invested for 25 years at a 20% Interest/Growth Rate "
           "compounded annually."},
      {17, 3, "      0"},
      {18, 3, "1,000.00"},
      {19, 3, "       5%"},
      {20, 3, "      20%"},
      {21, 3, "       0%"},
      {22, 4, "        25"},
      {23, 0,
           "Shows the future value of " +
           s + "1,000.00 invested the first year and increased by a 5% annual Rate in "
           "each year, for 25 years at 20% Interest/Growth Rate compounded "
           "annually."},
      {24, 3, "30,000.00"},
      {25, 3, "       0"},
      {26, 3, "       0%"},
      {27, 3, "       0%"},
      {28, 3, "       5%"},
      {29, 4, "        25"},
      {30, 1,
           "Shows you the future value of " +
           s + "30,000.00 at a 5% annnual inflation Rate for 25 years. What its future "
           "purchasing power is compared to today."},
      {31, 2, "30,000.00"},
      {32, 3, "       0"},
      {33, 4, "       0%"},
      {34, 3, "       0%"},
      {35, 3, "       -5%"},
      {36, 4, "        25"},
      {37, 0,
           "Shows the future value of " +
           s + "30,000.00 at 5% annual inflation Rate for 25 years. What it would have "
           "to be worth in future to have the same buying power as today. Minus "
           "factor should be used only in this one calculation."},
      {38, 1,
           "For Investments made on a more frequent basis than each year click "
           "Year button and enter Amount of each Investment, Annual "
           "Interest/Growth Rate and then select option whether Investments are "
           "made monthly, quarterly or semi-annually. Insert this Amount as your "
           "Annual Amount Invested each Year."},
      {39, 2,
           "As the program is very flexible you can tailor it to meet any "
           "situation such as varying the amounts invested or interest/growth "
           "Rates each year."},
      {40, 1,
           "For more complex calculations use several steps. For instance if you "
           "plan on investing " +
           s + "1,000.00 each year for 5 years and then adding a lump sum of " +
           s + "10,000.00 the sixth year for a total period of 25 years."},
      {41, 1,
           "First find Total Current Value for 5 years, add this to the " +
           s + "10,000.00, enter this figure in ' Amount of Lump Sum Invested at "
           "Start' and calculate for the remaining 20 years."},
      {42, 1,
           "Another situation may be investing varying amounts each year over 25 "
           "years. Enter as a lump sum each year and calculate for the remaining "
           "years (25, 24, ...1)."},
      {43, 7, std::string(50, ' ') + "End"},
  };
}

// Cuts only at the full pair, so a lone CR or LF stays inside its piece and makes the comparison
// of that line fail. N pairs give N + 1 pieces; an empty text gives one empty piece.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  // The rest after the last pair is kept even when empty, so a text ending in CR LF would yield
  // one piece too many and be noticed.
  lines.push_back(text.substr(start));
  return lines;
}

TEST(SavingsHelp, EveryLineWithItsEmptyLinesAndTheCurrentSymbol) {
  // Symbols of one and of several characters, so that no position in the text can depend on a
  // one-character symbol.
  for (const std::string symbol : {"$", "\u20ac", "DM", "Fr"}) {
    const std::string text = BuildSavingsHelpText(symbol);
    const std::vector<std::string> got = SplitCrLf(text);
    std::size_t at = 0;
    for (const HelpLine& line : ExpectedLines(symbol)) {
      for (int i = 0; i < line.empty_lines_before; ++i, ++at) {
        // An assertion that stops the test, because the next line indexes got with this value.
        ASSERT_LT(at, got.size()) << symbol << " empty line before line " << line.number;
        EXPECT_EQ(got[at], "") << symbol << " empty line " << i + 1 << " before line " << line.number;
      }
      ASSERT_LT(at, got.size()) << symbol << " line " << line.number;
      EXPECT_EQ(got[at], line.text) << symbol << " line " << line.number;
      ++at;
    }
    // Every piece must have been used up; a smaller index means text follows the last table row.
    EXPECT_EQ(at, got.size()) << symbol << ": lines after \"End\"";
    // No bare CR or LF anywhere, and nothing after "End".
    EXPECT_EQ(text.find_first_of("\r\n", text.rfind("\r\n") + 2), std::string::npos) << symbol;
    // 53 is 50 blanks plus the three letters of "End". The subtraction can't wrap here: the
    // assertions above have already required 152 pieces, hence at least 302 characters of line
    // ends.
    EXPECT_EQ(text.substr(text.size() - 53), std::string(50, ' ') + "End") << symbol;
  }
}

TEST(SavingsHelp, SymbolOnlyInDescriptionsAndTheTwoStepAdvice) {
  // "Fr" appears nowhere else in the text: count where it lands.
  const std::vector<std::string> lines = SplitCrLf(BuildSavingsHelpText("Fr"));
  // Holds a line number once per occurrence, not once per line, which is why 40 is expected twice.
  std::vector<int> with_symbol;
  int numbered = 0;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    ++numbered;
    std::size_t count = 0;
    // Searching on from at + 2 steps over the two characters just found, so each "Fr" counts once.
    for (std::size_t at = line.find("Fr"); at != std::string::npos; at = line.find("Fr", at + 2)) ++count;
    for (std::size_t i = 0; i < count; ++i) with_symbol.push_back(numbered);
  }
  EXPECT_EQ(numbered, 43);
  EXPECT_EQ(with_symbol, (std::vector<int>{9, 16, 23, 30, 37, 40, 40, 41}));
}

TEST(SavingsHelp, TotalLengthWithALongerSymbol) {
  // Eight symbols in the text: each extra character of the symbol adds eight.
  EXPECT_EQ(BuildSavingsHelpText("DM").size(), BuildSavingsHelpText("$").size() + 8);
  // An empty symbol must shorten the text by exactly eight, which rules out a default symbol or an
  // extra blank being put in its place.
  EXPECT_EQ(BuildSavingsHelpText("").size() + 8, BuildSavingsHelpText("$").size());
}

}  // namespace
}  // namespace plenvora::savings
