// plenvora-calc budget FILE: opens a budget file as the budget screen does and shows it as
// the screen shows it after a refresh, or writes it back as a budget file.

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/page_recorder.h"
#include "base/text.h"
#include "budget/budget_export.h"
#include "budget/budget_file.h"
#include "budget/budget_model.h"
#include "budget/budget_statement.h"
#include "budget/budget_view.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/pdf_output.h"

namespace plenvora::cli {

namespace {

using budget::BudgetModel;
using budget::BudgetRecord;
using budget::BudgetView;
using budget::Period;
using budget::Side;
using budget::SideView;
using budget::SortKey;

// The left column is what the user types after --period, the right what lands in
// BudgetRequest::period. The same value later picks the view's amounts, the CSV and the printed
// statement.
constexpr Named<Period> kPeriodNames[] = {
    {"weekly", Period::kWeekly},
    {"2-weeks", Period::kTwoWeeks},
    {"semi-monthly", Period::kSemiMonthly},
    {"monthly", Period::kMonthly},
    {"quarterly", Period::kQuarterly},
    {"semi-annual", Period::kSemiAnnual},
    {"annual", Period::kAnnual},
};

constexpr Named<SortKey> kSortNames[] = {
    {"names-az", SortKey::NamesAZ},
    {"names-za", SortKey::NamesZA},
    {"amounts-hilo", SortKey::AmountsHiLo},
    {"amounts-lohi", SortKey::AmountsLoHi},
};

// The initialisers are the defaults that the help texts in BudgetOptions quote, so a change to one
// needs the same change in the other.
struct BudgetRequest {
  CommonOptions common;
  // Empty until a positional argument arrives, which is how a second FILE and an absent one are
  // both noticed.
  std::optional<std::string> file;
  Period period = Period::kAnnual;
  SortKey sort_key = SortKey::NamesAZ;
};

using Row = OptionRow<BudgetRequest>;

// The table is built on the first call and then shared by RunBudget and the help entry of
// kBudgetCommand, so parsing and help come from the same rows.
const OptionTable<BudgetRequest>& BudgetOptions() {
  static const OptionTable<BudgetRequest> table{
      {
          Row::Choice("period", &BudgetRequest::period, kPeriodNames)
              .Help("the period the amounts and totals are shown for; default annual"),
          Row::Choice("sort", &BudgetRequest::sort_key, kSortNames)
              .Help("the order of the records; default names-az"),
      },
      "",
      // The budget file.
      [](BudgetRequest& request, const std::string& argument) {
        if (request.file) throw UsageError("budget takes one FILE");
        request.file = argument;
      }};
  return table;
}

// Pads by characters rather than bytes, so accented descriptions still line up. Text already at or
// over the width comes back whole, not cut: "Rent" at width 25 gains 21 spaces, a 30-character
// text gains none.
std::string PadRight(std::string text, int width) {
  const int count = CharCount(text);
  if (count < width) text.append(static_cast<std::size_t>(width - count), ' ');
  return text;
}

// What the screen shows: per side the grid (number, description, amount), the total caption
// and total; then the net-balance caption and text. Totals line up with the amount column.
std::string FormatText(const BudgetView& view) {
  // Both sides share one width, at least 25 and otherwise the longest description on either side,
  // so the income and expense grids have their columns in the same place.
  int description_width = 25;
  for (const SideView* side : {&view.income, &view.expenses})
    for (const auto& row : side->rows) description_width = std::max(description_width, CharCount(row[1]));
  // Number 4, gap 2, description, gap 2, amount 10: 43 characters at the minimum width.
  // figure_line then pads the caption to 31 and gives the figure 12, so both end at character 43.
  const int line_width = 4 + 2 + description_width + 2 + 10;
  std::string out;
  const auto figure_line = [&](const std::string& caption, const std::string& figure) {
    out += PadRight(caption, line_width - 12) + RightJustify(figure, 12) + "\n";
  };
  const auto side_block = [&](const char* heading, const SideView& side) {
    out += heading;
    out += "\n";
    out += RightJustify(budget::kGridHeadings[0], 4) + "  " +
           PadRight(budget::kGridHeadings[1], description_width) + "  " +
           RightJustify(budget::kGridHeadings[2], 10) + "\n";
    for (const auto& row : side.rows)
      out += RightJustify(row[0], 4) + "  " + PadRight(row[1], description_width) + "  " + row[2] + "\n";
    // A side without a total still gets its caption line, with blanks where the figure would
    // stand.
    figure_line(side.caption, side.total_text.value_or(""));
    out += "\n";
  };
  side_block("Annual Income", view.income);
  side_block("Annual Expenses", view.expenses);
  figure_line(view.net.caption, view.net.text.value_or(""));
  return out;
}

// Takes the stored amounts from the model and the shown texts from the view, pairing records[i]
// with rows[i]. The view must therefore come from a refresh of this same model, with no record
// added, removed or moved since.
std::string FormatJson(const BudgetModel& model, const BudgetView& view) {
  JsonWriter json;
  json.BeginObject();
  for (const Side side : {Side::Income, Side::Expenses}) {
    const SideView& shown = view.Of(side);
    const auto records = model.Records(side);
    json.Key(side == Side::Income ? "income" : "expenses").BeginObject();
    json.Key("records").BeginArray();
    for (std::size_t i = 0; i < records.size(); ++i) {
      json.BeginObject()
          .Key("number").Number(records[i].RecordNo)
          .Key("description").String(records[i].Description)
          .Key("annual_amount").String(records[i].AnnualAmount.ToPlainDecimal())
          .Key("payments_per_year").String(records[i].PaymentsPerYear.ToPlainDecimal())
          .Key("period_amount").String(shown.rows[i][2])
          .EndObject();
    }
    json.EndArray();
    json.Key("caption").String(shown.caption);
    json.Key("total").String(shown.total_text.value_or(""));
    json.EndObject();
  }
  // The negative flag goes through Raw because it has to be a bare true or false; String would
  // make it quoted text.
  json.Key("net").BeginObject()
      .Key("caption").String(view.net.caption)
      .Key("text").String(view.net.text.value_or(""))
      .Key("negative").Raw(view.net.negative ? "true" : "false")
      .EndObject();
  json.EndObject();
  return json.Finish();
}

// Prints the message without its title and returns 1, so that a caller can refuse and leave in a
// single return.
int Refuse(const Failure& failure, Io& io) {
  io.err << TerminalLines(failure.text) << "\n";
  return 1;
}

}  // namespace

int RunBudget(const std::vector<std::string>& args, Io& io) {
  BudgetRequest request;
  // The settings must be loaded before the options are read; the other way round they would
  // overwrite what the user typed.
  request.common = DefaultCommonOptions();
  ReadOptions(args, BudgetOptions(), request, request.common);
  if (!request.file) throw UsageError("missing FILE");
  const CommonOptions& common = request.common;
  CheckFormat(common, {"text", "csv", "json", "bgt", "report", "pdf"});

  BudgetModel model;
  if (const auto failure = budget::OpenBudgetFile(*request.file, model)) return Refuse(*failure, io);
  const budget::ViewChoice choice{request.sort_key, request.period};
  const NumberSymbols symbols = plenvora::UserNumberSymbols();
  const BudgetView view = budget::RefreshBudget(model, choice, common.currency_symbol, symbols);
  // Only the first failure is told, and nothing has been written by then, so an existing output
  // file stays as it was.
  if (!view.failures.empty()) return Refuse(view.failures.front(), io);

  if (common.format == "report" || common.format == "pdf") {
    // The printed statement, as "To &Printer" prints it after this refresh.
    PrintRun run;
    run.PrinterFontChoice = static_cast<std::int16_t>(common.font_choice);
    // The statement is drawn into this recorder instead of going to a printer; WritePrintedReport
    // then turns the recorded pages into the report or PDF.
    PageRecorder pages;
    const ReportStart start = budget::PrintBudgetStatement(
        model, choice.period, common.currency_symbol, [&] { return common.header; }, run, pages,
        symbols);
    if (start == ReportStart::kNothingToPrint)
      return Refuse({budget::kStatementNothingText, budget::kStatementNothingTitle}, io);
    return WritePrintedReport(common, pages, start == ReportStart::kCancelled,
                              budget::kStatementTitle, io);
  }

  // The whole result is built in memory before WriteResult runs, so a refusal on the way, such as
  // an empty budget for bgt, leaves the target untouched.
  std::string bytes;
  if (common.format == "text") {
    bytes = FormatText(view);
  } else if (common.format == "csv") {
    bytes = budget::BudgetCsv(model, choice.period);
  } else if (common.format == "json") {
    bytes = FormatJson(model, view);
  } else {  // bgt: as the Save command writes it, which refuses an empty budget
    if (model.Empty()) return Refuse(budget::kNoRecordsToSave, io);
    auto serialized = budget::SerializeBudget(model.Tables());
    if (!serialized) return Refuse(serialized.failure(), io);
    bytes = std::move(*serialized);
  }
  // WriteResult has already put its message on err, so only the exit status is left to give.
  return WriteResult(common, bytes, io.out, io.err) ? 0 : 1;
}

// The lambda captures nothing, which lets it convert to the plain function pointer in Command. The
// extern declaration in cli.h gives this const object external linkage; without it the name would
// be local to this source.
const Command kBudgetCommand{"budget", "FILE [options]", RunBudget,
                             [] { return OptionHelp(BudgetOptions()); }};

}  // namespace plenvora::cli
