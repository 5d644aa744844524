// Hostile and out-of-range input in the loan planner and its dialogs, typed and pasted
// with real events: each gets the program's message (or is filtered as typing is), the
// box keeps or shows a sound value, and the window can still calculate.
//
// Display texts are worked by hand from the box table (pattern, "$" in front or "%" after,
// field width); a text longer than its field keeps its first characters. The currency
// range ends at 922,337,203,685,477.5807. The schedule figures come from
// tests/loan/loan_reference.py, calculate(100000, 10.125, 25): "     $917.53" a month,
// " $275,258.56" in all; an additional payment at least the balance is not applied.

#include <QRadioButton>
#include <QTest>

#include "support/ui/drivers.h"
#include "support/ui/loan_screen.h"

using namespace plenvora;
using namespace plenvora::loan::testing;

namespace {

using plenvora::ui::testing::Pad;

// Joins all recorded boxes into one text, one line each, so a single comparison checks their
// number, order, titles and wording. No message gives an empty string.
std::string Messages(const ui::testing::FakeMessages& messages) {
  std::string all;
  for (const auto& call : messages.calls) all += "[" + call.title + "] " + call.text + "\n";
  return all;
}

enum class How { kTyped, kPasted };

// One entry into one box and everything it should leave behind. The shown text and the stored
// value are separate because the display pattern rounds and cuts, while the cell keeps four
// decimals.
struct BoxCase {
  const char* name;
  std::int16_t kind;
  const char* box;
  How how;
  QString input;
  QString shown;
  // Index into WorkCells: 1 is the principal, 2 the rate and 3 the term, which is held in years
  // for both loan kinds.
  int cell;
  Currency stored;
  int beeps;
  const char* message;  // nullptr: none; else its text, titled "Help"
};

}  // namespace

// Each private slot is run by Qt Test as a test of its own. The tests share no members: each one
// builds its own LoanScreen, so the order of the slots does not matter.
class LoanBadInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

  void EachBoxTakesOnlyWhatItsFilterAndTheRangeAllow() {
    using loan::kMortgage;
    using loan::kPersonalLoan;
    const BoxCase cases[] = {
        // 1.2345678901234560e15 is beyond the range: refused, the old value shown again.
        {"SixteenDigitPrincipal", kMortgage, "InPrincipal", How::kTyped, "1234567890123456",
         Pad(5, "$100,000.00"), 1, Currency::FromWhole(100000), 0, "Wrong entry, try again"},
        // The largest whole amount in range; "$922,337,203,685,477.00" keeps 16 characters.
        // A typed number is stored from its digits, exactly as typed.
        {"LargestPrincipal", kMortgage, "InPrincipal", How::kTyped, "922337203685477",
         "$922,337,203,685", 1, Currency::FromRaw(INT64_C(9223372036854770000)), 0, nullptr},
        {"ManyPoints", kMortgage, "InPrincipal", How::kTyped, "1.2.3.4", Pad(11, "$1.20"), 1,
         Currency::FromRaw(12000), 0, nullptr},
        {"Zero", kMortgage, "InPrincipal", How::kTyped, "0", Pad(12, "$.00"), 1, Currency(), 0,
         nullptr},
        {"PointOnly", kMortgage, "InPrincipal", How::kTyped, ".", Pad(12, "$.00"), 1, Currency(),
         0, nullptr},
        {"LongRunOfZeros", kMortgage, "InPrincipal", How::kTyped, QString(60, '0') + "5",
         Pad(11, "$5.00"), 1, Currency::FromWhole(5), 0, nullptr},
        // Pasted text goes through the key filter: the comma and the letters beep.
        {"PastedWithSeparatorAndLetters", kMortgage, "InPrincipal", How::kPasted,
         "12,345.67abc", Pad(6, "$12,345.67"), 1, Currency::FromRaw(123456700), 4, nullptr},
        {"PastedNegative", kMortgage, "InPrincipal", How::kPasted, "-500", Pad(9, "$500.00"), 1,
         Currency::FromWhole(500), 1, nullptr},
        {"PastedOnlyTheFirstLine", kMortgage, "InPrincipal", How::kPasted, "250\n999",
         Pad(9, "$250.00"), 1, Currency::FromWhole(250), 0, nullptr},
        {"PastedNonLatin", kMortgage, "InPrincipal", How::kPasted,
         QString::fromUtf8("\xd9\xa3\xd9\xa0\xe2\x82\xac"), Pad(12, "$.00"), 1, Currency(), 3,
         nullptr},
        {"RateOf99999", kMortgage, "InRate", How::kTyped, "99999", Pad(5, "99999.000%"), 2,
         Currency::FromWhole(99999), 0, nullptr},
        {"RateBeyondTheRange", kMortgage, "InRate", How::kTyped, "99999999999999999999",
         Pad(8, "10.125%"), 2, Currency::FromRaw(101250), 0, "Wrong entry, try again"},
        {"RateZero", kMortgage, "InRate", How::kTyped, "0", Pad(10, ".000%"), 2, Currency(), 0,
         nullptr},
        {"PastedRateWithPercent", kMortgage, "InRate", How::kPasted, "6.5%", Pad(9, "6.500%"), 2,
         Currency::FromRaw(65000), 1, nullptr},
        {"TermOfTwentyDigits", kMortgage, "InTerm", How::kTyped, "99999999999999999999",
         Pad(14, "40"), 3, Currency::FromWhole(40), 0, "Wrong entry, 40 Years limit."},
        {"PastedTermWithALetter", kMortgage, "InTerm", How::kPasted, "3a0", Pad(14, "30"), 3,
         Currency::FromWhole(30), 1, nullptr},
        {"PersonalTermOfTwentyDigits", kPersonalLoan, "InTerm", How::kTyped,
         "99999999999999999999", Pad(13, "480"), 3, Currency::FromWhole(40), 0,
         "Wrong entry, 480 Month limit."},
    };
    for (const BoxCase& c : cases) {
      // A new screen for each case, because the beep and message records add up over the life of
      // the fakes.
      LoanScreen screen(c.kind);
      screen.Focus(c.box);
      if (c.how == How::kTyped) {
        Type(c.input);
      } else {
        Paste(c.input);
      }
      // Leaving the box is what stores the value and writes it back in display form; until then
      // the box holds the raw typing.
      Press(Qt::Key_Tab);
      // The case name goes into the failure text because QVERIFY2 leaves the whole test method at
      // the first failure, and the later cases then do not run.
      QVERIFY2(screen.BoxText(c.box) == c.shown,
               qPrintable(QString("%1: '%2'").arg(c.name, screen.BoxText(c.box))));
      const Currency cell = screen.state.WorkCells[static_cast<std::size_t>(c.cell)];
      QVERIFY2(cell == c.stored, qPrintable(QString("%1: raw %2").arg(c.name).arg(cell.raw())));
      QVERIFY2(screen.fakes.messages.beeps == c.beeps,
               qPrintable(QString("%1: %2 beeps").arg(c.name).arg(screen.fakes.messages.beeps)));
      const std::string messages = Messages(screen.fakes.messages);
      const std::string expected = c.message ? "[Help] " + std::string(c.message) + "\n" : "";
      QVERIFY2(messages == expected, qPrintable(QString("%1: %2").arg(c.name, messages.c_str())));
      // A committed box must not leave an edit pending, whether the entry was accepted, refused or
      // replaced by a limit.
      QVERIFY2(screen.state.EditPending == 0, c.name);
    }
  }

  // The boxes accept these values, as the test above shows for three of the four, so it is
  // Calculate that has to refuse them. The second half then checks that a refusal leaves nothing
  // behind that would disturb the next calculation.
  void CalculationsBeyondTheRangeAreRefusedAndTheWindowRecovers() {
    struct Case {
      const char* name;
      const char* box;
      const char* typed;
    };
    // Each leaves the schedule's arithmetic: a payment, a total or a factor beyond the
    // currency range, or a division by zero.
    const Case cases[] = {
        {"LargestPrincipal", "InPrincipal", "922337203685477"},
        {"RateOf99999", "InRate", "99999"},
        {"RateZero", "InRate", "0"},
        {"TermZero", "InTerm", "0"},
    };
    for (const Case& c : cases) {
      LoanScreen screen(loan::kMortgage);
      screen.Enter(c.box, c.typed);
      screen.Click("MCalc");
      QVERIFY2(Messages(screen.fakes.messages) == "[Help] Wrong entry, try again\n",
               qPrintable(QString("%1: %2").arg(c.name, Messages(screen.fakes.messages).c_str())));
      // Zero result rows is the state that the other commands test, which is why the graph button
      // below answers with a message and opens nothing.
      QVERIFY2(screen.state.ResultRows == 0, c.name);
      QVERIFY2(screen.Cell(1, 1).isEmpty() && screen.Cell(1, 4).isEmpty(), c.name);
      QVERIFY2(screen.Label("InMonthPI").isEmpty(), c.name);
      screen.Click("MGraphs");
      QVERIFY2(screen.fakes.messages.calls.back().text == "No Data to work with. Calculate.",
               c.name);

      // Put the preset back by typing it: the next Calculate gives the preset's schedule.
      const char* preset = std::string_view(c.box) == "InPrincipal" ? "100000"
                           : std::string_view(c.box) == "InRate"    ? "10.125"
                                                                    : "25";
      screen.Enter(c.box, preset);
      // Drops the two messages already recorded, the refusal and the graph button's, so that the
      // emptiness check below speaks only for the second calculation.
      screen.fakes.messages.calls.clear();
      screen.Click("MCalc");
      QVERIFY2(screen.fakes.messages.calls.empty(), c.name);
      QVERIFY2(screen.state.ResultRows > 0, c.name);
      QVERIFY2(screen.Label("InMonthPI") == "     $917.53", c.name);
      QVERIFY2(screen.Label("AllPayments") == " $275,258.56", c.name);
    }
  }

  // The amounts go through the same key filter as the main window's boxes, and the boxes' own
  // lengths cut what is left. Pasting "1a5" beeps for the letter and leaves year 15; "123456789"
  // keeps its first eight digits, 12,345,678.
  void AdditionalPaymentsBoxesFilterPastedTextAndKeepEightDigits() {
    struct Case {
      const char* name;
      QString year;    // pasted into InYear
      QString amount;  // pasted into InPayment
      // Zero marks the case where no payment may be stored; the script then reads neither the grid
      // nor the table, and both expected values stay empty.
      int row;         // grid row written, 0: none
      QString cell;    // its amount text, "##,,###.00"
      Currency stored;
      int beeps;
      const char* message;
    };
    const Case cases[] = {
        // The year box holds two characters, the amount box eight.
        {"LongPastes", "1a5", "123456789", 15, "12,345,678.00", Currency::FromWhole(12345678), 1,
         nullptr},
        {"EightNines", "3", "99999999", 3, "99,999,999.00", Currency::FromWhole(99999999), 0,
         nullptr},
        {"ManyPoints", "4", "1.2.3", 4, "1.20", Currency::FromRaw(12000), 0, nullptr},
        {"PointOnlyStoresZero", "5", ".", 5, ".00", Currency(), 0, nullptr},
        {"LettersOnlyYear", "xy", "500", 0, "", Currency(), 2, " Must have a valid year number."},
    };
    for (const Case& c : cases) {
      LoanScreen screen(loan::kMortgage);
      QString cell_text;
      Currency stored;
      // The script runs while the dialog is open, inside the Click below. It copies what it sees
      // into locals, so that the checks are made in the test method, where a failure ends the
      // test.
      screen.dialog_script = [&](QDialog& dialog) {
        Paste(c.year);
        Press(Qt::Key_Return);
        Paste(c.amount);
        Press(Qt::Key_Return);
        if (c.row > 0) {
          // The same payment is read twice: as text in column 1 of the dialog's grid, and as a
          // value in column 2 of the planner's table, with the year as the row in both.
          cell_text = In<ui::GridControl>(dialog, "PGrid")->TextAt(c.row, 1);
          stored = screen.window->planner().AddPayments.at(2, c.row);
        }
        QTest::mouseClick(In<QPushButton>(dialog, "UsePrePay"), Qt::LeftButton);
      };
      screen.Click("MAddPrePay");
      QVERIFY2(cell_text == c.cell, qPrintable(QString("%1: '%2'").arg(c.name, cell_text)));
      QVERIFY2(stored == c.stored, c.name);
      QVERIFY2(screen.fakes.messages.beeps == c.beeps,
               qPrintable(QString("%1: %2 beeps").arg(c.name).arg(screen.fakes.messages.beeps)));
      const std::string expected = c.message ? "[Help] " + std::string(c.message) + "\n" : "";
      QVERIFY2(Messages(screen.fakes.messages) == expected,
               qPrintable(QString("%1: %2").arg(c.name, Messages(screen.fakes.messages).c_str())));
    }

    // An additional payment of 99,999,999 in year 1 is more than the balance: the schedule
    // is the one without it.
    LoanScreen screen(loan::kMortgage);
    // The dialog takes the amount without a message, since it fits the eight characters. It is the
    // schedule that leaves it out, so the payment and the total must equal those of the plain
    // mortgage.
    screen.dialog_script = [](QDialog& dialog) {
      Type("1");
      Press(Qt::Key_Return);
      Type("99999999");
      Press(Qt::Key_Return);
      QTest::mouseClick(In<QPushButton>(dialog, "UsePrePay"), Qt::LeftButton);
    };
    screen.Click("MAddPrePay");
    screen.Click("MCalc");
    QVERIFY2(screen.fakes.messages.calls.empty(), Messages(screen.fakes.messages).c_str());
    QCOMPARE(screen.Label("InMonthPI"), QString("     $917.53"));
    QCOMPARE(screen.Label("AllPayments"), QString(" $275,258.56"));
  }

  // A refused paste has to bring back the date in force, both in the shared state and in the box.
  // Only the first line of a paste counts, so the date before the line break is accepted and the
  // text after it is ignored.
  void DateBoxTakesPastedTextLikeTypedText() {
    struct Case {
      const char* name;
      QString pasted;
      const char* first_pay_date;
      bool refused;
    };
    const Case cases[] = {
        {"NoSuchDay", "2/30/99", "3/15/2024", true},
        {"OnlyTheFirstLine", "12/25/2024\nnonsense", "12/25/2024", false},
        {"NonLatinText", QString::fromUtf8("\xe6\x98\x8e\xe5\xa4\xa9"), "3/15/2024", true},
        {"VeryLong", QString(5000, '9'), "3/15/2024", true},
    };
    for (const Case& c : cases) {
      LoanScreen screen(loan::kMortgage);
      QString shown_after;
      screen.dialog_script = [&](QDialog& dialog) {
        Paste(c.pasted);
        Press(Qt::Key_Return);
        // Lets the events queued by the Enter key run before the box is read, so the text seen is
        // the one left after the refusal has been dealt with.
        QTest::qWait(0);
        shown_after = In<QLineEdit>(dialog, "InDate")->text();
        QTest::mouseClick(In<QPushButton>(dialog, "OkExit"), Qt::LeftButton);
      };
      screen.Click("MDateNumber");
      QVERIFY2(screen.state.FirstPayDate == c.first_pay_date,
               qPrintable(QString("%1: %2").arg(c.name, screen.state.FirstPayDate.c_str())));
      QVERIFY2(shown_after == c.first_pay_date, qPrintable(QString("%1: %2").arg(c.name, shown_after)));
      // One message is expected although the dialog is then closed with OK: by that time the box
      // holds a valid date again, so leaving it must not complain twice.
      const std::string expected = c.refused ? "[Entry error] Not a valid date, try again. \n" : "";
      QVERIFY2(Messages(screen.fakes.messages) == expected,
               qPrintable(QString("%1: %2").arg(c.name, Messages(screen.fakes.messages).c_str())));
    }
  }

  // The payment label, a grid cell and the row count are taken before the failed print and
  // compared after it, because a printing error must not cost the user the calculation.
  void AFailingPrinterGivesOneMessageAndLeavesTheResults() {
    LoanScreen screen(loan::kMortgage);
    screen.Click("MCalc");
    const QString payment = screen.Label("InMonthPI");
    const QString row1 = screen.Cell(1, 4);
    const std::int16_t rows = screen.state.ResultRows;
    QVERIFY(rows > 0);
    // Answers the heading prompt of one print. The second attempt below queues another one for
    // itself.
    screen.fakes.printer.headers.push_back("House");
    screen.fakes.printer.print_failure = Failure{"The printer stopped: out of paper.", "Printer"};
    screen.Click("MPrinter");
    QCOMPARE(Messages(screen.fakes.messages),
             std::string("[Printer] The printer stopped: out of paper.\n"));
    QCOMPARE(screen.state.ResultRows, rows);
    QCOMPARE(screen.Label("InMonthPI"), payment);
    QCOMPARE(screen.Cell(1, 4), row1);
    // The wait cursor has to be taken down on the failing path as well, or the application would
    // go on looking busy.
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // The next attempt prints.
    screen.fakes.printer.print_failure.reset();
    screen.fakes.printer.headers.push_back("House");
    screen.Click("MPrinter");
    // Two, because the fake records the attempt that failed too. The message count stays at one,
    // which shows that the second attempt raised nothing.
    QCOMPARE(screen.fakes.printer.printed.size(), std::size_t{2});
    QCOMPARE(screen.fakes.messages.calls.size(), std::size_t{1});
  }
};

// Builds a main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(LoanBadInputTest)
#include "loan_bad_input_test.moc"
