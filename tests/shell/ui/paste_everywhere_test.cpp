// Every input box of every window takes pasted text exactly as if it had been typed: by
// Ctrl+V, Shift+Insert, the middle button (the X11 selection) and the context menu's Paste.
// Each box is opened afresh for each way in; typed and pasted, the same text must leave the
// same box text, the same beeps, messages, EditPending and WorkCells. A line break ends a
// paste (typing would press Enter there). The grids take no paste at all.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "budget/ui/budget.h"
#include "budget/ui/in_rec_num.h"
#include "loan/loan_screen.h"
#include "loan/ui/mort_date_input.h"
#include "loan/ui/mort_pre_pay.h"
#include "loan/ui/mortgage_calc.h"
#include "platform/ui/drop_down_list.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/shared_state.h"
#include "savings/ui/savings_calc.h"
#include "savings/ui/year_save_calc.h"
#include "shell/ui/change_fnt.h"
#include "shell/ui/printer_header_input.h"
#include "support/ui/fake_services.h"

using namespace plenvora;
using namespace plenvora::ui;
using plenvora::ui::testing::FakeServices;

namespace {

// Loan, Savings and Budget are planners and open through the host; the others are built directly
// and owned by the Stage.
enum class Window { Loan, PrePay, DateInput, Savings, YearSave, Budget, RecNum, Settings, Header };

// One window opened on its own, with fresh fakes and shared values.
struct Stage {
  // Members are initialised in the order of their declaration, so fakes and state must stay
  // declared ahead of host, which is built from them.
  explicit Stage(Window which) : host(state, fakes.services) {
    // The shared values are filled in before any window exists, because the windows receive the
    // state in their constructors.
    state.CurrencySymbol = "$";
    state.FirstPayDate = "3/15/2024";
    state.LoanKind = 1;
    state.ViewMode = 1;
    host.SetMenu(&menu);
    host.Register(Planner::Loan, [](ScreenHost& h) {
      return std::make_unique<loan::MortgageCalc>(h.state(), h.services(), h);
    });
    host.Register(Planner::Savings, [](ScreenHost& h) {
      return std::make_unique<savings::SavingsCalc>(h.state(), h.services(), h);
    });
    host.Register(Planner::Budget, [](ScreenHost& h) {
      return std::make_unique<budget::Budget>(h.state(), h.services(), h);
    });
    switch (which) {
      case Window::Loan: host.OpenPlanner(Planner::Loan); break;
      case Window::Savings: host.OpenPlanner(Planner::Savings); break;
      case Window::Budget: host.OpenPlanner(Planner::Budget); break;
      case Window::PrePay:
        // The cells are part of the compared outcome, so each opening must begin with the same
        // ones: six zeros, then 25 at index 3.
        state.WorkCells.assign(6, Currency{});
        state.WorkCells[3] = Currency::FromWhole(25);
        own = std::make_unique<loan::MortPrePay>(state, planner, fakes.services);
        break;
      case Window::DateInput:
        own = std::make_unique<loan::MortDateInput>(state, fakes.services);
        break;
      case Window::YearSave:
        state.WorkCells.assign(9, Currency{});
        own = std::make_unique<savings::YearSaveCalc>(state, fakes.services,
                                                      [](const std::string&) {});
        break;
      case Window::RecNum:
        own = std::make_unique<budget::InRecNum>(budget::InRecNum::Purpose::Change, false,
                                                 fakes.messages);
        break;
      case Window::Settings:
        own = std::make_unique<ChangeFnt>(state, fakes.services, std::string(),
                                          [](const std::string&) {});
        break;
      case Window::Header: own = std::make_unique<PrinterHeaderInput>(); break;
    }
    // own is empty for the three planners, whose window is then taken from the host.
    window = own ? own.get() : host.current_planner();
    window->show();
    window->activateWindow();
    // A constructor cannot fail a test slot by returning early, so an inactive window only leaves
    // a warning in the log.
    if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
  }
  // Either kind of window is destroyed here, while the state, the fakes and the host it was built
  // with still exist.
  ~Stage() {
    if (own) own.reset();
    else delete host.current_planner();
  }

  ProtocolBox* Box(const char* name) {
    QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
    // A drop-down list is found under its own name, but the typing goes into the edit box inside
    // it. An unknown name stops the run through qFatal, so callers never get null.
    if (auto* list = qobject_cast<DropDownList*>(widget)) return list->edit_box();
    auto* box = qobject_cast<ProtocolBox*>(widget);
    if (!box) qFatal("no input box %s", name);
    return box;
  }

  FakeServices fakes;
  SharedState state;
  loan::LoanPlannerValues planner;
  ScreenHost host;
  QWidget menu;
  std::unique_ptr<QWidget> own;
  // Borrowed, either from own or from the host's current planner.
  QWidget* window = nullptr;
};

// What a box and the shared values hold after the input.
struct BoxState {
  QString text;
  int beeps = 0;
  std::vector<std::string> messages;
  std::int16_t edit_pending = 0;
  std::vector<std::int64_t> cells;
  // The defaulted comparison covers every member in turn, so a field added to this struct takes
  // part without further work.
  bool operator==(const BoxState&) const = default;
};

// Used for failure messages only. It gives the number of messages, whereas the comparison looks at
// their texts.
QString Describe(const BoxState& o) {
  QString cells;
  for (auto raw : o.cells) cells += QString::number(raw) + " ";
  return QString("text '%1', %2 beeps, %3 messages, EditPending %4, cells %5")
      .arg(o.text)
      .arg(o.beeps)
      .arg(o.messages.size())
      .arg(o.edit_pending)
      .arg(cells);
}

// Typed is the reference; the other four are each measured against it.
enum class Way { Typed, CtrlV, ShiftInsert, MiddleButton, ContextMenu };

void ChooseFromContextMenu(ProtocolBox* box) {
  // Queued before the event is sent: a context menu that runs its own event loop holds up
  // sendEvent until it closes, and the timer then fires inside that loop. Enter reads the box
  // straight afterwards, so the choice must have been made by the time this function returns.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      qWarning("no context menu");
      return;
    }
    for (QAction* action : menu->actions()) {
      if (action->text() == QLatin1String("&Paste")) {
        menu->setActiveAction(action);
        action->trigger();
        break;
      }
    }
    // Reached with or without a Paste entry, so an open menu never stays behind to block the test.
    menu->close();
  });
  const QPoint at = box->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
  QApplication::sendEvent(box, &event);
}

// Returns plain copies, because the Stage and everything in it is gone once the function ends.
BoxState Enter(Window which, const char* name, const QString& text, Way way) {
  Stage stage(which);
  ProtocolBox* box = stage.Box(name);
  // The same click comes before every way in, so whatever a box does on a click, such as emptying
  // itself, affects typed and pasted input alike.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  // Beeps are counted from here on. Messages are not reset, so one shown while opening the window
  // appears in each outcome equally.
  const int beeps_before = stage.fakes.messages.beeps;
  const QString first_line = text.section(QLatin1Char('\n'), 0, 0);
  switch (way) {
    case Way::Typed:
      // Goes by whole code points, so the emoji arrives as one key event with both its surrogates.
      // The focus widget is looked up for every character, so the keys follow if the focus moves.
      for (uint code_point : first_line.toUcs4()) {
        const char32_t c = code_point;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                            QString::fromUcs4(&c, 1), {});
      }
      break;
    case Way::CtrlV:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
      break;
    case Way::ShiftInsert:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Way::MiddleButton:
      // The selection is a buffer apart from the clipboard that Ctrl+V reads, and it is the one
      // the middle button pastes from.
      QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
      QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(4, box->height() / 2));
      break;
    case Way::ContextMenu:
      QGuiApplication::clipboard()->setText(text);
      ChooseFromContextMenu(box);
      break;
  }
  BoxState outcome;
  outcome.text = box->text();
  outcome.beeps = stage.fakes.messages.beeps - beeps_before;
  for (const auto& call : stage.fakes.messages.calls) outcome.messages.push_back(call.text);
  outcome.edit_pending = stage.state.EditPending;
  // Cells are compared by their raw integers, so a difference too small to show in a formatted
  // amount still counts.
  for (Currency cell : stage.state.WorkCells) outcome.cells.push_back(cell.raw());
  return outcome;
}

enum class Takes {
  kNumber,    // a digit or decimal filter: nothing but digits, a point or a minus lands
  kFileText,  // goes into a budget or settings file: Windows-1252 only, no double quote
  kAnyText,   // the date (read, never stored as typed) and the printed header
};

struct BoxRow {
  Window window;
  const char* box;
  Takes takes;
};

constexpr Takes kNumber = Takes::kNumber;
constexpr Takes kFileText = Takes::kFileText;
constexpr Takes kAnyText = Takes::kAnyText;

// The names are looked up exactly as written, including case: YearSave has inRate where Loan and
// Savings have InRate. A new input box is tested only once it has a row here. Each of the 24 rows
// opens its window five times, once typed and four times pasted.
const BoxRow kBoxes[] = {
    {Window::Loan, "InPrincipal", kNumber},     {Window::Loan, "InRate", kNumber},
    {Window::Loan, "InTerm", kNumber},          {Window::PrePay, "InYear", kNumber},
    {Window::PrePay, "InPayment", kNumber},     {Window::DateInput, "InDate", kAnyText},
    {Window::Savings, "InLumpInv", kNumber},    {Window::Savings, "InInvest", kNumber},
    {Window::Savings, "InIncrRate", kNumber},   {Window::Savings, "InRate", kNumber},
    {Window::Savings, "inInflatRate", kNumber}, {Window::Savings, "InTerm", kNumber},
    {Window::YearSave, "inDeposit", kNumber},   {Window::YearSave, "inRate", kNumber},
    {Window::Budget, "InIncDesc", kFileText},   {Window::Budget, "InIncAmt", kNumber},
    {Window::Budget, "InIncFreq", kNumber},     {Window::Budget, "InExpDesc", kFileText},
    {Window::Budget, "InExpAmt", kNumber},      {Window::Budget, "InExpFreq", kNumber},
    {Window::RecNum, "CurVal", kNumber},        {Window::Settings, "InCurrency", kFileText},
    {Window::Settings, "InMyName", kFileText},  {Window::Header, "InFName", kAnyText},
};

}  // namespace

class PasteEverywhereTest : public QObject {
  Q_OBJECT

 private slots:
  // Fixes one style for the whole run, so the desktop's own style has no influence on the widgets.
  void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

  void PastingIsTypingInEveryBox() {
    // A digit, a letter, points, a quote, the euro sign (in Windows-1252), an emoji and a
    // Cyrillic letter (not), a minus, a blank; then a second line that must not arrive.
    const QString text = QString::fromUtf8("1a.2\"\xe2\x82\xac\xf0\x9f\x98\x80\xd0\x96-3. x\n9");
    // Runs parallel to way_names; the two must keep the same order and length, or a failure names
    // the wrong way.
    const Way pastes[] = {Way::CtrlV, Way::ShiftInsert, Way::MiddleButton, Way::ContextMenu};
    const char* way_names[] = {"Ctrl+V", "Shift+Insert", "middle button", "context menu"};
    // The star also accepts an empty text, so a box that turns everything down passes this check
    // and is still compared with its pastes.
    const QRegularExpression numeric(QStringLiteral("^[0-9.\\-]*$"));
    for (const BoxRow& row : kBoxes) {
      const BoxState typed = Enter(row.window, row.box, text, Way::Typed);
      // The 9 stands only on the second line, which is not typed. This makes sure that the box had
      // no 9 of its own, so one that came in with a paste would break the comparison below.
      QVERIFY2(!typed.text.contains(QLatin1Char('9')), row.box);
      if (row.takes == kNumber)
        QVERIFY2(numeric.match(typed.text).hasMatch(), qPrintable(QString("%1: %2").arg(row.box, typed.text)));
      if (row.takes == kFileText) {
        QVERIFY2(!typed.text.contains(QLatin1Char('"')), row.box);
        // 0xD83D is the first surrogate of the emoji and 0x416 the Cyrillic letter, both outside
        // Windows-1252. The euro sign is in it and is therefore not ruled out.
        QVERIFY2(!typed.text.contains(QChar(0xD83D)) && !typed.text.contains(QChar(0x416)), row.box);
      }
      for (std::size_t i = 0; i < std::size(pastes); ++i) {
        const BoxState pasted = Enter(row.window, row.box, text, pastes[i]);
        QVERIFY2(pasted == typed, qPrintable(QString("%1 by %2: %3; typed: %4")
                                                 .arg(row.box, way_names[i], Describe(pasted),
                                                      Describe(typed))));
      }
    }
  }

  void GridsTakeNoPaste() {
    Stage stage(Window::PrePay);
    auto* grid = stage.window->findChild<GridControl*>("PGrid");
    QVERIFY(grid);
    const QString before = grid->TextAt(1, 1);
    // The grid needs the focus so that Ctrl+V and the digits reach it as they would from a user.
    grid->setFocus(Qt::TabFocusReason);
    QGuiApplication::clipboard()->setText("99999");
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(grid, "123");
    // A double click is a usual way to open a cell editor. The keys after it go to whatever has
    // the focus, so an editor that did open would receive them.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(1, 1)).center());
    QTest::keyClicks(QApplication::focusWidget(), "77");
    QCOMPARE(grid->TextAt(1, 1), before);
    // Looks past the displayed text at the planner's own values, which must still be zero.
    QVERIFY(stage.planner.AddPayments.at(2, 1) == Currency());
  }
};

QTEST_MAIN(PasteEverywhereTest)
#include "paste_everywhere_test.moc"
