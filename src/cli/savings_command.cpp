// plenvora-calc savings: the savings planner's Calculate without the window.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "base/page_recorder.h"
#include "base/print_services.h"
#include "base/text.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/pdf_output.h"
#include "graphs/graph_points.h"
#include "savings/savings_export.h"
#include "savings/savings_grid.h"
#include "savings/savings_growth.h"
#include "savings/savings_report.h"

namespace plenvora::cli {
namespace {

using savings::SavingsGrowth;
using savings::SavingsInputs;
using savings::SavingsRow;

// What one call of the command asks for. The inputs start from the planner's presets, so an option
// that is not given keeps its preset value. ReadRequest relies on the member named common.
struct SavingsRequest {
  CommonOptions common;
  SavingsInputs inputs = savings::SavingsPresetInputs();
  // A flag instead of an exception, because this refusal ends with status 1 and not with the usage
  // text.
  bool too_many_years = false;
};

// Digits only, as the Time box takes them. Any count over 50 is the box's refusal, not a
// usage error, however many digits it has.
void ReadYears(SavingsRequest& request, const std::string& option, const std::string& text) {
  // Signs, letters and an empty text are left to ParseWholeNumber at the end.
  const bool digits_only =
      !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (digits_only) {
    // Leading zeros do not count: "0050" becomes "50" and is accepted, "000" becomes "0".
    const std::size_t first = text.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : text.substr(first);
    // The length is tested first, so stoi never sees more than two digits and cannot overflow on a
    // very long number.
    if (significant.size() > 2 || std::stoi(significant) > savings::kMaxSavingsYears) {
      request.too_many_years = true;
      return;
    }
  }
  // The last --years wins, so "--years 99 --years 10" is a valid request for 10 years.
  request.too_many_years = false;
  request.inputs.years = ParseWholeNumber(option, text, 0, savings::kMaxSavingsYears);
}

// A field of the planner's inputs, as a row's target.
template <typename T>
auto Input(T SavingsInputs::*field) {
  // The explicit T& matters: without it the lambda would return a copy, and the row's setter could
  // not reach the field in the request.
  return [field](SavingsRequest& request) -> T& { return request.inputs.*field; };
}

using Row = OptionRow<SavingsRequest>;

// The boxes for the lump sum, the yearly amount and the growth rate refuse the minus key.
const OptionTable<SavingsRequest>& SavingsOptions() {
  // Used both for reading the arguments and for the help. The closing suffix completes the message
  // for an option found in neither table, as in "unknown option --foo for savings".
  static const OptionTable<SavingsRequest> table{
      {
          Row::Amount("lump", Input(&SavingsInputs::lump_sum), Sign::kNotNegative)
              .Help("A", "lump sum invested at the start; default 0"),
          Row::Amount("invest", Input(&SavingsInputs::yearly_amount), Sign::kNotNegative)
              .Help("A", "amount invested in the first year; default 1000"),
          Row::Amount("increase", Input(&SavingsInputs::increase_rate_percent))
              .Help("PCT", "yearly increase of the investment, percent, may be negative; "
                           "default 0"),
          Row::Amount("rate", Input(&SavingsInputs::growth_rate_percent), Sign::kNotNegative)
              .Help("PCT", "yearly interest or growth, percent; default 20"),
          Row::Amount("inflation", Input(&SavingsInputs::inflation_rate_percent))
              .Help("PCT", "yearly inflation, percent, may be negative; default 0"),
          Row::Custom("years", ReadYears).Help("N", "whole years, 0 to 50; default 25"),
      },
      " for savings"};
  return table;
}

// Counts characters, not bytes, so a currency symbol of several bytes does not shift the column. A
// text wider than the column is kept whole.
std::string PadLeft(const std::string& text, int width) {
  const int length = CharCount(text);
  return length >= width ? text : std::string(static_cast<std::size_t>(width - length), ' ') + text;
}

// For a text of blanks only, find_last_not_of gives npos; adding 1 wraps to 0 and everything is
// erased. The empty row before the totals thus prints as a bare line feed.
std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

constexpr int kFirstColumnWidth = 8;
constexpr int kAmountColumnWidth = 20;

// The grid's rows 1 to R + 2 as the grid shows them: the years, the empty row, the totals.
std::string FormatText(const SavingsGrowth& growth, const CommonOptions& common) {
  std::string out;
  for (const savings::SavingsGridCells& row :
       savings::SavingsGridBody(growth, common.currency_symbol, plenvora::UserNumberSymbols())) {
    std::string line = row[0];
    // Without max, a first cell wider than the column would give a negative count, which turns
    // into a huge size.
    line += std::string(static_cast<std::size_t>(std::max(0, kFirstColumnWidth - CharCount(row[0]))), ' ');
    for (int col = 1; col < savings::kSavingsGridColumns; ++col) line += PadLeft(row[col], kAmountColumnWidth);
    out += TrimRight(std::move(line)) + "\n";
  }
  return out;
}

// What the graph screen would draw. Nothing when ResultRows is 0: Show Graph then answers
// that there is no data.
std::vector<graphs::GraphPoint> GraphPoints(const SavingsGrowth& growth) {
  if (growth.result_rows == 0) return {};
  graphs::SavingsGraphInput input;
  for (const SavingsRow& row : growth.years) input.years.push_back({row.year, row.value});
  // The end value comes from the totals, not from the last year's row.
  input.final_value = growth.totals.value;
  return graphs::SavingsGraphPoints(input);
}

// Amounts are written as strings in plain decimal, so a reader that keeps json numbers in floating
// point cannot alter them. Years and the row count are numbers.
std::string FormatJson(const SavingsGrowth& growth) {
  JsonWriter json;
  json.BeginObject();
  json.Key("result_rows").Number(growth.result_rows);
  json.Key("rows").BeginArray();
  for (const SavingsRow& row : growth.years) {
    json.BeginObject();
    json.Key("year").Number(row.year);
    json.Key("invested").String(row.invested.ToPlainDecimal());
    json.Key("growth").String(row.growth.ToPlainDecimal());
    json.Key("value").String(row.value.ToPlainDecimal());
    json.EndObject();
  }
  json.EndArray();
  json.Key("totals").BeginObject();
  json.Key("years").Number(growth.totals.year);
  json.Key("invested").String(growth.totals.invested.ToPlainDecimal());
  json.Key("growth").String(growth.totals.growth.ToPlainDecimal());
  json.Key("value").String(growth.totals.value.ToPlainDecimal());
  json.EndObject();
  json.Key("graph_points").BeginArray();
  // With no result rows the list is empty, but the key is still written as [].
  for (const graphs::GraphPoint& point : GraphPoints(growth)) {
    json.BeginObject();
    json.Key("year").Number(point.year);
    json.Key("value").String(point.value.ToPlainDecimal());
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return json.Finish();
}

// --format report and pdf: the printed savings table, as the screen prints it.
int PrintReport(const SavingsGrowth& growth, const CommonOptions& common, Io& io) {
  PrintRun run;
  // A --font value is 0 to 3, so the narrowing loses nothing.
  run.PrinterFontChoice = static_cast<std::int16_t>(common.font_choice);
  PageRecorder pages;
  // Fills pages without writing anything. The header is passed as a function that returns the
  // --header text.
  const ReportStart start =
      savings::PrintSavingsReport(&growth, common.currency_symbol, [&] { return common.header; },
                                  run, pages, plenvora::UserNumberSymbols());
  // Returns before WritePrintedReport, so this refusal leaves the --output file untouched.
  if (start == ReportStart::kNothingToPrint) {
    io.err << savings::kNothingToPrintText << "\n";
    return 1;
  }
  return WritePrintedReport(common, pages, start == ReportStart::kCancelled,
                            savings::kSavingsReportTitle, io);
}

}  // namespace

// Reads the request, computes the growth once and hands the result to the chosen format. Misuse
// leaves ReadRequest as a UsageError, which RunCalc turns into status 2; the refusals below return
// 1.
int RunSavings(const std::vector<std::string>& args, Io& io) {
  const SavingsRequest request =
      ReadRequest(args, SavingsOptions(), {"text", "csv", "json", "report", "pdf"});
  // Tested only after all options are read, so "--years 99 --bogus" is reported as a usage error.
  // It must come before the calculation, because inputs.years still holds the earlier value.
  if (request.too_many_years) {
    io.err << savings::kYearsBoxLimitText << "\n";
    return 1;
  }
  const Outcome<SavingsGrowth> growth = savings::ComputeSavingsGrowth(request.inputs);
  if (!growth) {
    io.err << growth.failure().text << "\n";
    return 1;
  }
  // These two go through the page recorder and have their own writer; the others build a string
  // for WriteResult.
  if (request.common.format == "report" || request.common.format == "pdf")
    return PrintReport(*growth, request.common, io);
  std::string bytes;
  if (request.common.format == "csv") {
    bytes = savings::SavingsCsv(*growth);
  } else if (request.common.format == "json") {
    bytes = FormatJson(*growth);
  } else {
    bytes = FormatText(*growth, request.common);
  }
  // A failed write also ends with status 1.
  return WriteResult(request.common, bytes, io.out, io.err) ? 0 : 1;
}

// The help is a function, so the option table is not built while globals are still being
// initialised.
const Command kSavingsCommand{"savings", "[options]", RunSavings,
                              [] { return OptionHelp(SavingsOptions()); }};

}  // namespace plenvora::cli
