/*
 * Gathers what the loan table needs and prints it from top to bottom: title, inputs, results,
 * schedule rows, totals and the note on applied payments. LoanReportInputsOf turns stored inputs
 * into the forms shown on screen, and PrintLoanReport combines them with the result they point to.
 * Printing starts only once BeginReport answers kStarted. From the first schedule row on, one line
 * counter, compared with run.PageLines, decides where a page ends, and the same heading lines are
 * repeated after each break.
 */
#include "loan/loan_report.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/text.h"

namespace plenvora::loan {
namespace {

// Printed from column 2, the 75 characters reach column 76, which is also where the last amount
// column ends (12 wide from column 65).
const std::string kRule(75, '_');

constexpr const char* kMortgageInputHeadings[] = {
    "Principal      Annual        Amortization   Interest           Frequency",
    "amount of      interest      period in      compounding        and type of",
    "mortgage.      rate(%).      years.         periods in year.   each payment"};
constexpr const char* kPersonalInputHeadings[] = {
    "Principal      Annual        Length of      Interest           Frequency",
    "amount of      interest      the loan       compounding        and type of",
    "the loan.      rate(%).      in months.     periods in year.   each payment"};
constexpr const char* kMortgageResultHeadings[] = {
    "Days   Interest    No. of     No. years  Principal   Total paid    Total of",
    "in     rate        payments   to final   + Interest  over life     interest",
    "year   factor      each year  payment    payment     of mortgage   savings"};
constexpr const char* kPersonalResultHeadings[] = {
    "Days   Interest    No. of     No. months Principal   Total paid    Total of",
    "in     rate        payments   to final   + Interest  over life     interest",
    "year   factor      each year  payment    payment     of the loan   savings"};
constexpr const char* kTableHeading1 =
    " Payment    Interest   Principal     Remaining    Cumulative     Cumulative";
constexpr const char* kAnnualHeading2 =
    "  Year       Payment     Payment       Balance      Interest      Principal";
constexpr const char* kAllHeading2 =
    "No. Year     Payment     Payment       Balance      Interest      Principal";
constexpr const char* kDatesHeading2 =
    "   Date      Payment     Payment       Balance      Interest      Principal";

// The line counter after the headings of page 1, and after those of a later page.
constexpr int kFirstPageCounter = 24;
constexpr int kLaterPageCounter = 7;

}  // namespace

std::string LoanReportTitle(std::int16_t LoanKind) {
  return LoanKind == kPersonalLoan ? "Personal Loan Table" : "Mortgage Table";
}

// The result is kept as a pointer and the two captions as views, so what they refer to must
// outlive the report.
LoanReportInputs LoanReportInputsOf(const LoanInputs& inputs, const LoanResult* result) {
  LoanReportInputs report;
  report.principal = inputs.principal;
  report.annual_rate = inputs.annual_rate;
  // The term box shows a personal loan's stored years as months.
  const double term = inputs.term_years.ToDouble();
  // Four stored years become 48 for a personal loan; a 25-year mortgage stays 25.
  report.term_shown = inputs.loan_kind == kPersonalLoan ? term * 12 : term;
  report.compounding = CompoundingCaption(inputs.compounding_periods_per_year);
  report.frequency = FrequencyCaption(inputs.frequency);
  report.days = DaysInYearText(inputs);
  report.currency_symbol = inputs.currency_symbol;
  report.symbols = inputs.symbols;
  report.result = result;
  return report;
}

ReportStart PrintLoanReport(const LoanReportInputs& report,
                            const std::function<std::string()>& ask_header, PrintRun& run,
                            PrintSink& sink, const ShortDateForm& dates) {
  const LoanResult* result = report.result;
  // The null test must come first, because ResultRows is called through the pointer.
  const bool has_data = result != nullptr && result->ResultRows() > 0;
  const ReportStart start = BeginReport(has_data, ask_header, run, sink);
  if (start != ReportStart::kStarted) return start;

  // The dereference relies on BeginReport not answering kStarted when has_data is false.
  const LoanResult& r = *result;
  // The headings follow the result's loan kind, while term_shown was scaled by the kind in the
  // inputs, so both must belong to the same calculation.
  const bool personal = r.loan_kind == kPersonalLoan;
  const bool dates_shown = r.show_pay_dates;
  const std::string& symbol = report.currency_symbol;
  const NumberSymbols& symbols = report.symbols;
  const auto rj = [&](double value, const char* pattern, int width) {
    return RightJustify(FormatPattern(value, pattern, symbols), width);
  };
  const auto rj_amount = [&](Currency value, int width) {
    return RightJustify(FormatPattern(value, "####,,###.00", symbols), width);
  };
  // The symbol is joined on before justifying, so it stands directly before the formatted amount
  // and counts towards the width.
  const auto rj_money = [&](const std::string& formatted, int width) {
    return RightJustify(symbol + formatted, width);
  };
  const char* heading2 = !r.all_view() ? kAnnualHeading2 : dates_shown ? kDatesHeading2
                                                                      : kAllHeading2;
  // Shared by the first page and both later page breaks, so a change to these lines also changes
  // how much room is left for rows on each page.
  const auto table_headings = [&] {
    sink.PrintAt(2, kTableHeading1, true);
    sink.PrintAt(2, heading2, true);
    sink.PrintAt(2, kRule, true);
    sink.EndLine();
  };

  sink.PrintAt(32, " " + LoanReportTitle(r.loan_kind), true);

  sink.PrintAt(2, kRule, true);
  sink.EndLine();
  for (const char* heading : personal ? kPersonalInputHeadings : kMortgageInputHeadings)
    sink.PrintAt(2, heading, true);
  sink.EndLine();
  sink.PrintAt(2, rj_money(FormatPattern(report.principal, "###,,###.00", symbols), 11), false);
  // The percent sign is added after justifying: the number fills columns 15 to 22 and the sign
  // stands in column 23.
  sink.PrintAt(15, RightJustify(FormatPattern(report.annual_rate, "###.000", symbols), 8) + "%",
               false);
  sink.PrintAt(29, rj(report.term_shown, "###", 4), false);
  sink.PrintAt(40, RightJustify(std::string(report.compounding), 16), false);
  sink.PrintAt(61, RightJustify(std::string(report.frequency), 16), true);

  sink.PrintAt(2, kRule, true);
  sink.EndLine();
  for (const char* heading : personal ? kPersonalResultHeadings : kMortgageResultHeadings)
    sink.PrintAt(2, heading, true);
  sink.EndLine();
  // The time to the final payment as EndMortYear shows it: years, or months for a loan.
  const float to_final = personal ? r.YearsToPayoff * 12 : r.YearsToPayoff;
  sink.PrintAt(2, report.days, false);
  sink.PrintAt(9, rj(r.period_rate, "0.########", 10), false);
  sink.PrintAt(19, rj(r.PeriodsPerYear, "###.00", 7), false);
  // A payoff time of 3.5 years prints as 3.50 for a mortgage and as 42.00 months for a personal
  // loan.
  sink.PrintAt(31, rj(static_cast<double>(to_final), "###.00", 6), false);
  sink.PrintAt(40, rj_money(FormatPattern(r.payment, "##,,###.00", symbols), 10), false);
  sink.PrintAt(53, rj_money(FormatPattern(r.total_paid, "###,,###.00", symbols), 12), false);
  sink.PrintAt(65, rj_money(FormatPattern(r.savings, "####,,###.00", symbols), 12), true);

  sink.PrintAt(2, kRule, true);
  sink.EndLine();
  table_headings();

  const std::vector<ScheduleRow>& shown = r.shown_rows();
  // The smaller of the two counts bounds the loop, so the index stays inside shown even if the
  // result reports more rows than it holds.
  const int rows = std::min<int>(r.ResultRows(), static_cast<int>(shown.size()));
  const auto whole = [&](int value, const char* pattern, int width) {
    return RightJustify(FormatPattern(Currency::FromWhole(value), pattern, symbols), width);
  };
  int counter = kFirstPageCounter;
  for (int i = 0; i < rows; ++i) {
    const ScheduleRow& s = shown[static_cast<std::size_t>(i)];
    std::string first;
    if (dates_shown) {
      first = dates.Format(s.date);
    } else if (!r.all_view()) {
      first = whole(s.number, "####", 5);
    } else {
      first = whole(s.number, "####", 4) + whole(s.plan_year, "###", 3);
    }
    // Only the last piece of a row passes true, so the six pieces share one printed line.
    sink.PrintAt(2, first, false);
    sink.PrintAt(13, rj_amount(s.interest, 9), false);
    sink.PrintAt(25, rj_amount(s.principal, 9), false);
    sink.PrintAt(36, rj_amount(s.balance, 12), false);
    sink.PrintAt(50, rj_amount(s.cum_interest, 12), false);
    sink.PrintAt(65, rj_amount(s.cum_principal, 12), true);
    ++counter;
    // A page length of 0 means no breaks here, and testing it first also keeps the remainder from
    // dividing by zero. With 60 lines, the counter goes from 24 to 60 after 36 rows on the first
    // page, and from 7 to 60 after 53 rows on later ones. The break may follow the very last row;
    // the totals then stand under fresh headings.
    if (run.PageLines != 0 && counter % run.PageLines == 0) {
      BreakPage(run, sink);
      sink.EndLine();
      table_headings();
      counter = kLaterPageCounter;
    }
  }

  // The last row's balance and cumulative values.
  sink.PrintAt(2, kRule, true);
  sink.EndLine();
  sink.PrintAt(2, "Total:", false);
  // Nothing is summed here, since the cumulative columns already carry running totals. An empty
  // list falls back to a default row instead of indexing at -1.
  const ScheduleRow last = rows > 0 ? shown[static_cast<std::size_t>(rows - 1)] : ScheduleRow{};
  // These are the starting columns of the balance and the two cumulative amounts in the rows
  // above, so they must move together with them.
  for (const auto& [column, total] : {std::pair{36, last.balance}, std::pair{50, last.cum_interest},
                                      std::pair{65, last.cum_principal}}) {
    sink.PrintAt(column, rj_money(FormatPattern(total, "####,,###.00", symbols), 12),
                 column == 65);
  }

  if (!r.ReportNote.empty()) {
    // Against the page length of the font in use: a fixed 53 would let the block run past
    // the end of a Courier New 11 or 12 point page.
    if (r.AddPayLines + counter > run.PageLines) {
      // With 60 page lines and the counter at 50, an 11-line block makes 61 and moves to a new
      // page, while a 10-line block makes exactly 60 and stays. The counter is not reset because
      // nothing reads it afterwards.
      BreakPage(run, sink);
      sink.EndLine();
      table_headings();
    }
    sink.EndLine();
    sink.PrintAt(2, r.ReportNote, true);
  }
  FinishPrintout(sink);
  return ReportStart::kStarted;
}

}  // namespace plenvora::loan
