/*
 * Prints one calculated savings table as text at fixed character columns. PrintSavingsReport lets
 * BeginReport settle whether a report starts, then writes the inputs, a row for each year and the
 * totals to the sink. A line counter, set to a fixed start for each page, tells when to break the
 * page and repeat the headings. The amounts arrive already calculated and are only formatted here.
 */
#include "savings/savings_report.h"

#include "base/text.h"

namespace plenvora::savings {
namespace {

constexpr const char* kColumnHeading =
    "Year        Annual Investment      Interest/Growth         Current Value";
// As long as the heading text, 72 characters, so the rule ends under its last letter.
constexpr int kRuleLength = 72;
constexpr int kValueColumn = 52;
// The counter after the opening block, and again after the headings of a later page.
constexpr int kFirstPageCounter = 25;
// Three empty lines, the headings, the rule and one more empty line make the 6.
constexpr int kLaterPageCounter = 6;

void InputLine(PrintSink& sink, const char* caption, const std::string& value) {
  sink.PrintAt(2, caption, false);
  sink.PrintAt(kValueColumn, value, true);
}

void TableHeading(PrintSink& sink) {
  sink.PrintAt(2, kColumnHeading, true);
  sink.PrintAt(2, std::string(kRuleLength, '_'), true);
}

}  // namespace

ReportStart PrintSavingsReport(const SavingsGrowth* growth, std::string_view currency_symbol,
                               const std::function<std::string()>& ask_header, PrintRun& run,
                               PrintSink& sink, const NumberSymbols& symbols) {
  // A term of 0 years still has a computed row for year 1, so result_rows decides here, not
  // whether years is empty.
  const bool has_data = growth != nullptr && growth->result_rows != 0;
  const ReportStart start = BeginReport(has_data, ask_header, run, sink);
  if (start != ReportStart::kStarted) return start;

  const SavingsInputs& in = growth->inputs;
  const std::string symbol(currency_symbol);
  const auto amount = [&](Currency value, const char* pattern, int width) {
    return RightJustify(FormatPattern(value, pattern, symbols), width);
  };
  const auto money = [&](Currency value, const char* pattern, int width) {
    return RightJustify(symbol + FormatPattern(value, pattern, symbols), width);
  };
  // The sign is added after justifying: a rate takes 15 characters and its digits stay in line
  // with the amounts above.
  const auto percent = [&](Currency value) { return amount(value, "###.00", 14) + "%"; };

  sink.EndLine();  // line 4
  sink.PrintAt(25, kSavingsReportTitle, true);
  sink.EndLine();
  sink.EndLine();
  InputLine(sink, "Amount of Lump Sum Invested at Start", money(in.lump_sum, "##,,###.00", 14));
  sink.EndLine();
  InputLine(sink, "Annual Amount Invested each Year", money(in.yearly_amount, "##,,###.00", 14));
  sink.EndLine();
  InputLine(sink, "Increase the annual Investment Rate by", percent(in.increase_rate_percent));
  sink.EndLine();
  InputLine(sink, "Annual Interest/Growth Rate(%)", percent(in.growth_rate_percent));
  sink.EndLine();
  InputLine(sink, "Time in Years",
            RightJustify(FormatPattern(static_cast<double>(in.years), "###", symbols), 14));
  sink.EndLine();
  InputLine(sink, "Adjust for Annual Inflation Rate(%)", percent(in.inflation_rate_percent));
  sink.EndLine();
  sink.EndLine();
  TableHeading(sink);
  sink.EndLine();  // line 23

  int counter = kFirstPageCounter;
  for (const SavingsRow& row : growth->years) {
    sink.PrintAt(2, RightJustify(FormatPattern(Currency::FromWhole(row.year), "###", symbols), 3),
                 false);
    // Start and width are chosen to end where the heading ends: 17 with 14 at column 30, 39 with
    // 13 at 51, 61 with 13 at 73.
    sink.PrintAt(17, amount(row.invested, "####,,###.00", 14), false);
    sink.PrintAt(39, amount(row.growth, "####,,###.00", 13), false);
    sink.PrintAt(61, amount(row.value, "####,,###.00", 13), true);
    ++counter;
    // A page length of 0 means no breaks, and must not reach the division. With 60, the counter
    // runs from 26 to 60 on the first page (35 rows) and from 7 to 60 on a later one (54 rows).
    if (run.PageLines != 0 && counter % run.PageLines == 0) {
      BreakPage(run, sink);
      sink.EndLine();
      sink.EndLine();
      sink.EndLine();
      TableHeading(sink);
      sink.EndLine();
      counter = kLaterPageCounter;
    }
  }

  const SavingsRow& totals = growth->totals;
  sink.PrintAt(2, std::string(kRuleLength, '_'), true);
  sink.EndLine();
  sink.PrintAt(2, "Total:", false);
  sink.PrintAt(17, money(totals.invested, "####,,###.00", 14), false);
  sink.PrintAt(39, money(totals.growth, "####,,###.00", 13), false);
  sink.PrintAt(61, money(totals.value, "####,,###.00", 13), true);
  FinishPrintout(sink);
  return ReportStart::kStarted;
}

}  // namespace plenvora::savings
