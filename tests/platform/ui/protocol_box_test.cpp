// ProtocolBox and CommandButton: every text change passes KeyPress, LostFocus comes once
// and before the command, and a box bound to its protocol row behaves as the table says.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "base/input_protocol.h"
#include "platform/ui/command_button.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/shared_state.h"
#include "support/ui/fake_services.h"

using namespace plenvora;
using namespace plenvora::ui;

namespace {

// A window with a box, a second box and a command button, shown and active.
struct Screen {
  QWidget window;
  ProtocolBox* box;
  ProtocolBox* other;
  CommandButton* button;
  Screen() {
    auto* layout = new QVBoxLayout(&window);
    box = new ProtocolBox(&window);
    box->setObjectName("InPrincipal");
    other = new ProtocolBox(&window);
    other->setObjectName("InRate");
    button = new CommandButton("&Calculate", &window);
    button->setObjectName("MCalc");
    layout->addWidget(box);
    layout->addWidget(other);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qWarning("window not active");
    box->setFocus(Qt::TabFocusReason);
  }
};

// Accepts digits, drops everything else; records what it was given.
struct DigitsOnly {
  std::vector<int> seen;
  int operator()(int key) {
    seen.push_back(key);
    return (key >= '0' && key <= '9') || key == kKeyBackspace ? key : 0;
  }
};

}  // namespace

class ProtocolBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void PasteIsTypedThroughKeyPress() {
    Screen s;
    auto digits = std::make_shared<DigitsOnly>();
    s.box->OnKeyPress([digits](int key) { return (*digits)(key); });
    QApplication::clipboard()->setText("12a.3\n45");
    QTest::keySequence(s.box, QKeySequence::Paste);
    QCOMPARE(s.box->text(), QString("123"));  // the letter and point dropped, the line ends it
    QCOMPARE(digits->seen, (std::vector<int>{'1', '2', 'a', '.', '3'}));
    s.box->TypeText("9x");
    QCOMPARE(s.box->text(), QString("1239"));
  }

  void EditsThatBypassKeyPressAreRefused() {
    Screen s;
    s.box->setText("123");
    s.box->selectAll();
    QTest::keySequence(s.box, QKeySequence::Cut);
    QCOMPARE(s.box->text(), QString("123"));
    s.box->OnKeyPress([](int key) { return key; });
    s.box->end(false);
    QTest::keyClick(s.box, '4');
    QTest::keySequence(s.box, QKeySequence::Undo);
    QCOMPARE(s.box->text(), QString("1234"));
    QTest::keyClick(s.box, Qt::Key_Backspace, Qt::ControlModifier);  // word deletion
    QCOMPARE(s.box->text(), QString("1234"));
  }

  void EnterBackspaceAndDeleteReachTheirHandlers() {
    Screen s;
    std::vector<int> keys;
    QString text_at_key_down;
    s.box->OnKeyPress([&](int key) {
      keys.push_back(key);
      return key;
    });
    s.box->OnKeyDown([&](int code) {
      QCOMPARE(code, kKeyCodeDelete);
      text_at_key_down = s.box->text();
    });
    QTest::keyClicks(s.box, "56");
    QTest::keyClick(s.box, Qt::Key_Return);  // given as 13, types nothing
    QTest::keyClick(s.box, Qt::Key_Backspace);
    QCOMPARE(s.box->text(), QString("5"));
    QTest::keyClick(s.box, Qt::Key_Home);
    QTest::keyClick(s.box, Qt::Key_Delete);
    QCOMPARE(text_at_key_down, QString("5"));  // before the box deletes
    QCOMPARE(s.box->text(), QString(""));
    QCOMPARE(keys, (std::vector<int>{'5', '6', kKeyEnter, kKeyBackspace}));
  }

  void LostFocusRunsOnceAndNotForAnotherWindow() {
    Screen s;
    int calls = 0;
    s.box->OnLostFocus([&] {
      ++calls;
      // A handler that takes the focus back and loses it again, as a message box does.
      s.box->setFocus(Qt::OtherFocusReason);
      s.other->setFocus(Qt::OtherFocusReason);
    });
    QTest::keyClick(s.box, Qt::Key_Tab);
    QCOMPARE(calls, 1);

    s.box->setFocus(Qt::TabFocusReason);
    calls = 0;
    QWidget elsewhere;  // another window coming to the front
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QCOMPARE(calls, 0);
  }

  void ACommandReadsTheBoxFirstEvenByItsAccessKey() {
    Screen s;
    std::vector<std::string> order;
    s.box->OnLostFocus([&] { order.push_back("LostFocus"); });
    s.button->OnClick([&] { order.push_back("Click"); });
    QTest::keyClick(&s.window, 'c', Qt::AltModifier);
    QTRY_COMPARE(order.size(), size_t{2});
    QCOMPARE(order, (std::vector<std::string>{"LostFocus", "Click"}));
    QVERIFY(s.button->hasFocus());

    order.clear();
    s.button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.button, Qt::Key_Return);  // Enter on the focused button clicks it
    QCOMPARE(order, (std::vector<std::string>{"Click"}));
  }

  void BoundPrincipalBoxFollowsTheProtocol() {
    Screen s;
    SharedState state;
    state.WorkCells.assign(6, Currency());
    testing::FakeMessages messages;
    ProtocolContext context{state.EditPending, state.WorkCells, state.CurrencySymbol, kPlainSymbols, {}};
    ProtocolBinding binding;
    binding.box_spec = FindBox("MortgageCalc", "InPrincipal");
    binding.context = &context;
    binding.messages = &messages;
    QVERIFY(binding.box_spec);
    BindProtocol(s.box, std::move(binding));
    s.box->setText("      $100,000.00");

    // A letter in an untouched amount box beeps, is dropped, and still clears the box.
    QTest::keyClick(s.box, 'k');
    QCOMPARE(s.box->text(), QString(""));
    QCOMPARE(messages.beeps, 1);
    QCOMPARE(state.EditPending, std::int16_t{1});
    QTest::keyClick(s.box, '5');
    // Enter moves on to InRate; leaving shows 11 blanks, "$" and 5.00 (16 characters).
    QTest::keyClick(s.box, Qt::Key_Return);
    QVERIFY(s.other->hasFocus());
    QCOMPARE(s.box->text(), QString("           $5.00"));
    QCOMPARE(state.WorkCells[1], Currency::FromWhole(5));
    QCOMPARE(state.EditPending, std::int16_t{0});
  }
};

QTEST_MAIN(ProtocolBoxTest)
#include "protocol_box_test.moc"
