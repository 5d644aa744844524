// The period view: period amounts, totals, the net balance and its sign, and every text the
// refresh writes. Expected figures are the worked examples, divided by hand (600 / 12 = 50,
// 370 / 12 = 30.833..., 230 / 52 = 4.423...), rounded to cents half to even.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/budget_view.h"

namespace plenvora::budget {
namespace {

// For values inside the currency range only, as the result is dereferenced without a check. Four
// decimals are kept, which the net balance cases need for 100.0001.
Currency Amount(double value) { return *Currency::FromDouble(value); }

// Income 50 paid 12 times; expenses 20 paid 12 times and 130 paid once.
BudgetModel WorkedExample() {
  // AppendRecord takes the amount of one payment and the record holds the year's: 50 x 12 = 600 of
  // income, 20 x 12 = 240 and 130 x 1 = 130 of expenses, 370 together. Insurance is appended last
  // but sorts first by name, so tests can tell sorted rows from rows left in entry order.
  BudgetModel model;
  EXPECT_FALSE(model.AppendRecord(Side::Income, "Salary", Amount(50), Currency::FromWhole(12)));
  EXPECT_FALSE(model.AppendRecord(Side::Expenses, "Phone", Amount(20), Currency::FromWhole(12)));
  EXPECT_FALSE(model.AppendRecord(Side::Expenses, "Insurance", Amount(130), Currency::FromWhole(1)));
  return model;
}

TEST(BudgetView, WorkedExampleForMonthlyAndWeekly) {
  struct Case {
    const char* name;
    Period period;
    const char* income_total;
    const char* expense_total;
    const char* net;
    const char* income_caption;
    const char* expense_caption;
    const char* net_caption;
  };
  // Weekly figures are 600 / 52 = 11.538 and 370 / 52 = 7.115, shown as 11.54 and 7.12. Totals and
  // the net are right-aligned in 12 characters with the symbol directly before the figure, so the
  // number of blanks in these texts matters.
  const Case cases[] = {
      {"Monthly", Period::kMonthly, "      $50.00", "      $30.83", "      $19.17",
       " Total monthly income", " Total monthly expense", "Monthly Net Balance"},
      {"Weekly", Period::kWeekly, "      $11.54", "       $7.12", "       $4.42",
       " Total weekly income", " Total weekly expense", "Weekly Net Balance"},
  };
  for (const Case& c : cases) {
    BudgetModel model = WorkedExample();
    const BudgetView view = RefreshBudget(model, {SortKey::NamesAZ, c.period}, "$", kPlainSymbols);
    EXPECT_TRUE(view.failures.empty()) << c.name;
    EXPECT_EQ(view.income.total_text, c.income_total) << c.name;
    EXPECT_EQ(view.expenses.total_text, c.expense_total) << c.name;
    EXPECT_EQ(view.net.text, c.net) << c.name;
    EXPECT_FALSE(view.net.negative) << c.name;
    EXPECT_EQ(view.income.caption, c.income_caption) << c.name;
    EXPECT_EQ(view.expenses.caption, c.expense_caption) << c.name;
    EXPECT_EQ(view.net.caption, c.net_caption) << c.name;
    // total stays the annual figure whatever period is shown; only the texts are divided. Both
    // cases therefore expect the same 600 and 370.
    EXPECT_EQ(view.income.total, Amount(600)) << c.name;
    EXPECT_EQ(view.expenses.total, Amount(370)) << c.name;
  }
}

TEST(BudgetView, GridRowsHoldNumberDescriptionAndPeriodAmount) {
  BudgetModel model = WorkedExample();
  const BudgetView view = RefreshBudget(model, {SortKey::NamesAZ, Period::kMonthly}, "$", kPlainSymbols);
  // Sorted A - Z: Insurance (130 / 12 = 10.833...), Phone (240 / 12 = 20).
  ASSERT_EQ(view.expenses.rows.size(), 2u);
  // The number is the row's place after sorting, not the order in which records were entered. The
  // amount column is 10 characters wide and has no currency symbol.
  EXPECT_EQ(view.expenses.rows[0], (std::array<std::string, 3>{"1", "Insurance", "     10.83"}));
  EXPECT_EQ(view.expenses.rows[1], (std::array<std::string, 3>{"2", "Phone", "     20.00"}));
  // The grid has one row for the headings and ten empty ones beyond its records: 1 + 2 + 10 = 13
  // here, 1 + 1 + 10 = 12 for income and 11 for an empty side.
  EXPECT_EQ(view.expenses.grid_rows, 13);  // headings, 2 records, 10 empty rows
  EXPECT_EQ(view.income.grid_rows, 12);
}

TEST(BudgetView, PeriodAmountsDivideTheAnnualAmount) {
  struct Case { const char* name; Period period; double annual; const char* cell; };
  // The cell is fixed at 10 characters and a longer text loses its right end. At 12,345,678 only
  // the cents go, but a larger amount would lose whole digits: 123,456,789.00 would come out as
  // 123,456,78.
  const Case cases[] = {
      {"TwoWeeks", Period::kTwoWeeks, 120, "      4.62"},           // 120 / 26 = 4.615...
      {"SemiMonthly", Period::kSemiMonthly, 120, "      5.00"},     // 120 / 24
      {"Quarterly", Period::kQuarterly, 1000, "    250.00"},
      {"SemiAnnual", Period::kSemiAnnual, 0.01, "       .01"},      // 0.005 in binary is just above half
      {"Annual", Period::kAnnual, 12345678, "12,345,678"},         // 13 characters: the last ones are cut
  };
  for (const Case& c : cases) {
    const BudgetRecord record{1, "R", Amount(c.annual), Currency::FromWhole(1)};
    // The factor comes from CaptionsOf, so a wrong count of periods in a year would show here as
    // well as in the test of the captions.
    EXPECT_EQ(GridRowTexts(record, CaptionsOf(c.period).factor, kPlainSymbols)[2], c.cell) << c.name;
  }
}

TEST(BudgetView, AnnualShowsTheStoredBackChangeAsTheOldFigure) {
  // 999.9999 (1,000 paid 3 times, loaded and stored back) still shows as 1,000.00.
  const BudgetRecord record{1, "Club", Currency::FromRaw(9999999), Currency::FromWhole(3)};
  EXPECT_EQ(GridRowTexts(record, 1, kPlainSymbols)[2], "  1,000.00");
}

TEST(BudgetView, NetBalanceSign) {
  struct Case { const char* name; double income, expense; const char* net; bool negative; };
  // The sign must be taken before the net is rounded. -0.0001 / 12 is about -0.000008, smaller
  // than the ten-thousandth a Currency can hold; stored as one it would be zero and the minus
  // lost. -0.05 / 12 = -0.0042 likewise shows as .00 but is still negative. Equal totals give a
  // true zero, without a minus.
  const Case cases[] = {
      {"EqualTotalsAreNotNegative", 100, 100, "        $.00", false},
      {"ExpensesAboveIncome", 370, 600, "     $-19.17", true},  // -230 / 12
      {"IncomeAboveExpenses", 600, 370, "      $19.17", false},
      // Below half a cent a month, the minus still shows, after the symbol.
      {"ExpensesAboveIncomeByATenThousandth", 100, 100.0001, "       $-.00", true},
      {"ExpensesAboveIncomeByLessThanHalfACent", 0, 0.05, "       $-.00", true},
  };
  for (const Case& c : cases) {
    BudgetModel model;
    ASSERT_FALSE(model.AppendRecord(Side::Income, "In", Amount(c.income), Currency::FromWhole(1)));
    ASSERT_FALSE(model.AppendRecord(Side::Expenses, "Out", Amount(c.expense), Currency::FromWhole(1)));
    const BudgetView view = RefreshBudget(model, {SortKey::NamesAZ, Period::kMonthly}, "$", kPlainSymbols);
    EXPECT_EQ(view.net.text, c.net) << c.name;
    EXPECT_EQ(view.net.negative, c.negative) << c.name;
  }
}

TEST(BudgetView, EmptySidesShowEmptyGridsAndZeroTotals) {
  BudgetModel model;
  const BudgetView view = RefreshBudget(model, {SortKey::NamesAZ, Period::kAnnual}, "$", kPlainSymbols);
  // An empty budget is a normal state, not a failure: the totals and the net are zero figures, not
  // missing ones.
  EXPECT_TRUE(view.failures.empty());
  for (const SideView* side : {&view.income, &view.expenses}) {
    EXPECT_TRUE(side->rows.empty());
    EXPECT_EQ(side->grid_rows, 11);
    EXPECT_EQ(side->total_text, "        $.00");
  }
  EXPECT_EQ(view.expenses.caption, " Total annual expense");
  EXPECT_EQ(view.net.caption, "Annual Net Balance");
  EXPECT_EQ(view.net.text, "        $.00");
  EXPECT_FALSE(view.net.negative);
}

TEST(BudgetView, CurrencySymbolAndSystemSeparators) {
  BudgetModel model;
  ASSERT_FALSE(model.AppendRecord(Side::Income, "Salary", Amount(1234.567), Currency::FromWhole(1)));
  // The thousands separator comes first and the decimal one second; swapping them would give
  // 1,234.57.
  const NumberSymbols german{".", ","};
  const BudgetView view = RefreshBudget(model, {SortKey::NamesAZ, Period::kAnnual}, "kr", german);
  EXPECT_EQ(view.income.rows[0][2], "  1.234,57");
  // The symbol counts towards the 12 characters, so the two letters of "kr" leave one blank fewer
  // than "$" would. The cell above has no symbol and keeps its 10.
  EXPECT_EQ(view.income.total_text, "  kr1.234,57");
}

TEST(BudgetView, ChangingThePeriodKeepsOrderAndNumbers) {
  BudgetModel model = WorkedExample();
  // Sorting goes by the annual amounts. Dividing them all by the same factor cannot change their
  // order, so the second refresh of the same model must leave each record in its row with its
  // number. Sorted by amount Phone comes first, where sorting by name would put Insurance.
  const BudgetView annual = RefreshBudget(model, {SortKey::AmountsHiLo, Period::kAnnual}, "$", kPlainSymbols);
  const BudgetView weekly = RefreshBudget(model, {SortKey::AmountsHiLo, Period::kWeekly}, "$", kPlainSymbols);
  // Fatal, because the loop uses one row count to index both lists.
  ASSERT_EQ(annual.expenses.rows.size(), weekly.expenses.rows.size());
  for (std::size_t i = 0; i < annual.expenses.rows.size(); ++i) {
    EXPECT_EQ(annual.expenses.rows[i][0], weekly.expenses.rows[i][0]) << i;
    EXPECT_EQ(annual.expenses.rows[i][1], weekly.expenses.rows[i][1]) << i;
  }
  EXPECT_EQ(weekly.expenses.rows[0][1], "Phone");  // 240 before 130
  EXPECT_EQ(weekly.expenses.rows[0][2], "      4.62");  // 240 / 52 = 4.615...
}

TEST(BudgetView, ATotalBeyondTheCurrencyRangeIsReportedAndShownAsNoFigure) {
  BudgetTables tables;
  // INT64_MAX / 2 + 1 is 2^62 in raw units. Each record fits, but two add up to 2^63, one more
  // than INT64_MAX.
  const Currency huge = Currency::FromRaw(INT64_MAX / 2 + 1);  // two of them overflow
  tables.income = {{1, "A", huge, Currency::FromWhole(1)}, {2, "B", huge, Currency::FromWhole(1)}};
  tables.expenses = {{1, "Rent", Amount(100), Currency::FromWhole(1)}};
  BudgetModel model(tables);
  const BudgetView view = RefreshBudget(model, {SortKey::NamesAZ, Period::kAnnual}, "$", kPlainSymbols);
  // The net cannot be formed either without the income total, yet only the total is reported, so
  // the user gets one message for one cause.
  ASSERT_EQ(view.failures.size(), 1u);
  EXPECT_EQ(view.failures[0].text, "Wrong entry");
  EXPECT_EQ(view.failures[0].title, "Entry error");
  EXPECT_EQ(view.income.rows.size(), 2u);  // the records are still listed
  // The text is absent, which is not the same as a zero total: an empty side does have a text,
  // "$.00". Callers must test it before use. The expense side is worked out as usual.
  EXPECT_FALSE(view.income.total_text);
  EXPECT_EQ(view.expenses.total_text, "     $100.00");
  EXPECT_FALSE(view.net.text);
}

TEST(BudgetView, ANetBeyondTheCurrencyRangeIsReported) {
  BudgetTables tables;
  const Currency huge = Currency::FromRaw(INT64_MAX - 5);
  tables.income = {{1, "A", huge, Currency::FromWhole(1)}};
  // Taking a negative expense total away adds it, so the net would be about twice huge. Each total
  // is within the range by itself, which leaves the subtraction as the one step that can overflow.
  tables.expenses = {{1, "B", Currency::FromRaw(-huge.raw()), Currency::FromWhole(1)}};
  BudgetModel model(tables);
  // Forms the view directly from the model, with no sort key; with one record a side there is no
  // order to settle.
  const BudgetView view = FormBudgetView(model, Period::kAnnual, "$", kPlainSymbols);
  ASSERT_EQ(view.failures.size(), 1u);
  EXPECT_EQ(view.failures[0].text, "Wrong entry");
  EXPECT_TRUE(view.income.total_text);
  EXPECT_TRUE(view.expenses.total_text);
  EXPECT_FALSE(view.net.text);
}

TEST(BudgetView, LoadedRecordFillsTheBoxes) {
  // 1,000 a year paid 3 times: 333.3333 a payment, shown to the cent.
  const LoadedRecord loaded{"Club, sports", Currency::FromRaw(3333333), Currency::FromWhole(3)};
  // The amount box is 10 characters wide and the payments box 12. The amount text is shorter than
  // the value behind it: 333.33 x 3 = 999.99, while the loaded 333.3333 x 3 = 999.9999. Working
  // from the text would change the record by almost a cent.
  const EntryBoxTexts texts = LoadedEntryTexts(loaded, kPlainSymbols);
  EXPECT_EQ(texts.description, "Club, sports");
  EXPECT_EQ(texts.amount, "    333.33");
  EXPECT_EQ(texts.payments, "           3");
  const LoadedRecord big{"Salary", Amount(4500), Currency::FromWhole(12)};
  EXPECT_EQ(LoadedEntryTexts(big, kPlainSymbols).amount, "  4,500.00");
}

// These factors divide every amount, total and net in the view, so a wrong one would spoil all the
// figures of its period.
TEST(BudgetView, EachPeriodDividesByItsCountInAYear) {
  // 52 weeks, 26 fortnights, 24 half months, 12 months, 4 quarters, 2 halves, 1 year.
  struct Case { Period period; int factor; const char* word; };
  const Case cases[] = {
      {Period::kWeekly, 52, "Weekly"},           {Period::kTwoWeeks, 26, "2 Weeks"},
      {Period::kSemiMonthly, 24, "Semi-monthly"}, {Period::kMonthly, 12, "Monthly"},
      {Period::kQuarterly, 4, "Quarterly"},      {Period::kSemiAnnual, 2, "Semi-annual"},
      {Period::kAnnual, 1, "Annual"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaptionsOf(c.period).factor, c.factor) << c.word;
    // Wrapping the expected word in a std::string makes this a comparison of characters, not of
    // pointers, whichever string type word has.
    EXPECT_EQ(CaptionsOf(c.period).word, std::string(c.word)) << c.word;
  }
}

}  // namespace
}  // namespace plenvora::budget
