// The printed loan table, page by page as text. Expected lines were rendered from the
// layout's columns by an independent Python script (texts at their columns, amounts with
// Python's thousands formatting, a field longer than its width cut to its first characters).

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/page_recorder.h"
#include "loan/loan_report.h"

namespace plenvora::loan {
namespace {

using Lines = std::vector<std::string>;

// The result of FromDouble is dereferenced without a check, so pass only amounts that a Currency
// can hold.
Currency Money(double value) { return *Currency::FromDouble(value); }

// The amounts go in by position, in the order of the printed columns: interest, principal,
// remaining balance, cumulative interest, cumulative principal. Swapping two of them still
// compiles and shows up only as figures in the wrong columns. The row's date is not set here; a
// test that needs one assigns it afterwards.
ScheduleRow Row(int plan_year, int number, std::array<double, 5> amounts) {
  return {plan_year,         number,           Money(amounts[0]), Money(amounts[1]),
          Money(amounts[2]), Money(amounts[3]), Money(amounts[4])};
}

// A calculated mortgage of `rows` shown rows with hand-picked figures: row 1 and the last
// row chosen, the others plain.
LoanResult Mortgage(int rows, ScheduleView view = ScheduleView::kAnnual) {
  LoanResult r;
  r.loan_kind = kMortgage;
  r.view = view;
  r.PeriodsPerYear = 12;
  r.YearsToPayoff = 25;
  // The figures agree with the inputs in MortgageTexts: 10.125% a year over 12 periods is 0.10125
  // / 12 = 0.0084375, and 25 years of 12 payments make 300 * 917.50 = 275,250.00.
  r.period_rate = 0.0084375;
  r.payment = 917.5;
  r.total_paid = Money(275250);
  r.savings = Money(0);
  // Only the list that belongs to the view is filled and the other stays empty, so a report that
  // read the wrong list would find no rows.
  std::vector<ScheduleRow>& shown = view == ScheduleView::kAll ? r.payments : r.years;
  // In the all-payments view i counts payments, twelve to a plan year: payment 12 gives 11 / 12 +
  // 1 = 1 and payment 13 gives 12 / 12 + 1 = 2. In the annual view i is the year itself.
  const auto year_of = [view](int i) { return view == ScheduleView::kAll ? (i - 1) / 12 + 1 : i; };
  for (int i = 1; i <= rows; ++i) shown.push_back(Row(year_of(i), i, {100, 200, 1000, 300, 400}));
  if (rows >= 1) shown.front() = Row(1, 1, {10000.25, 1012.5, 98987.5, 10000.25, 1012.5});
  // With a single row the opening figures above must stand, hence the stricter condition. The
  // closing balance of 0, interest of 175,250 and principal of 100,000 are the amounts kTotals
  // expects, so a change here must be made there too.
  if (rows > 1) shown.back() = Row(year_of(rows), rows, {0.5, 123456.78, 0, 175250, 100000});
  return r;
}

LoanReportInputs MortgageTexts() {
  // The list captions are padded on the left to 13 characters, and the blanks are part of the
  // expected print. The result pointer stays null because PrintOf fills it in.
  return {Money(100000), Money(10.125), 25, "      Monthly", "      Monthly", "Normal", "$",
          kPlainSymbols, nullptr};
}

// The texts come by value, so setting the result changes only this call's copy and a test can
// print the same texts again.
ReportStart PrintOf(const LoanResult* result, LoanReportInputs texts,
                    const std::function<std::string()>& ask, PrintRun& run, PageRecorder& recorder,
                    const ShortDateForm& dates = ShortDateForm()) {
  texts.result = result;
  return PrintLoanReport(texts, ask, run, recorder, dates);
}

std::vector<Lines> Print(const LoanResult& result, const LoanReportInputs& texts, PrintRun& run,
                         PageRecorder& recorder) {
  // The answer "Smith" is the name on the second line of the opening. These checks are EXPECT
  // because a googletest ASSERT returns without a value and cannot stand in a function that
  // returns one; callers therefore assert the page count before they index the pages.
  EXPECT_EQ(PrintOf(&result, texts, [] { return std::string("Smith"); }, run, recorder,
                    ShortDateForm("M/d/yyyy")),
            ReportStart::kStarted);
  EXPECT_TRUE(recorder.document_ended());
  return recorder.PageTexts();
}

// The font choice decides how many lines a page takes. The paging cases below work out to 53 lines
// for choice 0, 63 for choice 1 and 51 for choice 3.
PrintRun WithFont(int font_choice) {
  PrintRun run;
  run.PrinterFontChoice = static_cast<std::int16_t>(font_choice);
  return run;
}

const std::string kRule = " " + std::string(75, '_');
const std::string kH1 = "  Payment    Interest   Principal     Remaining    Cumulative     Cumulative";
// The second heading line depends on the view and on the dates, while kH1 above it is shared. The
// dates variant belongs to the all-payments view alone: the annual view keeps kH2Annual even when
// dates are shown.
const std::string kH2Annual = "   Year       Payment     Payment       Balance      Interest      Principal";
const std::string kH2All = " No. Year     Payment     Payment       Balance      Interest      Principal";
const std::string kH2Dates = "    Date      Payment     Payment       Balance      Interest      Principal";

// These are 24 lines, so the first table row is at index 24. The tests below also rely on index 10
// for the inputs, 17 for the calculated figures and 21 for the second heading line.
const Lines kMortgageOpening = {
    "",
    " Smith",
    "",
    "                                Mortgage Table",
    " ___________________________________________________________________________",
    "",
    " Principal      Annual        Amortization   Interest           Frequency",
    " amount of      interest      period in      compounding        and type of",
    " mortgage.      rate(%).      years.         periods in year.   each payment",
    "",
    " $100,000.00    10.125%       25                Monthly              Monthly",
    " ___________________________________________________________________________",
    "",
    " Days   Interest    No. of     No. years  Principal   Total paid    Total of",
    " in     rate        payments   to final   + Interest  over life     interest",
    " year   factor      each year  payment    payment     of mortgage   savings",
    "",
    " Normal  0.0084375  12.00      25.00      $917.50    $275,250.00        $.00",
    " ___________________________________________________________________________",
    "",
    "  Payment    Interest   Principal     Remaining    Cumulative     Cumulative",
    "   Year       Payment     Payment       Balance      Interest      Principal",
    " ___________________________________________________________________________",
    "",
};
const std::string kTotals =
    " Total:                                    $.00   $175,250.00    $100,000.00";

std::string Footer(int page) { return std::string(39, ' ') + "Page " + std::to_string(page); }

TEST(LoanReport, AnnualMortgageFitsOnePage) {
  PrintRun state;
  PageRecorder recorder;
  const auto pages = Print(Mortgage(25), MortgageTexts(), state, recorder);
  ASSERT_EQ(pages.size(), 1u);
  const Lines& page = pages[0];
  // The opening, one line for each year, then the rule, a blank line and the totals: 52 lines.
  ASSERT_EQ(page.size(), 24u + 25u + 3u);
  EXPECT_EQ(Lines(page.begin(), page.begin() + 24), kMortgageOpening);
  EXPECT_EQ(page[24], "     1      10,000.25    1,012.50     98,987.50     10,000.25       1,012.50");
  // 123,456.78 does not fit the 9 characters of its field: its first 9 remain.
  EXPECT_EQ(page[48], "    25            .50   123,456.7           .00    175,250.00     100,000.00");
  EXPECT_EQ(Lines(page.end() - 3, page.end()), (Lines{kRule, "", kTotals}));
  // The page number is printed only where another page follows, so a one-page report must not have
  // it on any line.
  for (const std::string& line : page) EXPECT_EQ(line.find("Page"), std::string::npos) << line;
}

// The entries of rows_per_page must add up to rows, for example 29 + 5 * 46 + 41 = 300; the test
// walks the rows by these counts and compares the sum at its end.
struct PagingCase {
  const char* name;
  int font_choice;
  int rows;
  std::vector<int> rows_per_page;
};

// In the last case 24 + 28 = 52 stays one below the 53 lines of font choice 0, so no new page
// starts and the totals still go on the first.
const PagingCase kPaging[] = {
    // Page 1 holds PageLines - 24 rows, every later page PageLines - 7.
    {"AllViewStandardFont", 0, 300, {29, 46, 46, 46, 46, 46, 41}},
    {"AllViewCourierNew10", 1, 300, {39, 56, 56, 56, 56, 37}},
    {"AllViewCourierNew12", 3, 100, {27, 44, 29}},
    {"ExactlyOnePageOfRows", 0, 28, {28}},
};

TEST(LoanReport, AllViewBreaksPagesAndRepeatsTheHeadings) {
  for (const auto& c : kPaging) {
    PrintRun state = WithFont(c.font_choice);
    PageRecorder recorder;
    const auto pages = Print(Mortgage(c.rows, ScheduleView::kAll), MortgageTexts(), state, recorder);
    ASSERT_EQ(pages.size(), c.rows_per_page.size()) << c.name;
    int row = 1;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const Lines& page = pages[p];
      // Later pages open with six lines instead of 24: two blank lines, the two heading lines, the
      // rule and a blank line.
      const std::size_t first = p == 0 ? 24 : 6;
      if (p > 0) {
        EXPECT_EQ(Lines(page.begin(), page.begin() + 6), (Lines{"", "", kH1, kH2All, kRule, ""}))
            << c.name << " page " << p + 1;
      }
      for (int n = 0; n < c.rows_per_page[p]; ++n, ++row) {
        // Stops the test before the next check would index past the end of a page that is too
        // short.
        ASSERT_LT(first + n, page.size()) << c.name;
        // The payment number in 4 characters, then the plan year in 3.
        const std::string number = std::to_string(row);
        const std::string year = std::to_string((row - 1) / 12 + 1);
        // One blank plus the two fields make 8 characters. Payment 13 falls in plan year 2 and
        // gives "   13  2".
        EXPECT_EQ(page[first + n].substr(0, 8), " " + std::string(4 - number.size(), ' ') +
                                                    number + std::string(3 - year.size(), ' ') +
                                                    year)
            << c.name << " page " << p + 1 << " row " << row;
      }
      if (p + 1 < pages.size()) {
        // A page that is followed by another ends in two blank lines and its number, so page 1
        // with 29 rows has 24 + 29 + 3 = 56 lines.
        EXPECT_EQ(page.size(), first + c.rows_per_page[p] + 3) << c.name << " page " << p + 1;
        EXPECT_EQ(Lines(page.end() - 3, page.end()), (Lines{"", "", Footer(int(p) + 1)}))
            << c.name << " page " << p + 1;
      } else {
        EXPECT_EQ(page.back(), kTotals) << c.name;
      }
    }
    EXPECT_EQ(row, c.rows + 1) << c.name;
  }
}

TEST(LoanReport, PersonalLoanPrintsItsHeadingsAndMonths) {
  LoanResult r = Mortgage(4);
  r.loan_kind = kPersonalLoan;
  r.PeriodsPerYear = 26;
  // The result keeps years for both kinds of loan. For a personal loan the report multiplies by
  // 12, so 4 is printed as 48.00 under the heading that speaks of months.
  r.YearsToPayoff = 4;
  r.period_rate = 0.00469941;
  r.payment = 244.03;
  r.total_paid = Money(25375.12);
  r.savings = Money(1234.5);
  const LoanReportInputs texts{Money(20000), Money(12.5), 48, "    Quarterly", "      2 Weeks",
                               "365", "$", kPlainSymbols, nullptr};
  PrintRun state;
  PageRecorder recorder;
  const auto pages = Print(r, texts, state, recorder);
  ASSERT_EQ(pages.size(), 1u);
  const Lines& page = pages[0];
  EXPECT_EQ(page[3], "                                Personal Loan Table");
  EXPECT_EQ(Lines(page.begin() + 6, page.begin() + 9),
            (Lines{" Principal      Annual        Length of      Interest           Frequency",
                   " amount of      interest      the loan       compounding        and type of",
                   " the loan.      rate(%).      in months.     periods in year.   each payment"}));
  EXPECT_EQ(page[10], "  $20,000.00    12.500%       48              Quarterly              2 Weeks");
  EXPECT_EQ(page[13], " Days   Interest    No. of     No. months Principal   Total paid    Total of");
  EXPECT_EQ(page[15], " year   factor      each year  payment    payment     of the loan   savings");
  EXPECT_EQ(page[17], " 365    0.00469941  26.00      48.00      $244.03     $25,375.12   $1,234.50")
      << "the time to the final payment in months";
}

// The report prints the inputs as the window shows them: a personal loan's term as the
// months its box shows (7 months are stored as 0.5833 years), the lists' captions and the
// days label.
TEST(LoanReportInputs, AreTheInputsAsTheWindowShowsThem) {
  LoanInputs in;
  in.principal = Money(20000);
  in.annual_rate = Money(12.5);
  // 0.5833 * 12 is 6.9996, so the report has to round to get back to the 7 months the user typed;
  // cutting off the decimals would print 6.
  in.term_years = Money(0.5833);
  in.loan_kind = kPersonalLoan;
  in.compounding_periods_per_year = 3;
  in.frequency = PaymentFrequency::kTwoWeeks;
  in.days_in_year = kDaysFactors[0].DaysInYear;
  LoanResult r = Mortgage(4);
  r.loan_kind = kPersonalLoan;
  const LoanReportInputs report = LoanReportInputsOf(in, &r);
  EXPECT_EQ(report.compounding, "    Quarterly");
  EXPECT_EQ(report.frequency, "      2 Weeks");
  EXPECT_EQ(report.days, "365.25");
  EXPECT_EQ(report.currency_symbol, "$");
  // The inputs carry the pointer and not a copy, so the result must live until the report has been
  // printed.
  EXPECT_EQ(report.result, &r);
  PrintRun run;
  PageRecorder recorder;
  const auto pages = Print(r, report, run, recorder);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][10], "  $20,000.00    12.500%        7              Quarterly              2 Weeks");
  // "365.25" fills the six characters of the days field completely, so the blank after it is the
  // gap before the next column.
  EXPECT_EQ(pages[0][17].substr(0, 8), " 365.25 ");

  in.frequency = PaymentFrequency::kMonthly;  // the monthly payments take no days factor
  in.loan_kind = kMortgage;
  in.term_years = Money(25);
  const LoanReportInputs mortgage = LoanReportInputsOf(in, nullptr);
  EXPECT_EQ(mortgage.days, "Normal");
  // A mortgage's term is shown in years as it is stored, without the factor of 12.
  EXPECT_EQ(mortgage.term_shown, 25);
  // A null result is passed on unchanged, and PrintLoanReport then answers kNothingToPrint.
  EXPECT_EQ(mortgage.result, nullptr);
}

// The date takes the place of the year at the start of the row. " 1/31/2025" and the two blanks
// after it fill the same 12 characters as the year does, so the amounts keep their columns.
TEST(LoanReport, DatesInTheAnnualViewStandUnderTheAnnualHeading) {
  LoanResult r = Mortgage(3);
  r.show_pay_dates = true;
  r.years[0].date = ToDayNumber({2025, 1, 31});
  PrintRun state;
  PageRecorder recorder;
  const auto pages = Print(r, MortgageTexts(), state, recorder);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][21], kH2Annual);
  EXPECT_EQ(pages[0][24], " 1/31/2025  10,000.25    1,012.50     98,987.50     10,000.25       1,012.50");
}

TEST(LoanReport, DatesInTheAllViewHaveTheDateHeading) {
  LoanResult r = Mortgage(3, ScheduleView::kAll);
  r.show_pay_dates = true;
  PrintRun state;
  PageRecorder recorder;
  EXPECT_EQ(Print(r, MortgageTexts(), state, recorder)[0][21], kH2Dates);
}

const std::string kTwoPayments =
    "Additional  Payments     Applied\r\n\r\n Year     3              5,000.00\r\n"
    " Year     7             12,345.60\r\n";
// The empty first line separates the block from the totals above it.
const Lines kTwoPaymentLines = {"",
                                " Additional  Payments     Applied",
                                "",
                                " Year     3              5,000.00",
                                " Year     7             12,345.60",
                                // The block's own last line break, then the line's end.
                                ""};

TEST(LoanReport, AppliedAdditionalPaymentsFollowTheTotals) {
  LoanResult r = Mortgage(25);
  r.ReportNote = kTwoPayments;
  r.AddPayLines = 2;
  PrintRun state;
  PageRecorder recorder;
  const auto pages = Print(r, MortgageTexts(), state, recorder);
  ASSERT_EQ(pages.size(), 1u);
  const Lines& page = pages[0];
  ASSERT_EQ(page.size(), 24u + 25u + 3u + kTwoPaymentLines.size());
  EXPECT_EQ(page[51], kTotals);
  EXPECT_EQ(Lines(page.end() - 6, page.end()), kTwoPaymentLines);
}

// The decision rests on AddPayLines and not on the text: the note lists two payments throughout,
// yet a count of 3 moves it because 49 + 3 = 52 is above 51. The totals and the page number stay
// behind on page 1.
TEST(LoanReport, AppliedPaymentsThatPassThePageLengthStartANewPage) {
  // Courier New 12: PageLines 51. 25 year rows leave the counter at 49; with 3 lines the
  // block passes 51 and goes to a new page (a fixed 53 would have kept it on page 1).
  LoanResult r = Mortgage(25);
  r.ReportNote = kTwoPayments;
  r.AddPayLines = 3;
  PrintRun state = WithFont(3);
  PageRecorder recorder;
  const auto pages = Print(r, MortgageTexts(), state, recorder);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Lines(pages[0].end() - 6, pages[0].end()),
            (Lines{kRule, "", kTotals, "", "", Footer(1)}));
  // The new page repeats the column headings although no table row follows on it.
  Lines second = {"", "", kH1, kH2Annual, kRule, ""};
  second.insert(second.end(), kTwoPaymentLines.begin(), kTwoPaymentLines.end());
  EXPECT_EQ(pages[1], second);

  r.AddPayLines = 2;  // 49 + 2 = 51: not above, the block stays
  // A fresh recorder is needed because the first one still holds the two pages printed before.
  PageRecorder stays;
  EXPECT_EQ(Print(r, MortgageTexts(), state, stays).size(), 1u);
}

// The recorder is given the height of the sheet, and no page may need a break for overflow: the
// report has to start its own new page in time, with the totals, the page number and the payments
// block counted in. The loops cover 4 fonts, 45 annual and 130 payment tables and 6 note sizes,
// 4,200 reports in all.
TEST(LoanReport, NeverRunsOffAnA4Sheet) {
  // Lines of each font on the PDF's A4 page: 71, 71, 64, 59 (see the print sink's tests).
  const int sheet_lines[] = {71, 71, 64, 59};
  std::string block = "Additional  Payments     Applied\r\n\r\n";
  for (int font = 0; font <= 3; ++font) {
    for (const ScheduleView view : {ScheduleView::kAnnual, ScheduleView::kAll}) {
      // Up to 130 payment rows: every place the table can end on a first or later page.
      for (int rows = 1; rows <= (view == ScheduleView::kAll ? 130 : 45); ++rows) {
        for (const int notes : {0, 1, 2, 5, 20, 40}) {
          LoanResult r = Mortgage(rows, view);
          if (notes > 0) {
            r.ReportNote = block;
            for (int y = 1; y <= notes; ++y) r.ReportNote += " Year   " + std::to_string(y) + "\r\n";
            r.AddPayLines = static_cast<std::int16_t>(notes);
          }
          PrintRun state = WithFont(font);
          PageRecorder recorder(sheet_lines[font]);
          PrintOf(&r, MortgageTexts(), [] { return std::string(); }, state, recorder);
          // ASSERT ends the test at the first combination that fails; EXPECT could repeat the
          // message thousands of times.
          ASSERT_EQ(recorder.overflow_breaks(), 0)
              << "font " << font << ", view " << static_cast<int>(view) << ", " << rows << " rows, " << notes
              << " payments";
        }
      }
    }
  }
}

TEST(LoanReport, NothingCalculatedOrCancelledPrintsNothing) {
  PrintRun state;
  PageRecorder recorder;
  bool asked = false;
  // The answer "1" is what cancels the print, while a name such as "Smith" starts it. The flag
  // records whether the question was put at all.
  const auto ask = [&] {
    asked = true;
    return std::string("1");
  };
  EXPECT_EQ(PrintOf(nullptr, MortgageTexts(), ask, state, recorder), ReportStart::kNothingToPrint);
  LoanResult empty = Mortgage(0);
  // A result without rows counts as nothing calculated, just like a null one. Both must be turned
  // down before the user is asked for anything, so the flag is checked before the cancelled call
  // sets it.
  EXPECT_EQ(PrintOf(&empty, MortgageTexts(), ask, state, recorder), ReportStart::kNothingToPrint);
  EXPECT_FALSE(asked);
  const LoanResult r = Mortgage(5);
  EXPECT_EQ(PrintOf(&r, MortgageTexts(), ask, state, recorder), ReportStart::kCancelled);
  EXPECT_TRUE(asked);
  // All three calls share this recorder, so one check shows that none of them left a page behind.
  EXPECT_TRUE(recorder.Pages().empty());
  EXPECT_EQ(std::string(kLoanNothingToPrintText), " No data to Print. Calculate.");
}

}  // namespace
}  // namespace plenvora::loan
