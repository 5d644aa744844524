// Each planner walked from the menu to a result and back with the keyboard alone: access
// keys, Enter along the boxes, Tab, the arrows. What a screen reader would say is read at
// each stop through QAccessible: the focused control's name and the result labels'.
//
// The test plays only the part of a window manager (it makes each newly opened window the
// active one, as a desktop does); message boxes, file dialogs and the printer are the
// recording fakes. With PLENVORA_SHOTS set to a folder the windows are saved there with the
// focus on chosen controls, to look at how the focus shows.
//
// Figures worked out by hand or with a short python3 line:
//   150,000 at 6% over 30 years, monthly: 150000*0.005/(1-1.005**-360) = 899.33.
//   1,000 a year at 20% for 5 years: ((((1.2+1)1.2+1)1.2+1)1.2+1)1.2 x 1,000 = 8,929.92.
//   10.00 a month at 12%: 120.00 paid in + 10 x 0.01 x (12 x 13 / 2) = 7.80, so 127.80.
//   Budget: 1,000.00 x 12 = 12,000.00 income, 500.00 x 12 = 6,000.00 expenses, net 6,000.00.

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <functional>
#include <memory>

#include "base/user_conventions.h"
#include "budget/ui/budget.h"
#include "graphs/ui/graphs_all.h"
#include "loan/ui/mortgage_calc.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/system_forms.h"
#include "savings/ui/savings_calc.h"
#include "shell/ui/shell_app.h"
#include "support/ui/fake_services.h"
#include "support/ui/pin_gl_driver.h"
#include "support/ui/program_under_test.h"

using namespace plenvora;
using namespace plenvora::ui;
using plenvora::ui::testing::FakeServices;
using plenvora::ui::testing::ProgramUnderTest;

namespace {

const QString kShotDir = qEnvironmentVariable("PLENVORA_SHOTS");

void Shot(const char* name) {
  QWidget* window = QApplication::activeWindow();
  if (kShotDir.isEmpty() || !window) return;
  QApplication::processEvents();
  window->grab().save(kShotDir + QLatin1Char('/') + QString::fromLatin1(name) + ".png");
}

QWidget* Focused() { return QApplication::focusWidget(); }

QAccessibleInterface* Iface(QObject* object) {
  return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// The name a reader speaks for the focused control (for a drop-down list, its label's text).
QString FocusSpoken() {
  QAccessibleInterface* iface = Iface(Focused());
  if (!iface) return {};
  if (iface->role() == QAccessible::ComboBox) return Focused()->accessibleName();
  return iface->text(QAccessible::Name);
}

QString Spoken(QWidget* window, const char* control) {
  QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(control));
  if (!widget) qFatal("no control %s", control);
  return Iface(widget)->text(QAccessible::Name);
}

// The window manager's part: the newest shown window (a dialog, or the frame showing the
// page `name`) becomes the active one.
QWidget* WaitActive(const char* name) {
  QWidget* screen = nullptr;
  const auto find = [&] {
    for (QWidget* w : QApplication::allWidgets())
      if (w->isVisible() && w->objectName() == QLatin1String(name)) screen = w;
    return screen != nullptr;
  };
  if (!QTest::qWaitFor(find, 5000)) {
    qWarning("%s did not open", name);
    return nullptr;
  }
  QWidget* window = screen->window();
  // activateWindow() would not ask for a dialog while the frame is active.
  window->windowHandle()->requestActivate();
  if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
    qWarning("%s did not become active", name);
  return screen;
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
  if (!target) qFatal("no window has the keyboard (pressing %d)", int(key));
  QTest::keyClick(target, key, modifiers);
}

// Alt and the underlined letter. The button shows itself pressed and clicks a moment later.
void Alt(char letter) {
  Press(static_cast<Qt::Key>(QChar::fromLatin1(letter).toUpper().unicode()), Qt::AltModifier);
  QTest::qWait(250);
}

void Type(const QString& text) {
  for (QChar c : text) {
    QWidget* target = Focused();
    if (!target) qFatal("nothing has the focus");
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), {});
  }
}

void Enter() { Press(Qt::Key_Return); }

// Runs `steps` in the next modal window once it is open (a dialog's exec() runs inside the
// click that an access key starts a moment later, so this watches rather than waits).
void InNextDialog(const char* name, std::function<void(QWidget*)> steps) {
  auto* watch = new QTimer;
  watch->setInterval(20);
  QObject::connect(watch, &QTimer::timeout, [watch, name, steps] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QLatin1String(name)) return;
    watch->stop();
    watch->deleteLater();
    WaitActive(name);
    steps(modal);
    if (QApplication::activeModalWidget() == modal) {
      qWarning("%s was left open", name);
      static_cast<QDialog*>(modal)->done(0);
    }
  });
  watch->start();
}

// The dialog has closed and, as a window manager would, the window under it gets the
// keyboard back.
void BackTo(const char* window) {
  if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }))
    qWarning("a dialog stayed open");
  WaitActive(window);
}

QString FocusedName() { return Focused() ? Focused()->objectName() : QString(); }

}  // namespace

class KeyboardWalkTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ProgramUnderTest> program_;
  FakeServices* fakes_ = nullptr;
  ShellApp* app_ = nullptr;

  SharedState& State() { return app_->state(); }

 private slots:
  // Mesa's driver, loaded when a screen first draws, stays for the leak check at exit.
  void initTestCase() { plenvora::ui::testing::PinTheOpenGLDriver(); }
  void init() {
    program_ = std::make_unique<ProgramUnderTest>();
    fakes_ = &program_->fakes;
    app_ = program_->app.get();
    QVERIFY(program_->Start(Today()));
    app_->menu().findChild<QWidget*>("ToBudget")->setFocus();
    Shot("menu_focus");
  }
  void cleanup() {
    program_.reset();
    // The windows discarded now go before the next walk's windows take the keyboard.
    QTest::qWait(100);
  }

  void MortgageToResultGraphAndBack() {
    Alt('m');
    QWidget* loan = WaitActive("MortgageCalc");
    QVERIFY(loan);
    QCOMPARE(FocusedName(), QStringLiteral("InPrincipal"));
    QCOMPARE(FocusSpoken(), QStringLiteral("Principal amount of mortgage."));
    // The ring shows around the box, just outside it.
    QWidget* ring = loan->findChild<QWidget*>("FocusRing");
    QVERIFY(ring && ring->isVisible());
    QVERIFY(ring->geometry().contains(Focused()->geometry()));
    QVERIFY(ring->geometry() != Focused()->geometry());
    Shot("loan_focus_box");

    // Enter moves down the boxes and lists to Calculate, as the boxes' rules say.
    Type("150000");
    Enter();
    QCOMPARE(FocusedName(), QStringLiteral("InRate"));
    QCOMPARE(FocusSpoken(), QStringLiteral("Annual interest rate %"));
    Type("6");
    Enter();
    QCOMPARE(FocusedName(), QStringLiteral("InTerm"));
    Type("30");
    Enter();
    QCOMPARE(FocusedName(), QStringLiteral("Comperiod"));
    Shot("loan_focus_list");
    Enter();
    QCOMPARE(FocusedName(), QStringLiteral("FreqPmt"));
    Enter();
    QCOMPARE(FocusedName(), QStringLiteral("MCalc"));
    QCOMPARE(FocusSpoken(), QStringLiteral("Calculate"));
    Shot("loan_focus_button");
    Enter();  // the focused button clicks
    QCOMPARE(Spoken(loan, "InMonthPI"), QStringLiteral("Principal+Interest payment. $899.33"));
    QCOMPARE(Spoken(loan, "NumPmtsYear"), QStringLiteral("No. of payments each year. 12"));

    // Into the schedule with Tab: the reader hears the grid, then each cell the arrows reach.
    while (FocusedName() != QLatin1String("MGrid")) {
      Press(Qt::Key_Tab);
      QVERIFY(Focused());
    }
    QCOMPARE(FocusSpoken(), QStringLiteral("Payment schedule"));
    Press(Qt::Key_Down);
    auto* grid = static_cast<GridControl*>(Focused());
    QAccessibleInterface* cell = Iface(grid)->focusChild();
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), grid->TextAt(grid->Row(), grid->Col()).simplified());
    QVERIFY(!cell->text(QAccessible::Name).isEmpty());
    Shot("loan_focus_grid");
    Press(Qt::Key_Tab);
    QCOMPARE(FocusedName(), QStringLiteral("MExit"));

    // The graph and back: the inputs and results are as they were.
    Alt('s');
    QWidget* graph = WaitActive("GraphsAll");
    QVERIFY(graph);
    QCOMPARE(Spoken(graph, "Graph1"), QStringLiteral("Mortgage balance at start of each Year"));
    QVERIFY(graph->findChild<QWidget*>("Graph1")->accessibleDescription().startsWith(
        QStringLiteral("Year 1: $150,000.00; Year 2: ")));
    // Opened in two dimensions with "Show Graph in &2D" disabled; each form gives the other
    // button the focus.
    QCOMPARE(FocusedName(), QStringLiteral("ExitBut"));
    Alt('3');  // the first three-dimensional drawing can take a moment
    QTRY_COMPARE(FocusedName(), QStringLiteral("Sav2D"));
    QCOMPARE(FocusSpoken(), QStringLiteral("Show Graph in 2D"));
    Shot("graph_focus");
    Alt('2');
    QTRY_COMPARE(FocusedName(), QStringLiteral("ThreeDee"));
    Alt('x');
    loan = WaitActive("MortgageCalc");
    QVERIFY(loan);
    QCOMPARE(Spoken(loan, "InMonthPI"), QStringLiteral("Principal+Interest payment. $899.33"));

    Alt('x');
    QVERIFY(WaitActive("MenuMain"));
    QVERIFY(fakes_->messages.calls.empty());
  }

  void PersonalLoanThroughItsDialogs() {
    Alt('l');
    QWidget* loan = WaitActive("MortgageCalc");
    QVERIFY(loan);
    QCOMPARE(FocusSpoken(), QStringLiteral("Principal amount of the loan."));

    // Additional payments: year 2, 1,000.00, then OK.
    InNextDialog("MortPrePay", [](QWidget*) {
      QCOMPARE(FocusSpoken(), QStringLiteral("Year Number"));
      Shot("prepay_focus");
      Type("2");
      Enter();
      QCOMPARE(FocusSpoken(), QStringLiteral("Amount of Payment"));
      Type("1000");
      Enter();
      QCOMPARE(FocusSpoken(), QStringLiteral("Year Number"));
      Alt('o');
    });
    Alt('a');
    BackTo("MortgageCalc");
    QCOMPARE(static_cast<loan::MortgageCalc*>(loan)->planner().AddPayCount, std::int16_t{1});

    // Days in year: the chosen option has the focus; the arrow chooses the next one.
    InNextDialog("MortIRFTable", [](QWidget*) {
      QCOMPARE(FocusSpoken(), QStringLiteral("365"));
      Shot("irf_focus");
      Press(Qt::Key_Down);
      QCOMPARE(FocusSpoken(), QStringLiteral("364"));
      Alt('x');
    });
    Alt('d');
    BackTo("MortgageCalc");
    QCOMPARE(static_cast<loan::MortgageCalc*>(loan)->planner().IRFactorIndex, std::int16_t{2});

    // Payment dates: Enter keeps the date and moves to OK, Enter closes.
    InNextDialog("MortDateInput", [](QWidget*) {
      QCOMPARE(FocusSpoken(), QStringLiteral("Type in the date of the first payment"));
      Enter();
      QCOMPARE(FocusedName(), QStringLiteral("OkExit"));
      Enter();
    });
    Alt('v');
    BackTo("MortgageCalc");

    Alt('c');
    QVERIFY(!Spoken(loan, "InMonthPI").endsWith(QLatin1Char('.')));
    QVERIFY(Spoken(loan, "EndMortYear")
                .startsWith(QStringLiteral("No. months to final payment. ")));

    // Quick help: the text takes the focus, Enter goes back to the first box.
    Alt('h');
    QCOMPARE(FocusSpoken(), QStringLiteral("Quick help"));
    Shot("loan_focus_help");
    Enter();
    QCOMPARE(FocusedName(), QStringLiteral("InPrincipal"));
    Alt('h');
    Alt('x');
    QVERIFY(WaitActive("MenuMain"));
  }

  void SavingsWithTheYearDialogToGraphAndBack() {
    Alt('s');
    QWidget* savings = WaitActive("SavingsCalc");
    QVERIFY(savings);
    QCOMPARE(FocusSpoken(), QStringLiteral("Amount of Lump Sum Invested at Start."));

    // The yearly amount from monthly deposits, inserted as the yearly investment.
    InNextDialog("YearSaveCalc", [](QWidget* dialog) {
      QCOMPARE(FocusSpoken(), QStringLiteral("Amount of each Investment"));
      Type("10");
      Enter();
      Type("12");
      Enter();
      QCOMPARE(FocusedName(), QStringLiteral("YCalc"));
      Enter();
      QCOMPARE(Spoken(dialog, "ResultAnt"), QStringLiteral("Amount at end of Year: $127.80"));
      Shot("year_focus");
      Alt('i');
      Alt('x');
    });
    Alt('y');
    BackTo("SavingsCalc");
    QCOMPARE(State().WorkCells.at(2).ToDouble(), 127.80);

    // Back to the example's 1,000 a year, then 5 years: Enter down the boxes to Calculate.
    Press(Qt::Key_Tab, Qt::ShiftModifier);  // from the Year button up to the years box
    while (FocusedName() != QLatin1String("InInvest")) Press(Qt::Key_Tab, Qt::ShiftModifier);
    Type("1000");
    for (const char* next : {"InIncrRate", "InRate", "inInflatRate", "InTerm"}) {
      Enter();
      QCOMPARE(FocusedName(), QString::fromLatin1(next));
    }
    Type("5");
    Enter();
    QCOMPARE(FocusedName(), QStringLiteral("SCalc"));
    Enter();
    QCOMPARE(State().ResultRows, std::int16_t{5});

    // The table as a reader gets it: year 5's value, and the totals row.
    auto* grid = savings->findChild<GridControl*>("SGrid");
    QAccessibleTableInterface* table = Iface(grid)->tableInterface();
    QVERIFY(table);
    QCOMPARE(Iface(grid)->text(QAccessible::Name), QStringLiteral("Savings table"));
    QCOMPARE(table->cellAt(4, 2)->text(QAccessible::Name), QStringLiteral("8,929.92"));
    QCOMPARE(table->cellAt(6, 2)->text(QAccessible::Name), QStringLiteral("$8,929.92"));

    Alt('s');
    QWidget* graph = WaitActive("GraphsAll");
    QVERIFY(graph);
    QCOMPARE(Spoken(graph, "Graph1"), QStringLiteral("Investment value at end of each Year"));
    Alt('x');
    QVERIFY(WaitActive("SavingsCalc"));
    QCOMPARE(State().ResultRows, std::int16_t{5});
    Alt('x');
    QVERIFY(WaitActive("MenuMain"));
  }

  void BudgetRecordsChangesAndBack() {
    Alt('b');
    QWidget* budget = WaitActive("Budget");
    QVERIFY(budget);
    QCOMPARE(FocusSpoken(), QStringLiteral("Description of the source of income"));

    // An income: description, amount, payments, then Enter on Add.
    Type("Salary");
    Enter();
    QCOMPARE(FocusSpoken(), QStringLiteral("Amount of payment"));
    Type("1000");
    Enter();
    Type("12");
    Enter();
    QCOMPARE(FocusedName(), QStringLiteral("AddIncome1"));
    Enter();
    QCOMPARE(FocusedName(), QStringLiteral("InIncDesc"));
    QCOMPARE(Spoken(budget, "TotInc"), QStringLiteral("Total annual income: $12,000.00"));

    // Over to the expense side with Tab.
    while (FocusedName() != QLatin1String("InExpDesc")) Press(Qt::Key_Tab);
    QCOMPARE(FocusSpoken(), QStringLiteral("Description of the purpose for the expense"));
    Type("Rent");
    Enter();
    Type("500");
    Enter();
    Type("12");
    Enter();
    Enter();
    QCOMPARE(Spoken(budget, "TotExp"), QStringLiteral("Total annual expense: $6,000.00"));
    QCOMPARE(Spoken(budget, "NetBalance"), QStringLiteral("Annual Net Balance: $6,000.00"));
    Shot("budget_focus");

    // What If? on the expense side, record 1, then Add Changed Record with its own key.
    InNextDialog("InRecNum", [](QWidget*) {
      QCOMPARE(FocusSpoken(), QStringLiteral("Type in record number to change"));
      Type("1");
      Enter();
      QCOMPARE(FocusedName(), QStringLiteral("Accept"));
      Enter();
    });
    Alt('i');
    BackTo("Budget");
    auto* store = budget->findChild<QWidget*>("AddCorRec2");
    QVERIFY(store->isVisible());
    QCOMPARE(Iface(store)->text(QAccessible::Name), QStringLiteral("Add Changed Record"));
    Alt('c');
    QVERIFY(!store->isVisible());
    QCOMPARE(Spoken(budget, "TotExp"), QStringLiteral("Total annual expense: $6,000.00"));

    // The records grid reads its cells.
    QAccessibleTableInterface* table =
        Iface(budget->findChild<QWidget*>("BGrid2"))->tableInterface();
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Rent"));
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("6,000.00"));

    Alt('h');
    QCOMPARE(FocusSpoken(), QStringLiteral("Quick help"));
    Alt('h');

    // Leaving with an unsaved budget asks first; No leaves.
    fakes_->messages.Script(MessageAnswer::No);
    Alt('x');
    QCOMPARE(fakes_->messages.calls.back().title, std::string("Changed File in Memory"));
    QVERIFY(WaitActive("MenuMain"));
  }

  void MenuSettingsAboutAndManual() {
    // The settings window is a page of the frame, in place of the menu.
    Alt('z');
    QVERIFY(WaitActive("ChangeFnt"));
    QTRY_COMPARE(FocusSpoken(), QStringLiteral("Standard Printer Font"));
    Press(Qt::Key_Down);
    QCOMPARE(FocusSpoken(), QStringLiteral("Courier New 10 point font"));
    Press(Qt::Key_Tab);
    QCOMPARE(FocusSpoken(), QStringLiteral("Change Currency Symbol."));
    Press(Qt::Key_Tab);
    QCOMPARE(FocusSpoken(), QStringLiteral("Type in your name"));
    Shot("settings_focus");
    Alt('x');
    QVERIFY(WaitActive("MenuMain"));
    QCOMPARE(State().PrinterFontChoice, std::int16_t{1});

    Alt('a');
    QCOMPARE(fakes_->messages.calls.back().title, std::string(" Plenvora Win95"));
    Alt('h');
    QCOMPARE(fakes_->help.shown, 1);
  }
};

QTEST_MAIN(KeyboardWalkTest)
#include "keyboard_walk_test.moc"
