// The loan planner window and its three dialogs, driven with real key and mouse events as a
// user would, under Xvfb. Message boxes are answered by the recording fake.
//
// Expected grid and label texts come from tests/loan/ui/grid_reference.py (which lays out
// the independent schedule of tests/loan/loan_reference.py as the grid shows it); run it to
// see every row quoted below.

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "base/text.h"
#include "loan/amortization.h"
#include "loan/ui/mortgage_calc.h"
#include "platform/ui/drop_down_list.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/screen_host.h"
#include "support/ui/fake_services.h"
#include "support/ui/drivers.h"
#include "support/ui/loan_screen.h"
#include "support/ui/report_pages.h"

using namespace plenvora;
using plenvora::loan::MortgageCalc;
using plenvora::ui::DropDownList;
using plenvora::ui::GridControl;
using plenvora::ui::testing::FakeServices;
using plenvora::ui::testing::MessageCall;
using namespace plenvora::loan::testing;

namespace {

// The leading spaces belong to the list item's text, so both choosing and comparing have to use
// the whole string.
constexpr const char* kMonthly = "      Monthly";

// Reads the literals as UTF-8 and keeps their order, so a row or the label list can be compared as
// one QStringList.
QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

// The additional payments dialog's keys: year, Enter, amount, Enter for each pair, then OK.
std::function<void(QDialog&)> EnterAdditionalPayments(
    std::vector<std::pair<const char*, const char*>> pairs) {
  // The pairs are captured by copy because the script runs later, when the argument is gone. The
  // copy holds only pointers to the texts, so callers pass string literals.
  return [pairs](QDialog& dialog) {
    for (const auto& [year, amount] : pairs) {
      Type(year);
      Press(Qt::Key_Return);
      Type(amount);
      Press(Qt::Key_Return);
    }
    // Pressing OK also ends the dialog; without it the Click that opened the dialog would find it
    // still open when the script returns.
    QTest::mouseClick(dialog.findChild<QPushButton*>("UsePrePay"), Qt::LeftButton);
  };
}

}  // namespace

// Each slot drives a planner window of its own through LoanScreen, which also holds the shared
// state, the menu and the recording fakes. A dialog is handled by setting dialog_script before the
// click that opens it, because the script has to run while the dialog is up.
class MortgageCalcTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before all tests. One named style keeps the controls' behaviour the same on every
  // desktop.
  void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

  void OpensWithThePresetsOfEachLoanKind() {
    struct Case {
      const char* name;
      std::int16_t kind;
      const char *caption, *principal, *rate, *term, *label1, *label3, *label8, *label11;
      QStringList term_list;
      // In years for both kinds: the personal loan shows 48 months but its cell holds 48 / 12 = 4.
      Currency term_cell;
    };
    // The presets table of the loan window, with "$" as the currency symbol.
    const Case cases[] = {
        {"Mortgage", loan::kMortgage, "Mortgage Tables", "   $100,000.00", "        10.125%",
         "            25", " Principal amount of    mortgage.", " Amortization period    in years.",
         " Total paid over   life of mortgage", " No. of years to  final payment.",
         {"25", "30", "40"}, Currency::FromWhole(25)},
        {"PersonalLoan", loan::kPersonalLoan, "Personal Loan Tables", "   $20,000.00",
         "         10.125%", "            48", " Principal amount of    the loan.",
         " Payback period of     the loan in months.", " Total paid over   life of the loan.",
         " No. months to   final payment.", {"24", "36", "48", "60"}, Currency::FromWhole(4)},
    };
    for (const Case& c : cases) {
      LoanScreen screen(c.kind);
      QCOMPARE(screen.window->windowTitle(), QString(c.caption));
      QCOMPARE(screen.BoxText("InPrincipal"), QString(c.principal));
      QCOMPARE(screen.BoxText("InRate"), QString(c.rate));
      QCOMPARE(screen.BoxText("InTerm"), QString(c.term));
      QCOMPARE(screen.Label("Label1"), QString(c.label1));
      QCOMPARE(screen.Label("Label3"), QString(c.label3));
      QCOMPARE(screen.Label("Label8"), QString(c.label8));
      QCOMPARE(screen.Label("Label11"), QString(c.label11));
      QStringList terms;
      // The whole list is read, in order, so an added, dropped or moved preset shows up as well as
      // a changed one.
      for (int i = 0; i < screen.List("InTerm")->count(); ++i) terms << screen.List("InTerm")->itemText(i);
      QCOMPARE(terms, c.term_list);
      QCOMPARE(screen.BoxText("Comperiod"), QString(kMonthly));
      QCOMPARE(screen.BoxText("FreqPmt"), QString(kMonthly));
      QVERIFY2(screen.state.WorkCells.size() == 6, c.name);
      QVERIFY2(screen.state.WorkCells[3] == c.term_cell, c.name);
      QVERIFY2(screen.state.ViewMode == loan::kViewAnnual, c.name);
      QVERIFY2(screen.Control<QRadioButton>("Option2")->isChecked(), c.name);
      QCOMPARE(screen.Grid()->Rows(), 26);
      QCOMPARE(screen.Grid()->Cols(), 6);
      // Before a calculation the heading follows the loan kind. Once Calculate has filled the
      // grid, the annual view of either kind has its own first heading.
      QCOMPARE(screen.Cell(0, 0), QString(c.kind == loan::kMortgage ? "  Payment   No.  Year" : " Year Number"));
      QCOMPARE(screen.Cell(0, 5), QString("Cumulative Principal"));
      QCOMPARE(screen.Grid()->RowHeight(0), 500);
      QCOMPARE(screen.Grid()->ColWidth(0), GridControl::kDefaultColWidth + 520);
      QCOMPARE(screen.Grid()->ColWidth(5), GridControl::kDefaultColWidth + 700);
      QVERIFY2(screen.state.EditPending == 0, c.name);
      // Typing can start at once in the principal. The Enter order test below relies on this, as
      // it presses Enter without choosing a box first.
      QCOMPARE(Focused(), screen.Control("InPrincipal"));
    }
  }

  // The first key has to replace the formatted amount as a whole; otherwise a "5" would be added
  // to "$100,000.00". A refused letter clears the box too: "a7" beeps once and leaves 7. The
  // display may be coarser than the cell: 6.1255 is shown as 6.126% but stored with all four
  // decimals, raw 61255.
  void FirstKeyClearsTheBoxAndLeavingShowsTheStoredValue() {
    struct Case {
      const char* name;
      const char* box;
      const char* typed;
      const char* shown;
      int cell;
      Currency stored;
      int beeps;
    };
    // Display forms worked by hand: "####,,###.00" with "$" in front right-justified to 16;
    // "###.000" right-justified to 14 with "%" after it.
    const Case cases[] = {
        {"DigitReplacesAmount", "InPrincipal", "5", "           $5.00", 1, Currency::FromWhole(5), 0},
        {"LetterBeepsButStillClears", "InPrincipal", "a7", "           $7.00", 1,
         Currency::FromWhole(7), 1},
        {"SecondPointEndsTheNumber", "InRate", "12.5.3", "        12.500%", 2,
         Currency::FromRaw(125000), 0},
        {"RateRoundsToThreeDecimals", "InRate", "6.1255", "         6.126%", 2,
         Currency::FromRaw(61255), 0},
        {"TermInYears", "InTerm", "30", "              30", 3, Currency::FromWhole(30), 0},
    };
    for (const Case& c : cases) {
      LoanScreen screen(loan::kMortgage);
      // Enter focuses the box, types and leaves it, so the checks that follow see the committed
      // state.
      screen.Enter(c.box, c.typed);
      QCOMPARE(screen.BoxText(c.box), QString(c.shown));
      QVERIFY2(screen.state.WorkCells[static_cast<std::size_t>(c.cell)] == c.stored, c.name);
      QVERIFY2(screen.fakes.messages.beeps == c.beeps, c.name);
      QVERIFY2(screen.state.EditPending == 0, c.name);
    }
  }

  // Starts at the principal, where the window opens, and ends on Calculate, so that a user can go
  // through all the inputs and calculate with the Enter key alone.
  void EnterMovesThroughTheInputsInOrder() {
    LoanScreen screen(loan::kMortgage);
    const char* order[] = {"InRate", "InTerm", "Comperiod", "FreqPmt", "MCalc"};
    for (const char* next : order) {
      Press(Qt::Key_Return);
      QWidget* focused = Focused();
      // The focus may sit on an inner editor that has the list as its focus proxy, as an editable
      // combo box arranges it, so either widget counts as having arrived.
      QVERIFY2(focused == screen.Control(next) || focused->focusProxy() == screen.Control(next), next);
    }
    // Enter reformats nothing that was not typed into.
    QCOMPARE(screen.BoxText("InPrincipal"), QString("   $100,000.00"));
    // Enter is a command in these boxes and must not fall into the filter that beeps for refused
    // characters.
    QCOMPARE(screen.fakes.messages.beeps, 0);
  }

  // The limit itself is allowed: 40 years passes without a message, while 45 is replaced by 40
  // both in the box and in the cell. For the personal loan the limit is applied in months before
  // the value is stored in years, so 500 becomes 480 and then 40.
  void TermAboveItsLimitIsRefusedWithTheLimitPut() {
    struct Case {
      const char* name;
      std::int16_t kind;
      const char* typed;
      const char* message;  // empty: none
      const char* shown;
      Currency stored;
    };
    // Months are stored as years: 480 / 12 = 40; 7 / 12 = 0.5833 (four decimals), shown
    // again as 12 x 0.5833 = 6.9996, which "###" shows as 7.
    const Case cases[] = {
        {"Mortgage45Years", loan::kMortgage, "45", "Wrong entry, 40 Years limit.",
         "              40", Currency::FromWhole(40)},
        {"Mortgage40YearsAllowed", loan::kMortgage, "40", "", "              40",
         Currency::FromWhole(40)},
        {"Personal500Months", loan::kPersonalLoan, "500", "Wrong entry, 480 Month limit.",
         "             480", Currency::FromWhole(40)},
        {"PersonalSevenMonths", loan::kPersonalLoan, "7", "", "               7",
         Currency::FromRaw(5833)},
    };
    for (const Case& c : cases) {
      LoanScreen screen(c.kind);
      screen.Enter("InTerm", c.typed);
      if (*c.message) {
        // The size is checked before the first element is read, and QCOMPARE leaves the method on
        // a mismatch, so an empty list is not indexed.
        QCOMPARE(screen.fakes.messages.calls.size(), size_t{1});
        QCOMPARE(screen.fakes.messages.calls[0].text, std::string(c.message));
        QCOMPARE(screen.fakes.messages.calls[0].title, std::string("Help"));
      } else {
        QVERIFY2(screen.fakes.messages.calls.empty(), c.name);
      }
      QCOMPARE(screen.BoxText("InTerm"), QString(c.shown));
      QVERIFY2(screen.state.WorkCells[3] == c.stored, c.name);
    }
  }

  // The box is left because of a command, its message takes the focus away again, and the command
  // still has to run afterwards with the corrected term. The limit must be put in before the
  // second loss of focus, or the same message would appear twice.
  void LimitMessageFromLeavingTheBoxIsShownOnceAndTheCommandUsesTheLimit() {
    LoanScreen screen(loan::kMortgage);
    // A real message box takes the focus while it is open; play that part, so a second
    // loss of focus reaches the term box.
    QPushButton* elsewhere = screen.Control<QPushButton>("MHelp");
    // Runs each time the fake is asked to show a message, and so in the middle of the term box's
    // own handling of the lost focus.
    screen.fakes.messages.on_show = [elsewhere](const MessageCall&) {
      elsewhere->setFocus(Qt::ActiveWindowFocusReason);
      elsewhere->setFocus(Qt::OtherFocusReason);
    };
    screen.Focus("InTerm");
    Type("45");
    AccessKey(Qt::Key_C);  // Calculate by its access key, from inside the box
    QCOMPARE(screen.fakes.messages.calls.size(), size_t{1});
    QCOMPARE(screen.fakes.messages.calls[0].text, std::string("Wrong entry, 40 Years limit."));
    // 100,000 at 10.125% over 40 years (loan_reference.py, case T40).
    QCOMPARE(screen.Label("EndMortYear"), QString("       40.00"));
    QCOMPARE(screen.Label("InMonthPI"), QString("     $858.97"));
    // One row per year in the annual view, so 40 rows confirm that the schedule was built with the
    // limit and not with the 45 that was typed.
    QCOMPARE(screen.state.ResultRows, std::int16_t{40});
  }

  // An access key runs a command without the user leaving the box first. The typed 50,000 has to
  // be stored before Calculate reads the cells; otherwise the result would be that of the old
  // 100,000.
  void AccessKeyCommitsTheBoxBeingLeftBeforeTheCommand() {
    LoanScreen screen(loan::kMortgage);
    screen.Focus("InPrincipal");
    Type("50000");
    AccessKey(Qt::Key_C);
    QCOMPARE(screen.BoxText("InPrincipal"), QString("      $50,000.00"));
    // 50,000 at 10.125% over 25 years (loan_reference.py, P=50000).
    QCOMPARE(screen.Label("InMonthPI"), QString("     $458.76"));
    // Half of the 275,258.56 that the preset principal gives, as it should be with the same rate
    // and term.
    QCOMPARE(screen.Label("AllPayments"), QString(" $137,629.28"));
  }

  void TermChosenFromTheListDiscardsAdditionalPaymentsTypedKeepsThem() {
    LoanScreen screen(loan::kMortgage);
    // Set before the click, because the click comes back only after the dialog has been dealt
    // with.
    screen.dialog_script = EnterAdditionalPayments({{"3", "5000"}});
    screen.Click("MAddPrePay");
    QCOMPARE(screen.window->planner().AddPayCount, std::int16_t{1});

    // Typing the new term goes through the box's commit, which leaves the payment table alone. The
    // count and the amount are checked separately, since Calculate takes both from the planner.
    screen.Enter("InTerm", "30");
    QCOMPARE(screen.window->planner().AddPayCount, std::int16_t{1});
    QVERIFY(screen.window->planner().AddPayments.at(2, 3) == Currency::FromWhole(5000));
    screen.Calculate();
    // 30 years with 5,000 in year 3 (loan_reference.py, T30extra): paid off after 24.25 years.
    QCOMPARE(screen.Label("EndMortYear"), QString("       24.25"));
    QCOMPARE(screen.Label("TotSavd"), QString("  $56,679.14"));

    // The same term as before, now picked from the list. The choice itself discards the payments,
    // even though the value in the cell does not change.
    screen.Choose("InTerm", "30");
    QCOMPARE(screen.window->planner().AddPayCount, std::int16_t{0});
    // The amount has to go as well as the count; one left in the table would come back when the
    // dialog is opened again.
    QVERIFY(screen.window->planner().AddPayments.at(2, 3) == Currency{});
    Press(Qt::Key_Tab);  // leaving the box rereads the chosen preset
    QCOMPARE(screen.BoxText("InTerm"), QString("              30"));
    screen.Calculate();
    QCOMPARE(screen.Label("EndMortYear"), QString("       30.00"));  // case T30
    QCOMPARE(screen.Label("InMonthPI"), QString("     $886.82"));
    QCOMPARE(screen.Grid()->Rows(), 34);  // 30 + 4: no applied list
  }

  // Results on screen must belong to the inputs beside them, so any way of changing an input has
  // to empty the labels and the grid and set the row count to zero. Leaving a dialog counts as a
  // change even if nothing was altered in it.
  void EveryInputChangeClearsTheResults() {
    struct Case {
      const char* name;
      std::function<void(LoanScreen&)> change;
      // Still 1 where the change leaves an edit open, as in a box or a list and also after the
      // days in year dialog. The view option, the payments dialog and the date button end with 0.
      std::int16_t edit_pending;  // EditPending after the change
    };
    const Case cases[] = {
        {"TypingIntoThePrincipal", [](LoanScreen& s) { s.Focus("InPrincipal"); Type("7"); }, 1},
        {"DeleteKeyInTheRate",
         [](LoanScreen& s) {
           s.Focus("InRate");
           Press(Qt::Key_Delete);
         },
         1},
        {"RateChosenFromTheList", [](LoanScreen& s) { s.Choose("InRate", "8 "); }, 1},
        {"CompoundingChosen", [](LoanScreen& s) { s.Choose("Comperiod", "   Semiannual"); }, 1},
        {"KeyTypedIntoTheFrequency",
         [](LoanScreen& s) {
           // The key alone counts as a change here: the results go although no other frequency was
           // chosen.
           s.Focus("FreqPmt");
           Type("x");
         },
         1},
        {"AllOption", [](LoanScreen& s) { s.Click("Option1"); }, 0},
        {"AdditionalPaymentsDialog",
         [](LoanScreen& s) {
           // Leaves with OK and no entry, to show that it is the visit to the dialog that clears
           // the results.
           s.dialog_script = [](QDialog& d) {
             QTest::mouseClick(d.findChild<QPushButton*>("UsePrePay"), Qt::LeftButton);
           };
           s.Click("MAddPrePay");
         },
         0},
        {"DaysInYearDialog",
         [](LoanScreen& s) {
           s.dialog_script = [](QDialog& d) {
             QTest::mouseClick(d.findChild<QPushButton*>("ExitMort"), Qt::LeftButton);
           };
           s.Click("MShowIRF");
         },
         1},
        {"PaymentDateButton",
         [](LoanScreen& s) {
           s.dialog_script = [](QDialog& d) {
             QTest::mouseClick(d.findChild<QPushButton*>("OkExit"), Qt::LeftButton);
           };
           s.Click("MDateNumber");
         },
         0},
    };
    for (const Case& c : cases) {
      LoanScreen screen(loan::kMortgage);
      // Calculated first, so that there is something to clear. The two checks below prove that the
      // results were there before the change.
      screen.Calculate();
      QVERIFY2(screen.state.ResultRows == 25, c.name);
      QCOMPARE(screen.Label("InMonthPI"), QString("     $917.53"));
      c.change(screen);
      QVERIFY2(screen.state.ResultRows == 0, c.name);
      QVERIFY2(screen.state.EditPending == c.edit_pending, c.name);
      for (const QString& label : screen.Labels()) QVERIFY2(label.isEmpty(), c.name);
      // Starts at row 1 because the headings in row 0 stay when the table is emptied.
      for (int row = 1; row < screen.Grid()->Rows(); ++row)
        for (int col = 0; col < 6; ++col) QVERIFY2(screen.Cell(row, col).isEmpty(), c.name);
      QVERIFY2(!screen.dialog_left_open, c.name);

      // Only the graph button's message is wanted in the count that follows.
      screen.fakes.messages.calls.clear();
      screen.Click("MGraphs");
      QVERIFY2(screen.fakes.messages.calls.size() == 1, c.name);
      QCOMPARE(screen.fakes.messages.calls[0].text, std::string("No Data to work with. Calculate."));
      QCOMPARE(screen.fakes.messages.calls[0].title, std::string("Advisory"));
      // The graph source stays 0 when the button is refused; a successful hand-over sets it to 4.
      QVERIFY2(screen.state.GraphSource == 0, c.name);
    }
  }

  // A letter beeps and leaves the choice as it was, but the keys that move or choose must still
  // reach the list. One press of Down goes from Monthly to the next item.
  void ListsThatTakeNoTypingBeepAndMoveOnWithEnter() {
    LoanScreen screen(loan::kMortgage);
    screen.Focus("Comperiod");
    Type("q");
    QCOMPARE(screen.fakes.messages.beeps, 1);
    QCOMPARE(screen.BoxText("Comperiod"), QString(kMonthly));
    Press(Qt::Key_Return);
    QCOMPARE(Focused(), screen.Control("FreqPmt"));
    Press(Qt::Key_Down);  // the arrows still choose
    QCOMPARE(screen.BoxText("FreqPmt"), QString("  Semimonthly"));
    Press(Qt::Key_Return);
    QCOMPARE(Focused(), screen.Control("MCalc"));
  }

  void CalculatedGridHoldsTheScheduleTextsAndRowCounts() {
    // Only chosen rows are compared: the heading, the first and last schedule rows, some in
    // between, and the rows under the schedule whose position depends on its length.
    struct CheckedRow {
      int row;
      QStringList cells;
    };
    struct Case {
      const char* name;
      std::int16_t kind;
      // Applied to a window with its presets, before Calculate. It gets the whole screen, so a
      // case can type, choose from lists or run a dialog.
      std::function<void(LoanScreen&)> setup;
      // Schedule rows plus 4, so 300 payments give 304, but at least 23, which is why the four
      // years of the personal loan do not give 8. Two applied payments add 2 + 4 more: 21 + 4 + 6
      // = 31.
      int grid_rows;
      // In screen order: days in year, rate factor per payment, payments per year, time to the
      // last payment, payment, total paid and savings. For the preset mortgage the factor is
      // 0.10125 / 12 = 0.0084375. The time is in years for a mortgage and in months for a personal
      // loan.
      QStringList labels;
      std::vector<CheckedRow> rows;
    };
    // Every figure: grid_reference.py, the case of the same name.
    const QStringList kMortgageLabels = Texts({"Normal", "0.0084375", "          12", "       25.00",
                                               "     $917.53", " $275,258.56", "        $.00"});
    const Case cases[] = {
        {"MortgageAnnual", loan::kMortgage, [](LoanScreen&) {}, 29, kMortgageLabels,
         {{0, Texts({" Payment  Year", "Interest Payment", "Principal Payment", "Remaining Balance",
                     "Cumulative Interest", "Cumulative Principal"})},
          {1, Texts({"   1", "10,082.74", "927.59", "99,072.41", "10,082.74", "927.59"})},
          {13, Texts({"  13", "7,899.98", "3,110.34", "76,313.78", "119,447.99", "23,686.22"})},
          {25, Texts({"  25", "580.85", "10,429.94", ".00", "175,258.56", "100,000.00"})},
          {26, Texts({"", "", "", "", "", ""})},
          {27, Texts({"Total:", "", "", "$.00", "$175,258.56", "$100,000.00"})},
          {28, Texts({"", "", "", "", "", ""})}}},
        {"MortgageAllView", loan::kMortgage, [](LoanScreen& s) { s.Click("Option1"); }, 304,
         kMortgageLabels,
         {{0, Texts({"  Payment   No.  Year", "Interest Payment", "Principal Payment",
                     "Remaining Balance", "Cumulative Interest", "Cumulative Principal"})},
          {1, Texts({"   1       1", "843.75", "73.78", "99,926.22", "843.75", "73.78"})},
          {13, Texts({"  13       2", "835.92", "81.60", "98,990.81", "10,918.66", "1,009.19"})},
          {150, Texts({" 150      13", "659.53", "258.00", "77,908.14", "115,537.19", "22,091.86"})},
          {300, Texts({" 300      25", "7.68", "910.31", ".00", "175,258.56", "100,000.00"})},
          {302, Texts({"Total:", "", "", "$.00", "$175,258.56", "$100,000.00"})}}},
        {"MortgageAllDates", loan::kMortgage,
         [](LoanScreen& s) {
           s.Click("Option1");
           // The first Enter accepts the date already in the box and moves on to OK, and the
           // second presses OK. The dates therefore start from the preset 3/15/2024, and payment
           // 300 falls 299 months later, on 2/15/2049.
           s.dialog_script = [](QDialog&) { Press(Qt::Key_Return); Press(Qt::Key_Return); };
           s.Click("MDateNumber");
         },
         304, kMortgageLabels,
         {{0, Texts({" Payment  Date", "Interest Payment", "Principal Payment", "Remaining Balance",
                     "Cumulative Interest", "Cumulative Principal"})},
          {1, Texts({"3/15/2024", "843.75", "73.78", "99,926.22", "843.75", "73.78"})},
          {2, Texts({"4/15/2024", "843.13", "74.40", "99,851.82", "1,686.88", "148.18"})},
          {13, Texts({"3/15/2025", "835.92", "81.60", "98,990.81", "10,918.66", "1,009.19"})},
          {300, Texts({"2/15/2049", "7.68", "910.31", ".00", "175,258.56", "100,000.00"})},
          {302, Texts({"Total:", "", "", "$.00", "$175,258.56", "$100,000.00"})}}},
        {"MortgageAnnualDates", loan::kMortgage,
         [](LoanScreen& s) {
           s.dialog_script = [](QDialog& d) {
             // In the annual view a row shows the date twelve months after the row above it, so
             // year 25 is dated 1/31/2048. The heading keeps the word "Year" all the same.
             Type("1/31/2024");
             QTest::mouseClick(d.findChild<QPushButton*>("OkExit"), Qt::LeftButton);
           };
           s.Click("MDateNumber");
         },
         29, kMortgageLabels,
         {{0, Texts({" Payment  Year", "Interest Payment", "Principal Payment", "Remaining Balance",
                     "Cumulative Interest", "Cumulative Principal"})},
          {1, Texts({"1/31/2024", "10,082.74", "927.59", "99,072.41", "10,082.74", "927.59"})},
          {2, Texts({"1/31/2025", "9,984.34", "1,025.99", "98,046.43", "20,067.07", "1,953.57"})},
          {25, Texts({"1/31/2048", "580.85", "10,429.94", ".00", "175,258.56", "100,000.00"})}}},
        {"MortgageTwoExtras", loan::kMortgage,
         [](LoanScreen& s) {
           // The two amounts bring the end forward to payment 241: 241 / 12 = 20.08 years. Year 21
           // therefore holds a single small payment, and the list of applied amounts begins four
           // rows below it.
           s.dialog_script = EnterAdditionalPayments({{"3", "5000"}, {"5", "2500"}});
           s.Click("MAddPrePay");
         },
         31,
         Texts({"Normal", "0.0084375", "          12", "       20.08", "     $917.53",
                " $227,880.99", "  $47,377.10"}),
         {{10, Texts({"  10", "7,211.11", "3,799.22", "69,131.20", "86,734.43", "30,868.80"})},
          {21, Texts({"  21", "1.46", "173.06", ".00", "127,880.99", "100,000.00"})},
          {23, Texts({"Total:", "", "", "$.00", "$127,880.99", "$100,000.00"})},
          {24, Texts({"", "", "", "", "", ""})},
          {25, Texts({"Additional ", "Payments  ", "Applied  ", "", "", ""})},
          {26, Texts({"", "", "", "", "", ""})},
          {27, Texts({"Year    3", "", "5,000.00", "", "", ""})},
          {28, Texts({"Year    5", "", "2,500.00", "", "", ""})},
          {29, Texts({"", "", "", "", "", ""})}}},
        {"PersonalAnnual", loan::kPersonalLoan, [](LoanScreen&) {}, 23,
         Texts({"Normal", "0.0084375", "          12", "       48.00", "     $508.45",
                "  $24,405.76", "        $.00"}),
         {{1, Texts({"   1", "1,830.41", "4,271.02", "15,728.98", "1,830.41", "4,271.02"})},
          {4, Texts({"   4", "321.86", "5,779.61", ".00", "4,405.76", "20,000.00"})},
          {6, Texts({"Total:", "", "", "$.00", "$4,405.76", "$20,000.00"})}}},
        {"PersonalSemiannualBiweekly", loan::kPersonalLoan,
         [](LoanScreen& s) {
           // Half-yearly compounding with a payment every 14 days of a 365-day year: 1.0425 to the
           // power 2 x 14 / 365, less 1, is 0.003198. The payment is half the monthly one, so the
           // 30-month loan ends after 60 payments, and 60 / 26 x 12 = 27.69 months.
           s.Enter("InPrincipal", "15000");
           s.Enter("InRate", "8.5");
           s.Enter("InTerm", "30");
           s.Choose("Comperiod", "   Semiannual");
           s.Choose("FreqPmt", " Biweekly(Acc)");
           // With 26 payments a year the plan year changes after payment 26, so payment 30 belongs
           // to year 2 and payment 60 to year 3.
           s.Click("Option1");
         },
         64,
         Texts({"365", "0.003198", "          26", "       27.69", "     $277.88", "  $16,492.55",
                "     $180.11"}),
         {{0, Texts({"  Payment   No.  Year", "Interest Payment", "Principal Payment",
                     "Remaining Balance", "Cumulative Interest", "Cumulative Principal"})},
          {13, Texts({"  13       1", "38.99", "238.89", "11,953.17", "565.58", "3,046.83"})},
          {30, Texts({"  30       2", "25.67", "252.21", "7,773.18", "1,109.51", "7,226.82"})},
          {60, Texts({"  60       3", ".31", "97.45", ".00", "1,492.55", "15,000.00"})},
          {62, Texts({"Total:", "", "", "$.00", "$1,492.55", "$15,000.00"})}}},
    };
    for (const Case& c : cases) {
      LoanScreen screen(c.kind);
      c.setup(screen);
      screen.Calculate();
      // Checked before the figures, so that a refused calculation is reported as such and not as a
      // long list of empty cells.
      QVERIFY2(screen.fakes.messages.calls.empty(), c.name);
      QVERIFY2(screen.Grid()->Rows() == c.grid_rows,
               qPrintable(QString("%1: %2 rows").arg(c.name).arg(screen.Grid()->Rows())));
      QCOMPARE(screen.Labels(), c.labels);
      for (const CheckedRow& row : c.rows)
        QVERIFY2(screen.Row(row.row) == row.cells,
                 qPrintable(QString("%1 row %2: %3").arg(c.name).arg(row.row).arg(screen.Row(row.row).join('|'))));
      QVERIFY2(screen.state.ResultRows > 0, c.name);
    }
  }

  // The copy is meant for pasting elsewhere, so the padding that lines up the cells on screen is
  // taken out: "   1" is copied as "1" and " Payment  Year" as "Payment Year". Empty cells keep
  // their tabs, which leaves the totals in their columns.
  void TheScheduleCopiesAsShownIntoASpreadsheet() {
    // Ctrl+C on the schedule with one cell current: the whole table, figures as shown.
    LoanScreen screen(loan::kMortgage);
    screen.Calculate();
    screen.Grid()->setFocus();
    // Retries until the focus has really arrived, since the key press goes to whichever widget has
    // it at that moment.
    QTRY_COMPARE(FocusName(), QString("MGrid"));
    // Emptied first, so that text left by an earlier copy cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // Rows 0 to 27 (the year rows, a blank row, the totals) and the empty string after the
    // last line end; the blank last row of the grid is left out.
    QCOMPARE(lines.size(), 29);
    QCOMPARE(lines[0], QString("Payment Year\tInterest Payment\tPrincipal Payment\t"
                               "Remaining Balance\tCumulative Interest\tCumulative Principal"));
    QCOMPARE(lines[1], QString("1\t10,082.74\t927.59\t99,072.41\t10,082.74\t927.59"));
    QCOMPARE(lines[27], QString("Total:\t\t\t$.00\t$175,258.56\t$100,000.00"));
    // A table form is offered beside the plain text, for programs that prefer it.
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasHtml());
  }

  // Counts how often the grid is rebuilt in one calculation. With the largest schedule, 40 x 52 =
  // 2,080 rows, a reset for each row or cell would be very slow, so at most one is allowed.
  void CalculateRebuildsTheGridOnceWhateverItsSize() {
    LoanScreen screen(loan::kMortgage);
    screen.Click("Option1");
    screen.Enter("InTerm", "40");
    screen.Choose("FreqPmt", "      1 Week");
    // At 360 days the weekly rate runs to the row limit (loan_reference.py: 2,080 rows).
    screen.dialog_script = [](QDialog& d) {
      QTest::mouseClick(d.findChild<QRadioButton*>("IRFactor6"), Qt::LeftButton);
      QTest::mouseClick(d.findChild<QPushButton*>("ExitMort"), Qt::LeftButton);
    };
    screen.Click("MShowIRF");
    // Taken after the setup, because entering the term, choosing the frequency and leaving the
    // dialog may reset the grid as well.
    const int before = screen.Grid()->ResetCount();
    screen.Calculate();
    // 40 years of weekly payments: 2,080 rows, the most a schedule has.
    QCOMPARE(screen.state.ResultRows, std::int16_t{2080});
    QCOMPARE(screen.Grid()->Rows(), 2084);
    QVERIFY2(screen.Grid()->ResetCount() - before <= 1,
             qPrintable(QString::number(screen.Grid()->ResetCount() - before)));
  }

  // A switch of view only empties the table; the rows of the other view appear with the next
  // Calculate. The same grid row then means something else: row 13 is payment 13 in the "All" view
  // and year 13 in the annual one.
  void SwitchingTheViewClearsAndTheNextCalculationShowsIt() {
    LoanScreen screen(loan::kMortgage);
    screen.Calculate();
    QCOMPARE(screen.Grid()->Rows(), 29);
    screen.Click("Option1");
    QCOMPARE(screen.state.ViewMode, loan::kViewAll);
    QCOMPARE(screen.state.ResultRows, std::int16_t{0});
    QVERIFY(screen.Cell(1, 1).isEmpty());
    QCOMPARE(screen.Grid()->Rows(), 29);  // emptying keeps the size
    screen.Calculate();
    QCOMPARE(screen.Grid()->Rows(), 304);
    QCOMPARE(screen.Cell(13, 0), QString("  13       2"));
    screen.Click("Option2");
    QCOMPARE(screen.state.ViewMode, loan::kViewAnnual);
    screen.Calculate();
    QCOMPARE(screen.Grid()->Rows(), 29);
    QCOMPARE(screen.Cell(13, 0), QString("  13"));
    // Payment numbers back from dates.
    screen.Click("Option1");
    screen.dialog_script = [](QDialog& d) {
      QTest::mouseClick(d.findChild<QPushButton*>("OkExit"), Qt::LeftButton);
    };
    screen.Click("MDateNumber");
    // The caption names what the next click will do, so it changes as soon as dates are in force.
    QCOMPARE(screen.Control<QPushButton>("MDateNumber")->text(), QString("&View payment No."));
    screen.Calculate();
    QCOMPARE(screen.Cell(2, 0), QString("4/15/2024"));
    // Going back to numbers needs no input. The click only switches the dates off, and the
    // recalculated rows show payment and plan year again.
    screen.Click("MDateNumber");
    QCOMPARE(screen.Control<QPushButton>("MDateNumber")->text(), QString("&View payment date"));
    QCOMPARE(screen.dialogs.size(), size_t{1});  // no dialog on the way back
    screen.Calculate();
    QCOMPARE(screen.Cell(2, 0), QString("   2       1"));
  }

  // Opening the help covers the grid but keeps its contents, while closing it empties the results.
  // Between the two, the print and graph buttons are disabled and come back only with the close.
  void QuickHelpShowsEachTextAndItsToggleClearsTheResults() {
    struct Case {
      const char* name;
      std::int16_t kind;
      QString text;
    };
    // The help texts piece by piece, each with its line breaks (shown as LF in the box).
    const Case cases[] = {
        {"Mortgage", loan::kMortgage,
         "To change any pre-programmed number, click on yellow box, type in your own, then "
         "'Calculate'. Results shown in white cells.  Read 'How to Use Programs' for details.\n\n"
         "100,000.00\n\n\n"
         "       6.125\n\n\n\n"
         "           25\n\n\n"
         "Click down arrow to select different compound interest periods.\n"
         "American = Monthly.  Canadian = Semi-Annual.\n\n"
         "Click down arrow to select different payment frequencies.\n"
         "Accelerated payments. 26 instead of 12 annual payments at half the monthly principal "
         "+ Interest. Mortgage retired earlier.\n\n"
         "Click 'View Payment Date' to show dates, toggles to 'View Payment No.' for numbers.\n\n"
         "Click 'Additional Payments'. Type year number, amount of payment. 'OK' accepts all "
         "changes, 'Erase all' sets all cells to 0. Effects all calculations unless "
         "Amortization changed or 'Erase all'. Amounts added at start of that year to "
         "Principal Payment.\n\n"
         "Click 'Days in Year' to change the way interest is computed. Does not apply to "
         "Monthly payments. Read 'How to use Program' for explanation.\n\n"
         "Show payments. Click option to show All payments or just the Annual totals.\n\n"},
        {"PersonalLoan", loan::kPersonalLoan,
         "                          How to use for Car, Consumer or Personal loans.\n\n"
         "10,000.00\n\n\n\n"
         "      6.125\n\n\n\n"
         "          60\n\n\n\n"
         "Monthly.   Almost all Loans are based on monthly compounding.\n\n\n"
         "Monthly.   Normally all Loans are based on one payment each month during the\n"
         "               payback period.\n\n"
         "Click 'View Payment Dates' to show dates, toggles to 'View Payment No.' for\n"
         "        numbers.\n\n"
         "Normally financial institutions do not allow Additional Payments. Use if allowed.\n\n"
         "When using accelerated payments, change the Days in Year. Use if allowed.\n\n"
         "Show Payments. Click option to show All payments or just the Annual totals.\n\n"},
    };
    for (const Case& c : cases) {
      LoanScreen screen(c.kind);
      auto* text_box = screen.Control<QPlainTextEdit>("MTextBox");
      auto* help = screen.Control<QPushButton>("MHelp");
      screen.Calculate();
      // Kept so that the hidden grid can be compared with what it showed before the help was
      // opened.
      const QString first_cell = screen.Cell(1, 1);
      screen.Click("MHelp");
      QVERIFY2(text_box->isVisible() && !screen.Grid()->isVisible(), c.name);
      QCOMPARE(text_box->toPlainText(), c.text);
      QCOMPARE(help->text(), QString("Close &Help"));
      QVERIFY2(!screen.Control("MPrinter")->isEnabled() && !screen.Control("MGraphs")->isEnabled(), c.name);
      QCOMPARE(Focused(), static_cast<QWidget*>(text_box));
      QCOMPARE(screen.Cell(1, 1), first_cell);  // hidden, not emptied
      QCOMPARE(screen.state.QuickHelpShown, std::int16_t{1});

      // The help text cannot be edited: a key beeps and the text stays whole. Enter is let through
      // and takes the user back to the first input.
      Type("z");
      QCOMPARE(screen.fakes.messages.beeps, 1);
      QCOMPARE(text_box->toPlainText(), c.text);
      Press(Qt::Key_Return);
      QCOMPARE(Focused(), screen.Control("InPrincipal"));

      screen.Click("MHelp");
      QCOMPARE(help->text(), QString("Quick &Help"));
      QVERIFY2(!text_box->isVisible() && screen.Grid()->isVisible(), c.name);
      QVERIFY2(text_box->toPlainText().isEmpty(), c.name);
      QVERIFY2(screen.Cell(1, 1).isEmpty(), c.name);
      QVERIFY2(screen.state.ResultRows == 0 && screen.state.QuickHelpShown == 0, c.name);
      QVERIFY2(screen.Control("MPrinter")->isEnabled() && screen.Control("MGraphs")->isEnabled(), c.name);
    }
  }

  // The grid is out of sight while the help shows, so an input change leaves the help in place and
  // empties the labels. Calculate has to close the help itself, or its results would stay hidden
  // behind the text.
  void InputChangeWhileTheHelpShowsOnlyEmptiesTheLabelsAndCalculateClosesIt() {
    LoanScreen screen(loan::kMortgage);
    screen.Calculate();
    screen.Click("MHelp");
    screen.Enter("InRate", "9");
    QVERIFY(screen.Label("InMonthPI").isEmpty());
    QVERIFY(screen.Control<QPlainTextEdit>("MTextBox")->isVisible());
    QCOMPARE(screen.Control<QPushButton>("MHelp")->text(), QString("Close &Help"));
    screen.Calculate();
    QVERIFY(!screen.Control<QPlainTextEdit>("MTextBox")->isVisible());
    QVERIFY(screen.Grid()->isVisible());
    QCOMPARE(screen.Control<QPushButton>("MHelp")->text(), QString("Quick &Help"));
    QCOMPARE(screen.state.ResultRows, std::int16_t{25});
    // The flag has to follow the box, so it drops to 0 here even though the help button was not
    // clicked a second time.
    QCOMPARE(screen.state.QuickHelpShown, std::int16_t{0});
  }

  // Works through one good entry, a year past the end and an amount without a year, in a single
  // visit to the dialog. The messages are checked afterwards, in the order in which the steps
  // should raise them.
  void AdditionalPaymentsDialogRulesAndMessages() {
    LoanScreen screen(loan::kMortgage);
    QDialog* seen = nullptr;
    // A failed check in here returns from the script and not from the test method, so the method
    // goes on to its own checks below.
    screen.dialog_script = [&seen](QDialog& d) {
      seen = &d;
      auto* grid = d.findChild<GridControl*>("PGrid");
      QCOMPARE(grid->Rows(), 26);  // 25 years and the heading row
      QCOMPARE(grid->TextAt(0, 0), QString("Year Number"));
      QCOMPARE(grid->TextAt(0, 1), QString("Amount of Payment"));
      QCOMPARE(grid->TextAt(25, 0), QString("25"));
      QCOMPARE(grid->TextAt(25, 1), QString(".00"));
      QCOMPARE(Focused(), static_cast<QWidget*>(d.findChild<QLineEdit*>("InYear")));

      Type("5");
      Press(Qt::Key_Return);
      Type("500");
      Press(Qt::Key_Return);
      // Enter in the amount box stores the payment and shows it in the row of its year. Both boxes
      // are then emptied and the year box has the focus, ready for the next pair.
      QCOMPARE(grid->TextAt(5, 1), QString("500.00"));
      QVERIFY(d.findChild<QLineEdit*>("InYear")->text().isEmpty());
      QVERIFY(d.findChild<QLineEdit*>("InPayment")->text().isEmpty());
      QCOMPARE(Focused(), static_cast<QWidget*>(d.findChild<QLineEdit*>("InYear")));

      Type("2x6");  // the letter beeps and is dropped
      Press(Qt::Key_Return);
      QTest::qWait(0);  // the focus comes back once the handler has returned
      QCOMPARE(Focused(), static_cast<QWidget*>(d.findChild<QLineEdit*>("InYear")));
      // One more than the 25 years offered. The refused number stays in the box, where the user
      // can correct it, and that is why the test has to clear it before the next step.
      QCOMPARE(d.findChild<QLineEdit*>("InYear")->text(), QString("26"));

      d.findChild<QLineEdit*>("InYear")->clear();
      // A mouse click gets into the amount box with the year still empty. The amount typed there
      // belongs to no year, so it is dropped with a message and the focus goes back to the year.
      QTest::mouseClick(d.findChild<QLineEdit*>("InPayment"), Qt::LeftButton);
      Type("100");
      Press(Qt::Key_Return);
      QTest::qWait(0);
      QVERIFY(d.findChild<QLineEdit*>("InPayment")->text().isEmpty());
      QCOMPARE(Focused(), static_cast<QWidget*>(d.findChild<QLineEdit*>("InYear")));
      QCOMPARE(d.findChild<QLineEdit*>("InPayment")->maxLength(), 8);

      QTest::mouseClick(d.findChild<QPushButton*>("UsePrePay"), Qt::LeftButton);
    };
    screen.Click("MAddPrePay");
    // Shows that the script ran at all; without it the checks inside would pass by never being
    // reached.
    QVERIFY(seen);
    QVERIFY(!screen.dialog_left_open);
    const auto& calls = screen.fakes.messages.calls;
    QCOMPARE(calls.size(), size_t{2});
    QCOMPARE(calls[0].text, std::string(" Year number does not exist."));
    QCOMPARE(calls[0].title, std::string("Help"));
    QCOMPARE(calls[1].text, std::string(" Must have a valid year number."));
    QCOMPARE(calls[1].title, std::string("Help"));
    QCOMPARE(screen.fakes.messages.beeps, 1);
    // Only the accepted 500 counts. Neither refused entry may raise the number of payments that
    // Calculate is told about.
    QCOMPARE(screen.window->planner().AddPayCount, std::int16_t{1});
    QVERIFY(screen.window->planner().AddPayments.at(2, 5) == Currency::FromWhole(500));

    // Reopened, the amount is still there; "&Erase all" takes them all away.
    screen.dialog_script = [](QDialog& d) {
      QCOMPARE(d.findChild<GridControl*>("PGrid")->TextAt(5, 1), QString("500.00"));
      // Erases the amounts and closes the dialog in one click, so no OK is needed after it. The
      // count falls to 0, and the next calculation has no applied list.
      QTest::mouseClick(d.findChild<QPushButton*>("DoNotUse"), Qt::LeftButton);
    };
    screen.Click("MAddPrePay");
    QCOMPARE(screen.window->planner().AddPayCount, std::int16_t{0});
    QVERIFY(screen.window->planner().AddPayments.at(2, 5) == Currency{});
    screen.Calculate();
    QCOMPARE(screen.Grid()->Rows(), 29);
  }

  // The dialog offers whole years while the personal loan's term is kept in years with a fraction,
  // so the halves show the rounding: 2.5 goes down to 2 and 3.5 up to 4.
  void AdditionalPaymentsDialogOffersTheYearsOfThePersonalLoan() {
    struct Case {
      const char* name;
      const char* months;
      int offered;  // the term in years, rounded half to even
    };
    // 30 months = 2.5 years -> 2; 42 months = 3.5 years -> 4; 48 months -> 4.
    const Case cases[] = {{"ThirtyMonths", "30", 2}, {"FortyTwoMonths", "42", 4},
                          {"FortyEightMonths", "48", 4}};
    for (const Case& c : cases) {
      LoanScreen screen(loan::kPersonalLoan);
      screen.Enter("InTerm", c.months);
      // A value that no case expects, so a script that did not run cannot pass.
      int offered = -1;
      int rows = 0;
      screen.dialog_script = [&](QDialog& d) {
        auto* grid = d.findChild<GridControl*>("PGrid");
        rows = grid->Rows();
        // Counts the rows that carry a year number. The grid has at least 20 rows, so its size
        // says nothing about how many years are offered.
        offered = 0;
        while (offered + 1 < grid->Rows() && !grid->TextAt(offered + 1, 0).isEmpty()) ++offered;
        QTest::mouseClick(d.findChild<QPushButton*>("UsePrePay"), Qt::LeftButton);
      };
      screen.Click("MAddPrePay");
      QVERIFY2(offered == c.offered, c.name);
      QVERIFY2(rows == 20, c.name);  // at least 20 rows
      // The shared row count covers the heading row too, hence the + 1, and it counts the years
      // offered and not the 20 rows of the grid.
      QVERIFY2(screen.state.GridRows == c.offered + 1, c.name);
    }
  }

  // The days in the year set how much of it a two-week period covers. With monthly compounding at
  // 10.125%, 360 days give 1.0084375 to the power 12 x 14 / 360, less 1, which is 0.00392868;
  // 365.25 days give the smaller 0.0038721. Monthly payments keep 0.0084375 whatever is chosen,
  // and the label then says "Normal".
  void DaysInYearChoiceIsInForceOnceTheDialogIsLeft() {
    struct Case {
      const char* name;
      const char* option;
      const char* frequency;
      const char* days_label;
      const char* rate_factor;
    };
    // loan_reference.py: TwoWeeks360 and TwoWeeks365_25; monthly payments ignore the days.
    const Case cases[] = {
        {"ThreeSixtyTwoWeeks", "IRFactor6", "      2 Weeks", "360", "0.00392868"},
        {"QuarterDayTwoWeeks", "IRFactor0", "      2 Weeks", "365.25", "0.0038721"},
        {"ThreeSixtyMonthly", "IRFactor6", kMonthly, "Normal", "0.0084375"},
    };
    for (const Case& c : cases) {
      LoanScreen screen(loan::kMortgage);
      screen.dialog_script = [&c](QDialog& d) {
        // The dialog opens on the option in force, which in a new window is this one.
        QCOMPARE(Focused(), static_cast<QWidget*>(d.findChild<QRadioButton*>("IRFactor1")));
        QTest::mouseClick(d.findChild<QRadioButton*>(c.option), Qt::LeftButton);
        AccessKey(Qt::Key_X);  // "E&xit"
      };
      screen.Click("MShowIRF");
      QVERIFY2(!screen.dialog_left_open, c.name);
      // Monthly is already the preset, so it is left alone and the case also covers a frequency
      // that was not touched.
      if (std::string_view(c.frequency) != kMonthly) screen.Choose("FreqPmt", c.frequency);
      screen.Calculate();
      QCOMPARE(screen.Label("InDays"), QString(c.days_label));
      QCOMPARE(screen.Label("PeriodicR"), QString(c.rate_factor));
    }
    // Reopened, the dialog shows the choice; the days factor stays with the open window.
    LoanScreen screen(loan::kMortgage);
    screen.dialog_script = [](QDialog& d) {
      QTest::mouseClick(d.findChild<QRadioButton*>("IRFactor6"), Qt::LeftButton);
      d.done(0);  // closed without Exit: the option still lost the focus
    };
    screen.Click("MShowIRF");
    QCOMPARE(screen.window->planner().DaysInYear, 360.0f);
    // Derived from the days: 360 / 14 = 25.71428571 two-week periods and 360 / 7 = 51.42857143
    // weeks in a year.
    QCOMPARE(screen.window->planner().BiweeklyPerYear, 25.71428571);
    QCOMPARE(screen.window->planner().WeeklyPerYear, 51.42857143);
    screen.dialog_script = [](QDialog& d) {
      QVERIFY(d.findChild<QRadioButton*>("IRFactor6")->isChecked());
      QTest::mouseClick(d.findChild<QPushButton*>("ExitMort"), Qt::LeftButton);
    };
    screen.Click("MShowIRF");
  }

  // Whatever form is typed, the stored date and the text in the box come out in the short form:
  // "07-04-2025" becomes 7/4/2025. A refused text leaves the earlier date in both places.
  void FirstPaymentDateDialogReadsDatesAndRefusesTheRest() {
    struct Case {
      const char* name;
      const char* typed;  // nullptr: Enter without typing
      bool refused;
      const char* first_pay_date;  // FirstPayDate afterwards
    };
    // Accepted: the short form M/d/yyyy with any of "/", "-", "." and a two-digit year
    // (1930..2029), and ISO 8601.
    const Case cases[] = {
        {"EnterKeepsTheDate", nullptr, false, "3/15/2024"},
        {"ShortForm", "7/4/2025", false, "7/4/2025"},
        {"ShortFormWithDashes", "07-04-2025", false, "7/4/2025"},
        {"TwoDigitYear", "12.25.29", false, "12/25/2029"},
        {"IsoForm", "2026-01-31", false, "1/31/2026"},
        {"NoSuchDay", "2/30/99", true, "3/15/2024"},
        {"NotADate", "soon", true, "3/15/2024"},
    };
    for (const Case& c : cases) {
      // Starts from a date with leading zeros, so the first check in each case shows that the
      // dialog writes it again in the short form.
      LoanScreen screen(loan::kMortgage, "03/15/2024");
      QString shown_at_open;
      QString shown_after;
      screen.dialog_script = [&](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>("InDate");
        shown_at_open = box->text();
        // With no typing, Enter has to accept the date already there and must not treat it as an
        // empty entry.
        if (c.typed) Type(c.typed);
        Press(Qt::Key_Return);
        // The handling after a refusal finishes through the event queue, so the box is read only
        // once that has run.
        QTest::qWait(0);
        shown_after = box->text();
        QTest::mouseClick(d.findChild<QPushButton*>("OkExit"), Qt::LeftButton);
      };
      screen.Click("MDateNumber");
      QCOMPARE(shown_at_open, QString("3/15/2024"));  // in the short date form
      QVERIFY2(!screen.dialog_left_open, c.name);
      QCOMPARE(screen.state.FirstPayDate, std::string(c.first_pay_date));
      QCOMPARE(shown_after, QString(c.first_pay_date));
      if (c.refused) {
        QVERIFY2(screen.fakes.messages.calls.size() == 1, c.name);
        QCOMPARE(screen.fakes.messages.calls[0].text, std::string("Not a valid date, try again. "));
        QCOMPARE(screen.fakes.messages.calls[0].title, std::string("Entry error"));
      } else {
        QVERIFY2(screen.fakes.messages.calls.empty(), c.name);
      }
      QVERIFY2(screen.state.EditPending == 0, c.name);
    }
  }

  // Clicking OK takes the focus from the date box first, and the date is checked at that point.
  // The same click must not go on to close the dialog over a date that was refused.
  void DateRefusedByTheOkClickKeepsTheDialogOpen() {
    LoanScreen screen(loan::kMortgage);
    bool open_after_refusal = false;
    screen.dialog_script = [&](QDialog& d) {
      Type("13/45/2024");
      QTest::mouseClick(d.findChild<QPushButton*>("OkExit"), Qt::LeftButton);
      // Noted straight after the first click, since by the end of the script the dialog is
      // expected to be closed.
      open_after_refusal = d.isVisible();
      QTest::qWait(0);
      QCOMPARE(Focused(), static_cast<QWidget*>(d.findChild<QLineEdit*>("InDate")));
      // The refusal has put the earlier valid date back, so the second click goes through and the
      // message count stays at one.
      QTest::mouseClick(d.findChild<QPushButton*>("OkExit"), Qt::LeftButton);
    };
    screen.Click("MDateNumber");
    QVERIFY(open_after_refusal);
    QVERIFY(!screen.dialog_left_open);
    QCOMPARE(screen.fakes.messages.calls.size(), size_t{1});
    QCOMPARE(screen.state.FirstPayDate, std::string("3/15/2024"));
  }

  // A rate of zero is accepted by its box but has no schedule, so the failure comes from the
  // calculation. Afterwards the window has to look as it does before any calculation, with the
  // wait cursor gone.
  void CalculationFailureShowsItsMessageAndLeavesNoResults() {
    LoanScreen screen(loan::kMortgage);
    screen.Enter("InRate", "0");
    screen.Calculate();
    QCOMPARE(screen.fakes.messages.calls.size(), size_t{1});
    QCOMPARE(screen.fakes.messages.calls[0].text, std::string("Wrong entry, try again"));
    QCOMPARE(screen.fakes.messages.calls[0].title, std::string("Help"));
    QCOMPARE(screen.state.ResultRows, std::int16_t{0});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(screen.Cell(1, 1).isEmpty());
    // Printing asks for result rows first, so after a failed calculation it ends in a message of
    // its own.
    screen.Click("MPrinter");
    QCOMPARE(screen.fakes.messages.calls.back().text, std::string(" No data to Print. Calculate."));
  }

  // Checks the report as text, down to the columns of the totals line, because a report in a
  // monospaced layout is wrong as soon as one field shifts.
  void ToPrinterPrintsTheCalculationShown() {
    LoanScreen screen(loan::kMortgage);
    screen.fakes.printer.headers.push_back("Our house");
    screen.Calculate();
    screen.Click("MPrinter");
    QCOMPARE(screen.fakes.printer.printed.size(), size_t{1});
    QCOMPARE(screen.fakes.printer.printed[0].title, std::string("Mortgage Table"));
    const std::string text = screen.fakes.printer.printed[0].pages.ToReportText();
    // The totals line, placed by hand: "Total:" at column 2, the three totals right-justified
    // in 12 at columns 36, 50 and 65.
    const std::string totals = " Total:" + std::string(28, ' ') + "        $.00" + "  " +
                               " $175,258.56" + "   " + " $100,000.00";
    // The line breaks on both sides make sure that the typed heading stands on a line by itself,
    // indented by one space.
    QVERIFY2(text.find("\n Our house\n") != std::string::npos, text.c_str());
    QVERIFY2(text.find(totals + "\n") != std::string::npos, text.c_str());
    QVERIFY(screen.fakes.messages.calls.empty());
    QCOMPARE(screen.state.ResultRows, std::int16_t{25});  // printing changes nothing
  }

  // Ctrl+P and the grid's Print Preview... and Save as PDF... hand over the pages To Printer
  // prints; Save as CSV... writes what plenvora-calc writes for the same loan.
  void PreviewPdfAndCsvAreTheReportAndTheCommandLinesTable_data() {
    // The column names and types have to match the QFETCH calls in the test itself, which looks
    // them up by name at run time.
    QTest::addColumn<bool>("all_with_dates");
    QTest::addColumn<QStringList>("calc_args");
    QTest::newRow("annual") << false << QStringList{};
    QTest::newRow("all payments with dates")
        << true << QStringList{"--view", "all", "--first-date", "2024-03-15"};
  }
  // Four ways out of one calculation have to agree: the printed pages, the preview, the PDF and
  // the table of the command-line program. The window is set up like the arguments in calc_args,
  // so the two schedules are the same loan.
  void PreviewPdfAndCsvAreTheReportAndTheCommandLinesTable() {
    QFETCH(bool, all_with_dates);
    QFETCH(QStringList, calc_args);
    LoanScreen screen(loan::kMortgage);
    auto& printer = screen.fakes.printer;
    // One heading for each of the three reports, as printing, previewing and saving as PDF each
    // ask for it.
    for (int i = 0; i < 3; ++i) printer.headers.push_back("Our house");
    if (all_with_dates) {
      screen.Click("Option1");
      screen.dialog_script = [](QDialog&) { Press(Qt::Key_Return); Press(Qt::Key_Return); };
      screen.Click("MDateNumber");
    }
    screen.Calculate();
    screen.Click("MPrinter");
    // Puts the focus into an input box first, so that Ctrl+P is pressed where a user may be
    // typing.
    screen.Focus("InPrincipal");
    Press(Qt::Key_P, Qt::ControlModifier);
    ui::testing::RunMenuEntry(screen.Grid(), "Save as P&DF");
    // The helper answers with a description of what differs, so an empty string means that all
    // three reports were made and are alike.
    QCOMPARE(ui::testing::OnePrintedPreviewedAndSaved(printer), QString());
    QCOMPARE(printer.previewed[0].title, std::string("Mortgage Table"));
    QCOMPARE(FocusName(), QString("MPrinter"));  // Ctrl+P left the box as a click would

    QTemporaryDir folder;
    const QString path = folder.filePath("schedule.csv");
    // Queues the answer of the save dialog, so no real dialog opens and the file goes into the
    // temporary folder, which is removed at the end.
    screen.fakes.files.Script(path.toStdString());
    ui::testing::RunMenuEntry(screen.Grid(), "Save as C&SV");
    const QByteArray expected =
        ui::testing::CalcOutput(QStringList{"loan", "--format", "csv"} + calc_args);
    // Guards the comparison below: if the program gave no output, an empty file would otherwise
    // count as a match.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ui::testing::ReadFile(path), expected);
    QCOMPARE(screen.fakes.files.calls.at(0).save, true);
    QVERIFY(screen.fakes.messages.calls.empty());
    QCOMPARE(screen.state.ResultRows, std::int16_t(all_with_dates ? 300 : 25));
  }

  // The check for results has to come before any question to the user, so neither the heading
  // prompt nor the save dialog may appear when there is nothing to write.
  void WithoutAResultPreviewAndCsvSayThereIsNothing() {
    LoanScreen screen(loan::kMortgage);
    screen.Focus("InPrincipal");
    Press(Qt::Key_P, Qt::ControlModifier);
    ui::testing::RunMenuEntry(screen.Grid(), "Save as C&SV");
    QCOMPARE(screen.fakes.messages.calls.size(), size_t{2});
    for (const MessageCall& call : screen.fakes.messages.calls)
      QCOMPARE(call.text, std::string(" No data to Print. Calculate."));
    QVERIFY(screen.fakes.printer.previewed.empty());
    QVERIFY(screen.fakes.files.calls.empty());
    QCOMPARE(screen.fakes.printer.header_prompts, 0);
  }

  // The service is replaced here, so the test sees the hand-over itself: the planner hides, passes
  // on a callback and waits for it. It is hidden and not closed, because its results must still be
  // there on return.
  void ShowGraphWithResultsHandsOverToTheGraphScreen() {
    LoanScreen screen(loan::kMortgage);
    int opened = 0;
    bool planner_hidden = false;
    std::function<void()> shows_again;
    screen.fakes.services.open_graph_screen = [&](std::function<void()> on_exit) {
      ++opened;
      // Read inside the call, because the planner has to be out of sight by the time the graph
      // screen opens.
      planner_hidden = !screen.window->isVisible();
      shows_again = std::move(on_exit);
    };
    screen.Calculate();
    screen.Click("MGraphs");
    QCOMPARE(opened, 1);
    QVERIFY(planner_hidden);
    // Leaving the graph screen shows this planner again.
    shows_again();
    QVERIFY(screen.window->isVisible());
    QCOMPARE(screen.state.GraphSource, std::int16_t{4});
    QVERIFY(screen.fakes.messages.calls.empty());
  }

  // The same path with the graph screen that the services open by default. Coming back must show
  // the old figures without a new Calculate.
  void GraphScreenShowsThePlannerAgainWithItsResults() {
    LoanScreen screen(loan::kMortgage);
    screen.Calculate();
    screen.Click("MGraphs");
    QWidget* graphs = nullptr;
    // The graph screen is a window of its own, so it is looked up by object name among the
    // top-level widgets. The visibility test skips one that is only hidden.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "GraphsAll" && top->isVisible()) graphs = top;
    QVERIFY(graphs);
    QVERIFY(!screen.window->isVisible());
    QCOMPARE(screen.state.GraphSource, std::int16_t{4});
    QTest::mouseClick(graphs->findChild<QPushButton*>("ExitBut"), Qt::LeftButton);
    QVERIFY(screen.window->isVisible());
    QCOMPARE(screen.state.ResultRows, std::int16_t{25});
    QCOMPARE(screen.Cell(25, 3), QString(".00"));
    QCOMPARE(screen.Label("InMonthPI"), QString("     $917.53"));
    QCOMPARE(screen.BoxText("InPrincipal"), QString("   $100,000.00"));
  }

  // First fills what Exit has to throw away, with an additional payment, the "All" view and a
  // schedule. The empty values checked below would otherwise prove little.
  void ExitDiscardsThePlannersTablesAndReturnsToTheMenu() {
    LoanScreen screen(loan::kMortgage);
    screen.dialog_script = EnterAdditionalPayments({{"2", "100"}});
    screen.Click("MAddPrePay");
    screen.Click("Option1");
    screen.Calculate();
    // Set by hand, since no graph was opened, so that the reset to 0 can be seen.
    screen.state.GraphSource = 4;
    screen.Click("MExit");
    // The window goes away through the event loop, after the click has returned, so the check
    // retries until the pointer is null. From here on only the shared state and the menu may be
    // used.
    QTRY_VERIFY(screen.window.isNull());
    QVERIFY(screen.menu.isVisible());
    const SharedState& s = screen.state;
    QCOMPARE(s.ViewMode, std::int16_t{0});
    QCOMPARE(s.EditPending, std::int16_t{0});
    QCOMPARE(s.ResultRows, std::int16_t{0});
    QCOMPARE(s.GraphSource, std::int16_t{0});
    QCOMPARE(s.GridRows, std::int16_t{0});
    QVERIFY(s.WorkCells.empty() && s.Schedule.empty() && s.GraphValues.empty());
    QVERIFY(s.ReportNotes[1].empty());
    // The first payment date is the one value kept here: it outlives the planner, so the next one
    // opens with it.
    QCOMPARE(s.FirstPayDate, std::string("3/15/2024"));
  }
};

QTEST_MAIN(MortgageCalcTest)
#include "mortgage_calc_test.moc"
