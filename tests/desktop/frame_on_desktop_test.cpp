// The program's one window under a real desktop: a window manager (openbox, mutter) on X11,
// a Wayland compositor (weston; sway, which a test can ask to close a window), or none at
// all (the bare X display, where only the program itself gives its windows the keyboard),
// started by tests/on_desktop.sh inside the test's own X display. The menu and a real planner with real message boxes and dialogs, driven as a user
// would; what the desktop sees is read back from it where the platform tells (X11).

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "base/dates.h"
#include "budget/ui/budget.h"
#include "loan/ui/mortgage_calc.h"
#include "platform/ui/look.h"
#include "platform/ui/qt_services.h"
#include "shell/ui/shell_app.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"
#include "support/ui/pin_gl_driver.h"
#include "support/ui/program_under_test.h"
#include "support/ui/window_manager.h"

using namespace plenvora;
using namespace plenvora::ui;
using plenvora::ui::testing::FakeServices;
using plenvora::ui::testing::ProgramUnderTest;
using plenvora::ui::testing::Activation;
using plenvora::ui::testing::Child;
using plenvora::ui::testing::ReadFile;
using plenvora::ui::testing::WhenModalOpens;
using plenvora::ui::testing::WriteFile;

namespace {

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
// A window manager on X11 (the bare display has none: nobody but the program moves the
// keyboard there).
bool X11Manager() { return OnX11() && testing::WindowManagerRuns(); }

QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("<none>");
}

// The program's windows the desktop is showing (menus and tool tips aside).
int ShownTopLevels() {
  int shown = 0;
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (window->isVisible() && window->type() != Qt::Popup && window->type() != Qt::ToolTip)
      ++shown;
  return shown;
}

}  // namespace

class FrameOnDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // Mesa's driver, loaded by the first window on some desktops, stays for the leak check.
  void initTestCase() { plenvora::ui::testing::PinTheOpenGLDriver(); }
  void init() {
    // The real message boxes: the desktop's close requests reach them.
    StartProgram([this](FakeServices& fakes) {
      return Services{messages_, fakes.files, fakes.help, fakes.printer};
    });
  }

  void cleanup() { program_.reset(); }

  void OneWindowWhoseCaptionFollowsTheScreens() {
    QCOMPARE(ShownTopLevels(), 1);
    if (X11Manager()) QTRY_COMPARE(testing::ManagedWindows()->size(), size_t{1});
    QCOMPARE(frame()->windowTitle(), QString("Plenvora Win95"));
    QCOMPARE(frame()->size(), QSize(Twips(9480), Twips(6360)));
    QTRY_COMPARE(FocusName(), QString("ToBudget"));

    OpenMortgage();
    QCOMPARE(frame()->windowTitle(), QString("Mortgage Tables"));
    QCOMPARE(ShownTopLevels(), 1);
    if (X11Manager()) {
      const auto managed = testing::ManagedWindows();
      QCOMPARE(managed->size(), size_t{1});
      QCOMPARE(managed->front(), static_cast<unsigned long>(frame()->winId()));
    }
    QTRY_COMPARE(FocusName(), QString("InPrincipal"));
  }

  void MessageBoxesAndDialogsBelongToTheFrameAndGiveTheKeyboardBack() {
    OpenMortgage();
    // "Show Graph" before a calculation: the program's message box.
    bool transient = false, over_frame = false;
    WhenModalOpens([&](QWidget* box) {
      transient = box->windowHandle()->transientParent() == frame()->windowHandle();
      if (OnX11())
        transient = transient && testing::TransientFor(box) == frame()->winId();
      over_frame = !OnX11() || frame()->frameGeometry().contains(box->geometry().center());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // OK has the keyboard
    }, Activation::ByDesktop);
    QTest::mouseClick(Child<QPushButton>(planner(), "MGraphs"), Qt::LeftButton);
    QVERIFY(transient);
    QVERIFY(over_frame);
    QTRY_VERIFY(QApplication::activeWindow() == frame());
    QTRY_COMPARE(FocusName(), QString("MGraphs"));

    // The planner's own dialog, at its place relative to the frame where the desktop
    // honours places.
    QPoint offset;
    bool dialog_transient = false;
    WhenModalOpens([&](QWidget* dialog) {
      dialog_transient = dialog->windowHandle()->transientParent() == frame()->windowHandle();
      offset = dialog->pos() - frame()->pos();
      QCOMPARE(FocusName(), QString("InYear"));
      QTest::mouseClick(Child<QPushButton>(dialog, "DoNotUse"), Qt::LeftButton);
    }, Activation::ByDesktop);
    QTest::mouseClick(Child<QPushButton>(planner(), "MAddPrePay"), Qt::LeftButton);
    QVERIFY(dialog_transient);
    if (OnX11()) QCOMPARE(offset, QPoint(Twips(3675) - Twips(60), Twips(675) - Twips(345)));
    QTRY_VERIFY(QApplication::activeWindow() == frame());
    QTRY_COMPARE(FocusName(), QString("MAddPrePay"));
    QCOMPARE(ShownTopLevels(), 1);
  }

  void TheCloseBoxLeavesThroughTheScreensExit() {
    if (!testing::CanAskToClose()) QSKIP("no desktop that a test can ask to close a window");
    OpenMortgage();
    QVERIFY(testing::AskWindowManagerToClose(frame()));
    QTRY_VERIFY(app_->menu().isVisible());
    QVERIFY(app_->host().current_planner() == nullptr);
    QCOMPARE(frame()->windowTitle(), QString("Plenvora Win95"));
    QVERIFY(frame()->isVisible());
    QCOMPARE(program_->ended, 0);
    QTRY_COMPARE(FocusName(), QString("Canadian"));

    QVERIFY(testing::AskWindowManagerToClose(frame()));
    QTRY_COMPARE(program_->ended, 1);  // the menu's "E&xit from Program"
  }

  void SettingsIsAPageAtItsPlaceAndTheCloseBoxLeavesIt() {
    QWidget* settings = testing::OpenSettings(&app_->menu());
    QVERIFY(!settings->isWindow());
    QVERIFY(!app_->menu().isVisible());
    QCOMPARE(frame()->windowTitle(), QString("Personalize"));
    QCOMPARE(settings->pos(), QPoint(Twips(2880) - Twips(60), Twips(1215) - Twips(345)));
    QCOMPARE(settings->size(), QSize(Twips(3750), Twips(4875)));
    QCOMPARE(ShownTopLevels(), 1);
    QCOMPARE(FocusName(), QString("PtrFt0"));
    QTest::mouseClick(Child<QRadioButton>(settings, "PtrFt2"), Qt::LeftButton);
    // Without a desktop to ask, the exit button leaves.
    if (testing::CanAskToClose())
      QVERIFY(testing::AskWindowManagerToClose(frame()));
    else
      QTest::mouseClick(Child<QPushButton>(settings, "ExitFonts"), Qt::LeftButton);
    QTRY_VERIFY(app_->menu().isVisible());
    QCOMPARE(frame()->windowTitle(), QString("Plenvora Win95"));
    QCOMPARE(program_->ended, 0);
    QTRY_COMPARE(FocusName(), QString("PTrFnt"));
    QCOMPARE(ReadFile(program_->folder.filePath("Personal.pvs")), QByteArray("\"$\",2,\"\"\r\n"));
  }

  void ACloseRequestOnAChangedBudgetAsksAndKeepsIt() {
    if (!testing::CanAskToClose()) QSKIP("no desktop that a test can ask to close a window");
    QTest::keyClick(&app_->menu(), 'b', Qt::AltModifier);
    QTRY_VERIFY(planner() != nullptr && planner()->isVisible());
    WriteFile(program_->folder.filePath("HOME.BGT"), "1\r\n1,\"Salary\",520,26\r\n0\r\n");
    static_cast<budget::Budget*>(planner())->OpenFile(program_->folder.filePath("HOME.BGT").toStdString());
    QCOMPARE(frame()->windowTitle(), QString("Budget Calculations"));

    // The frame's close request asks the leave question; a close request on the question
    // answers it the way that keeps the budget.
    QString asked;
    WhenModalOpens([&](QDialog* box) {
      asked = box->windowTitle();
      QVERIFY(testing::AskWindowManagerToClose(box));
      QTRY_VERIFY(!box->isVisible());
    }, Activation::ByDesktop);
    QVERIFY(testing::AskWindowManagerToClose(frame()));
    QTRY_COMPARE(asked, QString("Changed File in Memory"));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(planner() != nullptr && planner()->isVisible());
    QCOMPARE(frame()->windowTitle(), QString("Budget Calculations"));
    QVERIFY(frame()->isVisible());
    QCOMPARE(program_->ended, 0);

    // Asked again, No leaves for the menu.
    WhenModalOpens([&](QDialog* box) {
      for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->text().remove('&') == QLatin1String("No")) QTest::mouseClick(button, Qt::LeftButton);
    }, Activation::ByDesktop);
    QVERIFY(testing::AskWindowManagerToClose(frame()));
    QTRY_VERIFY(app_->menu().isVisible());
    QVERIFY(planner() == nullptr);
    QCOMPARE(program_->ended, 0);
  }

  void ACloseRequestOnADialogTakesItsWayOut() {
    if (!testing::CanAskToClose()) QSKIP("no desktop that a test can ask to close a window");
    OpenMortgage();
    bool frame_waited = false, left = false;
    WhenModalOpens([&](QDialog* dialog) {
      // The frame behind the modal dialog waits.
      QVERIFY(testing::AskWindowManagerToClose(frame()));
      QTest::qWait(300);
      frame_waited = dialog->isVisible() && planner() != nullptr && program_->ended == 0;
      // The dialog's own way out: Additional Payments has OK and "Erase all" only; OK keeps
      // what was typed.
      QVERIFY(testing::AskWindowManagerToClose(dialog));
      QTRY_VERIFY(!dialog->isVisible());
      left = true;
    }, Activation::ByDesktop);
    QTest::mouseClick(Child<QPushButton>(planner(), "MAddPrePay"), Qt::LeftButton);
    QTRY_VERIFY(left);
    QVERIFY(frame_waited);
    QVERIFY(planner() != nullptr && planner()->isVisible());
    QCOMPARE(frame()->windowTitle(), QString("Mortgage Tables"));
    QCOMPARE(program_->ended, 0);
    QTRY_VERIFY(QApplication::activeWindow() == frame());
    QTRY_COMPARE(FocusName(), QString("MAddPrePay"));
    QCOMPARE(ShownTopLevels(), 1);
  }

  void DialogsAskForNoBoxesAndComeBackFromAMinimize() {
    OpenMortgage();
    bool asked_for_none = false, came_back = false;
    QString allowed;
    WhenModalOpens([&](QDialog* dialog) {
      if (OnX11()) {
        // Motif hints: functions and decorations given; move only; border and title only.
        const auto hints = testing::WindowProperty(dialog, "_MOTIF_WM_HINTS");
        asked_for_none = hints.size() == 5 && hints[0] == 3 && hints[1] == 4 && hints[2] == 0xa;
        // mutter honours them: it offers none of the three (openbox keeps its close and
        // iconify boxes whatever a program asks).
        if (X11Manager()) {
          // Read below whether or not it came in time: empty counts as none allowed.
          (void)QTest::qWaitFor([&] {
            return !testing::WindowProperty(dialog, "_NET_WM_ALLOWED_ACTIONS").empty();
          });
          for (const char* action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE",
                                     "_NET_WM_ACTION_MAXIMIZE_HORZ"}) {
            for (unsigned long atom : testing::WindowProperty(dialog, "_NET_WM_ALLOWED_ACTIONS"))
              if (atom == testing::Atom(action)) allowed += QLatin1String(action) + ' ';
          }
        }
      } else {
        asked_for_none = !(dialog->windowFlags() & (Qt::WindowCloseButtonHint |
                                                     Qt::WindowMinimizeButtonHint |
                                                     Qt::WindowMaximizeButtonHint));
      }
      // What a minimize box asks the window manager: the dialog is back at once.
      if (X11Manager()) {
        QVERIFY(testing::AskWindowManagerToMinimize(dialog));
        QTest::qWait(300);
        QTRY_VERIFY(testing::WindowProperty(dialog, "WM_STATE") ==
                    std::vector<unsigned long>({1, 0}));  // NormalState
        QTRY_VERIFY(dialog->isVisible() && !dialog->isMinimized());
        came_back = true;
        QTest::mouseClick(Child<QPushButton>(dialog, "UsePrePay"), Qt::LeftButton);
      } else if (!OnX11()) {
        // What the minimize box of Qt's own title bar does on Wayland, where nothing can
        // bring the dialog back: it takes its way out (OK) instead of staying hidden.
        dialog->windowHandle()->setWindowStates(Qt::WindowMinimized);
        QTRY_VERIFY(!dialog->isVisible());
        came_back = true;
      } else {
        came_back = true;  // no window manager to minimize it
        QTest::mouseClick(Child<QPushButton>(dialog, "UsePrePay"), Qt::LeftButton);
      }
    }, Activation::ByDesktop);
    QTest::mouseClick(Child<QPushButton>(planner(), "MAddPrePay"), Qt::LeftButton);
    QVERIFY(asked_for_none);
    QVERIFY(came_back);
    if (desktop_ == QLatin1String("mutter")) QCOMPARE(allowed, QString());
    // weston gives the keyboard to no window after a minimize, and offers no way for a
    // program to ask for it back (no xdg-activation): there the user clicks the frame.
    if (desktop_ != QLatin1String("weston")) QTRY_VERIFY(QApplication::activeWindow() == frame());
    QVERIFY(planner() != nullptr && planner()->isVisible());
    QCOMPARE(program_->ended, 0);
  }

  void TheFileDialogBelongsToTheFrameAndItsHostIsAPage() {
    // The real file dialogs this time, in a run of their own.
    QtFileDialogs files;
    StartProgram([this, &files](FakeServices& fakes) {
      return Services{messages_, files, fakes.help, fakes.printer};
    });
    QTest::keyClick(&app_->menu(), 'b', Qt::AltModifier);
    QTRY_VERIFY(planner() != nullptr && planner()->isVisible());

    bool transient = false, host_is_page = false;
    int shown = 0;
    QString caption;
    WhenModalOpens([&](QDialog* dialog) {
      transient = dialog->windowHandle()->transientParent() == frame()->windowHandle();
      if (OnX11()) transient = transient && testing::TransientFor(dialog) == frame()->winId();
      auto* host = frame()->findChild<QWidget*>(QStringLiteral("FileDir"));
      host_is_page = host != nullptr && host->isVisible() && !host->isWindow();
      caption = frame()->windowTitle();
      shown = ShownTopLevels();
      dialog->reject();
    }, Activation::ByDesktop);
    QTest::mouseClick(Child<QPushButton>(planner(), "FilOpen"), Qt::LeftButton);
    QVERIFY(transient);
    QVERIFY(host_is_page);
    QCOMPARE(caption, QString("Directories - Folders"));
    QCOMPARE(shown, 2);  // the frame and the file dialog, nothing else
    QTRY_VERIFY(planner()->isVisible());
    QCOMPARE(frame()->windowTitle(), QString("Budget Calculations"));
    program_.reset();  // before `files` goes
  }

  void MaximizeIsRefusedAndTheProgramRuns() {
    if (OnX11() && !X11Manager()) QSKIP("no window manager to maximize the window");
    OpenMortgage();
    QVERIFY(!(frame()->windowFlags() & Qt::WindowMaximizeButtonHint));
    const QSize size = frame()->size();
    if (OnX11())
      QVERIFY(testing::AskWindowManagerToMaximize(frame()));
    else  // what the maximize box of a title bar drawn by Qt asks the compositor
      frame()->windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTest::qWait(500);
    QTRY_VERIFY(!(frame()->windowState() & Qt::WindowMaximized));
    QCOMPARE(frame()->size(), size);
    QVERIFY(frame()->isVisible());
    QCOMPARE(frame()->windowTitle(), QString("Mortgage Tables"));
    // Still answering: the planner takes typing.
    frame()->windowHandle()->requestActivate();
    QTRY_VERIFY(QApplication::activeWindow() == frame());
    QTest::mouseClick(Child<QWidget>(planner(), "MCalc"), Qt::LeftButton);
    QTRY_COMPARE(FocusName(), QString("MCalc"));
  }

  void MinimizedAndRestoredWhole() {
    if (!OnX11()) QSKIP("a Wayland client cannot restore a minimized window itself");
    if (!X11Manager()) QSKIP("no window manager to minimize the window");
    OpenMortgage();
    frame()->showMinimized();
    QTRY_VERIFY(frame()->isMinimized());
    frame()->showNormal();
    frame()->windowHandle()->requestActivate();
    QTRY_VERIFY(QApplication::activeWindow() == frame());
    QVERIFY(!frame()->isMinimized());
    QVERIFY(planner()->isVisible());
    QCOMPARE(frame()->windowTitle(), QString("Mortgage Tables"));
    QCOMPARE(ShownTopLevels(), 1);
  }

 private:
  QWidget* frame() { return &app_->background(); }
  QWidget* planner() { return app_->host().current_planner(); }

  void OpenMortgage() {
    QTest::keyClick(&app_->menu(), 'm', Qt::AltModifier);
    QTRY_VERIFY(planner() != nullptr && planner()->isVisible());
    QVERIFY(!app_->menu().isVisible());
  }

  const QString desktop_ = qEnvironmentVariable("PLENVORA_TEST_DESKTOP");
  QtMessages messages_;
  std::unique_ptr<ProgramUnderTest> program_;
  FakeServices* fakes_ = nullptr;
  ShellApp* app_ = nullptr;

  // The program with the planners it registers, started; the frame has the keyboard.
  void StartProgram(const ProgramUnderTest::ServicesOf& services_of) {
    program_.reset();
    program_ = std::make_unique<ProgramUnderTest>(ProgramUnderTest::Planners::kTheProgramsOwn,
                                                  services_of);
    fakes_ = &program_->fakes;
    app_ = program_->app.get();
    app_->Start(0);
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    QTRY_VERIFY(QApplication::activeWindow() == frame());
  }
};

QTEST_MAIN(FrameOnDesktopTest)
#include "frame_on_desktop_test.moc"
