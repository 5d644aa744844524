// F1 opens the manual at the part about the screen in front; the parts exist in the manual.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/qt_services.h"
#include "shell/ui/help_key.h"
#include "shell/ui/menu_main.h"
#include "support/ui/fake_services.h"

using namespace plenvora::ui;
using plenvora::ui::testing::FakeServices;

namespace {

// Stands in for the real viewer: it opens nothing, keeps each requested section in call order, and
// answers with whatever `found` holds.
class SectionRecorder : public HelpViewer {
 public:
  // The marker differs from the table's "start", so a key that called this instead of
  // ShowManualAt("start") would fail the comparison.
  bool ShowManual() override { return ShowManualAt("<start>"); }
  bool ShowManualAt(const std::string& section) override {
    sections.push_back(section);
    return found;
  }
  // Set to false, the request is still recorded but the caller is told the manual could not be
  // shown.
  bool found = true;
  std::vector<std::string> sections;
};

// Each row pairs a window's object name with the section F1 must ask for; an empty section means
// no request at all. The manual's own test reads the second column too, so a new section here must
// also exist as an id in the page.
const char* const kScreens[][2] = {
    {"MenuMain", "start"}, {"MortgageCalc", "loan"}, {"SavingsCalc", "savings"},
    {"Budget", "budget"},  {"GraphsAll", "graphs"},  {"SomethingElse", "start"},
    {"HelpWindow", ""},  // the manual itself: F1 leaves it where it is
};

}  // namespace

class HelpKeyTest : public QObject {
  Q_OBJECT

 private slots:
  void F1OpensThePartOfTheScreenInFront() {
    FakeServices fakes;
    SectionRecorder help;
    Services services{fakes.messages, fakes.files, help, fakes.printer};
    HelpKey key(services);
    qApp->installEventFilter(&key);
    for (const auto& screen : kScreens) {
      QWidget window;
      window.setObjectName(QString::fromLatin1(screen[0]));
      auto* inner = new QWidget(&window);  // the key goes to the focused control
      inner->setFocusPolicy(Qt::StrongFocus);
      window.show();
      window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      inner->setFocus();
      // The recorder is shared by all rows, so it is emptied before each key press to leave only
      // this screen's request.
      help.sections.clear();
      QTest::keyClick(inner, Qt::Key_F1);
      // The first character decides: "MortgageCalc" expects exactly {"loan"}, while "HelpWindow"
      // has an empty string and expects an empty list. Comparing whole lists also catches a
      // section requested twice.
      const std::vector<std::string> expected =
          *screen[1] ? std::vector<std::string>{screen[1]} : std::vector<std::string>{};
      QVERIFY2(help.sections == expected, screen[0]);
    }
    qApp->removeEventFilter(&key);
    QCOMPARE(fakes.messages.calls.size(), std::size_t{0});
  }

  void MissingManualIsReportedAsTheMenuDoes() {
    FakeServices fakes;
    SectionRecorder help;
    help.found = false;
    Services services{fakes.messages, fakes.files, help, fakes.printer};
    HelpKey key(services);
    qApp->installEventFilter(&key);
    QWidget window;
    window.setObjectName("Budget");
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    qApp->removeEventFilter(&key);
    // One key press must give exactly one message; the count is checked first because the next
    // lines index the first call.
    QCOMPARE(fakes.messages.calls.size(), std::size_t{1});
    QCOMPARE(fakes.messages.calls[0].text, std::string(kManualMissingText));
    QCOMPARE(fakes.messages.calls[0].title, std::string(kManualMissingTitle));
  }

  void F1WaitsWhileAModalDialogIsOpen() {
    FakeServices fakes;
    SectionRecorder help;
    Services services{fakes.messages, fakes.files, help, fakes.printer};
    HelpKey key(services);
    qApp->installEventFilter(&key);
    QDialog dialog;
    dialog.setObjectName("InRecNum");
    // exec() blocks until the dialog closes, so the key press is queued beforehand and runs inside
    // the dialog's own event loop; done(0) then lets exec() return.
    QTimer::singleShot(0, [&dialog] {
      if (!QTest::qWaitForWindowActive(&dialog)) qWarning("the dialog did not become active");
      QTest::keyClick(&dialog, Qt::Key_F1);
      dialog.done(0);
    });
    dialog.exec();
    qApp->removeEventFilter(&key);
    QVERIFY(help.sections.empty());
  }

  // The real viewer scrolls to the part asked for, and every part F1 can ask for is in the
  // manual.
  void TheManualHasEveryPartF1Names() {
    const QString page = QStringLiteral(PLENVORA_SOURCE_DIR "/docs/help/index.html");
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    for (const auto& screen : kScreens) {
      if (!*screen[1]) continue;
      // For "loan" this searches the raw page for id="loan", with the quotes included, so a longer
      // id that merely starts with the same word does not match.
      const QByteArray anchor = QByteArray("id=\"") + screen[1] + "\"";
      QVERIFY2(html.contains(anchor), screen[1]);
    }
    QtHelpViewer viewer(page);
    QVERIFY(viewer.ShowManualAt("budget"));
    auto* browser = viewer.window()->findChild<QTextBrowser*>("HelpText");
    QCOMPARE(browser->source().fragment(), QString("budget"));
    QVERIFY(viewer.ShowManualAt("loan"));  // the open window moves to the new part
    QCOMPARE(browser->source().fragment(), QString("loan"));
  }
};

QTEST_MAIN(HelpKeyTest)
#include "help_key_test.moc"
