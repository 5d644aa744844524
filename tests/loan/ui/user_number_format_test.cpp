// The user's number format: under the same locale the loan planner's window and
// plenvora-calc show the same texts (separators, decimal character, dates), read from one
// source of conventions.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <locale.h>

#include "support/calc_runner.h"
#include "support/ui/loan_screen.h"

using namespace plenvora;
using namespace plenvora::loan::testing;

namespace {

// The window's texts are read when a planner opens; LC_ALL decides for the whole run.
class LocaleForTest {
 public:
  explicit LocaleForTest(const char* name) {
    const char* old = std::getenv("LC_ALL");
    if (old) old_ = old;
    had_ = old != nullptr;
    setenv("LC_ALL", name, 1);
  }
  ~LocaleForTest() {
    if (had_)
      setenv("LC_ALL", old_.c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  std::string old_;
  bool had_ = false;
};

bool HaveLocale(const char* name) {
  locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return false;
  freelocale(locale);
  return true;
}

// The words of a line: what is left of a table row or a label once the aligning blanks go.
QStringList Words(const QString& line) { return line.split(' ', Qt::SkipEmptyParts); }

}  // namespace

class UserNumberFormatTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

  void TheWindowAndPlenvoraCalcShowTheSameTexts() {
    struct Case {
      const char* locale;
      const char* first_date;  // typed in the locale's own form
      QStringList first_row;   // the first year row as the window shows it
      QString payment;         // the monthly payment label
      QString total_paid;      // the total paid label, grouped as the locale groups money
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "15.03.2024",
         {"15.03.2024", "10.082,74", "927,59", "99.072,41", "10.082,74", "927,59"}, "$917,53",
         "$275.258,56"},
        {"en_US.UTF-8", "03/15/2024",
         {"03/15/2024", "10,082.74", "927.59", "99,072.41", "10,082.74", "927.59"}, "$917.53",
         "$275,258.56"},
        // The day first and without zeros (%-d/%-m/%y), amounts in lakhs.
        {"hi_IN.UTF-8", "15/3/24",
         {"15/3/24", "10,082.74", "927.59", "99,072.41", "10,082.74", "927.59"}, "$917.53",
         "$2,75,258.56"},
    };
    for (const Case& c : cases) {
      QVERIFY2(HaveLocale(c.locale), qPrintable(QString("%1 is missing: run scripts/deps").arg(c.locale)));
      LocaleForTest locale(c.locale);
      LoanScreen screen(loan::kMortgage, c.first_date);
      // Dates shown: the first payment date dialog, taken as it stands.
      screen.dialog_script = [](QDialog&) { Press(Qt::Key_Return); Press(Qt::Key_Return); };
      screen.Click("MDateNumber");
      screen.Calculate();
      QVERIFY2(screen.fakes.messages.calls.empty(), c.locale);
      QStringList first_row;
      for (const QString& cell : screen.Row(1)) first_row << cell.trimmed();
      QCOMPARE(first_row, c.first_row);
      QCOMPARE(screen.Label("InMonthPI").trimmed(), c.payment);
      QCOMPARE(screen.Label("AllPayments").trimmed(), c.total_paid);

      // The same loan from plenvora-calc under the same locale.
      QTemporaryDir folder;
      const plenvora::testing::ProcessRun run = plenvora::testing::RunProgram(
          {PLENVORA_CALC_PATH, "loan", "--view", "annual", "--first-date", "2024-03-15"},
          folder.path().toStdString(),
          plenvora::testing::EnvironmentWith({std::string("LC_ALL=") + c.locale, "TZ=UTC"}));
      QVERIFY2(run.status == 0, run.err.c_str());
      const QStringList lines = QString::fromStdString(run.out).split('\n');
      QList<QStringList> calc_rows;
      for (const QString& line : lines) calc_rows << Words(line);
      // Every row of the grid, headings aside, is a line of plenvora-calc's table.
      for (int row = 1; row < screen.Grid()->Rows(); ++row) {
        QStringList words;
        for (const QString& cell : screen.Row(row)) words << Words(cell);
        if (words.isEmpty()) continue;
        QVERIFY2(calc_rows.contains(words),
                 qPrintable(QString("%1: row %2 '%3' is not in plenvora-calc's table:\n%4")
                                .arg(c.locale).arg(row).arg(words.join(' '), QString::fromStdString(run.out))));
      }
      // And every result label ends one of its lines.
      for (const QString& label : screen.Labels()) {
        const QString shown = label.trimmed();
        if (shown.isEmpty()) continue;
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
          return line.trimmed().endsWith(' ' + shown);
        });
        QVERIFY2(found, qPrintable(QString("%1: label '%2' is not in plenvora-calc's output")
                                       .arg(c.locale, shown)));
      }
    }
  }

  void UnderADecimalCommaTheCommaKeyIsTheDecimalKey() {
    QVERIFY2(HaveLocale("de_DE.UTF-8"), "de_DE.UTF-8 is missing: run scripts/deps");
    LocaleForTest locale("de_DE.UTF-8");
    LoanScreen screen(loan::kMortgage, "15.03.2024");
    screen.Enter("InPrincipal", "1234,56");
    QCOMPARE(screen.state.WorkCells[1], Currency::FromRaw(12345600));
    QCOMPARE(screen.BoxText("InPrincipal"), QString("       $1.234,56"));
    QVERIFY(screen.fakes.messages.beeps == 0);
    // The point is not the decimal key here: it beeps and is dropped.
    screen.Enter("InRate", "6.5");
    QCOMPARE(screen.state.WorkCells[2], Currency::FromRaw(650000));
    QCOMPARE(screen.BoxText("InRate"), QString("        65,000%"));
    QVERIFY(screen.fakes.messages.beeps == 1);
  }
};

QTEST_MAIN(UserNumberFormatTest)
#include "user_number_format_test.moc"
