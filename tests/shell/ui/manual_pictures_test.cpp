// A user's tour through the whole program, from the menu into every planner, its dialogs and
// the graph screen, with the real windows and engines (only message boxes, file dialogs, the
// help viewer and the printer are the test's, and then the real message box and manual
// window on their own). Each stop checks a figure worked out by hand; with PLENVORA_SHOTS
// set to a folder it also saves the window there as the manual's picture (docs/help/images/
// is made this way).
//
// The tour runs twice: under the application's default palette and under a dark one, as a
// dark desktop theme sets it. Every window grabbed on the second tour must be the same, to
// the pixel, as on the first: the program's look owns every colour (platform/ui/look.h).

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "base/dates.h"
#include "budget/ui/budget.h"
#include "loan/ui/mortgage_calc.h"
#include "platform/ui/qt_services.h"
#include "savings/ui/savings_calc.h"
#include "shell/ui/printer_header_input.h"
#include "shell/ui/shell_app.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"
#include "support/ui/pin_gl_driver.h"
#include "support/ui/program_under_test.h"

using namespace plenvora;
using namespace plenvora::ui;
using namespace plenvora::ui::testing;

namespace {

const QString kShotDir = qEnvironmentVariable("PLENVORA_SHOTS");

// The palette a dark desktop theme gives the application (Qt's own QPalette, every role).
QPalette DarkPalette() {
  QPalette dark(QColor(53, 53, 53));
  const struct {
    QPalette::ColorRole role;
    QColor colour;
  } roles[] = {
      {QPalette::Window, {53, 53, 53}},       {QPalette::WindowText, {238, 238, 236}},
      {QPalette::Base, {36, 36, 36}},         {QPalette::AlternateBase, {45, 45, 45}},
      {QPalette::Text, {238, 238, 236}},      {QPalette::Button, {60, 60, 60}},
      {QPalette::ButtonText, {238, 238, 236}}, {QPalette::BrightText, {255, 80, 80}},
      {QPalette::Light, {90, 90, 90}},        {QPalette::Midlight, {70, 70, 70}},
      {QPalette::Mid, {40, 40, 40}},          {QPalette::Dark, {25, 25, 25}},
      {QPalette::Shadow, {0, 0, 0}},          {QPalette::Highlight, {53, 132, 228}},
      {QPalette::HighlightedText, {255, 255, 255}}, {QPalette::Link, {120, 170, 255}},
      {QPalette::LinkVisited, {180, 140, 255}}, {QPalette::ToolTipBase, {30, 30, 30}},
      {QPalette::ToolTipText, {238, 238, 236}}, {QPalette::PlaceholderText, {150, 150, 150}},
  };
  for (const auto& r : roles) dark.setColor(r.role, r.colour);
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
  return dark;
}

// Whether this tour runs under the dark palette, and what the first tour grabbed.
bool dark_tour = false;
std::map<QString, QImage>& FirstTour() {
  static std::map<QString, QImage> grabs;
  return grabs;
}

// The first tour keeps (and with PLENVORA_SHOTS saves) what it grabs; the dark tour compares.
void Keep(const QImage& grabbed, const char* name) {
  const QString key = QString::fromLatin1(name);
  const QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
  if (!dark_tour) {
    FirstTour()[key] = image;
    if (!kShotDir.isEmpty()) grabbed.save(kShotDir + "/" + key + ".png");
    return;
  }
  const auto first = FirstTour().find(key);
  QVERIFY2(first != FirstTour().end(), qPrintable(key + ": not grabbed on the first tour"));
  QVERIFY2(first->second.size() == image.size(), qPrintable(key + ": another size"));
  int differing = 0;
  QPoint at;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first->second.pixel(x, y) && differing++ == 0) at = QPoint(x, y);
  if (differing != 0 && !kShotDir.isEmpty()) grabbed.save(kShotDir + "/" + key + "_dark.png");
  QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1: %2 pixels differ under the dark palette, "
                                                     "the first at %3,%4")
                                          .arg(key)
                                          .arg(differing)
                                          .arg(at.x())
                                          .arg(at.y())));
}

void Shot(QWidget* window, const char* name) {
  if (window == nullptr) return;
  QApplication::processEvents();
  Keep(window->grab().toImage(), name);
}

// The three-dimensional graph draws outside the widget's own painting; only the screen has it.
void ScreenShot(QWidget* window, const char* name) {
  if (window == nullptr) return;
  QApplication::processEvents();
  Keep(window->screen()->grabWindow(window->window()->winId()).toImage(), name);
}

QWidget* Shown(const char* name) {
  // A dialog, or a page of the frame.
  for (QWidget* window : QApplication::allWidgets())
    if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
  return nullptr;
}

QWidget* WaitShown(const char* name) {
  QWidget* window = nullptr;
  if (!QTest::qWaitFor([&] { return (window = Shown(name)) != nullptr; }, 5000))
    qWarning("%s did not open", name);
  else if (!QTest::qWaitForWindowExposed(window))
    qWarning("%s was not exposed", name);
  if (window != nullptr) {
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); }))
      qWarning("%s did not become active", name);
  }
  return window;
}

// Waits until the window holding `window` is active with the focus on its control `name`,
// where the focus ring is drawn (a window made active again after a dialog gets it back
// only then).
bool WaitFocusOn(QWidget* window, const char* name) {
  QWidget* control = Child<QWidget>(window, name);
  if (QTest::qWaitFor([&] { return window->isActiveWindow() && control->hasFocus(); })) return true;
  qWarning("%s did not get the focus back", name);
  return false;
}

// Types into a box as a user does: click into it, the keys, then Enter.
void Type(QWidget* box, const char* keys) {
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClicks(QApplication::focusWidget(), keys);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

QLineEdit* EditOf(QWidget* window, const char* name) {
  QWidget* box = Child<QWidget>(window, name);
  if (auto* list = qobject_cast<QComboBox*>(box)) return list->lineEdit();
  return qobject_cast<QLineEdit*>(box);
}

void Click(QWidget* window, const char* button) {
  QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

QString Text(QWidget* window, const char* label) {
  return Child<QLabel>(window, label)->text().trimmed();
}

}  // namespace

class ManualPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("default palette") << false;
    QTest::newRow("dark palette") << true;
  }

  void initTestCase() {
    default_palette_ = QApplication::palette();
    // Mesa's driver, loaded when the graph screen first draws, stays for the leak check.
    plenvora::ui::testing::PinTheOpenGLDriver();
  }

  void init() {
    QFETCH_GLOBAL(bool, dark);
    dark_tour = dark;
    // A desktop theme sets the palette for the application and, as Qt's GTK theme does, for
    // these classes of its own.
    const QPalette palette = dark ? DarkPalette() : default_palette_;
    QApplication::setPalette(palette);
    for (const char* widget_class :
         {"QAbstractButton", "QRadioButton", "QCheckBox", "QGroupBox", "QLabel", "QLineEdit",
          "QTextEdit", "QAbstractItemView", "QHeaderView", "QComboBox", "QMessageBoxLabel"})
      QApplication::setPalette(palette, widget_class);
    program_ = std::make_unique<ProgramUnderTest>();
    folder_ = &program_->folder;
    fakes_ = &program_->fakes;
    app_ = program_->app.get();
    QFile settings(folder_->filePath("Personal.pvs"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("\"$\",0,\"Ann Lee\"\r\n");
    settings.close();
    // 2026-12-18, a Friday, as day number: the first payment date offered.
    QVERIFY(program_->Start(46374));
  }

  void cleanup() { program_.reset(); }

  // The real message box and the real manual window, on their own.
  void MessageBoxAndManual() {
    QtMessages messages;
    WhenModalOpens([&](QDialog* box) {
      Shot(box, "message_leave_question");
      for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->text().remove('&') == QLatin1String("No")) QTest::mouseClick(button, Qt::LeftButton);
    });
    const std::string question =
        " file in memory will be erased. Do you want to go back and save it to Disk?.";
    QCOMPARE(messages.Show(question, "Changed File in Memory",
                           MessageButtons::YesNoClosingAnswersYes, MessageIcon::None),
             MessageAnswer::No);
    QtHelpViewer help(QStringLiteral(PLENVORA_SOURCE_DIR "/docs/help/index.html"));
    QVERIFY(help.ShowManualAt("settings"));
    QVERIFY(QTest::qWaitForWindowExposed(help.window()));
    // A long page is laid out bit by bit from the event loop: grabbed once that is done (the
    // scroll bar's range no longer grows).
    auto* page = help.window()->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
    QVERIFY(page);
    int settled = 0, range = -1;
    QVERIFY(QTest::qWaitFor([&] {
      const int now = page->verticalScrollBar()->maximum();
      settled = now == range ? settled + 1 : 0;
      range = now;
      return settled >= 5;
    }, 10000));
    Shot(help.window(), "manual_window");
  }

  void MenuAndSettings() {
    QCOMPARE(Text(&app_->menu(), "MyName"), QString("Ann Lee"));
    QVERIFY(WaitShown("MenuMain"));  // active, its first button in the focus ring
    Shot(&app_->menu(), "menu");
    QWidget* settings = testing::OpenSettings(&app_->menu());
    QTest::mouseClick(Child<QRadioButton>(settings, "PtrFt1"), Qt::LeftButton);
    Shot(settings, "settings");
    Click(settings, "ExitFonts");
    QTRY_VERIFY(app_->menu().isVisible());
    QCOMPARE(app_->state().PrinterFontChoice, std::int16_t{1});
  }

  void SavingsPlannerYearDialogAndGraph() {
    Click(&app_->menu(), "Savings");
    QWidget* savings = WaitShown("SavingsCalc");
    QVERIFY(savings);
    // The worked example of the manual: 1,000.00 a year at 20% for 5 years. By hand:
    // ((((1000 x 1.2 + 1000) x 1.2 + 1000) x 1.2 + 1000) x 1.2 + 1000) x 1.2 = 8,929.92.
    Type(EditOf(savings, "InTerm"), "5");
    Click(savings, "SCalc");
    QCOMPARE(app_->state().ResultRows, std::int16_t{5});
    QCOMPARE(app_->state().Schedule.at(4, 5).ToDouble(), 8929.92);
    Shot(savings, "savings");

    Click(savings, "SHelp");
    Shot(savings, "savings_help");
    Click(savings, "SHelp");

    // 10.00 a month at 12%: 120.00 paid in plus 10 x 0.01 x (12 x 13 / 2) = 7.80 interest.
    QString year_amount;
    WhenModalOpens([&](QWidget* dialog) {
      Type(Child<QLineEdit>(dialog, "inDeposit"), "10");
      Type(Child<QLineEdit>(dialog, "inRate"), "12");
      Click(dialog, "YCalc");
      year_amount = Text(dialog, "ResultAnt");
      Shot(dialog, "savings_year");
      Click(dialog, "YExit");
    });
    Click(savings, "YearSavings");
    QCOMPARE(year_amount, QString("$127.80"));

    Click(savings, "SCalc");
    Click(savings, "SGraphs");
    QWidget* graph = WaitShown("GraphsAll");
    QVERIFY(graph);
    QTest::qWait(200);  // the chart animates in
    Shot(graph, "graph_savings");
    Click(graph, "ThreeDee");
    QTest::qWait(300);
    ScreenShot(graph, "graph_savings_3d");
    Click(graph, "ExitBut");
    QVERIFY(WaitShown("SavingsCalc"));
    Click(savings, "SExit");
    QVERIFY(WaitShown("MenuMain"));
  }

  void LoanPlannerAndItsDialogs() {
    Click(&app_->menu(), "Canadian");
    QWidget* loan = WaitShown("MortgageCalc");
    QVERIFY(loan);
    // The presets: 100,000.00 at 10.125% over 25 years, monthly. By hand, r = 0.10125 / 12:
    // 100000 r / (1 - (1 + r)^-300) = 917.53.
    Click(loan, "MCalc");
    QCOMPARE(Text(loan, "InMonthPI"), QString("$917.53"));
    Shot(loan, "loan_mortgage");

    Click(loan, "MHelp");
    Shot(loan, "loan_help");
    Click(loan, "MHelp");

    WhenModalOpens([&](QWidget* dialog) {
      Type(Child<QLineEdit>(dialog, "InYear"), "5");
      Type(Child<QLineEdit>(dialog, "InPayment"), "5000");
      Shot(dialog, "loan_additional");
      Click(dialog, "UsePrePay");
    });
    Click(loan, "MAddPrePay");

    WhenModalOpens([&](QWidget* dialog) {
      Shot(dialog, "loan_days");
      Click(dialog, "ExitMort");
    });
    Click(loan, "MShowIRF");

    WhenModalOpens([&](QWidget* dialog) {
      Shot(dialog, "loan_date");
      Click(dialog, "OkExit");
    });
    Click(loan, "MDateNumber");
    Click(loan, "MCalc");
    // With 5,000.00 more at the start of year 5 the interest saved is no longer 0.
    QVERIFY(Text(loan, "TotSavd") != QString("$.00"));
    Shot(loan, "loan_dates");

    Click(loan, "MGraphs");
    QWidget* graph = WaitShown("GraphsAll");
    QVERIFY(graph);
    QTest::qWait(200);
    Shot(graph, "graph_loan");
    Click(graph, "ExitBut");
    QVERIFY(WaitShown("MortgageCalc"));
    Click(loan, "MExit");
    QVERIFY(WaitShown("MenuMain"));
  }

  void BudgetPlannerWithTheSample() {
    Click(&app_->menu(), "ToBudget");
    QWidget* budget = WaitShown("Budget");
    QVERIFY(budget);
    Shot(budget, "budget_empty");
    fakes_->files.Script(std::string(PLENVORA_SOURCE_DIR "/samples/Sample.BGT"));
    fakes_->files.on_show = [this](const FileDialogCall&) {
      Shot(&app_->background(), "budget_file_dir");  // FileDir at its place in the frame
    };
    Click(budget, "FilOpen");
    fakes_->files.on_show = nullptr;
    QVERIFY(QTest::qWaitFor([] { return Shown("Budget") != nullptr; }));
    auto* period = Child<QComboBox>(budget, "FreqPeriod");
    period->setCurrentIndex(period->findText("     Monthly"));
    static_cast<budget::Budget*>(budget)->FreqPeriod_Click();
    // The sample: income 105,432.75 a year, expenses 56,871.90 (samples/Sample.BGT added up
    // by hand), so (105432.75 - 56871.90) / 12 = 4,046.74 a month.
    QCOMPARE(Text(budget, "NetBalance"), QString("$4,046.74"));
    Shot(budget, "budget");

    WhenModalOpens([&](QWidget* dialog) {
      QTest::keyClicks(Child<QLineEdit>(dialog, "CurVal"), "2");
      Shot(dialog, "budget_recnum");
      Click(dialog, "Accept");
    });
    Click(budget, "CorrectRec1");
    QVERIFY(WaitFocusOn(budget, "InIncDesc"));
    Shot(budget, "budget_change");
    Click(budget, "AddCorRec1");

    Click(budget, "Help2");
    Shot(budget, "budget_help");
    Click(budget, "Help2");

    fakes_->messages.Script(MessageAnswer::No);  // do not go back to save
    Click(budget, "ExitBudget");
    QVERIFY(WaitShown("MenuMain"));
  }

  void PrintHeaderPrompt() {
    PrinterHeaderInput prompt;
    prompt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    QTest::keyClicks(Child<QLineEdit>(&prompt, "InFName"), "Our house, 2027");
    Shot(&prompt, "print_header");
  }

 private:
  QPalette default_palette_;
  std::unique_ptr<ProgramUnderTest> program_;
  QTemporaryDir* folder_ = nullptr;
  FakeServices* fakes_ = nullptr;
  ShellApp* app_ = nullptr;
};

QTEST_MAIN(ManualPicturesTest)
#include "manual_pictures_test.moc"
