// PrinterHeaderInput: the header prompt as a user sees and drives it.

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "platform/ui/command_button.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"
#include "shell/ui/printer_header_input.h"
#include "support/ui/drivers.h"

using plenvora::ui::PrinterHeaderInput;
using plenvora::ui::Twips;

namespace {

using plenvora::ui::testing::Child;

// Shows the prompt and waits until it has the keyboard. Without a window manager nothing
// activates it, and until it is active QApplication has no focus widget: a key handler's
// setFocus() is then only remembered for later, so a key test would depend on when the
// activation happens to arrive.
bool ShowActive(PrinterHeaderInput& prompt) {
  // The test cannot go on without a visible, active window, so a timed-out wait gives false.
  // Callers wrap the call in QVERIFY, which ends the test before any key or click is sent.
  prompt.show();
  if (!QTest::qWaitForWindowExposed(&prompt)) return false;
  prompt.activateWindow();
  return QTest::qWaitForWindowActive(&prompt) &&
         QTest::qWaitFor([&prompt] { return QApplication::activeWindow() == &prompt; });
}

}  // namespace

// Every slot builds a prompt of its own on the stack, so no typed text, focus or answer carries
// over from one test to the next.
class PrinterHeaderInputTest : public QObject {
  Q_OBJECT

 private slots:
  void LaysOutTheControlsAsTheWindowTableGivesThem() {
    PrinterHeaderInput prompt;
    QCOMPARE(prompt.windowTitle(), QString("Input"));
    QCOMPARE(prompt.size(), QSize(Twips(3990), Twips(1425)));
    // The prompt is not shown in this test, so this is the position its construction gave it,
    // before a window manager could move it.
    QCOMPARE(prompt.pos(), QPoint(Twips(2565), Twips(4050)));
    struct Control {
      const char* name;
      int left, top, width, height;
      QString text;
    };
    // Positions and sizes are in twips and go through Twips() at the comparison. The ampersands
    // mark the shortcut letters, and text() returns them, so they belong to the expected captions.
    const Control controls[] = {
        {"FName", 120, 120, 3705, 735, " Type in one line header information."},
        {"InFName", 240, 510, 3480, 285, ""},
        {"Acept", 300, 1050, 1815, 315, "Continue &Printout"},
        {"NAcept", 2640, 1050, 1095, 315, "&Cancel"},
    };
    for (const Control& c : controls) {
      QWidget* widget = Child<QWidget>(&prompt, c.name);
      QVERIFY2(widget, c.name);
      QCOMPARE(widget->geometry(),
               QRect(Twips(c.left), Twips(c.top), Twips(c.width), Twips(c.height)));
      QString text;
      // At most one of the three casts succeeds. A widget of another kind would leave the text
      // empty and so match only a row that expects "".
      if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
      if (auto* box = qobject_cast<QLineEdit*>(widget)) text = box->text();
      if (auto* button = qobject_cast<QPushButton*>(widget)) text = button->text();
      QCOMPARE(text, c.text);
    }
    QVERIFY(prompt.font().bold());
  }

  void ContinueGivesTheLineAsTypedWithoutDoubleQuotes() {
    PrinterHeaderInput prompt;
    QVERIFY(ShowActive(prompt));
    auto* box = Child<plenvora::ui::ProtocolBox>(&prompt, "InFName");
    box->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QTest::keyClicks(box, "Say \"hi\" 1");
    QCOMPARE(box->text(), QString("Say hi 1"));
    // The first Return only moves the focus to Acept. The second goes to whichever widget then has
    // the focus, so the whole path is driven from the keyboard.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY2(prompt.isVisible(), "Enter only moves on");
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(&prompt, "Acept"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!prompt.isVisible());
    QCOMPARE(prompt.header(), std::string("Say hi 1"));
  }

  void ContinueWithNothingTypedGivesAnEmptyHeader() {
    PrinterHeaderInput prompt;
    QVERIFY(ShowActive(prompt));
    QTest::mouseClick(Child<QWidget>(&prompt, "Acept"), Qt::LeftButton);
    QCOMPARE(prompt.header(), std::string());
  }

  void CancelGivesOne() {
    PrinterHeaderInput prompt;
    QVERIFY(ShowActive(prompt));
    // Text is typed first to show that cancelling gives "1" in place of the line, not just when
    // the box is empty.
    QTest::keyClicks(Child<QWidget>(&prompt, "InFName"), "typed");
    QTest::mouseClick(Child<QWidget>(&prompt, "NAcept"), Qt::LeftButton);
    QVERIFY(!prompt.isVisible());
    QCOMPARE(prompt.header(), std::string("1"));
  }

  void EscapeDoesNotCloseThePrompt() {
    PrinterHeaderInput prompt;
    QVERIFY(ShowActive(prompt));
    QTest::keyClick(&prompt, Qt::Key_Escape);
    QVERIFY(prompt.isVisible());
    // No button has been pressed yet, so "1" is also what header() gives while the prompt is still
    // open.
    QCOMPARE(prompt.header(), std::string("1"));
  }
};

QTEST_MAIN(PrinterHeaderInputTest)
#include "print_header_input_test.moc"
