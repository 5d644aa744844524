// The record model: append, change, delete with compaction, the shell sort, the 500 limit,
// and the record being changed following its record through everything that moves it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/budget_model.h"

namespace plenvora::budget {
namespace {

// Exercises the record model through its public calls, with each test building its own model,
// changing it and then reading it back. Most models start from WithIncome, which appends income
// records in a known order. Descriptions and ExpectNumbered then read a side back, so a test can
// check content, order and numbering apart. Changing a record takes two calls: LoadRecordForChange
// marks it as pending on its side, and ReplaceRecord stores into whichever row that record then
// occupies. The later tests put sorts, deletions, appends and newly opened tables between those
// two calls.
Currency Amount(double value) { return *Currency::FromDouble(value); }

// Collects the descriptions in table order, so a single vector comparison checks which records a
// side holds, how many there are and how they are ordered.
std::vector<std::string> Descriptions(const BudgetModel& model, Side side) {
  std::vector<std::string> names;
  for (const BudgetRecord& record : model.Records(side)) names.push_back(record.Description);
  return names;
}

// Every record n must carry RecordNo n.
void ExpectNumbered(const BudgetModel& model, Side side, const std::string& row) {
  // Record numbers start at 1 while the vector index starts at 0, hence the i + 1. Sorting and
  // deleting both move records, so the tests of those operations call this afterwards.
  const auto records = model.Records(side);
  for (std::size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(records[i].RecordNo, static_cast<int>(i + 1)) << row << " at row " << i + 1;
}

// One payment a year makes the stored annual amount equal the figure passed in, so sort tests can
// state annual amounts directly. The check is an EXPECT because gtest's ASSERT macros return
// without a value, which a function returning a model cannot do.
BudgetModel WithIncome(const std::vector<std::pair<std::string, double>>& annual_amounts) {
  BudgetModel model;
  for (const auto& [name, annual] : annual_amounts)
    EXPECT_FALSE(model.AppendRecord(Side::Income, name, Amount(annual), Currency::FromWhole(1)));
  return model;
}

TEST(BudgetModel, AppendStoresTheProductOfAmountAndPayments) {
  BudgetModel model;
  // AppendRecord returns an optional failure, so a false result means the record was stored.
  // ASSERT is used because the reads below make no sense without both records.
  ASSERT_FALSE(model.AppendRecord(Side::Expenses, "  Rent, flat ", Amount(20), Currency::FromWhole(12)));
  ASSERT_FALSE(model.AppendRecord(Side::Expenses, "Insurance", Amount(130), Currency::FromWhole(1)));
  ASSERT_EQ(model.Count(Side::Expenses), 2);
  EXPECT_EQ(model.Count(Side::Income), 0);
  const BudgetRecord first = model.RecordAt(Side::Expenses, 1);
  EXPECT_EQ(first.RecordNo, 1);
  EXPECT_EQ(first.Description, "  Rent, flat ");  // stored unchanged, blanks and comma kept
  EXPECT_EQ(first.AnnualAmount, Amount(240));     // 20 x 12
  EXPECT_EQ(first.PaymentsPerYear, Currency::FromWhole(12));
  EXPECT_EQ(model.RecordAt(Side::Expenses, 2).AnnualAmount, Amount(130));
}

TEST(BudgetModel, FreeRowsReadAsEmptyRecords) {
  BudgetModel model = WithIncome({{"Salary", 600}});
  // With one record stored, 2 is the first free row and 500 the last row a side can have, while 0
  // and -1 lie below the first row. RecordAt answers each of them with an empty record numbered 0,
  // so callers can read any of these rows without a count check.
  for (int n : {0, 2, 500, -1}) {
    const BudgetRecord free = model.RecordAt(Side::Income, n);
    EXPECT_EQ(free.Description, "") << "row " << n;
    EXPECT_EQ(free.AnnualAmount.raw(), 0) << "row " << n;
    EXPECT_EQ(free.RecordNo, 0) << "row " << n;
  }
}

// Raw values count ten-thousandths, so each product has to be divided by 10000 and rounded once.
// The two positive ties work as a pair: 1 x 5000 / 10000 = 0.5 must give 0, which rules out
// rounding halves up, and 3 x 5000 / 10000 = 1.5 must give 2, which rules out cutting off.
TEST(BudgetModel, MultiplicationRoundsToFourDecimalsTiesToEven) {
  struct Case { const char* name; std::int64_t amount_raw, payments_raw, product_raw; };
  // Products worked by hand in ten-thousandths: a*b/10000, ties to even.
  const Case cases[] = {
      {"WholePayments", 333333, 30000, 999999},            // 33.3333 x 3 = 99.9999
      {"FractionalPaymentsTieDown", 1, 5000, 0},           // 0.0001 x 0.5 = 0.00005 -> 0
      {"FractionalPaymentsTieUp", 3, 5000, 2},             // 0.0003 x 0.5 = 0.00015 -> 0.0002
      {"NegativeTie", -3, 5000, -2},                       // -0.00015 -> -0.0002
      {"AboveHalf", 1, 6000, 1},                           // 0.00006 -> 0.0001
  };
  for (const Case& c : cases) {
    const auto product = MultiplyCurrency(Currency::FromRaw(c.amount_raw), Currency::FromRaw(c.payments_raw));
    ASSERT_TRUE(product) << c.name;
    EXPECT_EQ(product->raw(), c.product_raw) << c.name;
  }
  // INT64_MAX / 2 + 1 is 2^62, and twice that is 2^63, one more than the largest raw value. The
  // product has to come back empty instead of wrapping round to a negative amount.
  EXPECT_FALSE(MultiplyCurrency(Currency::FromRaw(INT64_MAX / 2 + 1), Currency::FromWhole(2)));
}

// Covers the reasons an append is refused for its content or its product; the full side has its
// own test. In the first case 500,000,000,000,000 fits a Currency by itself, but twice that passes
// the upper limit of about 922,337,203,685,477, so the check has to be made on the product and not
// on the amount entered.
TEST(BudgetModel, RefusedAppendsStoreNothing) {
  struct Case { const char* name; std::string description; Currency amount, payments; const char* text; };
  const Case cases[] = {
      {"ProductBeyondCurrencyRange", "Yacht", Amount(500000000000000.0), Currency::FromWhole(2),
       "Wrong entry: the amount times the payments per year is too large."},
      {"DoubleQuote", "The \"big\" one", Amount(1), Currency::FromWhole(1),
       "Wrong entry: a description cannot hold a double quote."},
      {"NotWindows1252", "Rent \xe2\x82\xbd", Amount(1), Currency::FromWhole(1),  // the rouble sign
       "Wrong entry: the description holds a character that a budget file cannot hold."},
      {"LineEnd", "two\nlines", Amount(1), Currency::FromWhole(1),
       "Wrong entry: a description cannot hold a line end."},
  };
  for (const Case& c : cases) {
    // A fresh model with one record shows both halves of a refusal: the count stays 1 and Salary
    // is still there, so nothing was added and nothing was overwritten.
    BudgetModel model = WithIncome({{"Salary", 600}});
    const auto failure = model.AppendRecord(Side::Income, c.description, c.amount, c.payments);
    ASSERT_TRUE(failure) << c.name;
    EXPECT_EQ(failure->text, c.text) << c.name;
    EXPECT_EQ(failure->title, "Entry Error") << c.name;
    EXPECT_EQ(model.Count(Side::Income), 1) << c.name;
    EXPECT_EQ(Descriptions(model, Side::Income), std::vector<std::string>{"Salary"}) << c.name;
  }
}

TEST(BudgetModel, ASideHoldsAtMostFiveHundredRecords) {
  BudgetModel model;
  // Fills rows 1 to 500 with distinct names, so that the check on row 500 below can tell whether
  // the refused append overwrote the last record.
  for (int i = 1; i <= 500; ++i)
    ASSERT_FALSE(model.AppendRecord(Side::Expenses, "E" + std::to_string(i), Amount(i), Currency::FromWhole(1)));
  const auto failure = model.AppendRecord(Side::Expenses, "One too many", Amount(1), Currency::FromWhole(1));
  ASSERT_TRUE(failure);
  // The text names the side that is full, so the same limit has to be worded per side.
  EXPECT_EQ(failure->text, "Wrong entry: the expense side already holds 500 records, the most a side can hold.");
  EXPECT_EQ(failure->title, "Entry Error");
  EXPECT_EQ(model.Count(Side::Expenses), 500);
  EXPECT_EQ(model.RecordAt(Side::Expenses, 500).Description, "E500");
  // The other side is not affected by the full one.
  EXPECT_FALSE(model.AppendRecord(Side::Income, "Salary", Amount(1), Currency::FromWhole(1)));
}

// Deleting moves the later records up one row and gives them new numbers. The cases take a record
// from the middle, the first, the last and the only one, since the last two leave nothing to move.
TEST(BudgetModel, DeleteCompactsAndRenumbers) {
  struct Case { const char* name; std::vector<std::string> before; int deleted; std::vector<std::string> after; };
  const Case cases[] = {
      {"SecondOfFour", {"A", "B", "C", "D"}, 2, {"A", "C", "D"}},
      {"FirstOfThree", {"A", "B", "C"}, 1, {"B", "C"}},
      {"LastOfThree", {"A", "B", "C"}, 3, {"A", "B"}},
      {"OnlyRecord", {"A"}, 1, {}},
  };
  for (const Case& c : cases) {
    BudgetModel model;
    for (const auto& name : c.before)
      ASSERT_FALSE(model.AppendRecord(Side::Income, name, Amount(10), Currency::FromWhole(1))) << c.name;
    // The number passed is the record number, counted from 1: deleting 2 from A, B, C, D removes
    // B, and C becomes record 2.
    ASSERT_FALSE(model.DeleteRecord(Side::Income, c.deleted)) << c.name;
    EXPECT_EQ(Descriptions(model, Side::Income), c.after) << c.name;
    ExpectNumbered(model, Side::Income, c.name);
    // The row that fell free holds nothing.
    const BudgetRecord freed = model.RecordAt(Side::Income, static_cast<int>(c.before.size()));
    // The old count is the number of the row that falls free. With four records before the
    // deletion that is row 4, which must not keep a copy of D after D has moved to row 3.
    EXPECT_EQ(freed.Description, "") << c.name;
    EXPECT_EQ(freed.AnnualAmount.raw(), 0) << c.name;
  }
}

TEST(BudgetModel, RecordNumbersOutsideTheSideAreRefused) {
  BudgetModel model = WithIncome({{"A", 1}, {"B", 2}});
  // Two records exist, so 3 is the first number past the end, while 0 and -1 lie before the start.
  // Deleting and loading must refuse the same numbers with the same text.
  for (int n : {0, 3, -1}) {
    const auto failure = model.DeleteRecord(Side::Income, n);
    ASSERT_TRUE(failure) << n;
    EXPECT_EQ(failure->text, " Record Number does not exist.") << n;
    EXPECT_EQ(failure->title, "Help") << n;
    const auto loaded = model.LoadRecordForChange(Side::Income, n);
    ASSERT_FALSE(loaded.ok()) << n;
    EXPECT_EQ(loaded.failure().text, " Record Number does not exist.") << n;
  }
  EXPECT_EQ(model.Count(Side::Income), 2);
  // A refused load must not mark anything as pending, or a later ReplaceRecord would store into a
  // record the user never saw.
  EXPECT_FALSE(model.ChangePending(Side::Income));
}

TEST(BudgetModel, LoadingRoundsTheAmountOfOnePaymentAndStoringItBackKeepsTheRounding) {
  // Annual 1,000 paid 3 times: 333.3333 a payment, 999.9999 stored back.
  BudgetTables tables;
  // The table is handed over directly because AppendRecord could not produce this record: no
  // amount with four decimals gives exactly 1,000 when multiplied by 3. 333.3333 gives 999.9999
  // and 333.3334 gives 1,000.0002.
  tables.expenses.push_back({1, "Club fee", Amount(1000), Currency::FromWhole(3)});
  BudgetModel model(tables);
  const auto loaded = model.LoadRecordForChange(Side::Expenses, 1);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded->description, "Club fee");
  // The annual amount is divided by the payments: 10000000 / 3 rounds to 3333333 in
  // ten-thousandths.
  EXPECT_EQ(loaded->amount.raw(), 3333333);
  EXPECT_EQ(loaded->payments, Currency::FromWhole(3));
  ASSERT_FALSE(model.ReplaceRecord(Side::Expenses, loaded->description, loaded->amount, loaded->payments));
  // Storing back multiplies again, 3333333 x 3 = 9999999, so loading and storing without an edit
  // can change the annual amount by a ten-thousandth. This loss is the expected behaviour.
  EXPECT_EQ(model.RecordAt(Side::Expenses, 1).AnnualAmount.raw(), 9999999);
  EXPECT_EQ(model.Count(Side::Expenses), 1);  // changed in place, never a copy
}

TEST(BudgetModel, ARecordWithoutPaymentsCannotBeLoaded) {
  BudgetTables tables;
  tables.income.push_back({1, "Odd", Amount(50), Currency()});  // only a hand-made file holds this
  BudgetModel model(tables);
  // Loading works out the amount of one payment by dividing by the payments per year. With none
  // there is no such amount, so the load has to fail before it divides and must leave no change
  // pending.
  const auto loaded = model.LoadRecordForChange(Side::Income, 1);
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.failure().title, "Entry Error");
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text and leaves the rest of the wording free.
  EXPECT_EQ(loaded.failure().text.rfind("Wrong entry: ", 0), 0u);
  EXPECT_FALSE(model.ChangePending(Side::Income));
}

// The two examples of the sort and digits before letters; the longer rows' orders come from a
// separate python rendering of the same halving-gap sort (0-based), not from this code.
TEST(BudgetModel, SortsExactlyAsTheHalvingGapShellSort) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, double>> records;  // description, annual amount
    SortKey key;
    std::vector<std::string> sorted;
  };
  // Full of ties on purpose: Gas, Car, Water and Phone share 50, bread and apple share 12, and
  // bread and Bread are the same name once upper-cased. A shell sort does not keep equal keys in
  // order, so the expected rows pin the exact moves and a stable library sort would fail some of
  // them.
  const std::vector<std::pair<std::string, double>> nine = {
      {"Gas", 50}, {"bread", 12}, {"Car", 50}, {"Rent", 900}, {"apple", 12},
      {"Water", 50}, {"Bread", 30}, {"Phone", 50}, {"zoo", 5}};
  // EqualAmountsPassEachOther shows how ties get reordered. Four records start with gap 2, which
  // compares Car 50 with Food 10 and swaps them, giving Food, Rent, Car, Gas. The pass with gap 1
  // finds nothing left to move, so Rent stays ahead of Car although it was entered after it.
  const Case cases[] = {
      {"EqualNamesKeepTheirOrder", {{"rent", 1}, {"Food", 1}, {"RENT", 1}}, SortKey::NamesAZ,
       {"Food", "rent", "RENT"}},
      {"EqualAmountsPassEachOther", {{"Car", 50}, {"Rent", 50}, {"Food", 10}, {"Gas", 50}},
       SortKey::AmountsLoHi, {"Food", "Rent", "Car", "Gas"}},
      {"DigitsBeforeLetters", {{"Apple", 1}, {"4 Wheels", 1}}, SortKey::NamesAZ, {"4 Wheels", "Apple"}},
      {"ShorterPrefixFirst", {{"Car loan", 1}, {"car", 1}}, SortKey::NamesAZ, {"car", "Car loan"}},
      {"NamesZA", {{"b", 1}, {"C", 1}, {"a", 1}}, SortKey::NamesZA, {"C", "b", "a"}},
      {"NineHiLo", nine, SortKey::AmountsHiLo,
       {"Rent", "Gas", "Car", "Water", "Phone", "Bread", "apple", "bread", "zoo"}},
      {"NineLoHi", nine, SortKey::AmountsLoHi,
       {"zoo", "bread", "apple", "Bread", "Phone", "Water", "Car", "Gas", "Rent"}},
      {"NineAZ", nine, SortKey::NamesAZ,
       {"apple", "bread", "Bread", "Car", "Gas", "Phone", "Rent", "Water", "zoo"}},
      {"NineZA", nine, SortKey::NamesZA,
       {"zoo", "Water", "Rent", "Phone", "Gas", "Car", "Bread", "bread", "apple"}},
      {"OneRecord", {{"Only", 1}}, SortKey::NamesZA, {"Only"}},
      {"NoRecords", {}, SortKey::NamesAZ, {}},
  };
  for (const Case& c : cases) {
    // The starting order matters here, because it decides how equal keys end up.
    BudgetModel model = WithIncome(c.records);
    model.SortRecords(Side::Income, c.key);
    EXPECT_EQ(Descriptions(model, Side::Income), c.sorted) << c.name;
    // Sorting moves whole records, so the numbers have to be given out again by row afterwards.
    ExpectNumbered(model, Side::Income, c.name);
    // Sorting again changes nothing, so repeated refreshes keep equal keys where they are.
    model.SortRecords(Side::Income, c.key);
    EXPECT_EQ(Descriptions(model, Side::Income), c.sorted) << c.name << " sorted twice";
  }
}

TEST(BudgetModel, NamesCompareUpperCasedIncludingAccentedLetters) {
  struct Case { const char* name; const char* a; const char* b; int sign; };
  // Accented letters are written as UTF-8 bytes. The literal for École is split in two because a
  // hex escape takes in every hex digit that follows, and the c of cole is one. The sharp s is not
  // turned into SS: it is compared as a single letter, which has a higher code than S.
  const Case cases[] = {
      {"CaseIgnored", "rent", "RENT", 0},
      {"AccentedLettersUpperCased", "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", 0},  // été / ÉTÉ
      {"AccentedAfterPlain", "\xc3\xa9" "cole", "Ecole", 1},                          // É (201) > E
      {"YDiaeresisUpperCased", "\xc3\xbf", "\xc5\xb8", 0},                         // ÿ / Ÿ
      {"SharpSStays", "\xc3\x9f", "SS", 1},
      {"PrefixFirst", "Car", "Car loan", -1},
      {"BlankBeforeLetters", " Zed", "Abe", -1},
  };
  for (const Case& c : cases) {
    // Only the sign of the result is part of the contract, so it is reduced to -1, 0 or 1 before
    // the comparison.
    const int result = CompareDescriptions(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.name;
  }
}

// The record being changed is the one that was loaded, whatever happens before it is stored.
TEST(BudgetModel, AChangeReplacesTheLoadedRecordWhateverMovedIt) {
  // Each step runs between loading and storing. The lambdas capture nothing, so they convert to
  // plain function pointers. An ASSERT that fails inside one leaves only that lambda, and the loop
  // carries on with the checks after it.
  struct Step { const char* name; void (*between)(BudgetModel&); std::vector<std::string> income_after; };
  // The pending number has to follow the record, not the row. Sorting amounts from high to low
  // gives Delta 400, Alpha 300, Charlie 100, so Charlie goes from row 2 to row 3. Deleting Delta
  // moves it from row 2 to row 1. Storing into the remembered row 2 would overwrite Alpha in both
  // cases.
  const Step steps[] = {
      {"SortMovesIt", [](BudgetModel& m) { m.SortRecords(Side::Income, SortKey::NamesAZ); },
       {"Alpha", "Changed", "Delta"}},
      {"AmountSortMovesIt", [](BudgetModel& m) { m.SortRecords(Side::Income, SortKey::AmountsHiLo); },
       {"Delta", "Alpha", "Changed"}},
      {"OtherSideEdited",
       [](BudgetModel& m) {
         ASSERT_FALSE(m.AppendRecord(Side::Expenses, "Rent", Amount(5), Currency::FromWhole(1)));
         // Removes Food, so Gas becomes expense record 1 and is then loaded. Both sides now have a
         // change pending, and the income change must still go to income record 2.
         ASSERT_FALSE(m.DeleteRecord(Side::Expenses, 1));
         ASSERT_TRUE(m.LoadRecordForChange(Side::Expenses, 1).ok());
       },
       {"Delta", "Changed", "Alpha"}},
      {"EarlierRecordDeleted", [](BudgetModel& m) { ASSERT_FALSE(m.DeleteRecord(Side::Income, 1)); },
       {"Changed", "Alpha"}},
      {"RecordAppended",
       [](BudgetModel& m) { ASSERT_FALSE(m.AppendRecord(Side::Income, "Echo", Amount(1), Currency::FromWhole(1))); },
       {"Delta", "Changed", "Alpha", "Echo"}},
  };
  for (const Step& step : steps) {
    // Income in table order Delta 400, Charlie 100, Alpha 300; the user loads record 2.
    BudgetModel model = WithIncome({{"Delta", 400}, {"Charlie", 100}, {"Alpha", 300}});
    ASSERT_FALSE(model.AppendRecord(Side::Expenses, "Food", Amount(9), Currency::FromWhole(1)));
    ASSERT_FALSE(model.AppendRecord(Side::Expenses, "Gas", Amount(8), Currency::FromWhole(1)));
    ASSERT_TRUE(model.LoadRecordForChange(Side::Income, 2).ok()) << step.name;
    step.between(model);
    ASSERT_TRUE(model.ChangePending(Side::Income)) << step.name;
    ASSERT_FALSE(model.ReplaceRecord(Side::Income, "Changed", Amount(50), Currency::FromWhole(2))) << step.name;
    // ReplaceRecord does not sort, so Changed stands exactly where Charlie stood after the step.
    EXPECT_EQ(Descriptions(model, Side::Income), step.income_after) << step.name;
    for (const BudgetRecord& record : model.Records(Side::Income))
      if (record.Description == "Changed") {
        // The new record's annual amount is 50 x 2 = 100, worked out again from the values passed
        // to ReplaceRecord.
        EXPECT_EQ(record.AnnualAmount, Amount(100)) << step.name;
      }
    // A stored change is finished, so a second ReplaceRecord would need a new load first.
    EXPECT_FALSE(model.ChangePending(Side::Income)) << step.name;
    ExpectNumbered(model, Side::Income, step.name);
  }
}

TEST(BudgetModel, BothSidesCanBeChangedAtOnceEachKeepingItsOwnRecord) {
  // One shared record number would store the expense change into income record 3.
  BudgetModel model = WithIncome({{"A", 1}, {"B", 2}, {"C", 3}});
  ASSERT_FALSE(model.AppendRecord(Side::Expenses, "X", Amount(1), Currency::FromWhole(1)));
  ASSERT_FALSE(model.AppendRecord(Side::Expenses, "Y", Amount(1), Currency::FromWhole(1)));
  ASSERT_TRUE(model.LoadRecordForChange(Side::Income, 3).ok());
  ASSERT_TRUE(model.LoadRecordForChange(Side::Expenses, 1).ok());
  EXPECT_EQ(model.PendingRecordNo(Side::Income), 3);
  EXPECT_EQ(model.PendingRecordNo(Side::Expenses), 1);
  // The expense change is stored first although the income record was loaded first. Finishing it
  // must clear only the expense side, because the income store that follows still relies on its
  // own pending number 3.
  ASSERT_FALSE(model.ReplaceRecord(Side::Expenses, "X2", Amount(2), Currency::FromWhole(1)));
  ASSERT_FALSE(model.ReplaceRecord(Side::Income, "C2", Amount(3), Currency::FromWhole(1)));
  EXPECT_EQ(Descriptions(model, Side::Income), (std::vector<std::string>{"A", "B", "C2"}));
  EXPECT_EQ(Descriptions(model, Side::Expenses), (std::vector<std::string>{"X2", "Y"}));
}

TEST(BudgetModel, TheRecordBeingChangedCannotBeDeleted) {
  BudgetModel model = WithIncome({{"A", 1}, {"B", 2}});
  ASSERT_TRUE(model.LoadRecordForChange(Side::Income, 2).ok());
  // If this record were deleted, the pending change would have no row to go to, so the deletion is
  // refused and the change stays open. Other records on the side can still be deleted meanwhile,
  // as the EarlierRecordDeleted step above shows.
  const auto failure = model.DeleteRecord(Side::Income, 2);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->text, "Wrong entry: record 2 is being changed; store the change with Add Changed Record first.");
  EXPECT_EQ(failure->title, "Entry Error");
  EXPECT_EQ(model.Count(Side::Income), 2);
  EXPECT_EQ(model.PendingRecordNo(Side::Income), 2);
}

TEST(BudgetModel, OpeningABudgetEndsPendingChanges) {
  BudgetModel model = WithIncome({{"A", 1}, {"B", 2}});
  ASSERT_TRUE(model.LoadRecordForChange(Side::Income, 1).ok());
  BudgetTables opened;
  opened.income.push_back({7, "From file", Amount(10), Currency::FromWhole(1)});
  // Replacing the tables removes the record that was loaded. A change kept pending would then be
  // stored into From file, which happens to stand in the same row 1.
  model.ReplaceTables(opened);
  EXPECT_FALSE(model.ChangePending(Side::Income));
  const auto failure = model.ReplaceRecord(Side::Income, "Late change", Amount(1), Currency::FromWhole(1));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->text, "Wrong entry: no record has been chosen for change.");
  EXPECT_EQ(Descriptions(model, Side::Income), std::vector<std::string>{"From file"});
  EXPECT_EQ(model.RecordAt(Side::Income, 1).RecordNo, 1);  // numbers read are not trusted
}

TEST(BudgetModel, ARefusedChangeKeepsTheRecordAndTheChangePending) {
  BudgetModel model = WithIncome({{"A", 1}, {"B", 2}});
  ASSERT_TRUE(model.LoadRecordForChange(Side::Income, 2).ok());
  // 900,000,000,000,000 fits a Currency, but 52 times that does not, so the refusal comes from the
  // product. The check has to come before anything is written, which the unchanged amount of 2
  // confirms.
  const auto failure = model.ReplaceRecord(Side::Income, "B", Amount(900000000000000.0), Currency::FromWhole(52));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->text, "Wrong entry: the amount times the payments per year is too large.");
  EXPECT_EQ(model.RecordAt(Side::Income, 2).AnnualAmount, Amount(2));
  EXPECT_TRUE(model.ChangePending(Side::Income));
  // Stores without loading again, which works only because the refused attempt left record 2
  // pending. The user can correct the entry and try once more.
  EXPECT_FALSE(model.ReplaceRecord(Side::Income, "B", Amount(3), Currency::FromWhole(1)));
  EXPECT_EQ(model.RecordAt(Side::Income, 2).AnnualAmount, Amount(3));
}

}  // namespace
}  // namespace plenvora::budget
