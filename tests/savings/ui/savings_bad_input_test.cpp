// Hostile input in the savings planner and its yearly dialog, typed and pasted with real
// events, and growth that leaves the currency range: the program's message, a filtered
// key's beep, never a wrapped figure or a half-filled table.
//
// Display texts by hand from the box table (amounts "$" + "###,,###.00" in 13, rates
// "###.00" in 14 then "%", years "###" in 17). Growth figures from
// tests/savings/savings_reference.py (the "fixed" reading, the program's):
//   0 1000 50 0 0 50                -> year 50 value 1912864497050.5325
//   99999999 99999999 20 0 0 50     -> year 50 value 6369706641304.6106
//   0 1000 100 0 0 50               -> overflow

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ui/drop_down_list.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/shared_state.h"
#include "savings/ui/savings_calc.h"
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
using plenvora::ui::testing::Paste;

}  // namespace

// Drives the savings screen with real mouse, key and clipboard events and compares what the boxes
// and grid show, what the shared state stores, and which messages and beeps the fake services
// recorded. Qt Test runs init and cleanup around each test slot, and the table-driven tests also
// call them for every row, so no row sees the entries or messages of the one before. The private
// helpers forward to the current screen, and the raw pointers beside it are valid only while that
// screen lives.
class SavingsBadInputTest : public QObject {
  Q_OBJECT

 private slots:
  // Also called by hand inside the table loops. The pointers must be fetched again each time,
  // since the assignment destroys any previous screen together with its fakes and state.
  void init() {
    screen_ = std::make_unique<SavingsScreen>();
    fakes_ = &screen_->fakes;
    state_ = &screen_->state;
    calc_ = screen_->calc;
  }

  // May run twice in a row, once from a loop and once from Qt Test; resetting an empty pointer
  // does nothing.
  void cleanup() { screen_.reset(); }


  void PastedAndOversizedEntries() {
    // cell is the index into WorkCells: 1 lump sum, 2 yearly amount, 3 growth rate, 4 years, 5
    // inflation, 6 increase. A null message means that no message may appear.
    struct Case {
      const char* name;
      const char* box;
      QString pasted;
      QString shown;
      int cell;
      Currency stored;
      int beeps;
      const char* message;  // titled "Help"
    };
    // Pad's number is the count of leading blanks: "$2,500.00" has 9 characters, so 4 blanks fill
    // the 13. A filtered character such as the comma, "%" or "a" costs one beep, while a second
    // point or minus costs none. An amount beyond the range becomes 0, but too many years become
    // 50. FromRaw counts ten-thousandths, so 75000 is 7.5.
    const Case cases[] = {
        {"LumpSumBeyondTheRange", "InLumpInv", "99999999999999999999", Pad(9, "$.00"), 1,
         Currency(), 0, "Wrong entry, try again"},
        {"YearlyAmountWithSeparator", "InInvest", "2,500", Pad(4, "$2,500.00"), 2,
         Currency::FromWhole(2500), 1, nullptr},
        // A minus always starts a new negative number, also in the middle of a paste.
        {"IncreaseTwoMinuses", "InIncrRate", "-5-7", Pad(9, "-7.00%"), 6,
         Currency::FromWhole(-7), 0, nullptr},
        {"InflationDoubleMinus", "inInflatRate", "--3", Pad(9, "-3.00%"), 5,
         Currency::FromWhole(-3), 0, nullptr},
        {"RateManyPoints", "InRate", "7.5.5", Pad(10, "7.50%"), 3, Currency::FromRaw(75000), 0,
         nullptr},
        {"RateOf99999", "InRate", "99999", Pad(6, "99999.00%"), 3, Currency::FromWhole(99999), 0,
         nullptr},
        {"RatePastedWithPercent", "InRate", "12%", Pad(9, "12.00%"), 3, Currency::FromWhole(12),
         1, nullptr},
        {"YearsOfTwentyDigits", "InTerm", "99999999999999999999", Pad(15, "50"), 4,
         Currency::FromWhole(50), 0, "Wrong entry, 50 year limit."},
        {"YearsWithALetter", "InTerm", "2a5", Pad(15, "25"), 4, Currency::FromWhole(25), 1,
         nullptr},
        {"OnlyTheFirstLine", "InInvest", "300\n400", Pad(6, "$300.00"), 2,
         Currency::FromWhole(300), 0, nullptr},
    };
    for (const Case& c : cases) {
      init();
      QTest::mouseClick(Box(c.box)->edit_box(), Qt::LeftButton);
      Paste(c.pasted);
      // Leaving the box is what gets the entry read and shown in its display format, so the checks
      // have to come after the Tab.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // QVERIFY2 rather than QCOMPARE, so that a failure names the table row. It returns from the
      // test at once, and Qt Test then runs cleanup itself.
      QVERIFY2(Box(c.box)->currentText() == c.shown,
               qPrintable(QString("%1: '%2'").arg(c.name, Box(c.box)->currentText())));
      // Checked apart from the text, because the display has two decimals and the stored value
      // four.
      QVERIFY2(state_->WorkCells[static_cast<std::size_t>(c.cell)] == c.stored, c.name);
      QVERIFY2(fakes_->messages.beeps == c.beeps,
               qPrintable(QString("%1: %2 beeps").arg(c.name).arg(fakes_->messages.beeps)));
      const std::string messages = AllMessages();
      // The comparison covers title, text and number of messages, so a second message fails too.
      const std::string expected = c.message ? "[Help] " + std::string(c.message) + "\n" : "";
      QVERIFY2(messages == expected, qPrintable(QString("%1: %2").arg(c.name, messages.c_str())));
      cleanup();
    }
  }

  void FiftyYearsAtHighRates() {
    struct Case {
      const char* name;
      const char* lump;
      const char* invest;
      const char* rate;
      const char* value;  // year 50's value, nullptr: beyond the range
    };
    // The grid rounds to cents: 1912864497050.5325 shows as .53 and 6369706641304.6106 as .61.
    const Case cases[] = {
        {"FiftyPercent", "0", "1000", "50", "1,912,864,497,050.53"},
        {"LargestEightDigitAmounts", "99999999", "99999999", "20", "6,369,706,641,304.61"},
        {"HundredPercent", "0", "1000", "100", nullptr},
        {"RateOf99999", "0", "1000", "99999", nullptr},
    };
    for (const Case& c : cases) {
      init();
      TypeAndLeave("InLumpInv", c.lump);
      TypeAndLeave("InInvest", c.invest);
      TypeAndLeave("InRate", c.rate);
      TypeAndLeave("InTerm", "50");
      Click("SCalc");
      if (c.value) {
        QVERIFY2(AllMessages().empty(), qPrintable(QString("%1: %2").arg(c.name, AllMessages().c_str())));
        QVERIFY2(state_->ResultRows == 50, c.name);
        // Row 0 is the heading, so year k stands in row k; column 3 is the value.
        QVERIFY2(Grid()->TextAt(50, 3) == c.value,
                 qPrintable(QString("%1: %2").arg(c.name, Grid()->TextAt(50, 3))));
        // The totals stand two rows below the last year, here 50 + 2, and carry the symbol that
        // the year rows lack.
        QVERIFY2(Grid()->TextAt(52, 3) == QString("$") + c.value,
                 qPrintable(QString("%1: %2").arg(c.name, Grid()->TextAt(52, 3))));
      } else {
        QVERIFY2(AllMessages() == "[Help] Wrong entry, try again\n",
                 qPrintable(QString("%1: %2").arg(c.name, AllMessages().c_str())));
        QVERIFY2(state_->ResultRows == 0, c.name);
        // At 100% the first 38 years still fit and year 39 leaves the range, so a table filled
        // while calculating would show 38 values here.
        for (int row = 1; row < Grid()->Rows(); ++row)
          QVERIFY2(Grid()->TextAt(row, 3).isEmpty(), c.name);  // no half table
        // With no result, the graphs button has to answer with its own message. Only the last call
        // is compared, as the refusal before it is still in the list.
        Click("SGraphs");
        QVERIFY2(fakes_->messages.calls.back().text == "No Data to work with. Calculate.", c.name);
        // Usable again: a modest rate calculates.
        fakes_->messages.calls.clear();
        // Only the rate is typed again; the lump sum, yearly amount and 50 years are still those
        // entered before the refusal.
        TypeAndLeave("InRate", "5");
        Click("SCalc");
        QVERIFY2(AllMessages().empty(), c.name);
        QVERIFY2(state_->ResultRows == 50, c.name);
      }
      cleanup();
    }
  }

  void YearlyDialogRefusesWhatItCannotHold() {
    // Filled inside the dialog and compared after it. A failed check inside the lambda would
    // return from the lambda alone and skip the remaining dialog steps.
    QString result, deposit_shown, rate_shown;
    // Starts at a count that cannot occur, so steps that never ran do not pass for silence.
    int beeps = -1;
    InDialog([&](QWidget* dialog) {
      QTest::mouseClick(Child<QLineEdit>(dialog, "inDeposit"), Qt::LeftButton);
      Paste("99999999999999999999");  // beyond the range: refused, the box shows 0
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      deposit_shown = Child<QLineEdit>(dialog, "inDeposit")->text();
      QTest::mouseClick(Child<QLineEdit>(dialog, "inRate"), Qt::LeftButton);
      Paste("12%");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      rate_shown = Child<QLineEdit>(dialog, "inRate")->text();
      // Read here so that it covers just the two pastes: none for the digits, one for "%".
      beeps = fakes_->messages.beeps;
      // 900,000,000,000,000 a month at 12%: the year's amount leaves the range.
      QTest::mouseClick(Child<QLineEdit>(dialog, "inDeposit"), Qt::LeftButton);
      // The deposit alone is below the limit of 922,337,203,685,477.5807 and is accepted. Twelve
      // of them are about 10.8 quadrillion, so the refusal comes from YCalc.
      QTest::keyClicks(QApplication::focusWidget(), "900000000000000");
      QTest::mouseClick(Child<QPushButton>(dialog, "YCalc"), Qt::LeftButton);
      result = Child<QLabel>(dialog, "ResultAnt")->text();
      QTest::mouseClick(Child<QPushButton>(dialog, "YInsert"), Qt::LeftButton);
    });
    QCOMPARE(deposit_shown, Pad(9, "$.00"));
    QCOMPARE(rate_shown, Pad(10, "12.00%"));
    QCOMPARE(beeps, 1);
    // The first message belongs to the pasted deposit, the second to YCalc.
    QCOMPARE(AllMessages(), std::string("[Help] Wrong entry, try again\n"
                                        "[Help] Wrong entry, try again\n"));
    QVERIFY(result.isEmpty());
    // Insert after the refusal puts 0, never a wrapped amount.
    QCOMPARE(state_->WorkCells[2], Currency());
    // The box opened with $1,000.00, so the zero shows that Insert really wrote to it.
    QCOMPARE(Box("InInvest")->currentText(), Pad(9, "$.00"));
  }

  void DeleteInTheYearlyDepositEditsInPlaceAndIsReadAgain() {
    // Deleting the last "0" before the point of "      $150.00" shows "$15.00", which must
    // not leave 150 stored and calculated with: the box counts as changed and the old
    // result goes; with the symbol and blanks deleted too, "15.00" is read again:
    // 15 monthly at 12%: 15 x (12 + 0.01 x 78) = 191.70 by hand.
    QString result_before, edited, result_after_delete, result;
    // The steps share one deposit pointer, which stays usable because the dialog is open
    // throughout.
    InDialog([&](QWidget* dialog) {
      auto* deposit = Child<QLineEdit>(dialog, "inDeposit");
      QTest::mouseClick(deposit, Qt::LeftButton);
      QTest::keyClicks(deposit, "150");
      QTest::keyClick(deposit, Qt::Key_Tab);
      // Typed into whichever box has the focus, so this relies on Tab leading from the deposit to
      // the rate.
      QTest::keyClicks(QApplication::focusWidget(), "12");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::mouseClick(Child<QPushButton>(dialog, "YCalc"), Qt::LeftButton);
      result_before = Child<QLabel>(dialog, "ResultAnt")->text();
      QTest::mouseClick(deposit, Qt::LeftButton);
      QTest::keyClick(deposit, Qt::Key_End);
      // The text has 13 characters; four steps back from the end put the cursor at index 9, before
      // the "0" of 150, which Delete then removes.
      for (int i = 0; i < 4; ++i) QTest::keyClick(deposit, Qt::Key_Left);
      QTest::keyClick(deposit, Qt::Key_Delete);
      edited = deposit->text();
      // Read before any further YCalc, so it is the edit itself that must clear the label.
      result_after_delete = Child<QLabel>(dialog, "ResultAnt")->text();
      QTest::keyClick(deposit, Qt::Key_Home);
      // Six blanks and the "$" make seven characters, leaving "15.00".
      for (int i = 0; i < 7; ++i) QTest::keyClick(deposit, Qt::Key_Delete);
      QTest::mouseClick(Child<QPushButton>(dialog, "YCalc"), Qt::LeftButton);
      result = Child<QLabel>(dialog, "ResultAnt")->text();
    });
    QVERIFY2(result_before.contains("1,917.00"), qPrintable(result_before));  // 150 x 12.78
    QCOMPARE(edited, QString("      $15.00"));
    QCOMPARE(result_after_delete, QString());
    QVERIFY2(result.contains("191.70"), qPrintable(result));
    QVERIFY2(AllMessages().empty(), AllMessages().c_str());
  }

  void AFailingPrinterGivesOneMessageAndKeepsTheTable() {
    Click("SCalc");
    // Calculated from the opening values, which run for 25 years, so row 25 is the last year.
    const QString last = Grid()->TextAt(25, 3);
    // Queued before the button is pressed, because printing asks for the header first and reaches
    // the failing printer only with an answer.
    fakes_->printer.headers.push_back("Plan");
    fakes_->printer.print_failure = Failure{"The printer stopped: out of paper.", "Printer"};
    Click("SPrinter");
    QCOMPARE(AllMessages(), std::string("[Printer] The printer stopped: out of paper.\n"));
    QCOMPARE(state_->ResultRows, std::int16_t{25});
    QCOMPARE(Grid()->TextAt(25, 3), last);
  }

  void PassingThroughBoxesAfterAPresetKeepsThem() {
    // A preset chosen from the years list is reread when its box is left; the boxes merely
    // passed through afterwards keep their amounts.
    DropDownList* years = Box("InTerm");
    QTest::mouseClick(years->edit_box(), Qt::LeftButton);
    years->showPopup();
    // The list opens and closes through the event loop, so its state is waited for rather than
    // read once.
    QTRY_VERIFY(years->view()->isVisible());
    const QRect item = years->view()->visualRect(years->view()->model()->index(1, 0));  // "10"
    // Item views take mouse events on their viewport, and visualRect is in the viewport's
    // coordinates.
    QTest::mouseClick(years->view()->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!years->view()->isVisible());
    // Choosing the item only marks the entry as pending; the years are read when the focus moves
    // on.
    QCOMPARE(state_->EditPending, std::int16_t{1});
    // The first click takes the focus out of the years box and so triggers the reading; the Tab
    // afterwards leaves the last box, InRate.
    for (const char* name : {"InLumpInv", "InInvest", "InRate"}) {
      QTest::mouseClick(Box(name)->edit_box(), Qt::LeftButton);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(Box("InTerm")->currentText(), Pad(15, "10"));
    // Eleven blanks make 15 characters. A lump sum read and shown again would have 13, so this
    // text tells an untouched box from one rewritten with the same amount.
    QCOMPARE(Box("InLumpInv")->currentText(), Pad(11, "$.00"));  // the opening text, kept
    QCOMPARE(Box("InInvest")->currentText(), Pad(4, "$1,000.00"));
    QCOMPARE(Box("InRate")->currentText(), Pad(9, "20.00%"));
    QCOMPARE(state_->WorkCells[2], Currency::FromWhole(1000));
    QCOMPARE(state_->WorkCells[3], Currency::FromWhole(20));
    QCOMPARE(state_->WorkCells[4], Currency::FromWhole(10));
  }

 private:
  // One "[title] text" line per message in the order shown. An empty string therefore means that
  // none appeared.
  std::string AllMessages() const {
    std::string all;
    for (const auto& call : fakes_->messages.calls) all += "[" + call.title + "] " + call.text + "\n";
    return all;
  }
  DropDownList* Box(const char* name) { return screen_->Box(name); }
  GridControl* Grid() { return screen_->Grid(); }
  void Click(const char* button) { screen_->Click(button); }
  void TypeAndLeave(const char* box, const char* text) { screen_->TypeAndLeave(box, text); }
  // Checks for every caller that the dialog steps ran. A failure returns from this helper only, so
  // the calling test goes on to its own comparisons.
  void InDialog(const std::function<void(QWidget*)>& steps) { QVERIFY(screen_->InYearDialog(steps)); }

  // The sole owner; the pointers below refer to parts of this screen.
  std::unique_ptr<SavingsScreen> screen_;
  FakeServices* fakes_ = nullptr;
  SharedState* state_ = nullptr;
  SavingsCalc* calc_ = nullptr;
};

QTEST_MAIN(SavingsBadInputTest)
#include "savings_bad_input_test.moc"
