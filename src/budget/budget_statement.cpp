/*
 * Prints the budget as a statement with income on the left and expenses on the right, in amounts
 * for the chosen period. PrintBudgetStatement first lets BeginReport settle whether printing
 * starts, then sends the headings, the record lines, the totals and the net balance to the sink in
 * that order. The model is only read: its yearly amounts are turned into period amounts on the way
 * to the sink.
 */
#include "budget/budget_statement.h"

#include <algorithm>

#include "base/text.h"

namespace plenvora::budget {
namespace {

constexpr const char* kHeading1 =
    "Description of the         Amount of    Description of the             Amount";
constexpr const char* kHeading2 =
    "source of income           payment      purpose for the expense        to pay";
// From column 2 the rule reaches column 78, where the expense amounts end as well (column 68, 11
// wide).
constexpr int kRuleLength = 77;
// 25 characters from column 2 end at 26, just before the income amounts at 27.
constexpr int kDescriptionLength = 25;
// The counters start above zero to allow for the lines over the records. With 60 lines a page, the
// first page takes 60 - 15 = 45 record lines and a later one 60 - 8 = 52.
constexpr int kFirstPageCounter = 15;
constexpr int kLaterPageCounter = 8;

// The first `count` characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, int count) {
  std::size_t end = 0;
  int seen = 0;
  while (end < text.size()) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. The loop stops where
    // the next unwanted character begins, so a final é keeps both its bytes.
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
      if (seen == count) break;
      ++seen;
    }
    ++end;
  }
  return text.substr(0, end);
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // For empty or all-blank text substr would throw on npos, so this case returns first.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ColumnHeadings(PrintSink& sink) {
  sink.PrintAt(2, kHeading1, true);
  sink.PrintAt(2, kHeading2, true);
  sink.PrintAt(2, std::string(kRuleLength, '_'), true);
}

// A side's yearly total; beyond the currency range (which the screen refuses to show) the
// sum in double precision, so the statement still prints what the records add up to.
double YearTotal(std::span<const BudgetRecord> records) {
  if (const auto exact = SideTotal(records)) return exact->ToDouble();
  double sum = 0;
  for (const BudgetRecord& r : records) sum += r.AnnualAmount.ToDouble();
  return sum;
}

}  // namespace

ReportStart PrintBudgetStatement(const BudgetModel& model, Period period,
                                 std::string_view currency_symbol,
                                 const std::function<std::string()>& ask_header, PrintRun& run,
                                 PrintSink& sink, const NumberSymbols& symbols) {
  const ReportStart start = BeginReport(!model.Empty(), ask_header, run, sink);
  // On any other result the statement's own lines are not printed and FinishPrintout is not
  // called.
  if (start != ReportStart::kStarted) return start;

  const PeriodCaptions& captions = CaptionsOf(period);
  const int factor = captions.factor;
  const std::string symbol(currency_symbol);
  const auto record_amount = [&](double value) {
    return RightJustify(FormatPattern(value, "####,,###.00", symbols), 11);
  };
  // The symbol is joined on before the padding, so it stands right against the number.
  const auto money = [&](double value) {
    return RightJustify(symbol + FormatPattern(value, "###,,###.00", symbols), 11);
  };

  sink.PrintAt(32, kStatementTitle, true);
  sink.EndLine();
  sink.PrintAt(2, "INCOME", false);
  sink.PrintAt(42, "EXPENSES", true);
  sink.PrintAt(2, "______", false);
  sink.PrintAt(42, "________", true);
  sink.EndLine();
  ColumnHeadings(sink);
  sink.EndLine();  // line 12

  const auto income = model.Records(Side::Income);
  const auto expenses = model.Records(Side::Expenses);
  const std::size_t lines = std::max(income.size(), expenses.size());
  int counter = kFirstPageCounter;
  for (std::size_t i = 0; i < lines; ++i) {
    // A side without record i shows no description and a zero amount.
    const bool has_income = i < income.size();
    const bool has_expense = i < expenses.size();
    // A control character a file held is printed as the grid shows it.
    sink.PrintAt(2,
                 has_income ? FirstCharacters(VisibleText(income[i].Description), kDescriptionLength)
                            : "",
                 false);
    sink.PrintAt(27, record_amount(has_income ? PeriodAmount(income[i].AnnualAmount, factor) : 0),
                 false);
    sink.PrintAt(42,
                 has_expense
                     ? FirstCharacters(VisibleText(expenses[i].Description), kDescriptionLength)
                     : "",
                 false);
    sink.PrintAt(68,
                 record_amount(has_expense ? PeriodAmount(expenses[i].AnnualAmount, factor) : 0),
                 true);
    ++counter;
    // Testing PageLines first turns page breaks off at 0 and avoids a remainder by zero. The test
    // follows the printed line, so a break can also come after the last record; the totals then
    // stand under fresh headings.
    if (run.PageLines != 0 && counter % run.PageLines == 0) {
      BreakPage(run, sink);
      sink.EndLine();
      sink.EndLine();
      ColumnHeadings(sink);
      sink.EndLine();
      counter = kLaterPageCounter;
    }
  }

  // The totals are added up by the year and divided only when printed. With factor 12, three
  // records of 100 give 300 / 12 = 25.00, where adding three rounded amounts of 8.33 would give
  // 24.99.
  const double income_year = YearTotal(income);
  const double expense_year = YearTotal(expenses);
  double net_year = income_year - expense_year;
  // The net is taken in currency where possible, as subtracting doubles can leave a small binary
  // error. The double difference stands when either total or the net has no exact value.
  if (const auto income_exact = SideTotal(income), expense_exact = SideTotal(expenses);
      income_exact && expense_exact) {
    if (const auto net = NetForYear(*income_exact, *expense_exact)) net_year = net->ToDouble();
  }

  sink.PrintAt(2, std::string(kRuleLength, '_'), true);
  sink.EndLine();
  sink.PrintAt(2, Trim(captions.income_caption), false);
  sink.PrintAt(27, money(income_year / factor), false);
  sink.PrintAt(42, Trim(captions.expense_caption), false);
  sink.PrintAt(68, money(expense_year / factor), true);
  sink.EndLine();
  sink.EndLine();
  sink.PrintAt(19, Trim(NetBalanceCaption(period)) + ":" + money(net_year / factor), true);
  FinishPrintout(sink);
  return ReportStart::kStarted;
}

}  // namespace plenvora::budget
