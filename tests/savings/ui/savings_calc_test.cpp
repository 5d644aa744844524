// The savings planner's screen, opened from the main menu and driven with real key and
// mouse events as a user would; message boxes are answered by the recording fakes.
//
// Expected figures are worked out by hand or, for the 25-year tables, by a short exact
// decimal rendering of the growth recurrence (each growth and each increased amount
// rounded to four decimals), cross-checked against the closed forms
// 1000 x 1.2 x (1.2^25 - 1) / 0.2 = 566,377.30, 1000 x 1.2^25 = 95,396.22,
// 30000 x 0.95^25 = 8,321.69 and 30000 x 1.05^25 = 101,590.65.

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "graphs/ui/graphs_all.h"
#include "platform/ui/drop_down_list.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/shared_state.h"
#include "savings/savings_help.h"
#include "savings/ui/savings_calc.h"
#include "shell/ui/menu_main.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"
#include "support/ui/report_pages.h"
#include "support/ui/savings_screen.h"

using namespace plenvora;
using namespace plenvora::ui;
using plenvora::savings::SavingsCalc;
using plenvora::savings::testing::SavingsScreen;
using plenvora::ui::testing::FakeServices;

namespace {

// Pad: the counts below are worked out by hand from the field widths: 13 or 15 for
// amounts, 14 plus "%" for rates, 17 for the years.
using plenvora::ui::testing::Pad;

// The result of FromDouble is dereferenced without a check, so the text must be a plain number
// inside the currency range; std::stod throws on text that has no number.
Currency Money(const char* text) {
  return *Currency::FromDouble(std::stod(text));
}

// Read once at program start and empty when the variable is unset, in which case no picture is
// saved.
const QString kShotDir = qEnvironmentVariable("PLENVORA_SHOTS");

}  // namespace

// Qt Test runs the private slots as test functions in the order they are declared, with init()
// before and cleanup() after each one, so no test depends on the inputs or results of another. The
// forwarding helpers sit under plain private, outside the slots, so they are not run as tests.
class SavingsCalcTest : public QObject {
  Q_OBJECT

 private slots:
  // Builds a fresh screen before each test function. The raw pointers taken here borrow from the
  // object screen_ owns.
  void init() {
    screen_ = std::make_unique<SavingsScreen>();
    fakes_ = &screen_->fakes;
    state_ = &screen_->state;
    menu_ = &screen_->menu;
    // This is a copy of the pointer, not a link to the member it came from, so it has to be
    // fetched again whenever the planner is closed and reopened, as OpenFromMenu() does.
    calc_ = screen_->calc;
  }

  // Runs even when the test failed. The raw pointers are stale from here until the next init()
  // sets them.
  void cleanup() { screen_.reset(); }

  // Looks at the planner exactly as init() leaves it, before any key or click.
  void MenuButtonOpensThePresets() {
    QCOMPARE(state_->ViewMode, std::int16_t{1});
    QVERIFY(!menu_->isVisible());
    QCOMPARE(calc_->windowTitle(), QString("Investment Growth Calculations"));
    struct Case {
      const char* box;
      QString text;
      // Index into WorkCells. The cells do not follow the order of the boxes on screen: the
      // increase rate is in cell 6, while the growth rate below it is in cell 3.
      int cell;
      const char* value;
      // The list entries are bare numbers; currency symbol, decimals and percent sign belong to
      // the text shown in the box.
      QStringList items;
    };
    const QStringList rates = {"3", "4", "5", "6", "7"};
    // The padding fills a field from the left: "$1,000.00" has 9 characters, so 4 blanks make 13,
    // and "20.00" has 5, so 9 blanks make 14 before the "%". The lump sum opens 15 wide (11 + 4),
    // but is 13 wide once it has been edited and left.
    const Case cases[] = {
        {"InLumpInv", Pad(11, "$.00"), 1, "0",
         {"10000", "15000", "20000", "25000", "30000", "35000"}},
        {"InInvest", Pad(4, "$1,000.00"), 2, "1000",
         {"1000", "1500", "2000", "2500", "3000", "3500"}},
        {"InIncrRate", Pad(11, ".00%"), 6, "0", rates},
        {"InRate", Pad(9, "20.00%"), 3, "20", {"10", "12.5", "15", "17.5", "20"}},
        {"inInflatRate", Pad(11, ".00%"), 5, "0", rates},
        {"InTerm", Pad(15, "25"), 4, "25", {"5", "10", "15", "20", "25", "30"}},
    };
    QCOMPARE(state_->WorkCells.size(), size_t{9});
    for (const Case& c : cases) {
      DropDownList* combo = Box(c.box);
      // The box name is the failure message, since a failing line number alone would not tell
      // which row of the table was at work.
      QVERIFY2(combo->currentText() == c.text, c.box);
      QVERIFY2(state_->WorkCells[c.cell] == Money(c.value), c.box);
      // The whole list is gathered and compared at once, so a missing, extra or reordered preset
      // fails too.
      QStringList items;
      for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
      QVERIFY2(items == c.items, c.box);
    }
    QCOMPARE(state_->Schedule.cols(), 6);
    QCOMPARE(state_->Schedule.rows(), 102);
    QCOMPARE(Grid()->Rows(), 25);
    QCOMPARE(Grid()->Cols(), 4);
    QCOMPARE(Grid()->TextAt(0, 0), QString(" Year Number"));
    QCOMPARE(Grid()->TextAt(0, 3), QString("        Current          Value"));
    // Default width 570 twips plus 300, 1400, 1400 and 1510.
    QCOMPARE(Grid()->ColWidth(0), 870);
    QCOMPARE(Grid()->ColWidth(3), 2080);
    // The focus is on the drop-down list itself and not on its inner edit box. The cast gives
    // QCOMPARE the same pointer type on both sides.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box("InLumpInv")));
  }

  // Compares the laid-out window with a table of twips. The grid and the help box have the same
  // rectangle because one takes the place of the other on screen.
  void EveryControlAtItsPlace() {
    struct Case {
      const char* name;
      int left, top, width, height;  // twips, from the window's control table
      // An empty string is still compared, so Label7 must have no text, while nullptr skips the
      // comparison.
      const char* caption;           // labels and buttons; nullptr for the others
    };
    const Case cases[] = {
        {"Label5", 0, 60, 2265, 825, " Amount of  Lump Sum      Invested at Start."},
        {"InLumpInv", 270, 510, 1700, 315, nullptr},
        {"Label1", 0, 900, 2265, 825, " Annual Amount Invested   each Year."},
        {"InInvest", 270, 1350, 1700, 315, nullptr},
        {"Label8", 0, 1740, 2265, 825, " Increase the annual         Investment rate(%) by"},
        {"InIncrRate", 270, 2190, 1700, 315, nullptr},
        {"Label2", 0, 2580, 2265, 825, " Annual Interest/Growth     Rate (%)."},
        {"InRate", 270, 3030, 1700, 315, nullptr},
        {"Label4", 0, 3420, 2265, 855, " Adjust for Annual             Inflation Rate (%).     "},
        {"inInflatRate", 270, 3930, 1700, 315, nullptr},
        {"Label3", 0, 4290, 2265, 780, " Time in Years."},
        {"InTerm", 270, 4710, 1700, 315, nullptr},
        {"Label6", 0, 5070, 2265, 825,
         " Calculate for Amounts      Invested throughout         each:"},
        {"YearSavings", 630, 5520, 1005, 330, "&Year"},
        {"SGrid", 2295, 60, 7170, 5835, nullptr},
        {"STextBox", 2295, 60, 7170, 5835, nullptr},
        {"Label7", 0, 5940, 9480, 420, ""},
        {"SExit", 225, 6000, 1500, 325, "E&xit to Menu"},
        {"SPrinter", 2340, 6000, 1320, 325, "To &Printer"},
        {"SGraphs", 4050, 6000, 1445, 325, "&Show Graph"},
        {"SHelp", 6030, 6000, 1445, 325, "Quick &Help"},
        {"SCalc", 7830, 6000, 1445, 325, "&Calculate"},
    };
    QCOMPARE(calc_->size(), QSize(Twips(9480), Twips(6360)));
    for (const Case& c : cases) {
      QWidget* control = calc_->findChild<QWidget*>(c.name);
      // Controls are found by object name, so renaming one fails here with its name instead of
      // crashing on the geometry call below.
      QVERIFY2(control, c.name);
      // Left, top, width and height are converted one by one, so any rounding to pixels applies to
      // each of them and not to the right and bottom edges. Positions are relative to the parent
      // widget.
      QVERIFY2(control->geometry() ==
                   QRect(Twips(c.left), Twips(c.top), Twips(c.width), Twips(c.height)),
               c.name);
      if (auto* label = qobject_cast<QLabel*>(control); label && c.caption)
        QVERIFY2(label->text() == c.caption, c.name);
      if (auto* button = qobject_cast<QPushButton*>(control); button && c.caption)
        QVERIFY2(button->text() == c.caption, c.name);
    }
    // Cyan captions and help text, yellow boxes; 8.25 point (11 px) for them, 9.75 (13 px)
    // for the window and its buttons.
    const QColor cyan(0, 255, 255), yellow(255, 255, 0);
    // A label paints its background with the Window role, a text field with Base, hence the
    // different roles in these checks.
    QCOMPARE(calc_->findChild<QLabel*>("Label5")->palette().color(QPalette::Window), cyan);
    QCOMPARE(HelpBox()->palette().color(QPalette::Base), cyan);
    QCOMPARE(Box("InTerm")->edit_box()->palette().color(QPalette::Base), yellow);
    QCOMPARE(calc_->findChild<QLabel*>("Label5")->font().pixelSize(), 11);
    QCOMPARE(Box("InTerm")->font().pixelSize(), 11);
    QCOMPARE(HelpBox()->font().pixelSize(), 11);
    QCOMPARE(Button("SCalc")->font().pixelSize(), 13);
    QVERIFY(Button("SCalc")->font().bold());
  }

  void MinusStartsANegativeRateAndIsRefusedElsewhere() {
    struct Case {
      const char* box;
      const char* typed;
      QString shown;
      int cell;
      const char* value;
      // Beeps expected for this row alone; the fake's own counter keeps running through the test.
      int beeps;
    };
    // Several boxes occur twice, so the later row types over text that is already formatted. In
    // "12-2.5" the minus drops the 12 and leaves -2.5, shown as 9 blanks and "-2.50%". In an
    // amount box "-5" beeps once for the minus and keeps the 5: 8 blanks and "$5.00" make 13.
    const Case cases[] = {
        {"InIncrRate", "-5", Pad(9, "-5.00%"), 6, "-5", 0},
        {"inInflatRate", "-5", Pad(9, "-5.00%"), 5, "-5", 0},
        // A minus typed later starts the entry again.
        {"InIncrRate", "3-4", Pad(9, "-4.00%"), 6, "-4", 0},
        {"inInflatRate", "12-2.5", Pad(9, "-2.50%"), 5, "-2.5", 0},
        {"InLumpInv", "-5", Pad(8, "$5.00"), 1, "5", 1},
        {"InInvest", "-5", Pad(8, "$5.00"), 2, "5", 1},
        {"InRate", "-5", Pad(10, "5.00%"), 3, "5", 1},
        {"InTerm", "-5", Pad(16, "5"), 4, "5", 1},
        // A refused first key still empties the box; leaving it then stores 0.
        {"InInvest", "x", Pad(9, "$.00"), 2, "0", 1},
        // Eight digits: "$12,345,678.00" is 14 characters, the field 13, the last is cut.
        {"InLumpInv", "12345678", "$12,345,678.0", 1, "12345678", 0},
    };
    for (const Case& c : cases) {
      // Taken before typing, so that the difference below counts only this row's refused keys.
      const int beeps = fakes_->messages.beeps;
      TypeAndLeave(c.box, c.typed);
      QVERIFY2(Box(c.box)->currentText() == c.shown, c.box);
      // The stored value is checked apart from the text because the two can differ: the
      // eight-digit amount loses its last character on screen, yet the cell holds the full
      // 12345678.
      QVERIFY2(state_->WorkCells[c.cell] == Money(c.value), c.box);
      QVERIFY2(fakes_->messages.beeps - beeps == c.beeps, c.box);
    }
    // A refused key only beeps; it never opens a message box.
    QVERIFY(fakes_->messages.calls.empty());
  }

  // The limit acts when the box is left: one message appears, then both the shown text and the
  // stored cell become 50.
  void SeventyFiveYearsBecomeFifty() {
    TypeAndLeave("InTerm", "75");
    QCOMPARE(fakes_->messages.calls.size(), size_t{1});
    QCOMPARE(fakes_->messages.calls[0].text, std::string("Wrong entry, 50 year limit."));
    QCOMPARE(fakes_->messages.calls[0].title, std::string("Help"));
    QCOMPARE(Box("InTerm")->currentText(), Pad(15, "50"));
    QCOMPARE(state_->WorkCells[4], Currency::FromWhole(50));
  }

  // Years are shown from row 1, so with N years the last is in row N, row N + 1 stays empty and
  // the totals are in row N + 2.
  void CalculateSizesTheGridAndWritesTheTotals() {
    // Rows: 25 while N + 4 fits, else N + 4 (heading, N years, an empty row, totals, spare).
    struct Case {
      const char* years;
      int rows;
    };
    // 21 years is the last term that fits (21 + 4 = 25) and 22 the first that adds a row (22 + 4 =
    // 26); 50, the longest term allowed, gives 54.
    const Case cases[] = {{"5", 25}, {"21", 25}, {"22", 26}, {"50", 54}};
    for (const Case& c : cases) {
      TypeAndLeave("InTerm", c.years);
      Click("SCalc");
      const int n = std::stoi(c.years);
      QVERIFY2(Grid()->Rows() == c.rows, c.years);
      QVERIFY2(state_->GridRows == c.rows, c.years);
      QVERIFY2(state_->ResultRows == n, c.years);
      QVERIFY2(Grid()->TextAt(n, 0) == QString::number(n), c.years);
      QVERIFY2(Grid()->TextAt(n + 1, 0).isEmpty(), c.years);
      QVERIFY2(Grid()->TextAt(n + 2, 0) == "Total:", c.years);
      // Only the totals carry the currency symbol; the yearly rows show bare amounts such as
      // "1,000.00".
      QVERIFY2(Grid()->TextAt(n + 2, 1).startsWith("$"), c.years);
    }
    // Five years of 1,000.00 at 20%: 1200, 2640, 4368, 6441.60, 8929.92 by hand; invested
    // 5,000.00, growth 3,929.92.
    TypeAndLeave("InTerm", "5");
    // The year's amount goes in before the growth is taken: 1000 x 1.2 = 1200, then (1200 + 1000)
    // x 1.2 = 2640. This run follows the 50-year one, so the grid also has to shrink again.
    Click("SCalc");
    QCOMPARE(Grid()->TextAt(1, 1), QString("1,000.00"));
    QCOMPARE(Grid()->TextAt(1, 2), QString("200.00"));
    QCOMPARE(Grid()->TextAt(5, 3), QString("8,929.92"));
    QCOMPARE(Grid()->TextAt(7, 1), QString("$5,000.00"));
    QCOMPARE(Grid()->TextAt(7, 2), QString("$3,929.92"));
    QCOMPARE(Grid()->TextAt(7, 3), QString("$8,929.92"));
    // Row 8 lies below the totals in row 7. It held year 8 of the 50-year table a moment ago, so
    // text here would be a leftover.
    QVERIFY(Grid()->TextAt(8, 0).isEmpty());
    QCOMPARE(state_->GraphTitle, std::string("Investment value at end of each Year"));
    QVERIFY(fakes_->messages.calls.empty());
  }

  void AnEditClearsTheResults() {
    Click("SCalc");
    QCOMPARE(state_->ResultRows, std::int16_t{25});
    // The Delete key marks the box edited without emptying it; the text, still beginning
    // with the currency symbol, then reads as 0.
    Box("InInvest")->setFocus(Qt::TabFocusReason);
    // Home puts the cursor before the leading blanks, so Delete removes one blank and no digit: 4
    // blanks become 3 and the amount stays readable.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // The results go at the first edit, not when the box is left, so the grid never shows figures
    // beside inputs that no longer match them.
    QCOMPARE(state_->ResultRows, std::int16_t{0});
    QVERIFY(Grid()->TextAt(1, 1).isEmpty());
    QCOMPARE(state_->EditPending, std::int16_t{1});
    QCOMPARE(Box("InInvest")->currentText(), Pad(3, "$1,000.00"));
    // Leaving the box is what parses and formats it. The edited text is read as 0 here, so
    // 1,000.00 turns into "$.00" in a 13-character field.
    Leave();
    QCOMPARE(Box("InInvest")->currentText(), Pad(9, "$.00"));
    QCOMPARE(state_->WorkCells[2], Currency());
    // With the results cleared there is nothing to draw, and the button answers with a message.
    Click("SGraphs");
    QCOMPARE(fakes_->messages.calls.back().text, std::string("No Data to work with. Calculate."));
    QCOMPARE(fakes_->messages.calls.back().title, std::string("Advisory"));
  }

  void ChoosingAPresetMarksTheBoxEdited() {
    Click("SCalc");
    // Down steps through the presets: "10000", then "15000".
    Box("InLumpInv")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // One step through the list is already an edit, even though the box has not been left.
    QCOMPARE(state_->ResultRows, std::int16_t{0});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // A chosen preset stays bare until the box is left; then "$15,000.00", 10 characters, gets 3
    // blanks to fill 13.
    QCOMPARE(Box("InLumpInv")->currentText(), QString("15000"));
    Leave();
    QCOMPARE(Box("InLumpInv")->currentText(), Pad(3, "$15,000.00"));
    QCOMPARE(state_->WorkCells[1], Currency::FromWhole(15000));

    // From the opened list with the mouse: "17.5" of the growth rates.
    Click("SCalc");
    DropDownList* rate = Box("InRate");
    // Clicking the edit box first gives this box the focus, so Leave() further down commits this
    // one.
    QTest::mouseClick(rate->edit_box(), Qt::LeftButton);
    rate->showPopup();
    QAbstractItemView* list = rate->view();
    // The list may need the event loop before it is on screen, so this polls instead of checking
    // once.
    QTRY_VERIFY(list->isVisible());
    // Rows count from 0: 10, 12.5, 15, 17.5, so row 3 is "17.5".
    const QRect item = list->visualRect(list->model()->index(3, 0));
    // An item view takes mouse events on its viewport, and visualRect() gives viewport
    // coordinates, so the click has to go there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(rate->currentText(), QString("17.5"));
    QCOMPARE(state_->ResultRows, std::int16_t{0});
    Leave();
    QCOMPARE(rate->currentText(), Pad(9, "17.50%"));
    QCOMPARE(state_->WorkCells[3], Money("17.5"));
  }

  // Enter walks the six input boxes and stops at Calculate, passing over the Year button; Tab
  // visits all controls that can take the focus and are visible.
  void EnterAndTabOrder() {
    const char* enter_order[] = {"InLumpInv", "InInvest", "InIncrRate", "InRate",
                                 "inInflatRate", "InTerm", "SCalc"};
    Box("InLumpInv")->setFocus(Qt::TabFocusReason);
    for (const char* name : enter_order) {
      QVERIFY2(QApplication::focusWidget()->objectName() == name, name);
      // No Enter is sent on Calculate, because there it would start the calculation and spoil the
      // check below the loop.
      if (std::string_view(name) != "SCalc")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(state_->ResultRows, std::int16_t{0});  // Enter only moves the focus

    // The first box is listed again at the end to show that Tab wraps round from Calculate. The
    // help box is absent because it is hidden and so cannot take the focus.
    const char* tab_order[] = {"InLumpInv", "InInvest", "InIncrRate", "InRate",
                               "inInflatRate", "InTerm", "YearSavings", "SGrid", "SExit",
                               "SPrinter", "SGraphs", "SHelp", "SCalc", "InLumpInv"};
    Box("InLumpInv")->setFocus(Qt::TabFocusReason);
    for (const char* name : tab_order) {
      QVERIFY2(QApplication::focusWidget()->objectName() == name,
               qPrintable(QApplication::focusWidget()->objectName() + " instead of " + name));
      // The key goes to whatever has the focus, so one wrong stop shows up at the next comparison.
      // The grid must let Tab pass on too, not use it to move between cells.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }

  void AnAccessKeyCommitsTheBoxBeingLeft() {
    // Type() leaves the cursor in the box with the text not yet committed, which is the state this
    // test needs; TypeAndLeave() would hide the problem.
    Type("InTerm", "75");
    // Alt+C clicks Calculate without a mouse: the Time box must be read (and limited) first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // An access key presses the button with a short animation, so the click arrives later through
    // the event loop and has to be waited for.
    QTRY_COMPARE(state_->ResultRows, std::int16_t{50});
    QCOMPARE(fakes_->messages.calls.size(), size_t{1});
    QCOMPARE(fakes_->messages.calls[0].text, std::string("Wrong entry, 50 year limit."));
    QCOMPARE(Grid()->Rows(), 54);
    QCOMPARE(Grid()->TextAt(52, 0), QString("Total:"));
  }

  // The growth factor is about 100,001, so 1,000.00 is near 1.0e8 after one year, 1.0e13 after two
  // and 1.0e18 after three, beyond the 9.2e14 limit. The calculation has to stop with a message
  // instead of wrapping round.
  void AResultBeyondTheCurrencyRangeIsRefused() {
    // 9,999,999% a year for 50 years leaves the range of a 64-bit count of ten-thousandths
    // (about 9.2e14) within the first years.
    TypeAndLeave("InRate", "9999999");
    TypeAndLeave("InTerm", "50");
    Click("SCalc");
    QCOMPARE(fakes_->messages.calls.size(), size_t{1});
    QCOMPARE(fakes_->messages.calls[0].text, std::string("Wrong entry, try again"));
    QCOMPARE(fakes_->messages.calls[0].title, std::string("Help"));
    QCOMPARE(state_->ResultRows, std::int16_t{0});
    // Year 1 would still have been in range, but a refused calculation leaves no part of its table
    // in the grid.
    QVERIFY(Grid()->TextAt(1, 0).isEmpty());
    QVERIFY(Grid()->TextAt(1, 3).isEmpty());
  }

  // One button opens and closes the help. Opening covers the grid and disables printing and graph;
  // closing restores them but throws the results away, so the user has to calculate again.
  void HelpOpenAndCloseClearsTheResults() {
    Click("SCalc");
    QCOMPARE(state_->ResultRows, std::int16_t{25});
    Click("SHelp");
    QCOMPARE(state_->QuickHelpShown, std::int16_t{1});
    // The caption changes while the access key stays H.
    QCOMPARE(Button("SHelp")->text(), QString("Close &Help"));
    QVERIFY(!Button("SPrinter")->isEnabled());
    QVERIFY(!Button("SGraphs")->isEnabled());
    QVERIFY(!Grid()->isVisible());
    QVERIFY(HelpBox()->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(HelpBox()));

    // A box edited while the help is open leaves the help on screen.
    TypeAndLeave("InIncrRate", "2");
    QVERIFY(HelpBox()->isVisible());
    QCOMPARE(state_->QuickHelpShown, std::int16_t{1});

    Click("SHelp");
    QCOMPARE(state_->QuickHelpShown, std::int16_t{0});
    QCOMPARE(Button("SHelp")->text(), QString("Quick &Help"));
    QVERIFY(Button("SPrinter")->isEnabled());
    QVERIFY(Button("SGraphs")->isEnabled());
    QVERIFY(Grid()->isVisible());
    QVERIFY(!HelpBox()->isVisible());
    QVERIFY(HelpBox()->toPlainText().isEmpty());
    QCOMPARE(state_->ResultRows, std::int16_t{0});
    QCOMPARE(state_->EditPending, std::int16_t{0});
    // Starts at row 1 because row 0 holds the headings, which stay.
    for (int row = 1; row < Grid()->Rows(); ++row)
      for (int col = 0; col < 4; ++col) QVERIFY(Grid()->TextAt(row, col).isEmpty());
    // The order of these clicks fixes the order of the recorded messages: the graph's first, the
    // printer's second.
    Click("SGraphs");
    Click("SPrinter");
    QCOMPARE(fakes_->messages.calls.size(), size_t{2});
    QCOMPARE(fakes_->messages.calls[0].text, std::string("No Data to work with. Calculate."));
    QCOMPARE(fakes_->messages.calls[1].text, std::string("No data to print. Calculate."));
    QCOMPARE(fakes_->messages.calls[1].title, std::string("Help"));
    // Printing is refused before the user is asked for a report header.
    QCOMPARE(fakes_->printer.header_prompts, 0);
  }

  void HelpTextCarriesTheCurrentSymbol() {
    // Opens and closes the help once with the first symbol, so the opening after the change shows
    // that the text is built anew and not kept from before.
    Click("SHelp");
    Click("SHelp");
    state_->CurrencySymbol = "DM";  // as the settings window would change it
    Click("SHelp");
    // 43 + 109 = 152 lines, so the last one, "End", has index 151.
    const QStringList lines = HelpBox()->toPlainText().split('\n');
    // 43 lines and 109 empty lines before them, counted by hand from the line table.
    QCOMPARE(lines.size(), 152);
    QCOMPARE(lines[0], QString(" Always PgDn to End to read all text.          For results click "
                               "Calculate."));
    QCOMPARE(lines[7], QString("1,000.00"));  // value lines never carry the symbol
    QCOMPARE(lines[26], QString("Shows the future value of DM1,000.00 invested each year for 25 "
                                "years at a 20% Interest/Growth Rate compounded annually."));
    QCOMPARE(lines[106], QString("Shows you the future value of DM30,000.00 at a 5% annnual "
                                 "inflation Rate for 25 years. What its future purchasing "
                                 "power is compared to today."));
    QCOMPARE(lines[141], QString("First find Total Current Value for 5 years, add this to the "
                                 "DM10,000.00, enter this figure in ' Amount of Lump Sum "
                                 "Invested at Start' and calculate for the remaining 20 years."));
    QCOMPARE(lines[151], QString(50, ' ') + "End");
    QVERIFY(!HelpBox()->toPlainText().contains("$"));
    // The whole text is the engine's, line for line.
    QString expected = QString::fromStdString(savings::BuildSavingsHelpText("DM"));
    expected.replace("\r\n", "\n");
    QCOMPARE(HelpBox()->toPlainText(), expected);
  }

  void HelpTextTakesNoTyping() {
    Click("SHelp");
    const QString text = HelpBox()->toPlainText();
    const int beeps = fakes_->messages.beeps;
    // Three characters, the blank included, and the Backspace below make the 4 beeps.
    QTest::keyClicks(HelpBox(), "a1 ");
    QTest::keyClick(HelpBox(), Qt::Key_Backspace);
    QCOMPARE(fakes_->messages.beeps - beeps, 4);
    QCOMPARE(HelpBox()->toPlainText(), text);
    QTest::keyClick(HelpBox(), Qt::Key_PageDown);  // scrolls, no beep
    QCOMPARE(fakes_->messages.beeps - beeps, 4);
    QVERIFY(HelpBox()->verticalScrollBar()->value() > 0);
    // Enter goes back to the first input box and leaves the help open, so the examples can be
    // typed while they are being read.
    QTest::keyClick(HelpBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Box("InLumpInv")));
    QVERIFY(HelpBox()->isVisible());
  }

  // The five cases run on one screen. Each fills all six boxes, so nothing is carried over from
  // the case before.
  void TheWorkedExamplesGiveTheirTables() {
    // The value lines of the help's five examples, typed as they stand (the filters drop
    // the commas, percent signs and blanks with a beep), with Enter between the boxes and
    // Enter on Calculate at the end, the help open as the user reads it.
    struct Case {
      const char* name;
      const char* values[6];  // InLumpInv, InInvest, InIncrRate, InRate, inInflatRate, InTerm
      const char* year1[3];
      const char* year25[3];
      const char* totals[3];
    };
    // In PurchasingPower the first year is 30000 x 0.95 = 28,500.00 with growth .00: the yearly
    // growth column leaves inflation out, and only the total shows it, 8,321.69 - 30,000.00 =
    // -21,678.31. In RaisedByFivePercent the first raise comes in year 2, so year 25 invests 1000
    // x 1.05^24 = 3,225.10.
    const Case cases[] = {
        {"YearlyInvestment", {"0", "1,000.00", "0%", "20%", "0%", "25"},
         {"1,000.00", "200.00", "1,200.00"}, {"1,000.00", "94,396.22", "566,377.30"},
         {"$25,000.00", "$541,377.30", "$566,377.30"}},
        {"LumpSum", {"1,000.00", "0", "0%", "20%", "0%", "25"},
         {"1,000.00", "200.00", "1,200.00"}, {".00", "15,899.37", "95,396.22"},
         {"$1,000.00", "$94,396.22", "$95,396.22"}},
        {"RaisedByFivePercent", {"0", "1,000.00", "5%", "20%", "0%", "25"},
         {"1,000.00", "200.00", "1,200.00"}, {"3,225.10", "122,679.81", "736,078.88"},
         {"$47,727.10", "$688,351.78", "$736,078.88"}},
        {"PurchasingPower", {"30,000.00", "0", "0%", "0%", "5%", "25"},
         {"30,000.00", ".00", "28,500.00"}, {".00", ".00", "8,321.69"},
         {"$30,000.00", "$-21,678.31", "$8,321.69"}},
        {"KeepingBuyingPower", {"30,000.00", "0", "0%", "0%", "-5%", "25"},
         {"30,000.00", ".00", "31,500.00"}, {".00", ".00", "101,590.65"},
         {"$30,000.00", "$71,590.65", "$101,590.65"}},
    };
    for (const Case& c : cases) {
      // This click opens the help every time because the calculation at the end of the case before
      // has closed it.
      Click("SHelp");
      QVERIFY2(HelpBox()->hasFocus(), c.name);
      QTest::keyClick(HelpBox(), Qt::Key_Return);  // to the lump-sum box
      for (const char* value : c.values) {
        // The keys go to whichever box has the focus, so the values must stand in the order Enter
        // visits the boxes. The first key replaces what the box held.
        QTest::keyClicks(QApplication::focusWidget(), value);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      }
      QVERIFY2(QApplication::focusWidget()->objectName() == "SCalc", c.name);
      QVERIFY2(HelpBox()->isVisible(), c.name);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      // Calculating closes the help by itself, since the grid would otherwise stay hidden behind
      // it.
      QVERIFY2(!HelpBox()->isVisible() && Grid()->isVisible(), c.name);
      QVERIFY2(state_->ResultRows == 25, c.name);
      // Column 0 is the year number, so columns 1 to 3 match entries 0 to 2 of the expected
      // figures. The totals are in row 25 + 2 = 27.
      for (int col = 1; col <= 3; ++col) {
        const int i = col - 1;
        QVERIFY2(Grid()->TextAt(1, col) == c.year1[i], c.name);
        QVERIFY2(Grid()->TextAt(25, col) == c.year25[i],
                 qPrintable(QString(c.name) + ": " + Grid()->TextAt(25, col)));
        QVERIFY2(Grid()->TextAt(27, col) == c.totals[i],
                 qPrintable(QString(c.name) + ": " + Grid()->TextAt(27, col)));
      }
      if (!kShotDir.isEmpty() && std::string_view(c.name) == "RaisedByFivePercent")
        calc_->grab().save(kShotDir + "/savings_results.png");
    }
    QVERIFY(fakes_->messages.calls.empty());
  }

  void ShowGraphShowsTheGraphThenHides() {
    // Clicked before any calculation: the user gets a message and GraphSource is not touched.
    Click("SGraphs");
    QCOMPARE(fakes_->messages.calls.size(), size_t{1});
    QCOMPARE(fakes_->messages.calls[0].title, std::string("Advisory"));
    QCOMPARE(state_->GraphSource, std::int16_t{0});

    Click("SCalc");
    bool visible_when_shown = false;
    int opened = 0;
    // Replaces the service that opens the graph screen and records how things stand at that
    // moment. It holds references to the locals above, so it may only be called while this
    // function runs.
    fakes_->services.open_graph_screen = [&](std::function<void()>) {
      ++opened;
      visible_when_shown = calc_->isVisible();
      // GraphSource has to be set before the service is called, as the graph screen may read it on
      // opening. A failed QCOMPARE returns from the lambda only; the test is still marked as
      // failed.
      QCOMPARE(state_->GraphSource, std::int16_t{1});
    };
    Click("SGraphs");
    QCOMPARE(opened, 1);
    // The planner is hidden after the graph screen has been opened, not before, so a window is on
    // screen throughout.
    QVERIFY(visible_when_shown);
    QVERIFY(!calc_->isVisible());
    // The graph screen's exit shows the planner again, inputs and results as they were.
    calc_->show();
    QCOMPARE(state_->ResultRows, std::int16_t{25});
    QCOMPARE(Grid()->TextAt(27, 3), QString("$566,377.30"));
  }

  // Here the service is not replaced, so the real graph screen opens and its own exit button leads
  // back.
  void TheGraphScreenComesBackToTheSamePlanner() {
    TypeAndLeave("InTerm", "30");
    Click("SCalc");
    Click("SGraphs");
    GraphsAll* graphs = nullptr;
    // The test has no pointer to the new window, so it searches the application's top-level
    // windows; the visibility test skips hidden ones.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<GraphsAll*>(window); found && found->isVisible())
        graphs = found;
    QVERIFY(graphs);
    QVERIFY(!calc_->isVisible());
    QCOMPARE(state_->GraphSource, std::int16_t{1});
    QCOMPARE(graphs->GraphPoints(), 30);  // one point per year
    QTest::mouseClick(graphs->findChild<QPushButton*>("ExitBut"), Qt::LeftButton);
    QTRY_VERIFY(calc_->isVisible());
    // Coming back must not rebuild the planner: the 30 typed above, the table and its totals in
    // row 30 + 2 = 32 are still there.
    QCOMPARE(state_->ResultRows, std::int16_t{30});
    QCOMPARE(state_->GraphSource, std::int16_t{1});
    QCOMPARE(Box("InTerm")->currentText(), Pad(15, "30"));
    QCOMPARE(Grid()->TextAt(32, 0), QString("Total:"));
  }

  void PrinterPrintsTheLastCalculation() {
    Click("SCalc");
    // One header is queued, so the first print has an answer to its prompt and the second has
    // none.
    fakes_->printer.headers.push_back("Plan for Ann");
    Click("SPrinter");
    QCOMPARE(fakes_->printer.header_prompts, 1);
    QCOMPARE(fakes_->printer.printed.size(), size_t{1});
    QCOMPARE(fakes_->printer.printed[0].title, std::string("Investment Growth Calculation"));
    const std::string report = fakes_->printer.printed[0].pages.ToReportText();
    QVERIFY(report.find("Plan for Ann") != std::string::npos);
    QVERIFY(report.find("$566,377.30") != std::string::npos);
    QCOMPARE(state_->ResultRows, std::int16_t{25});  // the same result can be printed again
    // Cancel in the header prompt prints nothing.
    Click("SPrinter");
    QCOMPARE(fakes_->printer.printed.size(), size_t{1});
    QVERIFY(fakes_->messages.calls.empty());
  }

  // Ctrl+P and the grid's Print Preview... and Save as PDF... hand over the pages To Printer
  // prints; Save as CSV... writes what plenvora-calc writes for the same inputs. Before a
  // calculation each says there is nothing.
  void PreviewPdfAndCsvAreTheReportAndTheCommandLinesTable() {
    // A reference is needed; a copy would take the queued headers without the screen ever seeing
    // them.
    auto& printer = fakes_->printer;
    // Three headers, one each for the print, the preview and the PDF further down.
    for (int i = 0; i < 3; ++i) printer.headers.push_back("Plan for Ann");
    Type("InLumpInv", "5000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    testing::RunMenuEntry(Grid(), "Save as C&SV");
    // One message for Ctrl+P and one for the CSV entry; both are refused before a preview is made
    // or a file name is asked for.
    QCOMPARE(fakes_->messages.calls.size(), size_t{2});
    for (const auto& call : fakes_->messages.calls)
      QCOMPARE(call.text, std::string("No data to print. Calculate."));
    QVERIFY(printer.previewed.empty());
    QVERIFY(fakes_->files.calls.empty());
    // Emptied so that the final check counts only messages that come after the calculation.
    fakes_->messages.calls.clear();

    // Commits the 5000 that was typed above and is still waiting in the lump-sum box.
    Leave();
    TypeAndLeave("InIncrRate", "2.5");
    TypeAndLeave("inInflatRate", "3");
    TypeAndLeave("InTerm", "30");
    Click("SCalc");
    Click("SPrinter");
    // Typing nothing moves to the rate box without editing it. Ctrl+P is thus tried from an input
    // box while the results stay; a real edit would clear them.
    Type("InRate", "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    testing::RunMenuEntry(Grid(), "Save as P&DF");
    QCOMPARE(ui::testing::OnePrintedPreviewedAndSaved(printer), QString());
    QCOMPARE(printer.saved_as_pdf[0].title, std::string("Investment Growth Calculation"));

    // The folder and the file in it are deleted when this object goes out of scope, so the file
    // has to be read before the function ends.
    QTemporaryDir folder;
    const QString path = folder.filePath("table.csv");
    fakes_->files.Script(path.toStdString());
    testing::RunMenuEntry(Grid(), "Save as C&SV");
    // The yearly amount and the growth rate are not passed, so the command line's defaults have to
    // agree with the presets left on the screen.
    const QByteArray expected = testing::CalcOutput(
        {"savings", "--lump", "5000", "--increase", "2.5", "--inflation", "3", "--years", "30",
         "--format", "csv"});
    // Without this check, a command that wrote nothing would match an empty file.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(testing::ReadFile(path), expected);
    QVERIFY(fakes_->messages.calls.empty());
    QCOMPARE(state_->ResultRows, std::int16_t{30});
  }

  void ExitDiscardsTheTablesAndReturnsToTheMenu() {
    TypeAndLeave("InTerm", "10");
    Click("SCalc");
    // Set by hand, without opening a graph, so that there is a value for Exit to reset.
    state_->GraphSource = 1;
    // A QPointer turns null when its widget is deleted, which a raw pointer cannot show.
    QPointer<SavingsCalc> calc(calc_);
    Click("SExit");
    QVERIFY(state_->WorkCells.empty());
    QVERIFY(state_->Schedule.empty());
    QCOMPARE(state_->ViewMode, std::int16_t{0});
    QCOMPARE(state_->ResultRows, std::int16_t{0});
    QCOMPARE(state_->GraphSource, std::int16_t{0});
    QVERIFY(menu_->isVisible());
    // The window may be deleted only once the event loop runs, so this waits. Until OpenFromMenu()
    // runs, calc_ points to a deleted object and must not be used.
    QTRY_VERIFY(calc.isNull());
    // The next opening starts again from the presets.
    OpenFromMenu();
    // The term is 25 again, not the 10 typed before the exit.
    QCOMPARE(Box("InTerm")->currentText(), Pad(15, "25"));
    QCOMPARE(state_->WorkCells[4], Currency::FromWhole(25));
  }

  void Screenshots() {
    if (kShotDir.isEmpty()) QSKIP("set PLENVORA_SHOTS to a folder to save screenshots");
    TypeAndLeave("InIncrRate", "5");
    TypeAndLeave("InTerm", "30");
    Click("SCalc");
    // Gives the event loop time to lay out and paint before the window is grabbed.
    QTest::qWait(50);
    calc_->grab().save(kShotDir + "/savings_30_years.png");
    Grid()->scrollToBottom();
    QTest::qWait(50);
    calc_->grab().save(kShotDir + "/savings_totals.png");
    Click("SHelp");
    QTest::qWait(50);
    calc_->grab().save(kShotDir + "/savings_help.png");
    QTest::keyClick(HelpBox(), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End moves the cursor; setting the scroll bar to its maximum makes sure the last line is
    // in the picture.
    HelpBox()->verticalScrollBar()->setValue(HelpBox()->verticalScrollBar()->maximum());
    QTest::qWait(50);
    calc_->grab().save(kShotDir + "/savings_help_end.png");
  }

 private:
  // Opens a new planner and refreshes calc_, which otherwise would still point to the previous
  // window.
  void OpenFromMenu() {
    screen_->Open();
    calc_ = screen_->calc;
  }
  DropDownList* Box(const char* name) { return screen_->Box(name); }
  QPushButton* Button(const char* name) { return screen_->Button(name); }
  GridControl* Grid() { return screen_->Grid(); }
  QPlainTextEdit* HelpBox() { return screen_->HelpBox(); }
  // Leaves the entry uncommitted and the focus in the box, for tests that look at the moment
  // before the value is read.
  void Type(const char* box, const char* text) { screen_->Type(box, text); }
  void Leave() { screen_->Leave(); }
  // Commits the entry as well: the limit, the formatting and the stored cell only take effect when
  // the box is left.
  void TypeAndLeave(const char* box, const char* text) { screen_->TypeAndLeave(box, text); }
  void Click(const char* button) { screen_->Click(button); }

  // The only owning member; the four pointers below are valid only as long as this object lives.
  std::unique_ptr<SavingsScreen> screen_;
  FakeServices* fakes_ = nullptr;
  SharedState* state_ = nullptr;
  MenuMain* menu_ = nullptr;
  SavingsCalc* calc_ = nullptr;
};

// Supplies main() with a QApplication. The class is declared in a source file, so the generated
// meta-object code has to be included after it.
QTEST_MAIN(SavingsCalcTest)
#include "savings_calc_test.moc"
