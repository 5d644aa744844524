// The graph screen when the printer fails: one message after the two printer questions,
// and the window as it was (its own height, the same graph, the same points).

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "graphs/ui/graph_state.h"
#include "graphs/ui/graph_control.h"
#include "graphs/ui/graphs_all.h"
#include "loan/amortization.h"
#include "loan/ui/loan_state.h"
#include "platform/ui/look.h"
#include "support/ui/fake_services.h"
#include "support/ui/pin_gl_driver.h"

using namespace plenvora;
using plenvora::ui::GraphControl;
using plenvora::ui::GraphsAll;
using plenvora::ui::MessageAnswer;
using plenvora::ui::testing::FakeServices;

namespace {

// 100,000 at 10.125% over 25 years, monthly, as the loan planner's Calculate leaves it.
SharedState LoanState() {
  SharedState state;
  state.LoanKind = loan::kMortgage;
  state.ViewMode = loan::kViewAnnual;
  state.WorkCells.assign(6, Currency{});
  state.WorkCells[1] = Currency::FromWhole(100000);
  state.WorkCells[2] = *Currency::FromDouble(10.125);
  state.WorkCells[3] = Currency::FromWhole(25);
  // The two arguments are the highest column and row index, not counts: this table runs 0..6 by
  // 0..45.
  state.GraphValues = CurrencyTable(6, 45);
  loan::LoanInputs inputs;
  inputs.principal = state.WorkCells[1];
  inputs.annual_rate = state.WorkCells[2];
  inputs.term_years = state.WorkCells[3];
  inputs.view = loan::ScheduleView::kAnnual;
  const loan::LoanOutcome outcome = loan::ComputeLoanSchedule(inputs);
  // A failed calculation is not reported here. The test's check that ResultRows is above 0 has to
  // catch it before a window is opened.
  if (outcome.ok()) loan::ApplyLoanResult(*outcome.result, state);
  state.GraphSource = graphs::kLoanGraphSource;
  return state;
}

}  // namespace

class GraphPrintFailureTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Runs once before the tests, so the driver is settled before the first GraphsAll creates its
    // graph.
    plenvora::ui::testing::PinTheOpenGLDriver();
  }

  void AFailingPrinterGivesOneMessageAndKeepsTheWindow() {
    SharedState state = LoanState();
    QVERIFY(state.ResultRows > 0);
    FakeServices fakes;
    GraphsAll window(state, fakes.services, {});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Height, kind and points are taken after the window is up, so the comparisons below show only
    // what the failed printout changed.
    const int height = window.height();
    const auto kind = window.graph()->DrawnKind();
    const CurrencyTable points = state.GraphValues;

    // The failure stays set until reset(), so it must be cleared before the second attempt below.
    fakes.printer.print_failure = Failure{"The printer stopped: out of paper.", "Printer"};
    fakes.messages.Script(MessageAnswer::Yes);  // "Continue with Printout."
    fakes.messages.Script(MessageAnswer::Yes);  // "Print in Color."
    QTest::mouseClick(window.findChild<QPushButton*>("Ptr"), Qt::LeftButton);

    // Two questions plus the failure make three, so the failure is calls[2], after the questions
    // at 0 and 1.
    QCOMPARE(fakes.messages.calls.size(), std::size_t{3});
    QCOMPARE(fakes.messages.calls[2].text, std::string("The printer stopped: out of paper."));
    QCOMPARE(fakes.messages.calls[2].title, std::string("Printer"));
    // The fake records a document even when it reports a failure, so this counts attempts: 1 here,
    // 2 after the retry.
    QCOMPARE(fakes.printer.printed.size(), std::size_t{1});
    QVERIFY(window.isVisible());
    QCOMPARE(window.height(), height);
    QCOMPARE(window.graph()->DrawnKind(), kind);
    for (int col = 0; col < points.cols(); ++col)
      for (int row = 0; row < points.rows(); ++row)
        QVERIFY(state.GraphValues.at(col, row) == points.at(col, row));
    // A null override cursor means that no application-wide cursor, such as a wait cursor, was
    // left set on the failure path.
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // The next attempt prints without a message.
    fakes.printer.print_failure.reset();
    // The first two answers were used up by the failed attempt, so the retry needs its own pair.
    fakes.messages.Script(MessageAnswer::Yes);
    fakes.messages.Script(MessageAnswer::Yes);
    QTest::mouseClick(window.findChild<QPushButton*>("Ptr"), Qt::LeftButton);
    // Three earlier calls plus two questions make five; a sixth would be an unwanted failure
    // message.
    QCOMPARE(fakes.messages.calls.size(), std::size_t{5});
    QCOMPARE(fakes.printer.printed.size(), std::size_t{2});
  }
};

QTEST_MAIN(GraphPrintFailureTest)
#include "graph_print_failure_test.moc"
