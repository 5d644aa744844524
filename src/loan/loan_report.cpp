#include "loan/loan_report.h"

#include "base/text.h"

namespace plenvora::loan {
namespace {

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

ReportStart PrintLoanReport(const LoanResult* result, const LoanReportTexts& texts,
                            const std::function<std::string()>& ask_header, SharedState& state,
                            PrintSink& sink, const ShortDateForm& dates,
                            const NumberSymbols& symbols) {
  const bool has_data = result != nullptr && result->ResultRows > 0;
  const ReportStart start = BeginReport(has_data, ask_header, state, sink);
  if (start != ReportStart::kStarted) return start;

  const LoanResult& r = *result;
  const bool personal = r.LoanKind == kPersonalLoan;
  const bool dates_shown = r.ShowPayDates == 1;
  const std::string& symbol = state.CurrencySymbol;
  const auto rj = [&](double value, const char* pattern, int width) {
    return RightJustify(FormatPattern(value, pattern, symbols), width);
  };
  const auto rj_amount = [&](Currency value, int width) {
    return RightJustify(FormatPattern(value, "####,,###.00", symbols), width);
  };
  const auto rj_money = [&](const std::string& formatted, int width) {
    return RightJustify(symbol + formatted, width);
  };
  const char* heading2 = !r.all_view() ? kAnnualHeading2 : dates_shown ? kDatesHeading2
                                                                      : kAllHeading2;
  const auto table_headings = [&] {
    sink.PrintAt(2, kTableHeading1, true);
    sink.PrintAt(2, heading2, true);
    sink.PrintAt(2, kRule, true);
    sink.EndLine();
  };

  sink.PrintAt(32, " " + LoanReportTitle(r.LoanKind), true);

  sink.PrintAt(2, kRule, true);
  sink.EndLine();
  for (const char* heading : personal ? kPersonalInputHeadings : kMortgageInputHeadings)
    sink.PrintAt(2, heading, true);
  sink.EndLine();
  sink.PrintAt(2, rj_money(FormatPattern(texts.principal, "###,,###.00", symbols), 11), false);
  sink.PrintAt(15, RightJustify(FormatPattern(texts.annual_rate, "###.000", symbols), 8) + "%",
               false);
  sink.PrintAt(29, rj(ReadLeadingNumber(texts.InTerm), "###", 4), false);
  sink.PrintAt(40, RightJustify(texts.Comperiod, 16), false);
  sink.PrintAt(61, RightJustify(texts.FreqPmt, 16), true);

  sink.PrintAt(2, kRule, true);
  sink.EndLine();
  for (const char* heading : personal ? kPersonalResultHeadings : kMortgageResultHeadings)
    sink.PrintAt(2, heading, true);
  sink.EndLine();
  // The time to the final payment as EndMortYear shows it: years, or months for a loan.
  const float to_final = personal ? r.YearsToPayoff * 12 : r.YearsToPayoff;
  sink.PrintAt(2, texts.InDays, false);
  sink.PrintAt(9, rj(r.period_rate, "0.########", 10), false);
  sink.PrintAt(19, rj(r.PeriodsPerYear, "###.00", 7), false);
  sink.PrintAt(31, rj(static_cast<double>(to_final), "###.00", 6), false);
  sink.PrintAt(40, rj_money(FormatPattern(r.payment, "##,,###.00", symbols), 10), false);
  sink.PrintAt(53, rj_money(FormatPattern(r.total_paid, "###,,###.00", symbols), 12), false);
  sink.PrintAt(65, rj_money(FormatPattern(r.savings, "####,,###.00", symbols), 12), true);

  sink.PrintAt(2, kRule, true);
  sink.EndLine();
  table_headings();

  const CurrencyTable& s = r.Schedule;
  const int rows = std::min<int>(r.ResultRows, s.rows() - 1);
  int counter = kFirstPageCounter;
  for (int i = 1; i <= rows; ++i) {
    std::string first;
    if (dates_shown) {
      first = dates.Format(static_cast<DayNumber>(s.at(7, i).raw() / Currency::kScale));
    } else if (!r.all_view()) {
      first = RightJustify(FormatPattern(s.at(1, i), "####", symbols), 5);
    } else {
      first = RightJustify(FormatPattern(s.at(1, i), "####", symbols), 4) +
              RightJustify(FormatPattern(s.at(0, i), "###", symbols), 3);
    }
    sink.PrintAt(2, first, false);
    sink.PrintAt(13, rj_amount(s.at(2, i), 9), false);
    sink.PrintAt(25, rj_amount(s.at(3, i), 9), false);
    sink.PrintAt(36, rj_amount(s.at(4, i), 12), false);
    sink.PrintAt(50, rj_amount(s.at(5, i), 12), false);
    sink.PrintAt(65, rj_amount(s.at(6, i), 12), true);
    ++counter;
    if (state.PageLines != 0 && counter % state.PageLines == 0) {
      BreakPage(state, sink);
      sink.EndLine();
      table_headings();
      counter = kLaterPageCounter;
    }
  }

  sink.PrintAt(2, kRule, true);
  sink.EndLine();
  sink.PrintAt(2, "Total:", false);
  for (const auto& [column, col] : {std::pair{36, 4}, std::pair{50, 5}, std::pair{65, 6}}) {
    const Currency total = rows > 0 ? s.at(col, rows) : Currency{};
    sink.PrintAt(column, rj_money(FormatPattern(total, "####,,###.00", symbols), 12),
                 column == 65);
  }

  if (!r.ReportNote.empty()) {
    // Against the page length of the font in use: a fixed 53 would let the block run past
    // the end of a Courier New 11 or 12 point page.
    if (r.AddPayLines + counter > state.PageLines) {
      BreakPage(state, sink);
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
