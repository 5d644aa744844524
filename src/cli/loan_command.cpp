// plenvora-calc loan: the loan planner's Calculate without the window.

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <string_view>

#include "base/text.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/pdf_output.h"
#include "graphs/graph_points.h"
#include "loan/amortization.h"
#include "loan/loan_export.h"
#include "loan/loan_report.h"
#include "loan/schedule_grid.h"

namespace plenvora::cli {
namespace {

using loan::LoanInputs;
using loan::LoanOutcome;
using loan::LoanResult;

// The numbers are the loan kinds that PrepareInputs and the report title test, so the option's
// value needs no further translation.
constexpr std::array<Named<std::int16_t>, 2> kKindNames = {{
    {"mortgage", loan::kMortgage},
    {"personal", loan::kPersonalLoan},
}};

// Interest compounding periods a year.
constexpr std::array<Named<int>, 5> kCompoundingNames = {{
    {"monthly", 12},
    {"bimonthly", 6},
    {"quarterly", 3},
    {"semiannual", 2},
    {"annual", 1},
}};

using loan::PaymentFrequency;
constexpr std::array<Named<PaymentFrequency>, 6> kFrequencyNames = {{
    {"monthly", PaymentFrequency::kMonthly},
    {"semimonthly", PaymentFrequency::kSemimonthly},
    {"2-weeks", PaymentFrequency::kTwoWeeks},
    {"1-week", PaymentFrequency::kOneWeek},
    {"biweekly-acc", PaymentFrequency::kBiweeklyAccelerated},
    {"weekly-acc", PaymentFrequency::kWeeklyAccelerated},
}};

constexpr std::array<Named<loan::ScheduleView>, 2> kViewNames = {{
    {"all", loan::ScheduleView::kAll},
    {"annual", loan::ScheduleView::kAnnual},
}};

// The days-in-year list's captions, standing for their index.
std::vector<Named<int>> DaysNames() {
  // Built at run time from loan::kDaysFactors, so a new entry there becomes a new --days choice by
  // itself. The stored value is the position in that array, which PrepareInputs uses as a
  // subscript; reordering the array also moves what kDefaultDaysFactorIndex points at.
  std::vector<Named<int>> names;
  for (std::size_t i = 0; i < loan::kDaysFactors.size(); ++i)
    names.push_back({loan::kDaysFactors[i].caption, static_cast<int>(i)});
  return names;
}

// What the command was asked, before defaults by loan kind are filled in.
struct LoanRequest {
  // A field is optional where its default hangs on something read later: --kind may follow
  // --principal or --term on the command line, so the missing values are filled in by
  // PrepareInputs once all options are known.
  CommonOptions common;
  std::int16_t kind = loan::kMortgage;
  std::optional<Currency> principal;
  // Raw units are ten-thousandths: 101250 / 10000 = 10.125.
  Currency rate = Currency::FromRaw(101250);  // 10.125
  std::optional<int> term;                    // years or months, as typed
  int compounding = 12;
  PaymentFrequency frequency = PaymentFrequency::kMonthly;
  loan::ScheduleView view = loan::ScheduleView::kAnnual;
  int days_index = loan::kDefaultDaysFactorIndex;
  bool dates = false;
  std::optional<DayNumber> first_date;
  std::map<int, Currency> extra;  // year -> amount; the last one given for a year holds
};

// A first date also shows the dates.
void ReadFirstDate(LoanRequest& request, const std::string& option, const std::string& value) {
  // The date is parsed before either field is touched, so a bad value throws with the request
  // unchanged.
  const std::optional<DayNumber> day = ParseIsoDate(value);
  if (!day) throw UsageError("--" + option + ": '" + value + "' is not a date YYYY-MM-DD");
  request.first_date = *day;
  request.dates = true;
}

// YEAR=AMOUNT, one year's additional payment.
void ReadExtra(LoanRequest& request, const std::string& option, const std::string& value) {
  // Splits at the first '=': "3=500" gives year 3 and amount 500. ArgReader also cuts at the first
  // '=' only, so "--extra=3=500" arrives here as "3=500".
  const std::size_t equals = value.find('=');
  if (equals == std::string::npos) throw UsageError("--" + option + ": '" + value + "' is not YEAR=AMOUNT");
  // Only the form of the number is checked here. Whether the year lies within the loan cannot be
  // told yet, as --term may still follow; PrepareInputs decides that.
  const int year = ParseWholeNumber(option, value.substr(0, equals), 0, 999999999);
  // ParseAmount accepts a leading minus, hence the separate test after it. Zero passes and is
  // kept.
  const Currency amount = ParseAmount(option, value.substr(equals + 1));
  // The amount box takes digits and a point only.
  if (amount < Currency{}) throw UsageError("--" + option + ": '" + value + "' has a negative amount");
  request.extra[year] = amount;
}

using Row = OptionRow<LoanRequest>;

// Built once, on first use, and read by both RunLoan and the help entry of kLoanCommand. Choice,
// Amount, Whole and Flag rows write straight to a member; the Custom rows go through the two
// readers above because they set two fields or a map entry.
const OptionTable<LoanRequest>& LoanOptions() {
  static const OptionTable<LoanRequest> table{{
      Row::Choice("kind", &LoanRequest::kind, kKindNames)
          .Help("a mortgage or a personal loan; default mortgage"),
      Row::Amount("principal", &LoanRequest::principal)
          .Help("A", "the amount borrowed; default 100000 (mortgage), 20000 (personal)"),
      Row::Amount("rate", &LoanRequest::rate)
          .Help("PCT", "annual interest rate, percent; default 10.125"),
      // The term box takes digits only; the limits are the program's own messages.
      Row::Whole("term", &LoanRequest::term, 0, 999999999)
          .Help("N", "years (mortgage, at most 40) or months (personal, at most 480); "
                     "default 25 years, 48 months"),
      Row::Choice("compounding", &LoanRequest::compounding, kCompoundingNames)
          .Help("interest compounding periods a year; default monthly"),
      Row::Choice("frequency", &LoanRequest::frequency, kFrequencyNames)
          .Help("frequency and type of each payment; default monthly"),
      Row::Choice("view", &LoanRequest::view, kViewNames)
          .Help("every payment, or the year totals; default annual"),
      Row::Choice("days", &LoanRequest::days_index, DaysNames())
          .Help("days in the year; default 365"),
      Row::Flag("dates", &LoanRequest::dates).Help("show payment dates, from today"),
      Row::Custom("first-date", ReadFirstDate)
          .Help("YYYY-MM-DD", "the first payment's date; implies --dates"),
      Row::Custom("extra", ReadExtra)
          .Help("YEAR=AMOUNT", "an additional payment at the start of that year; repeatable"),
  }};
  return table;
}

// The loan and everything the outputs need besides the result.
struct LoanRun {
  // The request stays beside the inputs because the outputs still need its common options, such as
  // the format and the page header. The inputs hold nothing useful until PrepareInputs has
  // returned without a failure.
  LoanRequest request;
  LoanInputs inputs;
};

// The inputs as the screen would hold them at Calculate, or the message the screen would
// have shown on the way there.
std::optional<Failure> PrepareInputs(LoanRun& run) {
  // Checks and fills in one pass, so after a failure the inputs are only partly set and must not
  // go to ComputeLoanSchedule.
  const LoanRequest& request = run.request;
  LoanInputs& in = run.inputs;
  const bool personal = request.kind == loan::kPersonalLoan;
  in.loan_kind = request.kind;
  in.principal = request.principal.value_or(Currency::FromWhole(personal ? 20000 : 100000));
  in.annual_rate = request.rate;
  // The number in the term box: years, or months for a personal loan.
  const int term_shown = request.term.value_or(personal ? 48 : 25);
  // The limit applies to the number as typed, before any conversion, and is the same length for
  // both kinds: 480 months / 12 = 40 years. A personal term may be a fraction of a year, so 18
  // months is held as 1.5.
  if (personal) {
    if (term_shown > 480) return Failure{"Wrong entry, 480 Month limit.", "Help"};
    // As the term box stores months: the count / 12 from its digits.
    in.term_years = *ToCurrency(LeadingNumber{false, std::to_string(term_shown), ""}, 12);
  } else {
    if (term_shown > 40) return Failure{"Wrong entry, 40 Years limit.", "Help"};
    in.term_years = Currency::FromWhole(term_shown);
  }
  in.compounding_periods_per_year = request.compounding;
  in.frequency = request.frequency;
  in.view = request.view;
  in.show_pay_dates = request.dates;
  // A given first date wins; --dates alone starts from today; with neither, the day is 0 and
  // show_pay_dates is false.
  in.first_pay_date = request.first_date.value_or(request.dates ? Today() : 0);
  // The subscript is in range because days_index is either the default or a position that
  // DaysNames took from this same array.
  const loan::DaysFactor& days = loan::kDaysFactors[static_cast<std::size_t>(request.days_index)];
  in.days_in_year = days.DaysInYear;
  in.biweekly_per_year = days.BiweeklyPerYear;
  in.weekly_per_year = days.WeeklyPerYear;

  // The additional-payments dialog offers the years 1 to the term rounded, ties to even.
  const int term_years = static_cast<int>(RoundHalfEven(in.term_years.ToDouble()).value_or(0));
  in.additional_payments.clear();
  in.add_pay_count = 0;
  // The map hands out the years in ascending order whatever the order typed: --extra 5=100 --extra
  // 2=50 is listed as year 2, then year 5.
  for (const auto& [year, amount] : request.extra) {
    // The upper limit follows the rounded term: 18 months is 1.5, which rounds to 2, so year 2 is
    // accepted, while 30 months is 2.5, which also rounds to 2, so year 3 is refused. At 6 months
    // the term rounds to 0 and no year passes.
    if (year < 1 || year > term_years) return Failure{" Year number does not exist.", "Help"};
    in.additional_payments.push_back({year, amount});
    // A zero amount stays in the list but is not counted, so add_pay_count can be smaller than the
    // list.
    if (amount > Currency{}) ++in.add_pay_count;
  }
  in.currency_symbol = request.common.currency_symbol;
  in.symbols = plenvora::UserNumberSymbols();
  return std::nullopt;
}

// Character-counted padding (a currency symbol may be more than one byte).
std::string PadRight(const std::string& text, int width) {
  const int length = CharCount(text);
  return length >= width ? text : text + std::string(static_cast<std::size_t>(width - length), ' ');
}

std::string TrimRight(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased. An empty string takes the same path.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Widths are in characters. PadRight does not cut, so a caption of 38 or more would run straight
// into its value.
constexpr int kCaptionWidth = 38;
constexpr int kFirstColumnWidth = 22;
constexpr int kAmountColumnWidth = 22;

// Writes the seven result labels, a blank line, then the schedule grid. The label table holds
// pointers into `labels`, which stays alive for the whole call.
std::string FormatText(const LoanRun& run, const LoanResult& result, const loan::LoanLabels& labels) {
  const loan::LabelCaptions captions = loan::ResultCaptions(result.loan_kind);
  const std::array<std::pair<std::string_view, const std::string*>, 7> label_lines = {{
      {captions.InDays, &labels.InDays},
      {captions.PeriodicR, &labels.PeriodicR},
      {captions.NumPmtsYear, &labels.NumPmtsYear},
      {captions.EndMortYear, &labels.EndMortYear},
      {captions.InMonthPI, &labels.InMonthPI},
      {captions.AllPayments, &labels.AllPayments},
      {captions.TotSavd, &labels.TotSavd},
  }};
  std::string out;
  for (const auto& [caption, text] : label_lines) {
    // Trimming after the padding keeps a label with no text from leaving a line that ends in
    // blanks.
    out += TrimRight(PadRight(std::string(caption), kCaptionWidth) + *text) + "\n";
  }
  out += "\n";

  const loan::LoanGridText grid = loan::FillLoanGrid(result, run.inputs.currency_symbol,
                                                     run.inputs.symbols, plenvora::UserShortDateForm());
  // Counts back over wholly blank rows at the end of the grid; blank rows between filled ones
  // stay. Testing last > 0 before reading last - 1 keeps the unsigned index from wrapping when
  // each row is blank, or when there are none.
  std::size_t last = grid.rows.size();
  while (last > 0 && std::all_of(grid.rows[last - 1].begin(), grid.rows[last - 1].end(),
                                 [](const std::string& cell) { return cell.empty(); }))
    --last;
  for (std::size_t i = 0; i < last; ++i) {
    const loan::GridRow& row = grid.rows[i];
    std::string line = PadRight(row[0], kFirstColumnWidth);
    for (int col = 1; col < loan::kGridCols; ++col) line += RightJustify(row[col], kAmountColumnWidth);
    out += TrimRight(std::move(line)) + "\n";
  }
  return out;
}

// What the graph screen would draw for this result: the graph points still read the
// planner's shared values, so the principal, the period counts and the shown rows'
// balances (Schedule column 4) go there as the window leaves them.
std::vector<graphs::GraphPoint> LoanGraphPoints(const LoanRun& run, const LoanResult& result) {
  // The braces fill LoanGraphInput by position, so the order here has to follow its members.
  // Balances start empty and are added from the shown rows, in row order.
  graphs::LoanGraphInput input{run.inputs.principal, result.all_view(), result.PeriodsPerYear,
                               result.ResultRows(), result.YearsToPayoff, {}};
  for (const loan::ScheduleRow& row : result.shown_rows()) input.balances.push_back(row.balance);
  return graphs::BuildLoanGraphPoints(input).drawn;
}

// Money goes out as strings of plain decimals, so a reader need not pass it through binary
// floating point. The "labels" object carries the screen's texts instead, for display rather than
// arithmetic.
std::string FormatJson(const LoanRun& run, const LoanResult& result, const loan::LoanLabels& labels) {
  JsonWriter json;
  json.BeginObject();
  json.Key("kind").String(result.loan_kind == loan::kPersonalLoan ? "personal" : "mortgage");
  json.Key("periods_per_year").Number(result.PeriodsPerYear);
  json.Key("payment_rows").Number(result.payment_rows());
  json.Key("years_to_payoff").Raw(JsonFloat(result.YearsToPayoff));
  json.Key("rows").BeginArray();
  // Keys are matched to row.amounts by position alone; changing the order on one side would put
  // figures under the wrong names without any error.
  static constexpr std::array<std::string_view, 5> kAmountKeys = {
      "interest", "principal", "balance", "cum_interest", "cum_principal"};
  for (const loan::PlainScheduleRow& row : loan::PlainScheduleRows(result)) {
    json.BeginObject();
    json.Key("number").Number(row.number);
    json.Key("plan_year");
    // The key is written first, then exactly one value: the number or null. Each row thus has the
    // same keys, with or without a plan year or date.
    row.plan_year ? json.Number(*row.plan_year) : json.Null();
    json.Key("date");
    row.date ? json.String(*row.date) : json.Null();
    for (std::size_t i = 0; i < kAmountKeys.size(); ++i) json.Key(kAmountKeys[i]).String(row.amounts[i]);
    json.EndObject();
  }
  json.EndArray();
  json.Key("payment").String(result.payment_amount.ToPlainDecimal());
  json.Key("total_paid").String(result.total_paid.ToPlainDecimal());
  json.Key("savings").String(result.savings.ToPlainDecimal());
  json.Key("labels").BeginObject();
  json.Key("InDays").String(labels.InDays);
  json.Key("PeriodicR").String(labels.PeriodicR);
  json.Key("NumPmtsYear").String(labels.NumPmtsYear);
  json.Key("EndMortYear").String(labels.EndMortYear);
  json.Key("InMonthPI").String(labels.InMonthPI);
  json.Key("AllPayments").String(labels.AllPayments);
  json.Key("TotSavd").String(labels.TotSavd);
  json.EndObject();
  json.Key("additional").BeginObject();
  // Taken from the result as it stands, not counted from the "listed" array that follows.
  json.Key("applied_count").Number(result.applied_count);
  json.Key("listed").BeginArray();
  for (const loan::AppliedPayment& payment : result.applied) {
    json.BeginObject();
    json.Key("year").Number(payment.year);
    json.Key("amount").String(payment.amount.ToPlainDecimal());
    json.EndObject();
  }
  json.EndArray();
  json.Key("notes").String(result.ReportNote);
  json.EndObject();
  json.Key("graph_points").BeginArray();
  for (const graphs::GraphPoint& point : LoanGraphPoints(run, result)) {
    json.BeginObject();
    json.Key("year").Number(point.year);
    json.Key("value").String(point.value.ToPlainDecimal());
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return json.Finish();
}

// --format report and pdf: the printed loan table, as "To &Printer" prints it.
int PrintReport(const LoanRun& run, const LoanResult& result, Io& io) {
  // Draws the report into a PageRecorder and hands the pages to WritePrintedReport, whose return
  // value becomes the exit status. The header lambda refers to `common` and the report inputs are
  // given the address of `result`; both outlive the print call.
  const CommonOptions& common = run.request.common;
  PrintRun print;
  print.PrinterFontChoice = static_cast<std::int16_t>(common.font_choice);
  PageRecorder pages;
  const ReportStart start =
      loan::PrintLoanReport(loan::LoanReportInputsOf(run.inputs, &result),
                            [&] { return common.header; }, print, pages,
                            plenvora::UserShortDateForm());
  return WritePrintedReport(common, pages, start == ReportStart::kCancelled,
                            loan::LoanReportTitle(result.loan_kind), io);
}

}  // namespace

// Runs in a fixed order: read the request, prepare the inputs, compute, then format. The inputs
// start empty in the braces. Misuse of the options leaves as a UsageError, which RunCalc turns
// into status 2; refusals by the loan rules return 1 here.
int RunLoan(const std::vector<std::string>& args, Io& io) {
  LoanRun run{ReadRequest(args, LoanOptions(), {"text", "csv", "json", "report", "pdf"}), {}};
  if (const std::optional<Failure> refused = PrepareInputs(run)) {
    io.err << refused->text << "\n";
    return 1;
  }
  const LoanOutcome outcome = loan::ComputeLoanSchedule(run.inputs);
  if (!outcome.ok()) {
    // The screen shows the messages one after the other; the command gives the first.
    io.err << outcome.messages.front().text << "\n";
    return 1;
  }
  // The result may be dereferenced only after the ok() test above. This is a reference into
  // `outcome`, which therefore has to stay in scope until the output is written.
  const LoanResult& result = *outcome.result;
  const std::string& format = run.request.common.format;
  std::string bytes;
  if (format == "csv") {
    bytes = loan::ScheduleCsv(result);
  } else if (format == "json") {
    bytes = FormatJson(run, result, outcome.labels);
  } else if (format == "report" || format == "pdf") {
    // Returns at once because PrintReport does its own writing; the other branches only fill
    // `bytes` for the shared WriteResult below.
    return PrintReport(run, result, io);
  } else {
    bytes = FormatText(run, result, outcome.labels);
  }
  return WriteResult(run.request.common, bytes, io.out, io.err) ? 0 : 1;
}

// The name is what the user types after the program's, and the captureless lambda converts to the
// options_help pointer. cli.h declares the object extern, so other sources can link to it although
// it is const.
const Command kLoanCommand{"loan", "[options]", RunLoan,
                           [] { return OptionHelp(LoanOptions()); }};

}  // namespace plenvora::cli
