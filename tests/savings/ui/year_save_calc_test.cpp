// The yearly investment dialog, opened with the savings planner's "&Year" button and
// driven with real key and mouse events.
//
// Amounts by hand from D x (n + r x n x (n + 1) / 2), r = R / 100 / n:
//   10 at 12% monthly:      10 x (12 + 0.01 x 78)  = 127.80
//   10 at 12% quarterly:    10 x (4 + 0.03 x 10)   =  43.00
//   10 at 12% semiannually: 10 x (2 + 0.06 x 3)    =  21.80
//   30 at 12% quarterly:    30 x (4 + 0.03 x 10)   = 129.00
//   60 at 12% semiannually: 60 x (2 + 0.06 x 3)    = 130.80
//   50 at 6% monthly:       50 x (12 + 0.005 x 78) = 619.50
//    2 at 12% monthly:       2 x 12.78             =  25.56

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ui/drop_down_list.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/look.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/shared_state.h"
#include "savings/ui/savings_calc.h"
#include "savings/ui/year_save_calc.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"
#include "support/ui/savings_screen.h"

using namespace plenvora;
using namespace plenvora::ui;
using plenvora::savings::SavingsCalc;
using plenvora::savings::testing::SavingsScreen;
using plenvora::ui::testing::FakeServices;

namespace {

using plenvora::ui::testing::Child;
using plenvora::ui::testing::Pad;

// Read once at static initialization, before any test runs. When the variable is unset the string
// is empty and the picture step in OpensEmptyWithMonthly is skipped.
const QString kShotDir = qEnvironmentVariable("PLENVORA_SHOTS");

}  // namespace

// Qt Test calls init before and cleanup after each test slot, so no test sees amounts left by
// another. The steps inside the dialog are lambdas: a failing QVERIFY or QCOMPARE there returns
// from the lambda only, and the rest of the slot still runs.
class YearSaveCalcTest : public QObject {
  Q_OBJECT

 private slots:
  // The three raw pointers point into the new SavingsScreen, so they have to be taken again each
  // time it is rebuilt.
  void init() {
    screen_ = std::make_unique<SavingsScreen>();
    fakes_ = &screen_->fakes;
    state_ = &screen_->state;
    calc_ = screen_->calc;
  }

  // After the reset, fakes_, state_ and calc_ point at destroyed objects until the next init, so
  // nothing may use them in between.
  void cleanup() { screen_.reset(); }


  void OpensEmptyWithMonthly() {
    InDialog([&](QWidget* dialog) {
      QCOMPARE(dialog->windowTitle(), QString("Investments made during each Year"));
      QCOMPARE(dialog->size(), QSize(Twips(5790), Twips(1950)));
      QVERIFY(Child<QLineEdit>(dialog, "inDeposit")->text().isEmpty());
      QVERIFY(Child<QLineEdit>(dialog, "inRate")->text().isEmpty());
      QVERIFY(Child<QLabel>(dialog, "ResultAnt")->text().isEmpty());
      QVERIFY(Child<QRadioButton>(dialog, "Option1")->isChecked());
      QCOMPARE(QApplication::focusWidget(), Child<QWidget>(dialog, "inDeposit"));
      // The picture comes last because it fills the boxes, which the checks above need empty. With
      // 50 at 6% monthly the result to be seen is 619.50.
      if (!kShotDir.isEmpty()) {
        TypeInto(dialog, "inDeposit", "50");
        TypeInto(dialog, "inRate", "6");
        QTest::mouseClick(Child<QPushButton>(dialog, "YCalc"), Qt::LeftButton);
        // qWait runs the event loop, so repaints still queued by the click are handled before the
        // grab.
        QTest::qWait(50);
        dialog->grab().save(kShotDir + "/year_dialog.png");
      }
    });
  }

  // Calculate is never pressed here: clicking an option has to compute by itself. On the first row
  // Option1 is already checked, so a click on the current choice must count too.
  void TheOptionsGiveTheYearAmount() {
    struct Case {
      const char* name;
      const char* deposit;
      const char* rate;
      const char* option;
      QString shown;
    };
    const Case cases[] = {
        {"TenMonthly", "10", "12", "Option1", Pad(6, "$127.80")},
        {"ThirtyQuarterly", "30", "12", "Option2", Pad(6, "$129.00")},
        {"SixtySemiannually", "60", "12", "Option3", Pad(6, "$130.80")},
        {"FiftyMonthlyAtSix", "50", "6", "Option1", Pad(6, "$619.50")},
    };
    // One dialog serves all rows, so each entry is typed over the one before it and must replace
    // it rather than add to it.
    InDialog([&](QWidget* dialog) {
      for (const Case& c : cases) {
        TypeInto(dialog, "inDeposit", c.deposit);
        TypeInto(dialog, "inRate", c.rate);
        QTest::mouseClick(Child<QRadioButton>(dialog, c.option), Qt::LeftButton);
        QVERIFY2(Child<QLabel>(dialog, "ResultAnt")->text() == c.shown,
                 qPrintable(QString(c.name) + ": " + Child<QLabel>(dialog, "ResultAnt")->text()));
      }
      // The boxes' own display forms: 13 characters with the symbol, 15 plus "%".
      QCOMPARE(Child<QLineEdit>(dialog, "inDeposit")->text(), Pad(7, "$50.00"));
      // 11 blanks and the 5 characters of "6.00%" make 16, which is 15 plus the sign; the deposit
      // above is 7 + 6 = 13.
      QCOMPARE(Child<QLineEdit>(dialog, "inRate")->text(), Pad(11, "6.00%"));
    });
  }

  void AChangedOptionRecalculatesAtOnce() {
    InDialog([&](QWidget* dialog) {
      // Enter moves from the deposit to the rate and from the rate to Calculate.
      QTest::keyClicks(Child<QWidget>(dialog, "inDeposit"), "10");
      // Keys go to whatever has the focus, not to a named box, so a wrong step in the Enter order
      // also sends the next keys astray.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), Child<QWidget>(dialog, "inRate"));
      QTest::keyClicks(QApplication::focusWidget(), "12");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), Child<QWidget>(dialog, "YCalc"));
      // Arriving on Calculate must not calculate yet; that takes one more Enter on the button.
      QVERIFY(Child<QLabel>(dialog, "ResultAnt")->text().isEmpty());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Calculate
      QLabel* result = Child<QLabel>(dialog, "ResultAnt");
      QCOMPARE(result->text(), Pad(6, "$127.80"));
      // The click also puts the focus on Option2, which the arrow key below depends on, since it
      // is sent to the focus widget.
      QTest::mouseClick(Child<QRadioButton>(dialog, "Option2"), Qt::LeftButton);
      QCOMPARE(result->text(), Pad(7, "$43.00"));
      // The arrow keys step to the next option, which is a choice as well.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QVERIFY(Child<QRadioButton>(dialog, "Option3")->isChecked());
      QCOMPARE(result->text(), Pad(7, "$21.80"));
      // Typing empties the result; the next choice fills it again.
      TypeInto(dialog, "inDeposit", "2");
      QVERIFY(result->text().isEmpty());
      QTest::mouseClick(Child<QRadioButton>(dialog, "Option1"), Qt::LeftButton);
      QCOMPARE(result->text(), Pad(7, "$25.56"));
      // The label holds only text, so the amount behind it is compared as well. YearAmount belongs
      // to the derived class, hence the cast from the plain QWidget.
      QCOMPARE(qobject_cast<savings::YearSaveCalc*>(dialog)->YearAmount(), Money(25.56));
    });
  }

  // The rate box is never touched, so an empty rate stands for zero here. Both ways to calculate,
  // the button and an option, must leave the result empty.
  void ARateOfZeroComputesNothing() {
    InDialog([&](QWidget* dialog) {
      TypeInto(dialog, "inDeposit", "10");
      QTest::mouseClick(Child<QPushButton>(dialog, "YCalc"), Qt::LeftButton);
      QTest::mouseClick(Child<QRadioButton>(dialog, "Option2"), Qt::LeftButton);
      QVERIFY(Child<QLabel>(dialog, "ResultAnt")->text().isEmpty());
      // Insert still acts without a result: it puts a zero amount into the planner, shown as
      // "$.00".
      QTest::mouseClick(Child<QPushButton>(dialog, "YInsert"), Qt::LeftButton);
    });
    QCOMPARE(Box("InInvest")->currentText(), Pad(9, "$.00"));
    QCOMPARE(state_->WorkCells[2], Currency());
  }

  void InsertAnyNumberOfTimesThenExit() {
    // Calculating first gives the planner 25 result rows, so the zero checked after the dialog
    // proves that they were dropped.
    Click(calc_, "SCalc");
    QCOMPARE(state_->ResultRows, std::int16_t{25});
    // Set as the last step in the lambda and checked outside it. If an earlier check returns from
    // the lambda, the flag stays false and the test fails here too.
    bool open_after_inserts = false;
    InDialog([&](QWidget* dialog) {
      TypeInto(dialog, "inDeposit", "10");
      TypeInto(dialog, "inRate", "12");
      QTest::mouseClick(Child<QPushButton>(dialog, "YCalc"), Qt::LeftButton);
      Click(dialog, "YInsert");
      // Read while the dialog is still open, so the insert must reach the planner's box and cell
      // at once, not when the dialog closes.
      QCOMPARE(Box("InInvest")->currentText(), Pad(6, "$127.80"));
      QCOMPARE(state_->WorkCells[2], Money(127.80));
      QTest::mouseClick(Child<QRadioButton>(dialog, "Option2"), Qt::LeftButton);
      Click(dialog, "YInsert");
      QCOMPARE(Box("InInvest")->currentText(), Pad(7, "$43.00"));
      QCOMPARE(state_->WorkCells[2], Money(43));
      // The dialog keeps its deposit in cell 8 and its rate in cell 7 while it is open; both must
      // be zero again once it has closed.
      QCOMPARE(state_->WorkCells[8], Money(10));
      QCOMPARE(state_->WorkCells[7], Money(12));
      open_after_inserts = dialog->isVisible();
    });
    QVERIFY(open_after_inserts);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(state_->WorkCells[7], Currency());
    QCOMPARE(state_->WorkCells[8], Currency());
    // Back on the planner: results gone, the inserted amount stays and is the next A.
    QCOMPARE(state_->ResultRows, std::int16_t{0});
    // An inserted amount must not be left behind as an unfinished edit.
    QCOMPARE(state_->EditPending, std::int16_t{0});
    QVERIFY(Grid()->TextAt(1, 1).isEmpty());
    QCOMPARE(Box("InInvest")->currentText(), Pad(7, "$43.00"));
    Click(calc_, "SCalc");
    // Year 1: 43.00 invested, 20% growth 8.60, 51.60 at the end.
    QCOMPARE(Grid()->TextAt(1, 1), QString("43.00"));
    QCOMPARE(Grid()->TextAt(1, 2), QString("8.60"));
    QCOMPARE(Grid()->TextAt(1, 3), QString("51.60"));

    // The next opening starts empty again, with Monthly.
    InDialog([&](QWidget* dialog) {
      QVERIFY(Child<QLineEdit>(dialog, "inDeposit")->text().isEmpty());
      QVERIFY(Child<QRadioButton>(dialog, "Option1")->isChecked());
      QVERIFY(Child<QLabel>(dialog, "ResultAnt")->text().isEmpty());
    });
  }

  // The help is opened first, so the text box, the button's caption and the shared flag must all
  // come through the dialog unchanged, with no message recorded.
  void TheHelpStaysOpenAcrossTheDialog() {
    Click(calc_, "SHelp");
    InDialog([&](QWidget* dialog) { TypeInto(dialog, "inDeposit", "10"); });
    QVERIFY(Child<QPlainTextEdit>(calc_, "STextBox")->isVisible());
    QCOMPARE(Child<QPushButton>(calc_, "SHelp")->text(), QString("Close &Help"));
    QCOMPARE(state_->QuickHelpShown, std::int16_t{1});
    QVERIFY(fakes_->messages.calls.empty());
  }

 private:

  // FromDouble gives nothing for a value it can't hold, and dereferencing that is undefined, so
  // pass only amounts within range.
  static Currency Money(double value) { return *Currency::FromDouble(value); }

  // QVERIFY returns from this helper only; the calling test goes on after a failure, though the
  // failure is recorded.
  void InDialog(const std::function<void(QWidget*)>& steps) { QVERIFY(screen_->InYearDialog(steps)); }

  // The closing Tab takes the focus out of the box, so its lost-focus handling has run before the
  // caller looks at the text or the result.
  static void TypeInto(QWidget* dialog, const char* box, const char* text) {
    QWidget* widget = Child<QWidget>(dialog, box);
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Tab);
  }
  static void Click(QWidget* window, const char* name) {
    QTest::mouseClick(Child<QPushButton>(window, name), Qt::LeftButton);
  }
  // Looks on the planner, even when called from steps inside the dialog.
  DropDownList* Box(const char* name) { return screen_->Box(name); }
  GridControl* Grid() { return screen_->Grid(); }

  // Sole owner of the screen; the pointers below only borrow from it.
  std::unique_ptr<SavingsScreen> screen_;
  FakeServices* fakes_ = nullptr;
  SharedState* state_ = nullptr;
  SavingsCalc* calc_ = nullptr;
};

// Widgets need a QApplication, which this main creates before the first slot runs.
QTEST_MAIN(YearSaveCalcTest)
#include "year_save_calc_test.moc"
