// The budget screen's editing half, driven with real key and mouse events: the entry boxes,
// Add, What If? and Add Changed Record, Delete with its confirmation, the record-number
// dialog, the lists and the quick help.
//
// Expected texts are worked out by hand from the amounts typed: an annual amount is the
// payment times the payments a year, a period amount the annual amount divided by the
// period's count a year, shown with two decimals and thousands separators, right-justified
// in 10 characters in the grid and in 12 (after "$") in the total labels.

#include <QClipboard>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>

#include <QTemporaryDir>
#include <algorithm>

#include "base/dates.h"
#include "budget/budget_texts.h"
#include "support/ui/budget_screen.h"
#include "support/ui/program_under_test.h"
#include "platform/ui/look.h"
#include "shell/ui/shell_app.h"

using namespace plenvora;
using namespace plenvora::budget;
using namespace plenvora::budget::testing;
using plenvora::ui::MessageAnswer;
using plenvora::ui::MessageButtons;

namespace {

QString Spaces(int n) { return QString(n, QLatin1Char(' ')); }
// `text` right-justified in `width`, written out for the expectations.
QString Justified(const QString& text, int width) { return Spaces(width - text.size()) + text; }

const QString kShotDir = qEnvironmentVariable("PLENVORA_SHOTS");

}  // namespace

class BudgetEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void OpensEmptyWithTheFormsCaptions() {
    BudgetScreen s;
    QCOMPARE(s.budget->windowTitle(), QString("Budget Calculations"));
    QCOMPARE(s.state.WorkCells.size(), size_t{5});
    QCOMPARE(s.state.GridRows, std::int16_t{12});
    QCOMPARE(s.Grid(Side::Income)->Rows(), 12);
    QCOMPARE(s.Grid(Side::Expenses)->Rows(), 12);
    QCOMPARE(s.Grid(Side::Income)->TextAt(0, 1), QString("Description"));
    QCOMPARE(s.Text("Label3"), QString(" Total annual income"));
    QCOMPARE(s.Text("Label4"), QString(" Total annual expenses"));  // plural until refreshed
    QCOMPARE(s.Text("Label7"), QString(" Net Annual Balance"));
    QCOMPARE(s.Text("TotInc"), QString());
    QCOMPARE(s.Text("NetBalance"), QString());
    QCOMPARE(s.Get<QComboBox>("FreqPeriod")->currentText(), QString("      Annual"));
    QCOMPARE(s.Get<QComboBox>("SortBy")->currentText(), QString("   Names A - Z"));
    QCOMPARE(s.Get<QComboBox>("FreqPeriod")->count(), 7);
    QVERIFY(s.Button("AddIncome1")->isVisible());
    QVERIFY(!s.Button("AddCorRec1")->isVisible());
    QVERIFY(!s.Button("AddCorRec2")->isVisible());
    QVERIFY(!s.Get<QPlainTextEdit>("HelpTxt")->isVisible());
    QCOMPARE(s.Get<QGroupBox>("Frame2")->title(), QString(" Annual Income "));
    QCOMPARE(s.Get<QGroupBox>("Frame1")->title(), QString(" Annual Expenses"));
    // Places in twips, 15 to a pixel: the expense frame at 4770,90; its Add Changed Record
    // at 1380,1380 inside it; the sort list at 7560,5550.
    QCOMPARE(s.Get<QGroupBox>("Frame1")->geometry(), QRect(318, 6, 307, 340));
    QCOMPARE(s.Button("AddCorRec2")->geometry(), QRect(92, 92, 151, 21));
    QCOMPARE(s.Get<QComboBox>("SortBy")->geometry(), QRect(504, 370, 113, 21));
  }

  void AddsRecordsTheKeyboardWay() {
    BudgetScreen s;
    Click(s.Box("InIncDesc"));
    Type("Salary");
    Press(Qt::Key_Return);
    QCOMPARE(FocusName(), QString("InIncAmt"));
    Type("50");
    Press(Qt::Key_Return);
    QCOMPARE(FocusName(), QString("InIncFreq"));
    QCOMPARE(s.Text("InIncAmt"), Justified("50.00", 10));
    QCOMPARE(s.state.WorkCells[1], Currency::FromWhole(50));
    Type("12");
    Press(Qt::Key_Return);
    QCOMPARE(FocusName(), QString("AddIncome1"));
    QCOMPARE(s.Text("InIncFreq"), Justified("12", 12));
    QCOMPARE(s.state.WorkCells[2], Currency::FromWhole(12));
    Press(Qt::Key_Return);  // Enter on the focused Add button presses it

    // 50 x 12 = 600 a year, shown for the annual period.
    QCOMPARE(s.Rows(Side::Income), QStringList{"1|Salary|" + Justified("600.00", 10)});
    QCOMPARE(s.Grid(Side::Income)->Rows(), 12);  // 1 record + headings + 10 empty rows
    QCOMPARE(s.Text("InIncDesc"), QString());
    QCOMPARE(s.Text("InIncAmt"), QString());
    QCOMPARE(s.Text("InIncFreq"), QString());
    QCOMPARE(FocusName(), QString("InIncDesc"));
    QCOMPARE(s.Text("Label3"), QString(" Total annual income"));
    QCOMPARE(s.Text("Label4"), QString(" Total annual expense"));
    QCOMPARE(s.Text("TotInc"), Justified("$600.00", 12));
    QCOMPARE(s.Text("TotExp"), Justified("$.00", 12));
    QCOMPARE(s.Text("Label7"), QString("Annual Net Balance"));
    QCOMPARE(s.Text("NetBalance"), Justified("$600.00", 12));
    QCOMPARE(s.budget->BudgetUnsaved(), 1);

    s.AddByKeys(Side::Expenses, "Rent", "20", "12");
    QCOMPARE(FocusName(), QString("InExpDesc"));
    s.AddByKeys(Side::Expenses, "Car", "130", "1");
    // Names A - Z: Car before Rent; 20 x 12 = 240, 130 x 1 = 130.
    QCOMPARE(s.Rows(Side::Expenses), (QStringList{"1|Car|" + Justified("130.00", 10),
                                                   "2|Rent|" + Justified("240.00", 10)}));
    QCOMPARE(s.Text("TotExp"), Justified("$370.00", 12));
    QCOMPARE(s.Text("NetBalance"), Justified("$230.00", 12));
    QVERIFY(s.fakes.messages.calls.empty());
  }

  void PeriodsShowTheWorkedFigures() {
    // Income 600 a year against expenses 240 + 130 = 370: monthly 50.00, 30.83 (370 / 12 =
    // 30.833) and 19.17 (230 / 12 = 19.167); weekly 11.54 (600 / 52), 7.12 (370 / 52 =
    // 7.115) and 4.42 (230 / 52 = 4.423).
    struct Case {
      const char* name;
      const char* period;
      const char* caption_income;
      const char* caption_expense;
      const char* net_caption;
      const char* income;
      const char* expense;
      const char* net;
      const char* rent;  // the Rent row's amount, 240 a year
    };
    const Case cases[] = {
        {"Monthly", "     Monthly", " Total monthly income", " Total monthly expense",
         "Monthly Net Balance", "$50.00", "$30.83", "$19.17", "20.00"},
        {"Weekly", "      Weekly", " Total weekly income", " Total weekly expense",
         "Weekly Net Balance", "$11.54", "$7.12", "$4.42", "4.62"},
        {"TwoWeeks", "     2 Weeks", " Total 2 weeks income", " Total 2 weeks expense",
         "2 Weeks Net Balance", "$23.08", "$14.23", "$8.85", "9.23"},
        {"SemiMonthly", " Semi-monthly", " Total semi-monthly income",
         " Total semi-monthly expense", "Semi-monthly Net Balance", "$25.00", "$15.42", "$9.58",
         "10.00"},
    };
    BudgetScreen s;
    s.AddByKeys(Side::Income, "Salary", "50", "12");
    s.AddByKeys(Side::Expenses, "Rent", "20", "12");
    s.AddByKeys(Side::Expenses, "Car", "130", "1");
    for (const Case& c : cases) {
      s.Choose("FreqPeriod", c.period);
      QVERIFY2(s.Text("Label3") == c.caption_income, c.name);
      QVERIFY2(s.Text("Label4") == c.caption_expense, c.name);
      QVERIFY2(s.Text("Label7") == c.net_caption, c.name);
      QVERIFY2(s.Text("TotInc") == Justified(c.income, 12), c.name);
      QVERIFY2(s.Text("TotExp") == Justified(c.expense, 12), c.name);
      QVERIFY2(s.Text("NetBalance") == Justified(c.net, 12), c.name);
      QVERIFY2(s.Rows(Side::Expenses).value(1) == "2|Rent|" + Justified(c.rent, 10), c.name);
      // Both sides hold records: the second refresh leaves the focus in the expense box.
      QVERIFY2(FocusName() == "InExpDesc", c.name);
    }
  }

  void NetBalanceIsRedOnlyBelowZero() {
    struct Case {
      const char* name;
      const char* expense_amount;
      const char* net;
      bool red;
    };
    // Income 100 x 1 against one expense paid once.
    const Case cases[] = {
        {"ExpensesAboveIncome", "150", "$-50.00", true},
        {"EqualTotalsAreNotNegative", "100", "$.00", false},
        {"IncomeAbove", "40", "$60.00", false},
    };
    for (const Case& c : cases) {
      BudgetScreen s;
      s.AddByKeys(Side::Income, "Job", "100", "1");
      s.AddByKeys(Side::Expenses, "Bill", c.expense_amount, "1");
      QLabel* net = s.Get<QLabel>("NetBalance");
      QVERIFY2(net->text() == Justified(c.net, 12), c.name);
      const QColor colour = net->palette().color(QPalette::WindowText);
      QVERIFY2((colour == QColor(255, 0, 0)) == c.red, c.name);
      if (!c.red) QVERIFY2(colour == QColor(0, 0, 0), c.name);
    }
  }

  void EntryBoxesFollowTheirRules() {
    BudgetScreen s;
    QLineEdit* desc = s.Box("InIncDesc");
    QLineEdit* amount = s.Box("InIncAmt");
    QLineEdit* payments = s.Box("InIncFreq");

    // The double quote is dropped without a sound and does not start the entry.
    Click(desc);
    Type("\"");
    QCOMPARE(desc->text(), QString());
    QCOMPARE(s.state.EditPending, std::int16_t{0});
    QCOMPARE(s.fakes.messages.beeps, 0);
    Type("Say \"hi\", \xe2\x82\xac" "5");  // the euro sign is in Windows-1252
    QCOMPARE(desc->text(), QString::fromUtf8("Say hi, \xe2\x82\xac" "5"));
    QCOMPARE(s.fakes.messages.beeps, 0);
    // Omega and a CJK character cannot be saved in a budget file: refused with a beep.
    Type(QString::fromUtf8("\xce\xa9\xe4\xb8\xad"));
    QCOMPARE(desc->text(), QString::fromUtf8("Say hi, \xe2\x82\xac" "5"));
    QCOMPARE(s.fakes.messages.beeps, 2);
    // At most 25 characters: 10 are there, 20 more are typed, 15 arrive.
    Type("abcdefghijklmnopqrst");
    QCOMPARE(desc->text().size(), 25);

    // A click into the amount box empties it; a letter beeps and is dropped.
    Press(Qt::Key_Return);
    QCOMPARE(FocusName(), QString("InIncAmt"));
    Type("12.5.3");
    Click(payments);  // leaving reads the leading number 12.5
    QCOMPARE(s.state.WorkCells[1], Currency::FromRaw(125000));
    QCOMPARE(amount->text(), Justified("12.50", 10));
    Click(amount);
    QCOMPARE(amount->text(), QString());
    Type("7x");
    QCOMPARE(amount->text(), QString("7"));
    QCOMPARE(s.fakes.messages.beeps, 3);

    // The first key into an untouched box empties it, even a refused one.
    Click(payments);
    QCOMPARE(s.state.WorkCells[1], Currency::FromWhole(7));
    payments->setText("99");
    s.state.EditPending = 0;
    Type("q");
    QCOMPARE(payments->text(), QString());
    QCOMPARE(s.fakes.messages.beeps, 4);
    // A click into the payments box does nothing of its own.
    Type("4");
    Click(desc);
    Click(payments);
    QCOMPARE(payments->text(), Justified("4", 12));

    // Paste passes the same filter: "1a2" arrives as 12 in the amount box.
    Click(amount);
    QApplication::clipboard()->setText("1a2");
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(amount->text(), QString("12"));
  }

  void IncompleteEntriesAreRefused() {
    struct Case {
      const char* name;
      const char* description;
      const char* amount;
      const char* payments;
      const char* amount_shown;
      const char* payments_shown;
    };
    const Case cases[] = {
        {"NoPayments", "Food", "100", "0", "100.00", ""},
        {"BelowHalfACent", "Food", "0.004", "12", ".00", "12"},
        {"NoDescription", "", "100", "12", "100.00", "12"},
    };
    for (const Case& c : cases) {
      BudgetScreen s;
      Click(s.Box("InExpDesc"));
      Type(c.description);
      Click(s.Box("InExpAmt"));
      Type(c.amount);
      Press(Qt::Key_Return);
      Type(c.payments);
      Click(s.Button("AddExpense2"));
      QVERIFY2(s.Text("InExpAmt") == Justified(c.amount_shown, 10), c.name);
      QVERIFY2(s.Text("InExpFreq") == Justified(c.payments_shown, 12), c.name);
      QVERIFY2(s.Messages() == 1, c.name);
      QVERIFY2(s.LastMessage().text == " Not complete. All three boxes must have data.", c.name);
      QVERIFY2(s.LastMessage().title == "Help", c.name);
      QVERIFY2(s.budget->model().Count(Side::Expenses) == 0, c.name);
    }
  }

  void AccessKeyCommitsTheBoxFirst() {
    BudgetScreen s;
    Click(s.Box("InIncDesc"));
    Type("Tips");
    Press(Qt::Key_Tab);
    Type("15");
    Press(Qt::Key_Tab);
    Type("52");  // the payments box is still being typed into when Alt+A arrives
    QTest::keyClick(s.budget, Qt::Key_A, Qt::AltModifier);
    // 15 x 52 = 780: the payments were read before the Add ran.
    QTRY_COMPARE(s.Rows(Side::Income), QStringList{"1|Tips|" + Justified("780.00", 10)});
  }

  void WhatIfLoadsAndAddChangedRecordStores() {
    BudgetScreen s;
    s.AddByKeys(Side::Income, "Salary", "50", "12");
    s.AddByKeys(Side::Income, "Bonus", "1000", "3");  // 3,000 a year
    s.AddByKeys(Side::Expenses, "Rent", "20", "12");
    QCOMPARE(s.Rows(Side::Income).value(0), "1|Bonus|" + Justified("3,000.00", 10));

    RecNumSeen seen;
    AnswerRecNum("1", &seen);
    s.Command("CorrectRec1");
    QVERIFY(seen.opened);
    QCOMPARE(seen.label, QString(" Type in record       number to change"));
    QCOMPARE(seen.focus_after_enter, QString("Accept"));
    // 3,000 / 3 = 1,000.00 a payment; 3 payments shown with "###".
    QCOMPARE(s.Text("InIncDesc"), QString("Bonus"));
    QCOMPARE(s.Text("InIncAmt"), Justified("1,000.00", 10));
    QCOMPARE(s.Text("InIncFreq"), Justified("3", 12));
    QCOMPARE(s.state.EditPending, std::int16_t{0});
    // Change mode on the income side only.
    QVERIFY(s.Button("AddCorRec1")->isVisible());
    QVERIFY(!s.Button("AddIncome1")->isVisible());
    QVERIFY(!s.Button("CorrectRec1")->isVisible());
    QVERIFY(!s.Button("DelRecord1")->isVisible());
    QVERIFY(s.Button("AddExpense2")->isVisible());
    QVERIFY(!s.Button("AddCorRec2")->isVisible());

    // The first key into the loaded description empties it.
    Click(s.Box("InIncDesc"));
    Type("Prize");
    QCOMPARE(s.Text("InIncDesc"), QString("Prize"));
    // Enter from the payments box goes to Add Changed Record while it is shown.
    Click(s.Box("InIncFreq"));
    Press(Qt::Key_Return);
    QCOMPARE(FocusName(), QString("AddCorRec1"));
    Press(Qt::Key_Return);

    // Only the description changed: 1,000 x 3 again, and Prize sorts before Salary.
    QCOMPARE(s.Rows(Side::Income),
             (QStringList{"1|Prize|" + Justified("3,000.00", 10),
                          "2|Salary|" + Justified("600.00", 10)}));
    QCOMPARE(s.budget->model().Count(Side::Income), 2);
    QVERIFY(!s.Button("AddCorRec1")->isVisible());
    QVERIFY(s.Button("AddIncome1")->isVisible());
    QCOMPARE(s.Text("InIncDesc"), QString());
    QCOMPARE(FocusName(), QString("InIncDesc"));
  }

  void ChangeFollowsItsRecordThroughASortAndTheOtherSide() {
    BudgetScreen s;
    s.AddByKeys(Side::Income, "Bonus", "100", "1");
    s.AddByKeys(Side::Income, "Salary", "600", "1");
    s.AddByKeys(Side::Expenses, "Food", "10", "1");
    s.AddByKeys(Side::Expenses, "Gas", "20", "1");
    AnswerRecNum("2");  // Salary, under Names A - Z
    s.Command("CorrectRec1");
    QCOMPARE(s.Text("InIncDesc"), QString("Salary"));

    // The sort moves Salary to row 1; the other side deletes a record meanwhile.
    s.Choose("SortBy", "Amounts Hi-Lo");
    QCOMPARE(s.Rows(Side::Income).value(0), "1|Salary|" + Justified("600.00", 10));
    QVERIFY(s.Button("AddCorRec1")->isVisible());
    s.fakes.messages.Script(MessageAnswer::OK);
    AnswerRecNum("1");
    s.Command("DelRecord2");
    QCOMPARE(s.budget->model().Count(Side::Expenses), 1);
    QVERIFY(s.Button("AddCorRec1")->isVisible());

    Click(s.Box("InIncDesc"));
    Type("Wages");
    Click(s.Button("AddCorRec1"));
    // Salary was replaced, wherever it stood; Bonus is untouched.
    QCOMPARE(s.Rows(Side::Income), (QStringList{"1|Wages|" + Justified("600.00", 10),
                                                "2|Bonus|" + Justified("100.00", 10)}));
    QVERIFY(!s.Button("AddCorRec1")->isVisible());
  }

  void RecordNumberDialogAnswers() {
    // Four income records A..D (names A - Z order); Delete asks for a number and the
    // confirmation names the number chosen (answered Cancel, so nothing is deleted).
    struct Case {
      const char* name;
      const char* typed;
      const char* message;  // nullptr: no message at all
    };
    const Case cases[] = {
        {"Whole", "3", "Are you sure you wish to delete record  3"},
        {"HalfRoundsDownToEven", "2.5", "Are you sure you wish to delete record  2"},
        {"HalfRoundsUpToEven", "3.5", "Are you sure you wish to delete record  4"},
        {"LettersAreDropped", "a1b", "Are you sure you wish to delete record  1"},
        {"AboveTheCount", "5", " Record Number does not exist."},
        {"BeyondSixteenBits", "99999", " Record Number does not exist."},
        {"EmptyIsACancel", "", nullptr},
        {"ZeroIsACancel", "0", nullptr},
    };
    BudgetScreen s;
    for (const char* name : {"A", "B", "C", "D"}) s.AddByKeys(Side::Income, name, "1", "1");
    for (const Case& c : cases) {
      const int before = s.Messages();
      const bool confirmation = c.message && std::string(c.message).starts_with("Are you");
      if (confirmation) s.fakes.messages.Script(MessageAnswer::Cancel);
      RecNumSeen seen;
      AnswerRecNum(c.typed, &seen);
      s.Command("DelRecord1");
      QVERIFY2(seen.opened, c.name);
      QVERIFY2(seen.label == " Type in record       number to delete", c.name);
      if (c.message) {
        QVERIFY2(s.Messages() == before + 1, c.name);
        QVERIFY2(s.LastMessage().text == c.message, c.name);
        QVERIFY2(s.LastMessage().title == "Help", c.name);
      } else {
        QVERIFY2(s.Messages() == before, c.name);
      }
      QVERIFY2(s.budget->model().Count(Side::Income) == 4, c.name);
    }
    // The two letters of "a1b" beeped.
    QCOMPARE(s.fakes.messages.beeps, 2);
  }

  void RecordNumberDialogStandsOverItsSide() {
    BudgetScreen s;
    s.AddByKeys(Side::Income, "A", "1", "1");
    s.AddByKeys(Side::Expenses, "B", "1", "1");
    struct Case {
      const char* name;
      const char* button;
      QPoint place;  // twips / 15: 1260,5325 and 6300,5325
      const char* label;
    };
    const Case cases[] = {
        {"IncomeChange", "CorrectRec1", {84, 355}, " Type in record       number to change"},
        {"ExpenseChange", "CorrectRec2", {420, 355}, " Type in record       number to change"},
        {"IncomeDelete", "DelRecord1", {84, 355}, " Type in record       number to delete"},
        {"ExpenseDelete", "DelRecord2", {420, 355}, " Type in record       number to delete"},
    };
    for (const Case& c : cases) {
      RecNumSeen seen;
      AnswerRecNum("1", &seen, /*cancel=*/true);
      s.Command(c.button);
      QVERIFY2(seen.opened, c.name);
      QVERIFY2(seen.caption == "Input ", c.name);
      QVERIFY2(seen.place == c.place, c.name);
      QVERIFY2(seen.label == c.label, c.name);
    }
    QVERIFY(s.fakes.messages.calls.empty());
    QVERIFY(!s.Button("AddCorRec1")->isVisible());
    QVERIFY(!s.Button("AddCorRec2")->isVisible());
  }

  void EmptySidesRefuseChangeAndDelete() {
    BudgetScreen s;
    struct Case {
      const char* name;
      const char* button;
      const char* message;
    };
    const Case cases[] = {
        {"ChangeIncome", "CorrectRec1", " No records to change "},
        {"ChangeExpense", "CorrectRec2", " No records to change "},
        {"DeleteIncome", "DelRecord1", " No records to delete "},
        {"DeleteExpense", "DelRecord2", " No records to delete "},
    };
    for (const Case& c : cases) {
      const int before = s.Messages();
      s.Command(c.button);
      QVERIFY2(QApplication::activeModalWidget() == nullptr, c.name);
      QVERIFY2(s.Messages() == before + 1, c.name);
      QVERIFY2(s.LastMessage().text == c.message, c.name);
      QVERIFY2(s.LastMessage().title == "Help", c.name);
    }
  }

  void DeleteAsksAndCloses() {
    BudgetScreen s;
    for (const char* name : {"A", "B", "C", "D"}) s.AddByKeys(Side::Expenses, name, "5", "2");
    s.fakes.messages.Script(MessageAnswer::Cancel);
    AnswerRecNum("3");
    s.Command("DelRecord2");
    QCOMPARE(s.LastMessage().text, std::string("Are you sure you wish to delete record  3"));
    QCOMPARE(s.LastMessage().title, std::string("Help"));
    QCOMPARE(s.LastMessage().buttons, MessageButtons::OKCancel);
    QCOMPARE(s.budget->model().Count(Side::Expenses), 4);

    s.fakes.messages.Script(MessageAnswer::OK);
    AnswerRecNum("2");
    s.Command("DelRecord2");
    const QString ten = Justified("10.00", 10);  // 5 x 2
    QCOMPARE(s.Rows(Side::Expenses),
             (QStringList{"1|A|" + ten, "2|C|" + ten, "3|D|" + ten}));
    QCOMPARE(s.Grid(Side::Expenses)->Rows(), 14);
    QCOMPARE(s.Text("TotExp"), Justified("$30.00", 12));
    QCOMPARE(FocusName(), QString("InExpDesc"));
  }

  void ListsAndHelpRefuseTyping() {
    BudgetScreen s;
    s.AddByKeys(Side::Income, "A", "1", "1");
    auto* period = s.Get<QComboBox>("FreqPeriod");
    auto* sort = s.Get<QComboBox>("SortBy");
    const int beeps = s.fakes.messages.beeps;
    for (QComboBox* list : {period, sort}) {
      list->setFocus();
      const QString before = list->currentText();
      Type("m");
      Type(" ");
      Press(Qt::Key_Return);
      Press(Qt::Key_Backspace);
      Press(Qt::Key_Escape);
      QCOMPARE(list->currentText(), before);
      QVERIFY(!list->view()->window()->isVisible());
    }
    QCOMPARE(s.fakes.messages.beeps, beeps + 2 * 5);

    // The arrow keys still choose: Annual -> Semi-annual refreshes the view.
    period->setFocus();
    Press(Qt::Key_Up);
    QCOMPARE(period->currentText(), QString(" Semi-annual"));
    QCOMPARE(s.Text("Label3"), QString(" Total semi-annual income"));

    Click(s.Button("Help2"));
    auto* help = s.Get<QPlainTextEdit>("HelpTxt");
    QCOMPARE(FocusName(), QString("HelpTxt"));
    const QString text = help->toPlainText();
    Type("x");
    Press(Qt::Key_Return);
    Press(Qt::Key_Backspace);
    QCOMPARE(help->toPlainText(), text);
    QCOMPARE(s.fakes.messages.beeps, beeps + 2 * 5 + 3);
  }

  void ListItemsChooseByTheirPlace() {
    // The items carry their blanks; each chooses the period (counted in a year) or the
    // order at its place, stepped through with the arrow keys from the first choice.
    BudgetScreen s;
    auto* period = s.Get<QComboBox>("FreqPeriod");
    auto* sort = s.Get<QComboBox>("SortBy");
    const auto items = [](QComboBox* list) {
      QStringList texts;
      for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
      return texts;
    };
    QCOMPARE(items(period), (QStringList{"      Weekly", "     2 Weeks", " Semi-monthly",
                                         "     Monthly", "   Quarterly", " Semi-annual",
                                         "      Annual"}));
    QCOMPARE(items(sort),
             (QStringList{"   Names A - Z", "   Names Z - A", "Amounts Hi-Lo", "Amounts Lo-Hi"}));
    s.AddByKeys(Side::Income, "A", "1", "1");  // a choice refreshes only a budget with records
    for (const int factor : {2, 4, 12, 24, 26, 52}) {
      period->setFocus();
      Press(Qt::Key_Up);
      QCOMPARE(s.budget->PeriodFactor(), factor);
    }
    for (const SortKey key : {SortKey::NamesZA, SortKey::AmountsHiLo, SortKey::AmountsLoHi}) {
      sort->setFocus();
      Press(Qt::Key_Down);
      QVERIFY(s.budget->ShownChoice().sort == key);
    }
  }

  void QuickHelpToggles() {
    BudgetScreen s;
    auto* help = s.Get<QPlainTextEdit>("HelpTxt");
    QPushButton* button = s.Button("Help2");
    Click(button);
    QVERIFY(help->isVisible());
    QCOMPARE(button->text(), QString("Close &Help"));
    QCOMPARE(FocusName(), QString("HelpTxt"));
    QString expected = QString::fromStdString(QuickHelpText());
    expected.replace("\r\n", "\n");
    QCOMPARE(help->toPlainText(), expected);
    QVERIFY(help->toPlainText().startsWith(
        "Background Color: Input boxes are yellow, records white and results green.\n\n"
        "    Annual Income or Annual Expenses\n\n"));
    QVERIFY(help->toPlainText().endsWith("Press the F1 key for more detailed help.\n\n" +
                                         Spaces(25) + "End"));
    QCOMPARE(help->geometry(), QRect(171, 120, 277, 273));  // 2565,1800, 4155 x 4095 twips
    Click(button);
    QVERIFY(!help->isVisible());
    QCOMPARE(button->text(), QString("Quick &Help"));
  }

  void ChoosingWithBothSidesEmptyChangesNothing() {
    BudgetScreen s;
    s.Choose("FreqPeriod", "     Monthly");
    QCOMPARE(s.Text("Label3"), QString(" Total annual income"));
    QCOMPARE(s.Text("Label7"), QString(" Net Annual Balance"));
    QCOMPARE(s.budget->BudgetUnsaved(), 0);
    // The next refresh reads the list: an Add now shows monthly figures.
    s.AddByKeys(Side::Income, "Rent", "120", "1");
    QCOMPARE(s.Rows(Side::Income), QStringList{"1|Rent|" + Justified("10.00", 10)});
    QCOMPARE(s.Text("Label3"), QString(" Total monthly income"));
  }

  void SortsAsTheShellSortDoes() {
    // Added under Amounts Hi-Lo, Car 50, Rent 50, Food 10 stay in that table order. Worked
    // by hand through the halving-gap sort (3 records: gap 1 only):
    //  - Lo-Hi: Rent/Food exchange, then Car/Food: Food, Car, Rent (equal Car and Rent keep
    //    their order);
    //  - then Names Z - A: Car/Rent exchange, then Food/Rent: Rent, Food, Car.
    BudgetScreen s;
    s.Choose("SortBy", "Amounts Hi-Lo");
    s.AddByKeys(Side::Expenses, "Car", "50", "1");
    s.AddByKeys(Side::Expenses, "Rent", "50", "1");
    s.AddByKeys(Side::Expenses, "Food", "10", "1");
    const QString fifty = Justified("50.00", 10), ten = Justified("10.00", 10);
    QCOMPARE(s.Rows(Side::Expenses),
             (QStringList{"1|Car|" + fifty, "2|Rent|" + fifty, "3|Food|" + ten}));
    s.Choose("SortBy", "Amounts Lo-Hi");
    QCOMPARE(s.Rows(Side::Expenses),
             (QStringList{"1|Food|" + ten, "2|Car|" + fifty, "3|Rent|" + fifty}));
    s.Choose("SortBy", "   Names Z - A");
    QCOMPARE(s.Rows(Side::Expenses),
             (QStringList{"1|Rent|" + fifty, "2|Food|" + ten, "3|Car|" + fifty}));
  }

  void TabGoesThroughTheControlsInOrder() {
    BudgetScreen s;
    const QStringList expected = {
        "InIncAmt",    "InIncFreq",   "AddIncome1", "CorrectRec1", "DelRecord1", "BGrid1",
        "InExpDesc",   "InExpAmt",    "InExpFreq",  "AddExpense2", "CorrectRec2", "DelRecord2",
        "BGrid2",      "FreqPeriod",  "SortBy",     "ExitBudget",  "Ptr2",        "Help2",
        "FilOpen",     "FilSave",     "InIncDesc"};
    QCOMPARE(FocusName(), QString("InIncDesc"));
    QStringList seen;
    for (int i = 0; i < expected.size(); ++i) {
      Press(Qt::Key_Tab);
      seen << FocusName();
    }
    QCOMPARE(seen, expected);
  }

  void ToPrinterPrintsTheStatement() {
    BudgetScreen s;
    Click(s.Button("Ptr2"));
    QCOMPARE(s.LastMessage().text, std::string("No data to print."));
    QCOMPARE(s.LastMessage().title, std::string("Help"));
    QCOMPARE(s.fakes.printer.header_prompts, 0);

    s.AddByKeys(Side::Income, "Salary", "50", "12");
    s.AddByKeys(Side::Expenses, "Rent", "20", "12");
    s.AddByKeys(Side::Expenses, "Car", "130", "1");
    s.Choose("FreqPeriod", "     Monthly");
    Click(s.Button("Ptr2"));  // no header answer scripted: the prompt is cancelled
    QCOMPARE(s.fakes.printer.header_prompts, 1);
    QVERIFY(s.fakes.printer.printed.empty());

    s.fakes.printer.headers.push_back("Household");
    Click(s.Button("Ptr2"));
    QCOMPARE(s.fakes.printer.printed.size(), size_t{1});
    QCOMPARE(s.fakes.printer.printed[0].title, std::string("Budget Statement"));
    const auto pages = s.fakes.printer.printed[0].pages.PageTexts();
    QCOMPARE(pages.size(), size_t{1});
    const auto& lines = pages[0];
    auto has = [&lines](const std::string& line) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Columns counted from 1: the header at 2, the title at 32; the balance caption at 19,
    // then ":" and "$19.17" (230 / 12) right-justified in 11.
    QVERIFY(has(" Household"));
    QVERIFY(has(std::string(31, ' ') + "BUDGET STATEMENT"));
    QVERIFY(has(std::string(18, ' ') + "Monthly Net Balance:" + "     $19.17"));
  }

  void MenuButtonOpensTheBudgetAndExitReturns() {
    ui::testing::ProgramUnderTest program;
    ui::ShellApp& app = *program.app;
    ui::testing::FakeServices& fakes = program.fakes;
    QVERIFY(program.Start());
    QTest::keyClick(&app.menu(), Qt::Key_B, Qt::AltModifier);  // "Planning your &Budget"
    QTRY_VERIFY(app.host().current_planner() != nullptr);
    QWidget* budget = app.host().current_planner();
    QCOMPARE(budget->objectName(), QString("Budget"));
    QVERIFY(budget->isVisible());
    QVERIFY(!app.menu().isVisible());
    QCOMPARE(budget->size(), QSize(632, 424));  // 9480 x 6360 twips
    QCOMPARE(app.state().WorkCells.size(), size_t{5});
    Click(Child<QPushButton>(budget, "ExitBudget"));  // nothing entered: no question
    QVERIFY(fakes.messages.calls.empty());
    QVERIFY(app.menu().isVisible());
    QVERIFY(app.host().current_planner() == nullptr);
  }

  void Screenshots() {
    if (kShotDir.isEmpty()) QSKIP("set PLENVORA_SHOTS to a folder to save screenshots");
    BudgetScreen s;
    s.budget->grab().save(kShotDir + "/budget_empty.png");
    s.AddByKeys(Side::Income, "Salary, Alex", "2250", "26");
    s.AddByKeys(Side::Income, "Child benefit", "230", "12");
    s.AddByKeys(Side::Expenses, "Rent", "1450", "12");
    s.AddByKeys(Side::Expenses, "Groceries", "160", "52");
    s.AddByKeys(Side::Expenses, "Car insurance", "1260", "1");
    s.Choose("FreqPeriod", "     Monthly");
    s.budget->grab().save(kShotDir + "/budget_monthly.png");
    WhenModalOpens([&](QDialog* dialog) {
      Click(Child<QLineEdit>(dialog, "CurVal"));
      Type("2");
      dialog->grab().save(kShotDir + "/budget_recnum.png");
      Press(Qt::Key_Return);
      Press(Qt::Key_Return);
    });
    s.Command("CorrectRec2");
    s.budget->grab().save(kShotDir + "/budget_change_mode.png");
    Click(s.Box("InExpAmt"));
    Type("1800");
    Click(s.Button("AddCorRec2"));
    s.budget->grab().save(kShotDir + "/budget_negative.png");
    Click(s.Button("Help2"));
    s.budget->grab().save(kShotDir + "/budget_help.png");
  }
};

QTEST_MAIN(BudgetEditingTest)
#include "budget_editing_test.moc"
