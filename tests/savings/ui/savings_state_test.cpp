// The savings planner's shared values: the inputs read from WorkCells 1 to 6, and
// Calculate's engine step writing its rows into Schedule 1 to R + 1, ResultRows and
// GraphTitle, while a failure leaves everything as it was. Figures worked by hand.

#include <QTest>

#include <string>
#include <vector>

#include "savings/ui/savings_state.h"

using namespace plenvora;
using namespace plenvora::savings;

namespace {

Currency Money(double value) { return *Currency::FromDouble(value); }

// The inputs as the screen's WorkCells hold them.
SharedState Planner(double lump, double yearly, double growth, double years) {
  SharedState state;
  state.Schedule = CurrencyTable(kScheduleLastColumn, kScheduleLastRow);
  state.WorkCells.assign(kWorkCellCount, Currency{});
  state.WorkCells[1] = Money(lump);
  state.WorkCells[2] = Money(yearly);
  state.WorkCells[3] = Money(growth);
  state.WorkCells[4] = Money(years);
  return state;
}

Outcome<SavingsGrowth> Run(SharedState& state) {
  return RunSavingsCalculation(SavingsInputsFromWorkCells(state.WorkCells), state);
}

}  // namespace

class SavingsStateTest : public QObject {
  Q_OBJECT

 private slots:
  void PublishesIntoTheSharedTables() {
    SharedState state = Planner(100, 0, 20, 2);
    state.Schedule.at(4, 5) = Money(7);  // left from an earlier, longer calculation

    QVERIFY(Run(state).ok());
    // 100 at 20%: 120, then 144; totals: 2 years, 100 invested, 44 growth, 144.
    const struct {
      int year;
      double invested, growth, value;
    } expected[] = {{1, 100, 20, 120}, {2, 0, 24, 144}, {2, 100, 44, 144}};
    for (int row = 1; row <= 3; ++row) {
      const auto& e = expected[row - 1];
      const QByteArray where = "row " + QByteArray::number(row);
      QVERIFY2(state.Schedule.at(1, row) == Currency::FromWhole(e.year), where);
      QVERIFY2(state.Schedule.at(2, row) == Money(e.invested), where);
      QVERIFY2(state.Schedule.at(3, row) == Money(e.growth), where);
      QVERIFY2(state.Schedule.at(4, row) == Money(e.value), where);
    }
    QVERIFY2(state.Schedule.at(4, 5) == Money(7), "rows above the totals are left alone");
    QVERIFY2(state.Schedule.at(5, 1) == Currency{}, "column 5 belongs to the graph screen");
    QCOMPARE(state.ResultRows, std::int16_t{2});
    QCOMPARE(state.GraphTitle, std::string("Investment value at end of each Year"));

    // N = 0 publishes year 1 and the totals row but leaves nothing to draw or print.
    state.WorkCells[4] = Money(0);
    QVERIFY(Run(state).ok());
    QCOMPARE(state.ResultRows, std::int16_t{0});
    QVERIFY2(state.Schedule.at(1, 2) == Currency::FromWhole(1), "totals row reads 1 year");

    SharedState refused = state;
    refused.ResultRows = 0;
    refused.GraphTitle.clear();
    refused.WorkCells[4] = Money(51);
    QVERIFY(!Run(refused).ok());
    QCOMPARE(refused.ResultRows, std::int16_t{0});
    QCOMPARE(refused.GraphTitle, std::string());
    QVERIFY(refused.Schedule.at(2, 1) == state.Schedule.at(2, 1));
  }

  void CreatesAScheduleTooSmallForTheRows() {
    SharedState state = Planner(0, 1000, 20, 30);
    state.Schedule = CurrencyTable(5, 20);
    QVERIFY(Run(state).ok());
    QCOMPARE(state.Schedule.cols(), kScheduleLastColumn + 1);
    QCOMPARE(state.Schedule.rows(), kScheduleLastRow + 1);
    QVERIFY(state.Schedule.at(1, 31) == Currency::FromWhole(30));
  }

  void YearsFromWorkCellsRoundToWholeYears() {
    std::vector<Currency> cells(kWorkCellCount);
    const struct {
      const char* name;
      double stored;
      int years;
    } cases[] = {
        {"Whole", 25, 25},
        {"HalfToEvenDown", 24.5, 24},
        {"HalfToEvenUp", 25.5, 26},
        {"BeyondIntIsStillOverTheLimit", 922337203685477, 2147483647},
    };
    for (const auto& c : cases) {
      cells[4] = Money(c.stored);
      QVERIFY2(SavingsInputsFromWorkCells(cells).years == c.years, c.name);
    }
  }
};

QTEST_GUILESS_MAIN(SavingsStateTest)
#include "savings_state_test.moc"
