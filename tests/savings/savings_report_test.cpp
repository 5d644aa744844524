// The printed savings table, page by page as text. Expected lines were rendered from the
// layout's columns by an independent Python script (texts placed at their columns,
// amounts formatted with Python's own thousands formatting).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/page_recorder.h"
#include "savings/savings_report.h"

namespace plenvora::savings {
namespace {

using Lines = std::vector<std::string>;

// Takes the result of FromDouble as present, so figures passed here must lie inside the currency
// range.
Currency Money(double value) { return *Currency::FromDouble(value); }

// A calculation of `years` years: inputs L 5,000, A 1,000, C 2.5%, G 20%, F -1.5%; year 1
// and year `years` with chosen figures, the others plain ones.
SavingsGrowth Calculated(int years) {
  SavingsGrowth growth;
  // Filled by position: lump sum, yearly amount, growth rate, years, inflation, increase. The
  // report lists the increase before the growth rate. The amounts and rates share one type, so a
  // swapped pair still compiles and shows only as wrong lines against kOpeningBlock.
  growth.inputs = {Money(5000), Money(1000), Money(20), years, Money(-1.5), Money(2.5)};
  for (int k = 1; k <= years; ++k)
    growth.years.push_back({k, Money(1000), Money(100), Money(1000.0 * k)});
  // Year k sits at index k - 1, so this needs at least one year.
  growth.years[0] = {1, Money(6000), Money(1200), Money(7092)};
  // With a single year the first and last row are the same element; the guard keeps the year 1
  // figures there.
  if (years > 1) growth.years[years - 1] = {years, Money(1234567.891), Money(0), Money(-12.5)};
  // The totals are not the sums of the rows above, so a report that added up the rows itself would
  // fail against kTotals.
  growth.totals = {years, Money(31000), Money(-9.75), Money(0)};
  growth.result_rows = years;
  return growth;
}

// Choice 0 is the standard font, and 1 to 3 are the Courier New sizes 10, 11 and 12 of kPageCases.
PrintRun WithFont(int font_choice = 0) {
  PrintRun run;
  run.PrinterFontChoice = static_cast<std::int16_t>(font_choice);
  return run;
}

// Runs one report that is expected to start and returns its pages as text. The print writes into
// the caller's run, which is why tests can read PageLines and PrintHeader afterwards. The checks
// are EXPECT because gtest's fatal ASSERT macros need a function returning void.
std::vector<Lines> Print(const SavingsGrowth& growth, PrintRun& run, PageRecorder& recorder,
                         const std::string& header = "Header text") {
  const ReportStart start =
      PrintSavingsReport(&growth, "$", [&] { return header; }, run, recorder, kPlainSymbols);
  EXPECT_EQ(start, ReportStart::kStarted);
  EXPECT_TRUE(recorder.document_ended());
  return recorder.PageTexts();
}

// The 23 lines above the first year row. The time line says 25, so the whole block matches
// Calculated(25) only; the heading and rule at indexes 20 and 21 are reused for page 2.
const Lines kOpeningBlock = {
    "",
    " Header text",
    "",
    "",
    "                        Investment Growth Calculation",
    "",
    "",
    " Amount of Lump Sum Invested at Start                   $5,000.00",
    "",
    " Annual Amount Invested each Year                       $1,000.00",
    "",
    " Increase the annual Investment Rate by                      2.50%",
    "",
    " Annual Interest/Growth Rate(%)                             20.00%",
    "",
    " Time in Years                                                 25",
    "",
    " Adjust for Annual Inflation Rate(%)                        -1.50%",
    "",
    "",
    " Year        Annual Investment      Interest/Growth         Current Value",
    " ________________________________________________________________________",
    "",
};
const std::string kRule = " " + std::string(72, '_');
const std::string kFirstYear =
    "   1                  6,000.00             1,200.00              7,092.00";
// An amount below one prints without a leading zero, so a zero total is "$.00".
const std::string kTotals =
    " Total:             $31,000.00               $-9.75                  $.00";
const std::string kFooter1 = std::string(39, ' ') + "Page 1";

// 23 opening lines, 25 years, then rule, empty line and totals make 51 lines. The totals end the
// page: a last page carries no footer.
TEST(SavingsReport, TwentyFiveYearsFitOnePage) {
  PrintRun run = WithFont();
  PageRecorder recorder;
  const auto pages = Print(Calculated(25), run, recorder);
  ASSERT_EQ(pages.size(), 1u);
  const Lines& page = pages[0];
  ASSERT_EQ(page.size(), 51u);
  EXPECT_EQ(Lines(page.begin(), page.begin() + 23), kOpeningBlock);
  EXPECT_EQ(page[23], kFirstYear) << "line 24 holds year 1";
  EXPECT_EQ(page[24], "   2                  1,000.00               100.00              2,000.00");
  EXPECT_EQ(page[47], "  25              1,234,567.89                  .00                -12.50")
      << "line 48 holds year 25";
  EXPECT_EQ(page[48], kRule);
  EXPECT_EQ(page[49], "");
  EXPECT_EQ(page[50], kTotals) << "totals carry the symbol, a negative growth its minus after it";
  EXPECT_EQ(run.PageLines, 53);
  EXPECT_EQ(run.PrintHeader, "Header text");
}

// PageLines is 53 in the standard font, so page 1 takes 53 - 25 = 28 years. The 28th year fills it
// and breaks the page although no year follows: 23 + 28 lines, two empty ones and the footer make
// 54.
TEST(SavingsReport, TwentyEightYearsReachThePageEnd) {
  PrintRun run = WithFont();
  PageRecorder recorder;
  const auto pages = Print(Calculated(28), run, recorder);
  ASSERT_EQ(pages.size(), 2u);
  const Lines& first = pages[0];
  ASSERT_EQ(first.size(), 54u);
  EXPECT_EQ(first[50], "  28              1,234,567.89                  .00                -12.50");
  EXPECT_EQ(Lines(first.end() - 3, first.end()), (Lines{"", "", kFooter1}));
  // Page 2: the set-up's empty line, three empty lines, the heading, rule and empty line,
  // then only the closing rule and the totals.
  EXPECT_EQ(pages[1], (Lines{"", "", "", "", kOpeningBlock[20], kOpeningBlock[21], "", kRule, "",
                             kTotals}));
}

struct PageCase {
  const char* name;
  int years;
  int font_choice;
  std::vector<int> year_lines_per_page;  // PageLines - 25 on page 1, PageLines - 6 later
};

// Adding 25 to a full first page gives PageLines: 53, 63, 56 and 51 for choices 0 to 3. 27 years
// stay one below the standard font's limit, so the totals still fit on page 1.
const PageCase kPageCases[] = {
    {"StandardFontFiftyYears", 50, 0, {28, 22}},
    {"StandardFontTwentySevenYears", 27, 0, {27}},
    {"CourierNew10", 50, 1, {38, 12}},
    {"CourierNew11", 50, 2, {31, 19}},
    {"CourierNew12", 50, 3, {26, 24}},
};

TEST(SavingsReport, BreaksPagesAgainstPageLines) {
  for (const auto& c : kPageCases) {
    PrintRun run = WithFont(c.font_choice);
    PageRecorder recorder;
    const auto pages = Print(Calculated(c.years), run, recorder);
    // Fatal on a mismatch, because the loop below indexes year_lines_per_page by page.
    ASSERT_EQ(pages.size(), c.year_lines_per_page.size()) << c.name;
    // Runs on across pages, so a year lost or printed twice at a break fails the next row.
    int year = 1;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // Page 1 has the 23 opening lines first; a later page has seven: four empty lines, heading,
      // rule and another empty line.
      const std::size_t first_row = p == 0 ? 23 : 7;
      for (int n = 0; n < c.year_lines_per_page[p]; ++n, ++year) {
        ASSERT_LT(first_row + n, pages[p].size()) << c.name;
        // The year is right-aligned in the first four columns: "   9", then "  10".
        EXPECT_EQ(pages[p][first_row + n].substr(0, 4),
                  (year < 10 ? "   " : "  ") + std::to_string(year))
            << c.name << " page " << p + 1 << " row " << n;
      }
      const bool last = p + 1 == pages.size();
      EXPECT_EQ(pages[p].back(), last ? kTotals : std::string(39, ' ') + "Page " +
                                                      std::to_string(p + 1))
          << c.name << " page " << p + 1;
    }
  }
}

TEST(SavingsReport, NeverRunsOffAnA4Sheet) {
  // Lines of each font that fit the PDF's A4 page (806 pt of text, line spacing 1.1328 em
  // of Liberation Mono): 71, 71, 64, 59. The printer would otherwise feed a sheet itself.
  const int sheet_lines[] = {71, 71, 64, 59};
  // The font number doubles as the index into sheet_lines. In the standard font the fullest page
  // is the 54 lines of a 28-year table, against 71 on the sheet.
  for (int font = 0; font <= 3; ++font) {
    for (int years = 1; years <= 50; ++years) {
      const SavingsGrowth growth = Calculated(years);
      PrintRun run = WithFont(font);
      PageRecorder recorder(sheet_lines[font]);
      PrintSavingsReport(&growth, "$", [] { return std::string("h"); }, run, recorder,
                         kPlainSymbols);
      EXPECT_EQ(recorder.overflow_breaks(), 0) << "font " << font << ", " << years << " years";
    }
  }
}

TEST(SavingsReport, NothingCalculatedOrCancelledPrintsNothing) {
  SavingsGrowth growth = Calculated(10);
  // The ten year rows stay in place, so this shows that result_rows decides whether there is
  // anything to print, not the size of years.
  growth.result_rows = 0;
  PrintRun run = WithFont();
  PageRecorder recorder;
  bool asked = false;
  const auto ask = [&] {
    asked = true;
    return std::string("h");
  };
  EXPECT_EQ(PrintSavingsReport(&growth, "$", ask, run, recorder, kPlainSymbols),
            ReportStart::kNothingToPrint);
  EXPECT_EQ(PrintSavingsReport(nullptr, "$", ask, run, recorder, kPlainSymbols),
            ReportStart::kNothingToPrint);
  // Both refusals must come before the header question.
  EXPECT_FALSE(asked);
  growth.result_rows = 10;
  // The header answer "1" means cancel. It is still stored in run.PrintHeader, as checked below.
  EXPECT_EQ(PrintSavingsReport(&growth, "$", [] { return std::string("1"); }, run, recorder,
                               kPlainSymbols),
            ReportStart::kCancelled);
  // One recorder served all three calls, so this covers each of them.
  EXPECT_TRUE(recorder.Pages().empty());
  EXPECT_EQ(run.PrintHeader, "1");
  EXPECT_EQ(kNothingToPrintText, std::string("No data to print. Calculate."));
}

}  // namespace
}  // namespace plenvora::savings
