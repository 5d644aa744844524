#include "budget/budget_view.h"

#include <string>

#include "base/text.h"

namespace plenvora::budget {

const std::array<BudgetPeriod, 7> kBudgetPeriods = {{
    {"      Weekly", 52, " Total weekly income", " Total weekly expense", "Weekly"},
    {"     2 Weeks", 26, " Total 2 weeks income", " Total 2 weeks expense", "2 Weeks"},
    {" Semi-monthly", 24, " Total semi-monthly income", " Total semi-monthly expense",
     "Semi-monthly"},
    {"     Monthly", 12, " Total monthly income", " Total monthly expense", "Monthly"},
    {"   Quarterly", 4, " Total quarterly income", " Total quarterly expense", "Quarterly"},
    {" Semi-annual", 2, " Total semi-annual income", " Total semi-annual expense",
     "Semi-annual"},
    {"      Annual", 1, " Total annual income", " Total annual expense", "Annual"},
}};

const std::array<SortChoice, 4> kSortChoices = {{
    {"   Names A - Z", SortKey::NamesAZ},
    {"   Names Z - A", SortKey::NamesZA},
    {"Amounts Hi-Lo", SortKey::AmountsHiLo},
    {"Amounts Lo-Hi", SortKey::AmountsLoHi},
}};

namespace {

constexpr const char* kAmountPattern = "###,,###.00";
const Failure kRefreshFailure{"Wrong entry", "Entry error"};

SideView FormSide(std::span<const BudgetRecord> records, const char* caption, int factor,
                  std::string_view currency_symbol, const NumberSymbols& symbols) {
  SideView view;
  view.grid_rows = static_cast<int>(records.size()) + 1 + kEmptyGridRowsBelow;
  view.rows.reserve(records.size());
  for (const BudgetRecord& record : records) view.rows.push_back(GridRowTexts(record, factor, symbols));
  view.caption = caption;
  view.total = SideTotal(records);
  if (view.total)
    view.total_text = TotalLabelText(PeriodAmount(*view.total, factor), currency_symbol, symbols);
  return view;
}

}  // namespace

std::optional<int> FindPeriod(std::string_view list_text) {
  for (std::size_t i = 0; i < kBudgetPeriods.size(); ++i)
    if (list_text == kBudgetPeriods[i].list_text) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<SortKey> FindSortKey(std::string_view list_text) {
  for (const SortChoice& choice : kSortChoices)
    if (list_text == choice.list_text) return choice.key;
  return std::nullopt;
}

std::optional<Currency> SideTotal(std::span<const BudgetRecord> records) {
  Currency total;
  for (const BudgetRecord& record : records) {
    const auto sum = total.Plus(record.AnnualAmount);
    if (!sum) return std::nullopt;
    total = *sum;
  }
  return total;
}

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

std::string NetBalanceCaption(const BudgetPeriod& period) {
  return std::string(period.word) + " Net Balance";
}

BudgetView FormBudgetView(const BudgetModel& model, const BudgetPeriod& period,
                          std::string_view currency_symbol, const NumberSymbols& symbols) {
  BudgetView view;
  view.income = FormSide(model.Records(Side::Income), period.income_caption, period.factor,
                         currency_symbol, symbols);
  if (!view.income.total) view.failures.push_back(kRefreshFailure);
  view.expenses = FormSide(model.Records(Side::Expenses), period.expense_caption, period.factor,
                           currency_symbol, symbols);
  view.net.caption = NetBalanceCaption(period);
  if (!view.expenses.total) {
    view.failures.push_back(kRefreshFailure);
  } else if (view.income.total) {
    if (const auto net = NetForYear(*view.income.total, *view.expenses.total)) {
      view.net.negative = net->raw() < 0;
      view.net.text = TotalLabelText(PeriodAmount(*net, period.factor), currency_symbol, symbols);
    } else {
      view.failures.push_back(kRefreshFailure);
    }
  }
  return view;
}

BudgetView RefreshBudget(BudgetModel& model, SortKey key, const BudgetPeriod& period,
                         std::string_view currency_symbol, const NumberSymbols& symbols) {
  model.SortRecords(Side::Income, key);
  model.SortRecords(Side::Expenses, key);
  return FormBudgetView(model, period, currency_symbol, symbols);
}

}  // namespace plenvora::budget
