// Keyboard and screen-reader access of every window, read through QAccessible as a screen
// reader reads it: one row per window.
//
// For each window: every control that takes the focus has an accessible name; the names of
// the inputs, option buttons, grids and buttons are those of their captions (expected names
// are the captions of the window tables, blanks folded and the "&" taken out, written out
// by hand); Tab and Shift+Tab visit the controls in reading order (inputs top to bottom,
// then the command buttons left to right; an option group is one stop, its chosen option);
// no two controls share an access key, and Alt plus each key reaches its control alone.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "base/user_conventions.h"
#include "budget/ui/budget.h"
#include "budget/ui/file_dir.h"
#include "budget/ui/in_rec_num.h"
#include "graphs/ui/graphs_all.h"
#include "loan/ui/mort_date_input.h"
#include "loan/ui/mort_irf_table.h"
#include "loan/ui/mort_pre_pay.h"
#include "loan/ui/mortgage_calc.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/qt_services.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/system_forms.h"
#include "savings/ui/savings_calc.h"
#include "savings/ui/year_save_calc.h"
#include "shell/ui/about_box.h"
#include "shell/ui/change_fnt.h"
#include "shell/ui/menu_main.h"
#include "shell/ui/printer_header_input.h"
#include "support/ui/fake_services.h"

using namespace plenvora;
using namespace plenvora::ui;
using plenvora::ui::testing::FakeServices;

namespace {

// An object without an accessible interface gives an empty name, so a comparison with an expected
// name fails instead of dereferencing null.
QString Name(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// The name a reader speaks for a control. Qt's drop-down lists on Linux give their value as
// their name and name their caption through the label relation, as GTK's do (the reader
// speaks the label, then the value); for them it is the caption label's text, blanks
// folded, which must also be the name set for other platforms.
QString SpokenName(QWidget* control) {
  // The role decides the path: anything but a combo box is named by its own interface. A combo box
  // without a label relation comes back empty, which the naming test reports as a missing name.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  if (!iface) return {};
  if (iface->role() != QAccessible::ComboBox) return iface->text(QAccessible::Name);
  const auto labels = iface->relations(QAccessible::Label);
  if (labels.isEmpty()) return {};
  const QString caption = labels.front().first->text(QAccessible::Name).simplified();
  // When the two differ, the name set on the widget is returned, so a combo box that has a label
  // but no accessible name of its own still counts as unnamed.
  if (control->accessibleName() != caption) return control->accessibleName();
  return caption;
}

QWidget* Focused() { return QApplication::focusWidget(); }

// Focus and key events depend on the active window, so tests wait here before they send keys. A
// time-out only prints a warning; the test goes on and its own checks decide.
void WaitActive(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
    qWarning("%s did not become the active window", qPrintable(window->objectName()));
}

// What every window needs around it: the shared state, the fakes, a host with a stand-in
// menu, and a loan planner whose values the loan dialogs work on.
struct Session {
  // The order of these members matters. The host is built from the state and the fakes, so they
  // come first; destruction runs backwards, so help, window and loan are gone before the host, the
  // fakes and the state they were built with.
  SharedState state;
  FakeServices fakes;
  ScreenHost host{state, fakes.services};
  QWidget menu;
  std::unique_ptr<loan::MortgageCalc> loan;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<QtHelpViewer> help;

  Session() {
    state.CurrencySymbol = "$";
    state.LoanKind = 1;
    state.FirstPayDate = plenvora::UserShortDateForm().Format(Today());
    host.SetMenu(&menu);
  }
  // The planner is built on the first call and kept, so a row that needs another state must set it
  // before calling this. Later calls return the same object, whatever has changed in the state
  // since.
  loan::MortgageCalc& Loan() {
    if (!loan) loan = std::make_unique<loan::MortgageCalc>(state, fakes.services, host);
    return *loan;
  }
};

// Pairs an objectName, by which the test finds the control, with the exact text SpokenName must
// return for it.
struct ExpectedName {
  const char* control;
  const char* name;
};

// One row of the table. The function builds the window inside the given Session, which keeps
// ownership, so the returned pointer must not be deleted or used after that Session ends.
struct WindowCase {
  const char* name;
  std::function<QWidget*(Session&)> make;
  // objectNames, in the order Tab visits them from the first one.
  std::vector<const char*> tab_order;
  // A selection, not a full list. It can also hold widgets that Tab does not visit, such as the
  // result label InMonthPI or an option that is not chosen.
  std::vector<ExpectedName> names;
};

// Builds a window of type T, stores it in the session and returns a plain pointer to it. The
// session has one such slot, so a second call would destroy the window kept before.
template <typename T, typename... Args>
QWidget* Keep(Session& s, Args&&... args) {
  s.window = std::make_unique<T>(std::forward<Args>(args)...);
  return s.window.get();
}

// The table is built once and never changed, so the index of a row is a stable key for the data
// functions and references into it stay valid. The functions in it run later, once per test, each
// time with a new Session.
const std::vector<WindowCase>& Windows() {
  static const std::vector<WindowCase> windows = {
      {"MenuMain",
       [](Session& s) { return Keep<MenuMain>(s, s.state, s.fakes.services, s.host, "x.pvs"); },
       {"ToBudget", "Savings", "LoanPmt", "Canadian", "HowTo", "About", "PTrFnt", "ExitButten"},
       {{"ToBudget", "Planning your Budget"},
        {"HowTo", "How to Use the Program"},
        {"About", "About..."},
        {"PTrFnt", "Personalize Settings"},
        {"ExitButten", "Exit from Program"}}},
      {"ChangeFnt",
       [](Session& s) {
         // The choice is set before the window is built, because the expected first stop of the
         // option group is PtrFt2, the chosen option.
         s.state.PrinterFontChoice = 2;
         return Keep<ChangeFnt>(s, s.state, s.fakes.services, "x.pvs",
                                [](const std::string&) {});
       },
       {"PtrFt2", "InCurrency", "InMyName", "ExitFonts"},
       {{"PtrFt0", "Standard Printer Font"},
        {"PtrFt2", "Courier New 11 point font"},
        {"InCurrency", "Change Currency Symbol."},
        {"InMyName", "Type in your name"},
        {"ExitFonts", "Exit to Menu"}}},
      {"HelpWindow",
       [](Session& s) {
         // The viewer owns its window, so the viewer itself is kept in the session and the window
         // slot stays empty.
         s.help = std::make_unique<QtHelpViewer>(
             QStringLiteral(PLENVORA_SOURCE_DIR "/docs/help/index.html"));
         // A missing manual aborts the whole test program through qFatal, since a function that
         // returns a widget cannot use the QVERIFY macros.
         if (!s.help->ShowManual()) qFatal("the manual was not found");
         return s.help->window();
       },
       {"HelpText"},
       {{"HelpText", "How to Use the Program"}}},
      {"PrinterHeaderInput", [](Session& s) { return Keep<PrinterHeaderInput>(s); },
       {"InFName", "Acept", "NAcept"},
       {{"InFName", "Type in one line header information."},
        {"Acept", "Continue Printout"},
        {"NAcept", "Cancel"}}},
      {"MortgageCalc",
       [](Session& s) -> QWidget* { return &s.Loan(); },
       {"InPrincipal", "InRate", "InTerm", "Comperiod", "FreqPmt", "MDateNumber", "MAddPrePay",
        "MShowIRF", "Option2", "MGrid", "MExit", "MPrinter", "MGraphs", "MHelp", "MCalc"},
       {{"InPrincipal", "Principal amount of mortgage."},
        {"InRate", "Annual interest rate %"},
        {"InTerm", "Amortization period in years."},
        {"Comperiod", "Interest compound periods per year."},
        {"FreqPmt", "Frequency and type of each payment."},
        {"MDateNumber", "View payment date"},
        {"Option1", "All"},
        {"Option2", "Annual"},
        {"MGrid", "Payment schedule"},
        {"MTextBox", "Quick help"},
        {"MHelp", "Quick Help"},
        {"InMonthPI", "Principal+Interest payment."}}},
      {"PersonalLoan",
       [](Session& s) -> QWidget* {
         // This must come before Loan(), which builds the window from the state. The same class is
         // opened as in the MortgageCalc row, but other captions are expected: InTerm is in months
         // here and in years there.
         s.state.LoanKind = 2;
         return &s.Loan();
       },
       {"InPrincipal", "InRate", "InTerm", "Comperiod", "FreqPmt", "MDateNumber", "MAddPrePay",
        "MShowIRF", "Option2", "MGrid", "MExit", "MPrinter", "MGraphs", "MHelp", "MCalc"},
       {{"InPrincipal", "Principal amount of the loan."},
        {"InRate", "Annual interest rate %."},
        {"InTerm", "Payback period of the loan in months."},
        {"AllPayments", "Total paid over life of the loan."},
        {"EndMortYear", "No. months to final payment."}}},
      {"MortPrePay",
       [](Session& s) {
         // The dialog is built on the planner of the session's loan window, which is created on
         // the way if needed and outlives the dialog.
         return Keep<loan::MortPrePay>(s, s.state, s.Loan().planner(), s.fakes.services);
       },
       {"InYear", "InPayment", "PGrid", "UsePrePay", "DoNotUse"},
       {{"InYear", "Year Number"},
        {"InPayment", "Amount of Payment"},
        {"PGrid", "Additional payments"},
        {"UsePrePay", "OK"},
        {"DoNotUse", "Erase all"}}},
      {"MortIRFTable",
       [](Session& s) { return Keep<loan::MortIRFTable>(s, s.Loan().planner()); },
       {"IRFactor1", "ExitMort"},
       {{"IRFactor0", "365.25"}, {"IRFactor6", "360"}, {"ExitMort", "Exit"}}},
      {"MortDateInput",
       [](Session& s) {
         return Keep<loan::MortDateInput>(s, s.state, s.fakes.services);
       },
       {"InDate", "OkExit"},
       {{"InDate", "Type in the date of the first payment"}, {"OkExit", "OK"}}},
      {"SavingsCalc",
       [](Session& s) {
         s.state.ViewMode = 1;
         return Keep<savings::SavingsCalc>(s, s.state, s.fakes.services, s.host);
       },
       {"InLumpInv", "InInvest", "InIncrRate", "InRate", "inInflatRate", "InTerm", "YearSavings",
        "SGrid", "SExit", "SPrinter", "SGraphs", "SHelp", "SCalc"},
       {{"InLumpInv", "Amount of Lump Sum Invested at Start."},
        {"InInvest", "Annual Amount Invested each Year."},
        {"InIncrRate", "Increase the annual Investment rate(%) by"},
        {"InRate", "Annual Interest/Growth Rate (%)."},
        {"inInflatRate", "Adjust for Annual Inflation Rate (%)."},
        {"InTerm", "Time in Years."},
        {"YearSavings", "Year"},
        {"SGrid", "Savings table"},
        {"STextBox", "Quick help"},
        {"SCalc", "Calculate"}}},
      {"YearSaveCalc",
       [](Session& s) {
         s.state.WorkCells.assign(9, Currency{});
         return Keep<savings::YearSaveCalc>(s, s.state, s.fakes.services,
                                            [](const std::string&) {});
       },
       {"inDeposit", "inRate", "Option1", "YExit", "YInsert", "YCalc"},
       {{"inDeposit", "Amount of each Investment"},
        {"inRate", "Annual Interest/Growth (%)"},
        {"ResultAnt", "Amount at end of Year"},
        {"Option2", "Quarterly"},
        {"YInsert", "Insert"}}},
      {"Budget",
       [](Session& s) { return Keep<budget::Budget>(s, s.state, s.fakes.services, s.host); },
       {"InIncDesc", "InIncAmt", "InIncFreq", "AddIncome1", "CorrectRec1", "DelRecord1", "BGrid1",
        "InExpDesc", "InExpAmt", "InExpFreq", "AddExpense2", "CorrectRec2", "DelRecord2", "BGrid2",
        "FreqPeriod", "SortBy", "ExitBudget", "Ptr2", "Help2", "FilOpen", "FilSave"},
       {{"InIncDesc", "Description of the source of income"},
        {"InIncAmt", "Amount of payment"},
        {"InIncFreq", "No. paymts each year"},
        {"InExpDesc", "Description of the purpose for the expense"},
        {"InExpAmt", "Amount to pay"},
        {"BGrid1", "Income records"},
        {"BGrid2", "Expense records"},
        {"FreqPeriod", "Show for period"},
        {"SortBy", "Sorted by"},
        {"HelpTxt", "Quick help"},
        {"AddExpense2", "Add"},
        {"TotInc", "Total annual income"},
        {"NetBalance", "Net Annual Balance"}}},
      {"InRecNum",
       [](Session& s) {
         return Keep<budget::InRecNum>(s, budget::InRecNum::Purpose::Delete, false,
                                       s.fakes.messages);
       },
       {"CurVal", "NoAccept", "Accept"},
       {{"CurVal", "Type in record number to delete"}, {"NoAccept", "Cancel"}, {"Accept", "OK"}}},
      {"GraphsAll",
       [](Session& s) {
         // The loan is calculated first, so that the schedule exists before the graph window is
         // built; the source is set before that too, as the expected name of Graph1 depends on
         // what is drawn.
         s.Loan().MCalc_Click();
         s.state.GraphSource = 4;
         return Keep<GraphsAll>(s, s.state, s.fakes.services, [] {});
       },
       {"ExitBut", "Ptr", "ThreeDee"},
       {{"ExitBut", "Exit to Menu"},
        {"Ptr", "To Printer"},
        {"ThreeDee", "Show Graph in 3D"},
        {"Graph1", "Mortgage balance at start of each Year"}}},
  };
  return windows;
}

// The controls a user can reach with the keyboard (Tab, or the arrows within an option
// group): shown, enabled, taking the focus themselves.
QList<QWidget*> FocusableControls(QWidget* window) {
  QList<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // findChildren also goes down into child windows, such as a popup list, whose widgets belong
    // to another top-level window and are left out. Visibility is asked relative to the window, so
    // the answer does not depend on the window itself being shown.
    if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled()) continue;
    // Controls that take the focus by click alone are dropped, and so are those with a focus
    // proxy, which hand the focus on to another widget.
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    controls << w;
  }
  return controls;
}

// Presses the key on whatever has the focus and notes where the focus went, so the starting
// control is listed only if the walk returns to it. If the focus is lost the list ends early, and
// its shorter length fails the caller's comparison.
QStringList Walk(Qt::Key key, Qt::KeyboardModifiers modifiers, int steps) {
  QStringList visited;
  for (int i = 0; i < steps; ++i) {
    QWidget* focus = Focused();
    if (!focus) break;
    QTest::keyClick(focus, key, modifiers);
    focus = Focused();
    if (!focus) break;
    visited << focus->objectName();
  }
  return visited;
}

// Counts the access-key events a control receives instead of letting them click.
class ShortcutCatcher : public QObject {
 public:
  int received = 0;
  int ambiguous = 0;

 protected:
  // Returning true stops the event, so the control never acts on its key; a real click could close
  // the window or open a dialog in the middle of the loop. Other events pass through untouched.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return false;
    ++received;
    // Qt marks the event as ambiguous when more than one active shortcut matches the key, which is
    // how a shared access key shows up here.
    if (static_cast<QShortcutEvent*>(event)->isAmbiguous()) ++ambiguous;
    return true;
  }
};

// For ASCII letters and digits the Qt::Key values equal the codes of the upper-case characters:
// 'x' becomes 'X', which is Qt::Key_X, and '3' stays Qt::Key_3.
Qt::Key KeyOf(QChar letter) {
  const QChar upper = letter.toUpper();
  return static_cast<Qt::Key>(upper.unicode());
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. The helpers stand under plain "private", so they are not taken for
// tests. The window tests build a new Session per row and so leave nothing behind for the next.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  void WindowRows() {
    // The column holds the index, not the WindowCase itself, because column types must be known to
    // Qt's meta-type system, as int is. The window's name becomes the row tag and appears in
    // failure messages.
    QTest::addColumn<int>("row");
    const auto& windows = Windows();
    for (int i = 0; i < static_cast<int>(windows.size()); ++i)
      QTest::newRow(windows[static_cast<size_t>(i)].name) << i;
  }

  // Uses show() for dialogs too, because exec() would block the test until the dialog closed. The
  // window lives in the session, so the caller must keep that session while it uses the pointer.
  static QWidget* Open(Session& s, const WindowCase& c) {
    QWidget* window = c.make(s);
    window->show();
    WaitActive(window);
    return window;
  }

 private slots:
  void EveryFocusableControlIsNamed_data() { WindowRows(); }
  void EveryFocusableControlIsNamed() {
    QFETCH(int, row);
    const WindowCase& c = Windows()[static_cast<size_t>(row)];
    Session s;
    QWidget* window = Open(s, c);
    // A reader announces the window by its title when it appears.
    QAccessibleInterface* window_iface = QAccessible::queryAccessibleInterface(window);
    QVERIFY(window_iface->role() == QAccessible::Window ||
            window_iface->role() == QAccessible::Dialog);
    QCOMPARE(window_iface->text(QAccessible::Name), window->windowTitle());
    const QList<QWidget*> controls = FocusableControls(window);
    // An empty list would let the loop below pass without checking anything, so it is accepted
    // only for a row that expects no Tab stops.
    QVERIFY2(!controls.isEmpty() || c.tab_order.empty(), "no focusable control found");
    for (QWidget* control : controls) {
      const QString name = SpokenName(control);
      QVERIFY2(!name.trimmed().isEmpty(),
               qPrintable(QStringLiteral("%1 has no accessible name").arg(control->objectName())));
    }
    // findChild also finds hidden, disabled and non-focusable widgets, so this loop covers labels
    // and options that the loop above leaves out. A renamed or removed control fails with its
    // objectName.
    for (const ExpectedName& expected : c.names) {
      auto* control = window->findChild<QWidget*>(QString::fromLatin1(expected.control));
      QVERIFY2(control, expected.control);
      QCOMPARE(SpokenName(control), QString::fromUtf8(expected.name));
    }
  }

  void TabVisitsInReadingOrder_data() { WindowRows(); }
  void TabVisitsInReadingOrder() {
    QFETCH(int, row);
    const WindowCase& c = Windows()[static_cast<size_t>(row)];
    Session s;
    QWidget* window = Open(s, c);
    QStringList expected;
    for (const char* name : c.tab_order) expected << QString::fromLatin1(name);
    // Needs at least one name in tab_order, since front() on an empty list is not allowed.
    auto* first = window->findChild<QWidget*>(expected.front());
    QVERIFY(first);
    first->setFocus(Qt::OtherFocusReason);
    // The focus may arrive only after events are handled, so this retries until it does. Both
    // walks count from this control, and a late focus change would shift them.
    QTRY_COMPARE(Focused(), first);

    // Once round and back to the first, then the same way back.
    const int steps = static_cast<int>(expected.size());
    // With InFName, Acept and NAcept, three Tabs must visit Acept, NAcept, InFName. The focus is
    // then on InFName again, and three steps back must visit NAcept, Acept, InFName.
    QStringList forwards = expected.mid(1);
    forwards << expected.front();
    QCOMPARE(Walk(Qt::Key_Tab, Qt::NoModifier, steps), forwards);
    QStringList backwards;
    // The index is signed, so the loop can end by going below zero.
    for (qsizetype i = expected.size() - 1; i >= 0; --i) backwards << expected[i];
    // Qt reports Shift+Tab as a key of its own, Key_Backtab with the Shift modifier, so that is
    // what is sent.
    QCOMPARE(Walk(Qt::Key_Backtab, Qt::ShiftModifier, steps), backwards);

    // A reader hears of each stop: the focused control's interface says so.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Focused());
    QVERIFY(iface && iface->state().focused);
    // The fake records message boxes instead of showing them. An empty record means that passing
    // through the inputs without typing raised no message.
    QVERIFY(s.fakes.messages.calls.empty());
  }

  void AccessKeysAreUniqueAndReachTheirControl_data() { WindowRows(); }
  void AccessKeysAreUniqueAndReachTheirControl() {
    QFETCH(int, row);
    const WindowCase& c = Windows()[static_cast<size_t>(row)];
    Session s;
    QWidget* window = Open(s, c);
    std::map<QChar, QStringList> owners;
    // Visibility is not looked at in this pass: whatever AccessKeysIn returns counts, so a key
    // shared with a control that is hidden or disabled at the moment fails too.
    for (const AccessKeyUse& use : AccessKeysIn(window))
      owners[use.key] << use.control->objectName();
    for (const auto& [key, controls] : owners)
      QVERIFY2(controls.size() == 1, qPrintable(QStringLiteral("Alt+%1 belongs to %2")
                                                    .arg(key)
                                                    .arg(controls.join(QStringLiteral(", ")))));

    for (const AccessKeyUse& use : AccessKeysIn(window)) {
      // Qt does not deliver shortcuts to hidden or disabled controls, so pressing their keys would
      // prove nothing.
      if (!use.control->isVisible() || !use.control->isEnabled()) continue;
      ShortcutCatcher catcher;
      use.control->installEventFilter(&catcher);
      // The key goes to the focused widget, not to the control under test, so Qt's own shortcut
      // handling has to find the control. The window stands in when nothing has the focus.
      QTest::keyClick(Focused() ? Focused() : window, KeyOf(use.key), Qt::AltModifier);
      // The filter comes off before the checks, because a failing QVERIFY2 returns from the test
      // at once.
      use.control->removeEventFilter(&catcher);
      const QString who = use.control->objectName();
      QVERIFY2(catcher.received == 1, qPrintable(who + QStringLiteral(" did not get its key")));
      QVERIFY2(catcher.ambiguous == 0, qPrintable(who + QStringLiteral("'s key is ambiguous")));
    }
  }

  // The budget's change mode shows the Add Changed Record buttons in place of three others:
  // their keys must be unique with the rest of the window too.
  void BudgetChangeModeKeys() {
    // The window is a local declared after the session, so it is destroyed before the state, fakes
    // and host it uses.
    Session s;
    budget::Budget window(s.state, s.fakes.services, s.host);
    window.show();
    WaitActive(&window);
    // The buttons are switched by hand, without a record being corrected, and for both lists at
    // once: the two change buttons appear here and the three ordinary buttons of each list are
    // hidden below.
    for (const char* name : {"AddCorRec1", "AddCorRec2"}) {
      auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
      QVERIFY(button);
      button->show();
    }
    for (const char* name : {"AddIncome1", "CorrectRec1", "DelRecord1", "AddExpense2",
                             "CorrectRec2", "DelRecord2"})
      window.findChild<QWidget*>(QString::fromLatin1(name))->hide();
    for (const AccessKeyUse& use : AccessKeysIn(&window)) {
      if (!use.control->isVisible()) continue;
      ShortcutCatcher catcher;
      use.control->installEventFilter(&catcher);
      QTest::keyClick(Focused(), KeyOf(use.key), Qt::AltModifier);
      use.control->removeEventFilter(&catcher);
      // No owner map is needed here: two visible controls with the same key would make the event
      // ambiguous, and that fails for the control that receives it.
      QVERIFY2(catcher.received == 1 && catcher.ambiguous == 0,
               qPrintable(use.control->objectName()));
    }
  }

  // A result label speaks its caption and its value, and follows the value.
  void ResultLabelsSpeakCaptionAndValue() {
    Session s;
    loan::MortgageCalc& window = s.Loan();
    window.show();
    WaitActive(&window);
    auto* payment = window.findChild<QLabel*>(QStringLiteral("InMonthPI"));
    auto* days = window.findChild<QLabel*>(QStringLiteral("InDays"));
    // Before the first calculation the value is empty, so the caption stands alone, without a
    // separator.
    QCOMPARE(Name(payment), QStringLiteral("Principal+Interest payment."));
    window.MCalc_Click();
    QVERIFY(!payment->text().trimmed().isEmpty());
    // The caption ends in a full stop, so one blank joins it to the value. The shown text is
    // folded for the comparison because the spoken value carries no padding blanks.
    QCOMPARE(Name(payment),
             QStringLiteral("Principal+Interest payment. ") + payment->text().simplified());
    // Monthly payments have no days factor: the label shows "Normal".
    QCOMPARE(Name(days), QStringLiteral("Days in year. Normal"));
    // Clearing the results must bring the bare caption back, so a reader does not go on speaking
    // an old payment.
    window.ResetLoanResults();
    QCOMPARE(Name(payment), QStringLiteral("Principal+Interest payment."));
  }

  // The last character of the caption picks the separator: after a full stop a blank is enough,
  // after a word a colon and a blank are put in. An empty value adds neither, so no caption ends
  // in a loose colon.
  void ResultNamesJoinCaptionAndValue() {
    struct Row {
      const char* name;
      const char* caption;
      const char* value;
      const char* spoken;
    };
    const Row rows[] = {
        {"CaptionEndingInAStopTakesABlank", "Days in year.", "365", "Days in year. 365"},
        {"CaptionEndingInAWordTakesAColon", "Total annual income", "$50.00",
         "Total annual income: $50.00"},
        {"EmptyValueIsTheCaptionAlone", "Amount at end of Year", "", "Amount at end of Year"},
    };
    for (const Row& r : rows)
      QVERIFY2(ResultName(QString::fromLatin1(r.caption), QString::fromLatin1(r.value)) ==
                   QString::fromLatin1(r.spoken),
               r.name);
  }

  void CaptionsFoldAndLoseTheirMarks() {
    struct Row {
      const char* name;
      const char* caption;
      const char* spoken;
      char key;  // 0: none
    };
    const Row rows[] = {
        {"BlanksFolded", " Principal amount of    mortgage.", "Principal amount of mortgage.", 0},
        {"MarkTakenOut", "E&xit to Menu", "Exit to Menu", 'x'},
        {"KeyLowerCased", "Show Graph in &3D", "Show Graph in 3D", '3'},
        {"DoubledMarkIsAnAmpersand", "Save && &Quit", "Save & Quit", 'q'},
        {"NoMark", "All ", "All", 0},
    };
    for (const Row& r : rows) {
      QVERIFY2(NameFromCaption(QString::fromLatin1(r.caption)) == QString::fromLatin1(r.spoken),
               r.name);
      const QChar key = AccessKeyOf(QString::fromLatin1(r.caption));
      // A caption without a mark must give a null character, which the 0 in the row stands for. In
      // "Save && &Quit" the doubled mark is used up as a plain ampersand, so the key comes from
      // the single mark before the Q.
      QVERIFY2(r.key ? key == QLatin1Char(r.key) : key.isNull(), r.name);
    }
  }

  // The grids hand their cells and headings to assistive technology through Qt's table
  // accessibility, blanks folded.
  void GridReportsCellsAndHeadings() {
    GridControl grid;
    grid.setAccessibleName(QStringLiteral("Savings table"));
    // The sizes include the headings: row 0 holds the column headings and column 0 the row
    // headings, which leaves 3 by 2 data cells.
    grid.SetCols(3);
    grid.SetRows(4);
    const char* cells[4][3] = {{" Year Number", "     Annual       Investment", " Value"},
                               {"1", "  1,000.00", "1,200.00"},
                               {"2", "  1,000.00", "2,640.00"},
                               {"", "", ""}};
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 3; ++col) {
        // SetText has no position of its own and writes to the current cell, so row and column
        // must both be set before it.
        grid.SetRow(r);
        grid.SetCol(col);
        grid.SetText(cells[r][col]);
      }
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Savings table"));
    // The corner cell belongs to neither the data rows nor the data columns, so its heading is
    // reported through the description of the table.
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Row headings: Year Number"));
    QAccessibleTableInterface* table = iface->tableInterface();
    QVERIFY(table);
    // The data cells are rows 1.. and columns 1.. of the grid.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 2);
    // Table indexes are one less than grid indexes: (0, 0) is grid row 1, column 1, and (1, 1)
    // below is grid row 2, column 2.
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("1,000.00"));
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("2,640.00"));
    QAccessibleTableCellInterface* cell = table->cellAt(1, 0)->tableCellInterface();
    QVERIFY(cell);
    // The cell is grid row 2, column 1. Its column heading therefore comes from row 0, column 1,
    // with the run of blanks folded, and its row heading from row 2, column 0, which is "2".
    const QList<QAccessibleInterface*> column_headers = cell->columnHeaderCells();
    QCOMPARE(column_headers.size(), 1);
    QCOMPARE(column_headers.front()->text(QAccessible::Name), QStringLiteral("Annual Investment"));
    const QList<QAccessibleInterface*> row_headers = cell->rowHeaderCells();
    QCOMPARE(row_headers.size(), 1);
    QCOMPARE(row_headers.front()->text(QAccessible::Name), QStringLiteral("2"));

    // Tab leaves the grid; the arrows move between its cells.
    QVERIFY(!grid.tabKeyNavigation());
  }

  // The program's message boxes are Qt's own dialogs: an alert with the title as its name
  // and the text as its value and its label.
  void MessageBoxesAreAlertsWithTitleAndText() {
    QWidget owner;
    owner.show();
    WaitActive(&owner);
    QtMessages messages;
    // The timer function only collects these, and they are compared after the box has closed. A
    // failing QCOMPARE inside it would leave only that function, with the box still open.
    QString role_seen, name_seen, value_seen, label_seen;
    // Show() does not return until the box is answered, so the inspection is queued beforehand and
    // runs from the event loop of the box itself.
    QTimer::singleShot(0, [&] {
      QWidget* box = nullptr;
      if (!QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; }))
        return;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
      role_seen = iface->role() == QAccessible::AlertMessage ? "alert" : "other";
      name_seen = iface->text(QAccessible::Name);
      value_seen = iface->text(QAccessible::Value);
      // Static texts without a name, such as a label that shows only a picture, are skipped; what
      // remains is the label with the message text.
      for (int i = 0; i < iface->childCount(); ++i)
        if (iface->child(i)->role() == QAccessible::StaticText &&
            !iface->child(i)->text(QAccessible::Name).isEmpty())
          label_seen = iface->child(i)->text(QAccessible::Name);
      // Return presses the default button, which closes the box and lets Show() return OK.
      QTest::keyClick(box, Qt::Key_Return);
    });
    const MessageAnswer answer = messages.Show(" Year number does not exist.", "Help",
                                               MessageButtons::OK, MessageIcon::None);
    QCOMPARE(answer, MessageAnswer::OK);
    QCOMPARE(role_seen, QStringLiteral("alert"));
    QCOMPARE(name_seen, QStringLiteral("Help"));
    // The leading blank is expected to survive: message texts are passed on as they are, unlike
    // captions, whose blanks are folded.
    QCOMPARE(value_seen, QStringLiteral(" Year number does not exist."));
    QCOMPARE(label_seen, QStringLiteral(" Year number does not exist."));
  }
};

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
