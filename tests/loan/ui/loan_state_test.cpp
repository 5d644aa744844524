// The loan planner's mapping between the shared state and Calculate: the inputs it takes
// from the cells, the lists and the planner's values, and what a result leaves in the
// shared values the graph screen and the report read. The 700.00 of year 2 is the
// personal loan of tests/loan/loan_reference.py (20000 at 10.125% over 48 months).

#include <QTest>

#include "loan/additional_payments.h"
#include "loan/amortization.h"
#include "loan/ui/loan_state.h"
#include "platform/ui/shared_state.h"

using namespace plenvora;
using namespace plenvora::loan;

class LoanStateTest : public QObject {
  Q_OBJECT

 private slots:
  void GatherLoanInputsTakesTheCellsListsAndPlannerValues() {
    SharedState state;
    state.WorkCells = {Currency{}, Currency::FromWhole(1000), Currency::FromRaw(65000),
                       Currency::FromWhole(3), Currency{}, Currency{}};
    state.LoanKind = kPersonalLoan;
    state.ViewMode = kViewAll;
    state.CurrencySymbol = "EU";
    LoanPlannerValues planner;
    planner.DiscardAddPayments();
    planner.AddPayments.at(2, 2) = Currency::FromWhole(50);
    planner.AddPayCount = 1;
    planner.ShowPayDates = 1;
    planner.IRFactorIndex = 0;
    planner.ApplyDaysFactor();
    const NumberSymbols german{".", ","};
    // "    Quarterly" and "   Weekly(Acc)": the third and the last items of their lists.
    const LoanInputs in = GatherLoanInputs(state, planner, 2, 5, 45366, german);
    QVERIFY(in.principal == Currency::FromWhole(1000));
    QVERIFY(in.annual_rate == Currency::FromRaw(65000));
    QVERIFY(in.term_years == Currency::FromWhole(3));
    QCOMPARE(in.loan_kind, kPersonalLoan);
    QCOMPARE(in.compounding_periods_per_year, 3);
    QVERIFY(in.frequency == PaymentFrequency::kWeeklyAccelerated);
    QVERIFY(in.view == ScheduleView::kAll);
    QVERIFY(in.show_pay_dates);
    QCOMPARE(in.first_pay_date, 45366);
    QCOMPARE(in.days_in_year, 365.25f);
    QCOMPARE(in.weekly_per_year, 52.17857143);
    QVERIFY((in.additional_payments == std::vector<AdditionalPayment>{{2, Currency::FromWhole(50)}}));
    QCOMPARE(in.add_pay_count, 1);
    QCOMPARE(QString::fromStdString(in.currency_symbol), QString("EU"));
    QCOMPARE(QString::fromStdString(in.symbols.decimal), QString(","));

    // Any other ViewMode is the "Annual" view; a list position outside the list gives a
    // choice Calculate refuses.
    state.ViewMode = 0;
    const LoanInputs other = GatherLoanInputs(state, planner, 5, 6, 0, german);
    QVERIFY(other.view == ScheduleView::kAnnual);
    QVERIFY(!ComputeLoanSchedule(other).ok());

    SharedState closed;  // the cells are gone once the planner was left
    QVERIFY(GatherLoanInputs(closed, planner, 0, 0, 0, kPlainSymbols).principal == Currency{});
  }

  void ApplyLoanResultLeavesTheSharedValuesAsCalculateDoes() {
    SharedState state;
    state.Schedule = CurrencyTable(kScheduleLastCol, kScheduleLastRow);
    state.Schedule.at(4, 400) = Currency::FromWhole(123);  // above this result's rows: kept
    LoanInputs in;
    in.principal = Currency::FromWhole(20000);
    in.annual_rate = Currency::FromRaw(101250);
    in.term_years = Currency::FromWhole(4);
    in.loan_kind = kPersonalLoan;
    in.additional_payments = {{2, Currency::FromWhole(700)}};
    in.add_pay_count = 1;
    const LoanOutcome outcome = ComputeLoanSchedule(in);
    QVERIFY(outcome.ok());
    const LoanResult& r = *outcome.result;
    ApplyLoanResult(r, state);
    QCOMPARE(state.ResultRows, r.ResultRows());
    QCOMPARE(state.GridRows, r.ResultRows());
    QCOMPARE(state.PeriodsPerYear, std::int16_t{12});
    QCOMPARE(state.YearsToPayoff, r.YearsToPayoff);
    QCOMPARE(QString::fromStdString(state.GraphTitle), QString("Personal Loan balance at start of each Year"));
    QCOMPARE(QString::fromStdString(state.ReportNotes[1]),
             QString("Additional  Payments     Applied\r\n\r\n Year     2                700.00\r\n"));
    // The year rows first, then the payment rows after them, column by column.
    QVERIFY(state.Schedule.at(1, 1) == Currency::FromWhole(1));
    QVERIFY(state.Schedule.at(4, 1) == r.years[0].balance);
    QVERIFY(state.Schedule.at(5, 4) == r.years[3].cum_interest);
    const int after = r.ResultRows() + 1;
    QVERIFY(state.Schedule.at(1, after) == Currency::FromWhole(after));
    QVERIFY(state.Schedule.at(3, after) == r.payments[static_cast<std::size_t>(after - 1)].principal);
    QVERIFY(state.Schedule.at(4, 400) == Currency::FromWhole(123));

    // The "All " view: every payment with its plan year, and its date when dates are shown.
    in.view = ScheduleView::kAll;
    in.show_pay_dates = true;
    in.first_pay_date = 45366;
    const LoanOutcome all = ComputeLoanSchedule(in);
    QVERIFY(all.ok());
    ApplyLoanResult(*all.result, state);
    QCOMPARE(state.ResultRows, static_cast<std::int16_t>(all.result->payments.size()));
    QVERIFY(state.Schedule.at(7, 2) == Currency::FromWhole(45366 + 31));  // 2024-04-15
    QVERIFY(state.Schedule.at(0, 2) == Currency{});  // the date stands for the plan year
  }
};

QTEST_GUILESS_MAIN(LoanStateTest)
#include "loan_state_test.moc"
