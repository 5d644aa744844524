// The main menu, the start-up and the settings window, driven with real key and mouse
// events as a user would.

#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "base/dates.h"
#include "platform/ui/look.h"
#include "shell/ui/change_fnt.h"
#include "shell/ui/menu_main.h"
#include "shell/ui/shell_app.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"
#include "support/ui/program_under_test.h"
#include "support/ui/window_manager.h"

using namespace plenvora;
using namespace plenvora::ui;
using namespace plenvora::ui::testing;

namespace {

// Types text as key events carrying it (QTest::keyClicks takes ASCII only).
void TypeText(QWidget* widget, const QString& text) {
  // The widget reads the characters from the event's text, so the key code can stay unknown. The
  // loop goes by UTF-16 unit: the euro sign and Omega are one unit each, while an emoji would
  // arrive as two events with half a character each.
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), {});
}

// The planner window a test registers in place of a real planner.
std::unique_ptr<QWidget> StandInPlanner(ScreenHost&) {
  auto window = std::make_unique<QWidget>();
  window->setObjectName("StandIn");
  return window;
}

// Read once when the program loads. Unset and empty look the same here, and both make Screenshots
// skip itself.
const QString kShotDir = qEnvironmentVariable("PLENVORA_SHOTS");

}  // namespace

// QtTest runs init before and cleanup after each test slot, so every test starts with its own
// program, folder and fakes. The table-driven tests call the two themselves for each row as well.
class MenuMainTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // When a program already exists, as on the first row of a table-driven test, the new one is
    // built before the assignment destroys the old one.
    program_ = std::make_unique<ProgramUnderTest>(ProgramUnderTest::Planners::kNone);
    // The three raw pointers borrow from program_ and must be taken again whenever it is replaced.
    folder_ = &program_->folder;
    fakes_ = &program_->fakes;
    app_ = program_->app.get();
  }

  void cleanup() {
    // Resetting an empty pointer does nothing, so the extra run by QtTest after a loop that has
    // already cleaned up changes nothing. The borrowed pointers are not to be used again until the
    // next init.
    program_.reset();
  }

  void MyNameFollowsTheSettingsFile() {
    struct Case {
      const char* name;
      QByteArray file;  // Windows-1252 bytes; empty: no file
      bool shown;
      QString caption;
      std::string symbol;
      int font;
    };
    // The pound sign shows the conversion: byte 0xA3 in the Windows-1252 file becomes the two
    // UTF-8 bytes C2 A3 in the state. ShortFileKeepsWhatWasRead stops after its second field, so
    // the symbol DM and font 3 are kept while the name stays empty. Only an empty name hides the
    // label; three blanks count as a name.
    const Case cases[] = {
        {"NoFileShowsNoName", {}, false, {}, "$", 0},
        {"NameIsShown", "\"\xa3\",2,\"Ann Lee\"\r\n", true, "Ann Lee", "\xc2\xa3", 2},
        {"EmptyNameStaysHidden", "\"$\",1,\"\"\r\n", false, {}, "$", 1},
        {"BlanksAreAName", "\"$\",0,\"   \"\r\n", true, "   ", "$", 0},
        {"ShortFileKeepsWhatWasRead", "\"DM\",3", false, {}, "DM", 3},
        {"EmptySymbolBecomesDollar", "\"\",0,\"Bo\"\r\n", true, "Bo", "$", 0},
    };
    for (const Case& c : cases) {
      // A new program brings a new folder, so the file of one row cannot be read by the next,
      // which matters most for a row that expects no file.
      init();
      // The file has to be in place before Start, which is where the settings are read.
      if (!c.file.isEmpty()) WriteFile(folder_->filePath("Personal.pvs"), c.file);
      app_->Start(0);
      QLabel* my_name = Child<QLabel>(&app_->menu(), "MyName");
      // A failed check returns from the whole test, so the first bad row ends the loop, and its
      // name in the message tells which one it was. isVisible is true only if the parents are
      // shown too, so the menu itself must be up.
      QVERIFY2(my_name->isVisible() == c.shown, c.name);
      if (c.shown) QVERIFY2(my_name->text() == c.caption, c.name);
      QVERIFY2(app_->state().CurrencySymbol == c.symbol, c.name);
      QVERIFY2(app_->state().PrinterFontChoice == c.font, c.name);
      cleanup();
    }
  }

  void StartUpFromAnotherFolderFindsTheSettings() {
    QTemporaryDir elsewhere;
    // Moves the process away from the settings folder, so that Start has to find its own way back;
    // the current folder is checked after it.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    WriteFile(folder_->filePath("Personal.pvs"), "\"$\",1,\"Kim\"\r\n");
    // 2024-03-05 in the form dd.MM.yyyy, by hand.
    fakes_->services.conventions.dates = ShortDateForm("dd.MM.yyyy");
    // The date conventions are set before this call because FirstPayDate is already formatted when
    // it returns. The day is passed in, so the result does not depend on the clock.
    app_->Start(ToDayNumber({2024, 3, 5}));
    // Canonical paths resolve symbolic links; without that, a temporary folder reached through a
    // link could compare as different from itself.
    QCOMPARE(QDir::current().canonicalPath(), QDir(folder_->path()).canonicalPath());
    QCOMPARE(app_->state().UserName, std::string("Kim"));
    QCOMPARE(app_->state().FirstPayDate, std::string("05.03.2024"));
    QVERIFY(app_->background().isVisible());
    QVERIFY(app_->menu().isVisible());
    QCOMPARE(app_->menu().windowTitle(), QString("Plenvora Win95"));
    QCOMPARE(app_->background().windowTitle(), QString("Plenvora Win95"));
  }

  void AboutShowsItsTextAndTitle() {
    app_->Start(0);
    QTest::mouseClick(Child<QPushButton>(&app_->menu(), "About"), Qt::LeftButton);
    QCOMPARE(fakes_->messages.calls.size(), size_t{1});
    const auto& call = fakes_->messages.calls[0];
    // The adjacent literals join into one string, which requires PLENVORA_VERSION to be a string
    // literal too. Leading blanks and CR LF pairs are part of the comparison, as is the blank that
    // begins the title.
    const std::string expected = "            Plenvora Win95 v2.17\r\n"
                                 "       ______________________________\r\n"
                                 "       Version " PLENVORA_VERSION "\r\n"
                                 "       Plans loans, savings and budgets.";
    QCOMPARE(call.text, expected);
    QCOMPARE(call.title, std::string(" Plenvora Win95"));
    QVERIFY(call.icon == MessageIcon::Information);
    QVERIFY(call.buttons == MessageButtons::OK);
  }

  void ExitEndsWithoutAQuestion() {
    app_->Start(0);
    QTest::mouseClick(Child<QPushButton>(&app_->menu(), "ExitButten"), Qt::LeftButton);
    // In this set-up, ending the program is counted and the windows are left open, so the test can
    // go on looking at them.
    QCOMPARE(program_->ended, 1);
    QVERIFY(fakes_->messages.calls.empty());
  }

  void ExitClosesEveryWindow() {
    app_->host().SetEndProgram({});
    ScreenHost& host = app_->host();
    // Takes the place of the counting action with one that really closes the windows.
    // closeAllWindows sends each window a close event, so a window that refused its own close
    // would still be visible below.
    host.SetEndProgram([] { QApplication::closeAllWindows(); });
    app_->Start(0);
    QTest::mouseClick(Child<QPushButton>(&app_->menu(), "ExitButten"), Qt::LeftButton);
    QVERIFY(!app_->menu().isVisible());
    QVERIFY(!app_->background().isVisible());
    QVERIFY(fakes_->messages.calls.empty());
  }

  void TheMenuIsAPageOfTheOneFrame() {
    app_->Start(0);
    QVERIFY(QTest::qWaitForWindowExposed(&app_->background()));
    QVERIFY(!app_->menu().isWindow());
    // window() gives the top-level ancestor, so this holds only while the menu is a child
    // somewhere inside the frame.
    QCOMPARE(app_->menu().window(), &app_->background());
    // A twip is 1/1440 inch: at 96 dots per inch, 9480 by 6360 twips come to 632 by 424 pixels.
    // The menu fills the frame exactly, from its top left corner.
    QCOMPARE(app_->menu().geometry(), QRect(0, 0, Twips(9480), Twips(6360)));
    QCOMPARE(app_->background().size(), QSize(Twips(9480), Twips(6360)));
    // Equal minimum and maximum sizes are what keep the user from resizing the frame.
    QCOMPARE(app_->background().minimumSize(), app_->background().maximumSize());
    QCOMPARE(app_->background().pos(), QPoint(Twips(60), Twips(345)));
    QCOMPARE(app_->background().windowTitle(), QString("Plenvora Win95"));
    QVERIFY(!(app_->background().windowFlags() & Qt::WindowMaximizeButtonHint));
    // topLevelWidgets also lists hidden windows, so only the visible ones are counted; a second
    // frame or a menu with its own window would make it 2.
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() ? 1 : 0;
    QCOMPARE(shown, 1);
  }

  void TheCloseBoxRunsTheShownScreensExit() {
    app_->Start(0);
    QVERIFY(QTest::qWaitForWindowExposed(&app_->background()));
    // An ordinary window, to show that the request does arrive and close a window.
    QWidget ordinary;
    ordinary.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ordinary));
    // The requests come in through the window system and take effect later, hence the QTRY checks.
    // The ordinary window is asked first: once it has closed, a frame that is still open has
    // withheld its close and not merely missed the request.
    QVERIFY(RequestCloseFromWindowManager(&ordinary));
    QVERIFY(RequestCloseFromWindowManager(&app_->background()));
    QTRY_VERIFY(!ordinary.isVisible());
    // The menu's own "E&xit from Program", once; the frame stays until it is done.
    QTRY_COMPARE(program_->ended, 1);
    QVERIFY(app_->background().isVisible());
    QVERIFY(app_->menu().isVisible());
    QVERIFY(fakes_->messages.calls.empty());

    // A planner's close box leads back to the menu through its exit.
    bool left = false;
    // The factory's reference to left stays valid because the planner is opened and left within
    // this test.
    app_->host().Register(Planner::Savings, [&](ScreenHost&) {
      auto planner = std::make_unique<ScreenWindow>(QStringLiteral("Stand-in Planner"));
      auto* exit = new QPushButton(QStringLiteral("E&xit to Menu"), planner.get());
      ScreenHost* host = &app_->host();
      // host is copied into the slot because the connection outlives the factory call, whose local
      // variable is gone by the time of the click. left belongs to the test itself and can be held
      // by reference.
      QObject::connect(exit, &QPushButton::clicked, [host, &left] {
        left = true;
        host->ReturnToMenu();
      });
      // Names the button that the frame's close box is to press while this planner is shown; the
      // title passed to the constructor likewise becomes the frame's title.
      planner->SetExitButton(exit);
      return planner;
    });
    QTest::mouseClick(Child<QPushButton>(&app_->menu(), "Savings"), Qt::LeftButton);
    QCOMPARE(app_->background().windowTitle(), QString("Stand-in Planner"));
    QVERIFY(RequestCloseFromWindowManager(&app_->background()));
    QTRY_VERIFY(left);
    QVERIFY(app_->menu().isVisible());
    QCOMPARE(app_->background().windowTitle(), QString("Plenvora Win95"));
    // Still 1: closing a planner went to the menu and did not end the program a second time.
    QCOMPARE(program_->ended, 1);

    app_->background().close();  // the program's own close still works
    QVERIFY(!app_->background().isVisible());
  }

  void PlannerButtonsWithoutAPlannerDoNothing() {
    app_->Start(0);
    // init registers no planners, so each click finds nothing to open. The menu must stay, and
    // LoanKind and ViewMode must keep their 0 even for buttons that would otherwise set them.
    for (const char* name : {"ToBudget", "Savings", "LoanPmt", "Canadian"}) {
      QTest::mouseClick(Child<QPushButton>(&app_->menu(), name), Qt::LeftButton);
      QVERIFY2(app_->menu().isVisible(), name);
    }
    QCOMPARE(app_->state().LoanKind, std::int16_t{0});
    QCOMPARE(app_->state().ViewMode, std::int16_t{0});
  }

  void PlannerButtonsSetTheirValuesAndOpenThePlanner() {
    struct Case {
      const char* name;
      Planner planner;
      char access_key;
      int loan_kind;
      int view_mode;
    };
    // Canadian and LoanPmt open the same planner and differ only in LoanKind, 1 against 2. Savings
    // is the one button here that sets ViewMode.
    const Case cases[] = {
        {"Canadian", Planner::Loan, 'm', 1, 0},
        {"LoanPmt", Planner::Loan, 'l', 2, 0},
        {"Savings", Planner::Savings, 's', 0, 1},
        {"ToBudget", Planner::Budget, 'b', 0, 0},
    };
    for (const Case& c : cases) {
      init();
      SharedState* seen_state = nullptr;
      // No row expects -1, so a factory that never ran cannot pass for a correct value. The
      // factory writes to these locals by reference; cleanup destroys the program before they go
      // out of scope.
      int loan_kind_at_load = -1;
      app_->host().Register(c.planner, [&](ScreenHost& h) {
        seen_state = &h.state();
        loan_kind_at_load = h.state().LoanKind;
        return StandInPlanner(h);
      });
      app_->Start(0);
      // Access keys are handled as shortcuts, which work only in the active window.
      QVERIFY(QTest::qWaitForWindowActive(&app_->menu()));
      // The access key, as a keyboard user opens it; the click follows a short animation.
      QTest::keyClick(&app_->menu(), c.access_key, Qt::AltModifier);
      QTRY_VERIFY2(app_->host().current_planner() != nullptr, c.name);
      QVERIFY2(!app_->menu().isVisible(), c.name);
      QVERIFY2(app_->host().current_planner()->isVisible(), c.name);
      // Compares addresses, not contents: the planner must work on the program's own state and not
      // on a copy.
      QVERIFY2(seen_state == &app_->state(), c.name);
      QVERIFY2(loan_kind_at_load == c.loan_kind, c.name);  // set before the planner loads
      QVERIFY2(app_->state().ViewMode == c.view_mode, c.name);

      QPointer<QWidget> planner = app_->host().current_planner();
      app_->host().ReturnToMenu();
      QVERIFY2(app_->menu().isVisible(), c.name);
      // An object given to deleteLater goes only when its DeferredDelete event is handled. Sending
      // these events now lets the QPointer show at once whether the planner was discarded.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY2(planner.isNull(), c.name);
      cleanup();
    }
  }

  void HowToShowsTheManualOrSaysItIsMissing() {
    app_->Start(0);
    QTest::mouseClick(Child<QPushButton>(&app_->menu(), "HowTo"), Qt::LeftButton);
    QCOMPARE(fakes_->help.shown, 1);
    QVERIFY(fakes_->messages.calls.empty());
    QVERIFY(app_->menu().isVisible());  // the menu does not wait for the manual

    // The fake now reports the manual as missing, so the second click must bring the one message
    // that the first did not.
    fakes_->help.manual_found = false;
    QTest::mouseClick(Child<QPushButton>(&app_->menu(), "HowTo"), Qt::LeftButton);
    QCOMPARE(fakes_->messages.calls.size(), size_t{1});
    QCOMPARE(fakes_->messages.calls[0].text, std::string(kManualMissingText));
    QCOMPARE(fakes_->messages.calls[0].title, std::string("Help"));
  }

  void SettingsWindowFlow() {
    WriteFile(folder_->filePath("Personal.pvs"), "\"$\",0,\"\"\r\n");
    app_->Start(0);
    MenuMain& menu = app_->menu();
    QVERIFY(QTest::qWaitForWindowActive(&menu));

    // The values are collected while the settings window is open and checked after it has closed,
    // since a failed check returns at once and would leave the window open. The starting values
    // differ from the expected ones, so a skipped step shows.
    bool menu_hidden_meanwhile = false;
    int font_at_once = -1;
    QString currency_after_click = "<unset>", currency_after_typing, currency_after_leaving;
    QString name_focus, exit_focus;
    std::string user_name_after_leaving;
    int beeps = -1;
    {
      QWidget* dialog = OpenSettings(&menu);
      menu_hidden_meanwhile = !menu.isVisible();
      QTest::mouseClick(Child<QRadioButton>(dialog, "PtrFt2"), Qt::LeftButton);
      // Read before the window is left: a font choice goes into the shared state with the click
      // itself.
      font_at_once = app_->state().PrinterFontChoice;

      auto* currency = Child<QLineEdit>(dialog, "InCurrency");
      QTest::mouseClick(currency, Qt::LeftButton);  // the click empties the box
      currency_after_click = currency->text();
      TypeText(currency, QString::fromUtf8("\"\xe2\x82\xac"));  // the quote is dropped silently
      currency_after_typing = currency->text();
      QTest::keyClick(currency, Qt::Key_Return);      // on to the name box
      currency_after_leaving = currency->text();
      name_focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";

      auto* name = Child<QLineEdit>(dialog, "InMyName");
      QTest::keyClicks(name, "Ann \"Lee");
      QTest::keyClick(name, Qt::Key_Return);  // on to the exit button; the name is taken
      exit_focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
      user_name_after_leaving = app_->state().UserName;
      beeps = fakes_->messages.beeps;
      // The focus is on the exit button by now, so Return presses it. Leaving is what brings the
      // menu back and writes the file.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // E&xit to Menu
    }

    QVERIFY(menu_hidden_meanwhile);
    QCOMPARE(font_at_once, 2);
    QCOMPARE(currency_after_click, QString(""));
    QCOMPARE(currency_after_typing, QString::fromUtf8("\xe2\x82\xac"));
    QCOMPARE(currency_after_leaving, QString::fromUtf8(" \xe2\x82\xac"));  // right-justified in 2
    QCOMPARE(name_focus, QString("InMyName"));
    QCOMPARE(exit_focus, QString("ExitFonts"));
    QCOMPARE(user_name_after_leaving, std::string("Ann Lee"));
    QCOMPARE(beeps, 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(menu.isVisible());
    // The box shows the symbol padded to two places, but the state and the file hold it without
    // the blank.
    QCOMPARE(app_->state().CurrencySymbol, std::string("\xe2\x82\xac"));  // blank trimmed
    QLabel* my_name = Child<QLabel>(&menu, "MyName");
    QVERIFY(my_name->isVisible());
    QCOMPARE(my_name->text(), QString("Ann Lee"));
    // The euro sign is 0x80 in Windows-1252; the line ends CR LF.
    QCOMPARE(ReadFile(folder_->filePath("Personal.pvs")), QByteArray("\"\x80\",2,\"Ann Lee\"\r\n"));
  }

  void SettingsNameBoxAddsToItsTextAndEmptyNameHidesMyName() {
    WriteFile(folder_->filePath("Personal.pvs"), "\"$\",1,\"Bo\"\r\n");
    app_->Start(0);
    QVERIFY(Child<QLabel>(&app_->menu(), "MyName")->isVisible());
    QString after_typing, currency_untouched;
    int beeps = 0;
    bool closed_by_access_key = false;  // its click comes after a short animation
    {
      QWidget* dialog = OpenSettings(&app_->menu());
      auto* currency = Child<QLineEdit>(dialog, "InCurrency");
      auto* name = Child<QLineEdit>(dialog, "InMyName");
      // Focus is given as if by Tab because a mouse click would empty the box.
      currency->setFocus(Qt::TabFocusReason);
      QTest::keyClick(currency, Qt::Key_Tab);  // leaving untouched keeps "$" as it is
      currency_untouched = currency->text();
      QTest::keyClicks(name, "b");             // typed after the old text, not instead of it
      TypeText(name, QString::fromUtf8("\xce\xa9"));  // Omega: the file's encoding lacks it
      after_typing = name->text();
      beeps = fakes_->messages.beeps;
      // Three presses clear "Bob" exactly. Had the refused Omega entered the box, one character
      // would remain and the name would not end up empty.
      for (int i = 0; i < 3; ++i) QTest::keyClick(name, Qt::Key_Backspace);
      QTest::keyClick(name, 'x', Qt::AltModifier);  // the access key of E&xit to Menu
      // The window may be deleted while the test waits, so the condition asks the QPointer for
      // null before it touches the window. After two seconds the wait gives up and returns false.
      const QPointer<QWidget> shown(dialog);  // discarded once left
      closed_by_access_key = QTest::qWaitFor([shown] { return !shown || !shown->isVisible(); }, 2000);
    }
    QVERIFY(closed_by_access_key);
    QCOMPARE(currency_untouched, QString("$"));
    QCOMPARE(after_typing, QString("Bob"));
    QCOMPARE(beeps, 1);
    QCOMPARE(app_->state().UserName, std::string(""));
    QVERIFY(!Child<QLabel>(&app_->menu(), "MyName")->isVisible());
    QCOMPARE(ReadFile(folder_->filePath("Personal.pvs")), QByteArray("\"$\",1,\"\"\r\n"));
  }

  // The empty symbol lasts for this run and is saved as an empty field; at the next start such a
  // field reads as "$", as the row EmptySymbolBecomesDollar shows.
  void ClearedCurrencyGivesNoSymbolForTheRun() {
    app_->Start(0);
    {
      QWidget* dialog = OpenSettings(&app_->menu());
      auto* currency = Child<QLineEdit>(dialog, "InCurrency");
      QTest::mouseClick(currency, Qt::LeftButton);
      QTest::mouseClick(Child<QPushButton>(dialog, "ExitFonts"), Qt::LeftButton);
    }
    QCOMPARE(app_->state().CurrencySymbol, std::string(""));
    QCOMPARE(ReadFile(folder_->filePath("Personal.pvs")), QByteArray("\"\",0,\"\"\r\n"));
  }

  void Screenshots() {
    if (kShotDir.isEmpty()) QSKIP("set PLENVORA_SHOTS to a folder to save screenshots");
    WriteFile(folder_->filePath("Personal.pvs"), "\"$\",1,\"Ann Lee\"\r\n");
    app_->Start(0);
    QVERIFY(QTest::qWaitForWindowExposed(&app_->menu()));
    app_->menu().grab().save(kShotDir + "/menu.png");
    {
      QWidget* dialog = OpenSettings(&app_->menu());
      // Gives the event loop a moment to lay out and paint the window before it is grabbed.
      QTest::qWait(50);
      dialog->grab().save(kShotDir + "/settings.png");
      QTest::mouseClick(Child<QPushButton>(dialog, "ExitFonts"), Qt::LeftButton);
    }
  }

 private:
  // The sole owner; the pointers below are valid only between init and cleanup.
  std::unique_ptr<ProgramUnderTest> program_;
  QTemporaryDir* folder_ = nullptr;
  FakeServices* fakes_ = nullptr;
  ShellApp* app_ = nullptr;
};

// Supplies main with a QApplication. The moc file is included after it because a class with
// Q_OBJECT sits in this source file and not in a header.
QTEST_MAIN(MenuMainTest)
#include "menu_main_test.moc"
