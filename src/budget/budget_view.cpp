/*
 * Turns the records of a model into the finished texts of one refresh. Each side is formed on its
 * own from its records, the period's factor and captions; the net balance is then worked out from
 * the two yearly totals, not from the rounded period texts. Overflow travels as an empty optional,
 * which leaves the matching text empty and adds a message to the view. Only the refresh entry
 * point changes the model, by sorting it before the view is formed.
 */
#include "budget/budget_view.h"

#include <string>

#include "base/text.h"

namespace plenvora::budget {

namespace {

// Indexed by Period.
constexpr std::array<PeriodCaptions, kPeriodCount> kPeriodCaptions = {{
    {52, " Total weekly income", " Total weekly expense", "Weekly"},
    {26, " Total 2 weeks income", " Total 2 weeks expense", "2 Weeks"},
    {24, " Total semi-monthly income", " Total semi-monthly expense", "Semi-monthly"},
    {12, " Total monthly income", " Total monthly expense", "Monthly"},
    {4, " Total quarterly income", " Total quarterly expense", "Quarterly"},
    {2, " Total semi-annual income", " Total semi-annual expense", "Semi-annual"},
    {1, " Total annual income", " Total annual expense", "Annual"},
}};

constexpr const char* kAmountPattern = "###,,###.00";
const Failure kRefreshFailure{"Wrong entry", "Entry error"};

SideView FormSide(std::span<const BudgetRecord> records, const char* caption, int factor,
                  std::string_view currency_symbol, const NumberSymbols& symbols) {
  SideView view;
  // One heading row plus the empty rows below: 3 records give 3 + 1 + 10 = 14.
  view.grid_rows = static_cast<int>(records.size()) + 1 + kEmptyGridRowsBelow;
  view.rows.reserve(records.size());
  for (const BudgetRecord& record : records) view.rows.push_back(GridRowTexts(record, factor, symbols));
  view.caption = caption;
  view.total = SideTotal(records);
  // After an overflow total_text stays empty, while the rows and caption set above are kept.
  if (view.total)
    view.total_text = TotalLabelText(PeriodAmount(*view.total, factor), currency_symbol, symbols);
  return view;
}

}  // namespace

const PeriodCaptions& CaptionsOf(Period period) {
  return kPeriodCaptions[static_cast<std::size_t>(period)];
}

std::optional<Currency> SideTotal(std::span<const BudgetRecord> records) {
  Currency total;
  for (const BudgetRecord& record : records) {
    // Stops at the first partial sum out of range, whatever amounts follow. A side without records
    // totals zero, which is not a failure.
    const auto sum = total.Plus(record.AnnualAmount);
    if (!sum) return std::nullopt;
    total = *sum;
  }
  return total;
}

// The division is done last and in double: 1000.00 a year shown weekly is 1000 / 52, about
// 19.2308, and appears as 19.23.
double PeriodAmount(Currency annual, int factor) { return annual.ToDouble() / factor; }

std::optional<Currency> NetForYear(Currency income_total, Currency expense_total) {
  return income_total.Minus(expense_total);
}

std::array<std::string, 3> GridRowTexts(const BudgetRecord& record, int factor,
                                        const NumberSymbols& symbols) {
  return {std::to_string(record.RecordNo), VisibleText(record.Description),
          RightJustify(FormatPattern(PeriodAmount(record.AnnualAmount, factor), kAmountPattern, symbols), 10)};
}

std::string TotalLabelText(double period_figure, std::string_view currency_symbol,
                           const NumberSymbols& symbols) {
  std::string text(currency_symbol);
  text += FormatPattern(period_figure, kAmountPattern, symbols);
  return RightJustify(text, 12);
}

EntryBoxTexts LoadedEntryTexts(const LoadedRecord& loaded, const NumberSymbols& symbols) {
  return {loaded.description, RightJustify(FormatPattern(loaded.amount, kAmountPattern, symbols), 10),
          RightJustify(FormatPattern(loaded.payments, "###", symbols), 12)};
}

std::string NetBalanceCaption(Period period) {
  return std::string(CaptionsOf(period).word) + " Net Balance";
}

BudgetView FormBudgetView(const BudgetModel& model, Period period,
                          std::string_view currency_symbol, const NumberSymbols& symbols) {
  const PeriodCaptions& captions = CaptionsOf(period);
  BudgetView view;
  view.income = FormSide(model.Records(Side::Income), captions.income_caption, captions.factor,
                         currency_symbol, symbols);
  if (!view.income.total) view.failures.push_back(kRefreshFailure);
  view.expenses = FormSide(model.Records(Side::Expenses), captions.expense_caption,
                           captions.factor, currency_symbol, symbols);
  view.net.caption = NetBalanceCaption(period);
  // With only the income total missing, neither branch runs: its failure is already listed and the
  // net text stays empty. An overflowing net adds a message only when both totals exist.
  if (!view.expenses.total) {
    view.failures.push_back(kRefreshFailure);
  } else if (view.income.total) {
    if (const auto net = NetForYear(*view.income.total, *view.expenses.total)) {
      // The sign comes from the exact yearly figure, so a net of -0.10 a year is still negative
      // when the weekly figure rounds to zero cents.
      view.net.negative = net->raw() < 0;
      view.net.text = TotalLabelText(PeriodAmount(*net, captions.factor), currency_symbol, symbols);
    } else {
      view.failures.push_back(kRefreshFailure);
    }
  }
  return view;
}

BudgetView RefreshBudget(BudgetModel& model, const ViewChoice& choice,
                         std::string_view currency_symbol, const NumberSymbols& symbols) {
  // Reorders the model itself, so whatever reads it afterwards, such as the statement, finds the
  // same order.
  model.SortRecords(Side::Income, choice.sort);
  model.SortRecords(Side::Expenses, choice.sort);
  return FormBudgetView(model, choice.period, currency_symbol, symbols);
}

}  // namespace plenvora::budget
