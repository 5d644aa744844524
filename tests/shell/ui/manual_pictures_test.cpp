// A user's tour through the whole program, from the menu into every planner, its dialogs and
// the graph screen, with the real windows and engines (only message boxes, file dialogs, the
// help viewer and the printer are the test's). Each stop checks a figure worked out by hand;
// with PLENVORA_SHOTS set to a folder it also saves the window there as the manual's
// picture (docs/help/images/ is made this way).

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
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <functional>
#include <memory>

#include "budget/ui/budget.h"
#include "loan/ui/mortgage_calc.h"
#include "savings/ui/savings_calc.h"
#include "shell/dates.h"
#include "shell/ui/printer_header_input.h"
#include "shell/ui/shell_app.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"

using namespace plenvora;
using namespace plenvora::ui;
using namespace plenvora::ui::testing;

namespace {

const QString kShotDir = qEnvironmentVariable("PLENVORA_SHOTS");

void Shot(QWidget* window, const char* name) {
  if (kShotDir.isEmpty() || window == nullptr) return;
  QApplication::processEvents();
  window->grab().save(kShotDir + "/" + QString::fromLatin1(name) + ".png");
}

// The three-dimensional graph draws outside the widget's own painting; only the screen has it.
void ScreenShot(QWidget* window, const char* name) {
  if (kShotDir.isEmpty() || window == nullptr) return;
  QApplication::processEvents();
  window->screen()->grabWindow(window->window()->winId()).save(kShotDir + "/" + QString::fromLatin1(name) +
                                                      ".png");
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
  void init() {
    QVERIFY(folder_.isValid());
    QFile settings(folder_.filePath("Personal.pvs"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("\"$\",0,\"Ann Lee\"\r\n");
    settings.close();
    fakes_ = std::make_unique<FakeServices>();
    app_ = std::make_unique<ShellApp>(fakes_->services, folder_.path(), folder_.path());
    // As the program registers its planners (src/app/planners.cpp).
    app_->host().Register(Planner::Budget, [](ScreenHost& h) {
      return std::make_unique<budget::Budget>(h.state(), h.services(), h);
    });
    app_->host().Register(Planner::Savings, [](ScreenHost& h) {
      return std::make_unique<savings::SavingsCalc>(h.state(), h.services(), h,
                                                    NumberSymbols{",", "."});
    });
    app_->host().Register(Planner::Loan, [](ScreenHost& h) {
      return std::make_unique<loan::MortgageCalc>(h.state(), h.services(), h);
    });
    app_->host().SetEndProgram([] {});
    // 2026-12-18, a Friday, as day number: the first payment date offered.
    app_->Start(46374, ShortDateForm());
    QVERIFY(QTest::qWaitForWindowExposed(&app_->menu()));
  }

  void cleanup() {
    app_.reset();
    fakes_.reset();
  }

  void MenuAndSettings() {
    QCOMPARE(Text(&app_->menu(), "MyName"), QString("Ann Lee"));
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
    Click(budget, "FilOpen");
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
  QTemporaryDir folder_;
  std::unique_ptr<FakeServices> fakes_;
  std::unique_ptr<ShellApp> app_;
};

QTEST_MAIN(ManualPicturesTest)
#include "manual_pictures_test.moc"
