// The graph screen's preparation on the shared tables: what it reads of the planners'
// results and what it writes back (GraphValues for the loan, Schedule column 5 for savings),
// over hand-filled schedules (tests/support/loan_graph_cases.h).

#include <QTest>

#include <string>
#include <vector>

#include "graphs/ui/graph_state.h"
#include "support/loan_graph_cases.h"

using namespace plenvora;
using namespace plenvora::graphs;
using graphs::testing::Amount;
using graphs::testing::LoanCase;
using graphs::testing::LoanCases;
using graphs::testing::Show;

namespace {

// A loan planner's tables as its load creates them (Schedule 0..7 x 0..2100, GraphValues
// 0..6 x 0..45, WorkCells 0..5).
SharedState LoanState() {
  SharedState state;
  state.Schedule = CurrencyTable(7, 2100);
  state.GraphValues = CurrencyTable(6, 45);
  // Six cells so that indexes 0 to 5 exist; FillLoan puts the principal in cell 1.
  state.WorkCells.assign(6, Currency{});
  state.LoanKind = 1;
  state.GraphTitle = "Mortgage balance at start of each Year";
  state.GraphSource = kLoanGraphSource;
  return state;
}

// Savings planner: Schedule 0..5 x 0..101, WorkCells 0..8.
SharedState SavingsState() {
  SharedState state;
  state.Schedule = CurrencyTable(5, 101);
  state.WorkCells.assign(9, Currency{});
  state.ViewMode = 1;
  state.GraphTitle = "Investment value at end of each Year";
  state.GraphSource = kSavingsGraphSource;
  return state;
}

// Writes one case into the tables as schedule rows counted from 1. Column 4 takes every balance,
// while column 1 takes the row number only up to result_rows. With result_rows 2 and three
// balances, row 3 would hold a balance but keep 0 in column 1.
void FillLoan(SharedState& state, const LoanCase& c) {
  state.ViewMode = c.view_mode;
  state.PeriodsPerYear = c.periods_per_year;
  state.ResultRows = static_cast<std::int16_t>(c.result_rows);
  state.YearsToPayoff = c.years_to_payoff;
  state.WorkCells[1] = Amount(c.principal);
  const std::vector<Currency> balances = graphs::testing::CaseBalances(c);
  for (int row = 1; row <= static_cast<int>(balances.size()); ++row) {
    if (row <= c.result_rows) state.Schedule.at(1, row) = Currency::FromWhole(row);
    // Rows count from 1 and the vector from 0, so row 1 takes balances[0].
    state.Schedule.at(4, row) = balances[static_cast<std::size_t>(row - 1)];
  }
}

// Runs both halves of the preparation, reading the input first and then building the points. The
// points are returned, but the state is changed too, so tests that compare against the old state
// copy it before calling this.
std::vector<GraphPoint> Prepare(SharedState& state) {
  return PrepareGraphPoints(ReadGraphInput(state), state);
}

// Compares sizes first, so that at() is used only on indexes both tables have. The column skip_col
// is ignored; pass -1, which matches no column, to compare the whole table.
bool SameTable(const CurrencyTable& a, const CurrencyTable& b, int skip_col) {
  if (a.cols() != b.cols() || a.rows() != b.rows()) return false;
  for (int row = 0; row < a.rows(); ++row) {
    for (int col = 0; col < a.cols(); ++col) {
      if (col != skip_col && a.at(col, row) != b.at(col, row)) return false;
    }
  }
  return true;
}

// Checks that the planner's results survive the preparation. GraphValues is deliberately not
// compared, because the loan graph writes it; the savings test checks that table itself. Pass -1
// as the written column when all of Schedule must stay unchanged. A failed check returns from this
// helper only, but the test is still recorded as failed.
void ExpectSameExceptGraphData(const SharedState& before, const SharedState& after,
                               int schedule_col_written, const char* name) {
  QVERIFY2(after.ResultRows == before.ResultRows, name);
  QVERIFY2(after.ViewMode == before.ViewMode, name);
  QVERIFY2(after.GraphSource == before.GraphSource, name);
  QVERIFY2(after.PeriodsPerYear == before.PeriodsPerYear, name);
  QVERIFY2(after.YearsToPayoff == before.YearsToPayoff, name);
  QVERIFY2(after.GridRows == before.GridRows, name);
  QVERIFY2(after.GraphTitle == before.GraphTitle, name);
  QVERIFY2(after.WorkCells == before.WorkCells, name);
  QVERIFY2(SameTable(after.Schedule, before.Schedule, schedule_col_written), name);
}

// Savings: Schedule rows 1..R are years (column 1 the year, column 4 the year-end value),
// row R + 1 the totals row.
void FillSavings(SharedState& state, const std::vector<std::vector<double>>& rows) {
  // Each inner vector lists columns 1 to 4 in order, so it needs at least four values; column 5 is
  // left for the preparation to write. The totals row is simply the last entry, with no marking of
  // its own.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (int col = 1; col <= 4; ++col) {
      state.Schedule.at(col, static_cast<int>(k) + 1) = Amount(rows[k][col - 1]);
    }
  }
}

}  // namespace

class GraphStateTest : public QObject {
  Q_OBJECT

 private slots:
  void LoanFillsGraphValuesAndDraws() {
    for (const auto& c : LoanCases()) {
      SharedState state = LoanState();
      FillLoan(state, c);
      const auto drawn = Prepare(state);
      QVERIFY2(drawn == c.expected_drawn, qPrintable(QString(c.name) + ": " +
                                                     QString::fromStdString(Show(drawn))));
      // Only the rows listed in expected_values are checked, with the first value belonging to row
      // 1. Each must hold the balance in column 5 and its own row number in column 1.
      for (std::size_t k = 0; k < c.expected_values.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        const QString where = QString("%1 row %2 is %3")
                                  .arg(c.name)
                                  .arg(row)
                                  .arg(QString::fromStdString(
                                      state.GraphValues.at(5, row).ToPlainDecimal()));
        QVERIFY2(state.GraphValues.at(5, row) == Amount(c.expected_values[k]), qPrintable(where));
        QVERIFY2(state.GraphValues.at(1, row) == Currency::FromWhole(row), qPrintable(where));
      }
    }
  }

  void LoanWritesOnlyGraphValues() {
    for (const auto& c : LoanCases()) {
      SharedState state = LoanState();
      FillLoan(state, c);
      const SharedState before = state;
      Prepare(state);
      // With -1 no Schedule column is excused: the loan graph may read the balances but must not
      // write them.
      ExpectSameExceptGraphData(before, state, -1, c.name);
    }
  }

  void EmptiesGraphValuesLeftByAnEarlierVisit() {
    SharedState state = LoanState();
    FillLoan(state, LoanCases()[0]);
    // Fills every row of column 5, row 0 included, with a value the case does not produce, so a
    // row that is not emptied shows up. Rows 3 and 45 must come back as zero, which relies on the
    // first case having no value for them.
    for (int row = 0; row <= 45; ++row) state.GraphValues.at(5, row) = Amount(1234);
    Prepare(state);
    QCOMPARE(state.GraphValues.at(5, 3), Currency{});
    QCOMPARE(state.GraphValues.at(5, 45), Currency{});
  }

  void CreatesGraphValuesWhenMissing() {
    SharedState state = LoanState();
    FillLoan(state, graphs::testing::TwentyFourPointThreeYears());
    // An empty table stands for a state in which no planner has sized GraphValues. The preparation
    // must create it with indexes 0..6 by 0..45, hence 7 columns and 46 rows below.
    state.GraphValues = CurrencyTable();
    QCOMPARE(Prepare(state).size(), std::size_t{25});
    QCOMPARE(state.GraphValues.cols(), 7);
    QCOMPARE(state.GraphValues.rows(), 46);
    QCOMPARE(state.GraphValues.at(5, 1), Amount(100000));
  }

  void LoanPrincipalIsZeroWithoutItsCell() {
    SharedState state = LoanState();
    FillLoan(state, LoanCases()[0]);
    // The first point's value comes from WorkCells[1]. With no cells at all, the preparation must
    // give zero rather than index an empty vector.
    state.WorkCells.clear();
    QCOMPARE(Prepare(state).front(), (GraphPoint{1, Currency{}}));
  }

  void SavingsThirtyYearsCopyTheValues() {
    SharedState state = SavingsState();
    std::vector<std::vector<double>> rows;
    // The value grows by 1234.5678 a year, so every year has a different amount and a shifted row
    // would be noticed. Year 30 gives 37037.034, the same final value as in the totals row.
    for (int year = 1; year <= 30; ++year) rows.push_back({double(year), 1000, 0, 1234.5678 * year});
    rows.push_back({30, 30000, 37037.034 - 30000, 37037.034});  // totals row 31
    FillSavings(state, rows);
    state.Schedule.at(5, 31) = Amount(4242);  // left by an earlier visit; not a year row
    state.ResultRows = 30;
    const SharedState before = state;

    const auto drawn = Prepare(state);
    QCOMPARE(drawn.size(), std::size_t{30});
    for (int year = 1; year <= 30; ++year) {
      QVERIFY2(drawn[year - 1] == (GraphPoint{year, Amount(1234.5678 * year)}),
               qPrintable(QString("year %1").arg(year)));
      QVERIFY2(state.Schedule.at(5, year) == state.Schedule.at(4, year),
               qPrintable(QString("year %1").arg(year)));
    }
    QVERIFY2(state.Schedule.at(5, 31) == Amount(4242), "the totals row is not copied");
    // Column 5 is skipped because rows 1 to 30 of it are meant to change; its row 31 was checked
    // separately just above.
    ExpectSameExceptGraphData(before, state, 5, "ThirtyYears");
    QVERIFY(SameTable(state.GraphValues, before.GraphValues, -1));
  }

  void SavingsWorkedExamples() {
    // In the first example 100 grows by 20 to 120, then by 24 to 144, and the totals row holds 100
    // invested and 44 growth. In the second, 1,100 grows by 220 to 1,320, and the totals row
    // repeats it.
    struct Row {
      const char* name;
      std::vector<std::vector<double>> schedule;  // year rows, then the totals row
      int result_rows;
      std::vector<GraphPoint> expected;
    };
    const Row rows[] = {
        // Lump sum 100, nothing yearly, 20% over 2 years (the savings engine's worked
        // example).
        {"LumpSumTwoYears", {{1, 100, 20, 120}, {2, 0, 24, 144}, {2, 100, 44, 144}}, 2,
         graphs::testing::Points({{1, 120}, {2, 144}})},
        // One year: the totals row gives the second point, never column 5 of row 2.
        {"OneYearShowsTheFinalValueAgain",
         {{1, 1100, 220, 1320}, {1, 1100, 220, 1320}}, 1,
         graphs::testing::Points({{1, 1320}, {1, 1320}})},
    };
    for (const auto& r : rows) {
      SharedState state = SavingsState();
      FillSavings(state, r.schedule);
      // With two years this 777 is overwritten by 144. With one year row 2 is the totals row, so a
      // 777 among the points would mean the second point was read from column 5.
      state.Schedule.at(5, 2) = Amount(777);  // column 5 of an earlier, longer result
      state.ResultRows = static_cast<std::int16_t>(r.result_rows);
      const SharedState before = state;
      const auto drawn = Prepare(state);
      QVERIFY2(drawn == r.expected,
               qPrintable(QString(r.name) + ": " + QString::fromStdString(Show(drawn))));
      QVERIFY2(state.ResultRows == before.ResultRows, r.name);
      QVERIFY2(state.GraphSource == kSavingsGraphSource, r.name);
    }
  }

  void OneYearSavingsKeepsTheTotalsRow() {
    SharedState state = SavingsState();
    FillSavings(state, {{1, 1100, 220, 1320}, {1, 1100, 220, 1320}});
    state.Schedule.at(5, 2) = Amount(777);
    state.ResultRows = 1;
    // ResultRows is 1, yet two points are drawn, since a single year is followed by the totals
    // row's value.
    QCOMPARE(Prepare(state).size(), std::size_t{2});
    QCOMPARE(state.Schedule.at(5, 1), Amount(1320));
    QVERIFY2(state.Schedule.at(5, 2) == Amount(777), "only rows 1 to ResultRows are copied");
    QVERIFY2(state.Schedule.at(1, 2) == Currency::FromWhole(1), "the totals row keeps its count");
  }

  void NoSourceDrawsNothing() {
    SharedState state = LoanState();
    FillLoan(state, LoanCases()[0]);
    // All the loan data stays in place, so the empty result can come only from the missing source.
    state.GraphSource = 0;
    const SharedState before = state;
    QVERIFY(Prepare(state).empty());
    QVERIFY(SameTable(state.GraphValues, before.GraphValues, -1));
  }
};

// The preparation uses no widgets, so this test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(GraphStateTest)
#include "graph_state_test.moc"
