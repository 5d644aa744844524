// A box the user only passes through keeps its amount, whatever left EditPending at 1
// before: a frequency chosen from its list, the Days-in-year dialog. Driven with real
// mouse and key events under Xvfb.
//
// Figures: tests/loan/loan_reference.py, calculate(100000, 10.125, 25, comp="    Quarterly")
// gives the payment label "     $908.65" and the total " $272,596.48".

#include <QRadioButton>
#include <QTest>

#include "support/ui/loan_screen.h"

using namespace plenvora;
using namespace plenvora::loan::testing;

namespace {

constexpr const char* kPrincipalShown = "   $100,000.00";
constexpr const char* kQuarterly = "    Quarterly";

}  // namespace

class UnchangedBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

  void PassingThroughThePrincipalAfterAFrequencyChoiceKeepsIt() {
    LoanScreen screen(loan::kMortgage);
    screen.Choose("Comperiod", kQuarterly);
    QCOMPARE(screen.state.EditPending, std::int16_t{1});  // the list has no LostFocus step

    // Click into the principal, type nothing, click away into the rate box.
    screen.Focus("InPrincipal");
    screen.Focus("InRate");
    QCOMPARE(screen.BoxText("InPrincipal"), QString(kPrincipalShown));
    QVERIFY(screen.state.WorkCells[1] == Currency::FromWhole(100000));
    QCOMPARE(screen.state.EditPending, std::int16_t{0});

    screen.Click("MCalc");
    QVERIFY2(screen.fakes.messages.calls.empty(),
             screen.fakes.messages.calls.empty() ? "" : screen.fakes.messages.calls[0].text.c_str());
    QVERIFY(screen.state.ResultRows > 0);
    QCOMPARE(screen.Label("InMonthPI"), QString("     $908.65"));
    QCOMPARE(screen.Label("AllPayments"), QString(" $272,596.48"));
  }

  void TabbingThroughEveryBoxAfterTheDaysInYearDialogKeepsThem() {
    LoanScreen screen(loan::kMortgage);
    screen.dialog_script = [](QDialog& dialog) {
      QTest::mouseClick(In<QRadioButton>(dialog, "IRFactor6"), Qt::LeftButton);
      QTest::mouseClick(In<QPushButton>(dialog, "ExitMort"), Qt::LeftButton);
    };
    screen.Click("MShowIRF");
    QCOMPARE(screen.dialogs.size(), std::size_t{1});
    QCOMPARE(screen.state.EditPending, std::int16_t{1});  // ResetLoanResults after the dialog

    const QString rate = screen.BoxText("InRate");
    const QString term = screen.BoxText("InTerm");
    screen.Focus("InPrincipal");
    Press(Qt::Key_Tab);  // to the rate
    Press(Qt::Key_Tab);  // to the term
    Press(Qt::Key_Tab);  // to Comperiod
    QCOMPARE(screen.BoxText("InPrincipal"), QString(kPrincipalShown));
    QCOMPARE(screen.BoxText("InRate"), rate);
    QCOMPARE(screen.BoxText("InTerm"), term);
    QVERIFY(screen.state.WorkCells[1] == Currency::FromWhole(100000));
    QVERIFY(screen.state.WorkCells[2] == *Currency::FromDouble(10.125));
    QVERIFY(screen.state.WorkCells[3] == Currency::FromWhole(25));
    QVERIFY(screen.fakes.messages.calls.empty());
  }

  void AnEditedBoxIsStillRereadAsBefore() {
    struct Case {
      const char* name;
      std::function<void()> edit;  // done with the focus in the principal box
      const char* shown;
      Currency stored;
    };
    // Delete at the end of the text deletes nothing but is an edit: the old display is
    // reread, and its currency symbol ends the number (the leading-number rule), so it
    // reads as 0. A digit typed while EditPending is already 1 is added to the text.
    const Case cases[] = {
        {"DeleteKey", [] { Press(Qt::Key_Delete); }, "            $.00", Currency()},
        {"TypedAfterTheDisplay", [] { Type("5"); }, "            $.00", Currency()},
    };
    for (const Case& c : cases) {
      LoanScreen screen(loan::kMortgage);
      screen.Choose("FreqPmt", "      2 Weeks");
      screen.Focus("InPrincipal");
      Press(Qt::Key_End);
      c.edit();
      Press(Qt::Key_Tab);
      QVERIFY2(screen.BoxText("InPrincipal") == QString(c.shown),
               qPrintable(QString("%1: %2").arg(c.name, screen.BoxText("InPrincipal"))));
      QVERIFY2(screen.state.WorkCells[1] == c.stored, c.name);
      QVERIFY2(screen.state.EditPending == 0, c.name);
    }
  }

  void AChosenPresetIsStillRereadWhenItsBoxIsLeft() {
    LoanScreen screen(loan::kMortgage);
    screen.Choose("InRate", "8 ");
    Press(Qt::Key_Tab);
    QCOMPARE(screen.BoxText("InRate"), QString("         8.000%"));
    QVERIFY(screen.state.WorkCells[2] == Currency::FromWhole(8));
  }
};

QTEST_MAIN(UnchangedBoxTest)
#include "unchanged_box_test.moc"
