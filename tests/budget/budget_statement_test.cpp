// The printed budget statement, page by page as text. Expected lines were rendered from
// the layout's columns by an independent Python script (texts at their columns, amounts
// with Python's thousands formatting: 370 / 12 = 30.83, 230 / 12 = 19.17).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/page_recorder.h"
#include "budget/budget_statement.h"

namespace plenvora::budget {
namespace {

using Lines = std::vector<std::string>;

// For values inside the currency range only: the result is dereferenced without a check.
Currency Money(double value) { return *Currency::FromDouble(value); }

// The second argument is the amount for a year, which is what a record holds; the statement
// divides it by the period, so 240 prints as 20.00 a month. The record number is 0 because the
// statement prints none.
BudgetRecord Record(const std::string& description, double annual) {
  return BudgetRecord{0, description, Money(annual), Money(1)};
}

// Runs a statement that is expected to start and returns its pages as lists of lines. The callback
// stands in for the question put to the user, and its answer "March" becomes the second line of
// the heading. The check is an EXPECT because a fatal assertion cannot be used in a function that
// returns a value.
std::vector<Lines> Print(const BudgetModel& model, Period period, PrintRun& run,
                         PageRecorder& recorder) {
  EXPECT_EQ(PrintBudgetStatement(model, period, "$", [] { return std::string("March"); }, run,
                                 recorder, kPlainSymbols),
            ReportStart::kStarted);
  return recorder.PageTexts();
}

const Lines kHeadingBlock = {
    "",
    " March",
    "",
    "                               BUDGET STATEMENT",
    "",
    " INCOME                                  EXPENSES",
    " ______                                  ________",
    "",
    " Description of the         Amount of    Description of the             Amount",
    " source of income           payment      purpose for the expense        to pay",
    " _____________________________________________________________________________",
    "",
};

TEST(BudgetStatement, PairsTheSidesAndCloses) {
  // Income 3 records (600.00 a year), expenses 1 (370.00 a year), shown monthly.
  BudgetModel model(BudgetTables{
      {Record("Salary", 240), Record("A description well over twenty-five", 240),
       Record("Tips", 120)},
      {Record("Rent", 370)}});
  PrintRun run;
  PageRecorder recorder;
  const auto pages = Print(model, Period::kMonthly, run, recorder);
  Lines expected = kHeadingBlock;
  // Records are paired by position and the longer side sets the number of rows. Row amounts carry
  // no currency symbol, the totals and the net do: 600 / 12 = 50.00, 370 / 12 = 30.83 and 230 / 12
  // = 19.17.
  for (const char* line : {
           " Salary                         20.00    Rent                            30.83",
           // Cut to its first 25 characters; a side without a record shows .00.
           " A description well over t      20.00                                      .00",
           " Tips                           10.00                                      .00",
           " _____________________________________________________________________________",
           "",
           " Total monthly income          $50.00    Total monthly expense          $30.83",
           "",
           "",
           "                  Monthly Net Balance:     $19.17",
       })
    expected.push_back(line);
  // Comparing the complete list also shows that there is exactly one page and that a single page
  // has no "Page 1" at its foot.
  EXPECT_EQ(pages, std::vector<Lines>{expected});
}

TEST(BudgetStatement, NegativeBalancePrintsTheSymbolThenTheMinus) {
  BudgetModel model(BudgetTables{{Record("Salary", 370)}, {Record("Rent", 600)}});
  PrintRun run;
  PageRecorder recorder;
  const auto pages = Print(model, Period::kMonthly, run, recorder);
  ASSERT_EQ(pages.size(), 1u);
  // (370 - 600) / 12 = -19.17. The minus takes one of the leading blanks, so the figure still ends
  // in the same column as a positive one. back() also shows that the net balance is the last line
  // printed.
  EXPECT_EQ(pages[0].back(), "                  Monthly Net Balance:    $-19.17");
}

TEST(BudgetStatement, FortyLinesBreakAfterLineThirtyEight) {
  BudgetTables tables;
  for (int i = 1; i <= 40; ++i) tables.income.push_back(Record("Item " + std::to_string(i), 12));
  BudgetModel model(tables);
  PrintRun run;
  PageRecorder recorder;
  const auto pages = Print(model, Period::kMonthly, run, recorder);
  ASSERT_EQ(pages.size(), 2u);
  const Lines& first = pages[0];
  // Twelve heading lines, 38 records, and a foot of two empty lines and the page number: 53 lines.
  ASSERT_EQ(first.size(), 12u + 38u + 3u);
  // Record 38 is at index 12 + 37. The compared text ends in a blank so that only the complete
  // number matches.
  EXPECT_EQ(first[12 + 37].substr(0, 9), " Item 38 ");
  EXPECT_EQ(Lines(first.end() - 3, first.end()),
            (Lines{"", "", std::string(39, ' ') + "Page 1"}));
  const Lines& second = pages[1];
  // The set-up's empty line, two empty lines, the headings and the rule, an empty line.
  EXPECT_EQ(Lines(second.begin(), second.begin() + 7),
            (Lines{"", "", "", kHeadingBlock[8], kHeadingBlock[9], kHeadingBlock[10], ""}));
  EXPECT_EQ(second[7].substr(0, 9), " Item 39 ");
  EXPECT_EQ(second[8].substr(0, 9), " Item 40 ");
  // Seven lines of repeated headings and two records, then the six closing lines: rule, empty
  // line, totals, two empty lines, net balance.
  ASSERT_EQ(second.size(), 9u + 6u);
  // Only a page that is followed by another gets a number, so the last page has none.
  for (const std::string& line : second) EXPECT_EQ(line.find("Page"), std::string::npos) << line;
}

struct PeriodCase {
  const char* name;
  Period period;
  std::string totals;  // yearly 1,234.56 income, 100.00 expense
};

// 1234.56 / 52 = 23.74 and / 24 = 51.44; 100 / 52 = 1.92 and / 24 = 4.17. Whatever the length of
// the caption or the figure, the income amount ends in column 37, so the expense caption starts at
// the same place in each line.
const PeriodCase kPeriods[] = {
    {"Weekly", Period::kWeekly,
     " Total weekly income           $23.74    Total weekly expense            $1.92"},
    {"SemiMonthlyCaptionFillsItsColumns", Period::kSemiMonthly,
     " Total semi-monthly income     $51.44    Total semi-monthly expense      $4.17"},
    {"Annual", Period::kAnnual,
     " Total annual income        $1,234.56    Total annual expense          $100.00"},
};

TEST(BudgetStatement, TotalsFollowThePeriod) {
  for (const auto& c : kPeriods) {
    BudgetModel model(BudgetTables{{Record("Pay", 1234.56)}, {Record("Fee", 100)}});
    PrintRun run;
    PageRecorder recorder;
    const auto pages = Print(model, c.period, run, recorder);
    ASSERT_EQ(pages.size(), 1u) << c.name;
    // Counted from the end: the net balance, two empty lines, then the totals.
    EXPECT_EQ(pages[0][pages[0].size() - 4], c.totals) << c.name;
  }
}

TEST(BudgetStatement, NeverRunsOffAnA4Sheet) {
  // Lines of each font on the PDF's A4 page: 71, 71, 64, 59 (see the print sink's tests).
  const int sheet_lines[] = {71, 71, 64, 59};
  // The report breaks pages by its own count of records, not by asking the sheet how long it is.
  // The broken first page above has 53 lines, 6 fewer than the shortest sheet here, so extra lines
  // in the heading or foot soon use up the margin. Trying each count from 1 to 200 covers closings
  // that fall at different heights on a page.
  for (int font = 0; font <= 3; ++font) {
    for (int count = 1; count <= 200; ++count) {
      BudgetTables tables;
      for (int i = 0; i < count; ++i) tables.expenses.push_back(Record("x", 1));
      BudgetModel model(tables);
      PrintRun run;
      run.PrinterFontChoice = static_cast<std::int16_t>(font);
      PageRecorder recorder(sheet_lines[font]);
      PrintBudgetStatement(model, Period::kMonthly, "$", [] { return std::string(); }, run,
                           recorder, kPlainSymbols);
      EXPECT_EQ(recorder.overflow_breaks(), 0) << "font " << font << ", " << count << " lines";
    }
  }
}

TEST(BudgetStatement, EmptySidesOrCancelPrintNothing) {
  PrintRun run;
  PageRecorder recorder;
  bool asked = false;
  EXPECT_EQ(PrintBudgetStatement(BudgetModel{}, Period::kMonthly, "$",
                                 [&] { asked = true; return std::string(); }, run, recorder,
                                 kPlainSymbols),
            ReportStart::kNothingToPrint);
  // Whether there is anything to print is decided before the user is asked, so no question appears
  // for an empty budget.
  EXPECT_FALSE(asked);
  BudgetModel model(BudgetTables{{Record("Pay", 1)}, {}});
  // One record on one side is enough to get as far as the question. The answer "1" means cancel,
  // where a text such as "March" would be printed in the heading.
  EXPECT_EQ(PrintBudgetStatement(model, Period::kMonthly, "$", [] { return std::string("1"); },
                                 run, recorder, kPlainSymbols),
            ReportStart::kCancelled);
  // Both calls used this recorder, so neither the empty budget nor the cancelled one opened a
  // page.
  EXPECT_TRUE(recorder.Pages().empty());
}

}  // namespace
}  // namespace plenvora::budget
