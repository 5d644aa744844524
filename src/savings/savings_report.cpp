#include "savings/savings_report.h"

#include <algorithm>

#include "base/text.h"
#include "savings/savings_growth.h"

namespace plenvora::savings {
namespace {

constexpr const char* kColumnHeading =
    "Year        Annual Investment      Interest/Growth         Current Value";
constexpr int kRuleLength = 72;
constexpr int kValueColumn = 52;
// The counter after the opening block, and again after the headings of a later page.
constexpr int kFirstPageCounter = 25;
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

ReportStart PrintSavingsReport(const std::function<std::string()>& ask_header,
                               SharedState& state, PrintSink& sink,
                               const NumberSymbols& symbols) {
  const ReportStart start = BeginReport(state.ResultRows != 0, ask_header, state, sink);
  if (start != ReportStart::kStarted) return start;

  const SavingsInputs in = SavingsInputsFromWorkCells(state.WorkCells);
  const std::string& symbol = state.CurrencySymbol;
  const auto amount = [&](Currency value, const char* pattern, int width) {
    return RightJustify(FormatPattern(value, pattern, symbols), width);
  };
  const auto money = [&](Currency value, const char* pattern, int width) {
    return RightJustify(symbol + FormatPattern(value, pattern, symbols), width);
  };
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

  // Rows beyond the table cannot hold results; a damaged count prints what is there.
  const CurrencyTable& table = state.Schedule;
  const int years = std::clamp(in.years, 0, std::max(0, table.rows() - 2));
  const bool columns_ok = table.cols() > 4;
  const auto cell = [&](int col, int row) {
    return columns_ok && row < table.rows() ? table.at(col, row) : Currency{};
  };

  int counter = kFirstPageCounter;
  for (int k = 1; k <= years; ++k) {
    sink.PrintAt(2, RightJustify(FormatPattern(cell(1, k), "###", symbols), 3), false);
    sink.PrintAt(17, amount(cell(2, k), "####,,###.00", 14), false);
    sink.PrintAt(39, amount(cell(3, k), "####,,###.00", 13), false);
    sink.PrintAt(61, amount(cell(4, k), "####,,###.00", 13), true);
    ++counter;
    if (state.PageLines != 0 && counter % state.PageLines == 0) {
      BreakPage(state, sink);
      sink.EndLine();
      sink.EndLine();
      sink.EndLine();
      TableHeading(sink);
      sink.EndLine();
      counter = kLaterPageCounter;
    }
  }

  const int totals = years + 1;
  sink.PrintAt(2, std::string(kRuleLength, '_'), true);
  sink.EndLine();
  sink.PrintAt(2, "Total:", false);
  sink.PrintAt(17, money(cell(2, totals), "####,,###.00", 14), false);
  sink.PrintAt(39, money(cell(3, totals), "####,,###.00", 13), false);
  sink.PrintAt(61, money(cell(4, totals), "####,,###.00", 13), true);
  FinishPrintout(sink);
  return ReportStart::kStarted;
}

}  // namespace plenvora::savings
