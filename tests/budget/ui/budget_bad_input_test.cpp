// Hostile input and injected faults on the budget screen, with real events: amounts at
// and beyond the boxes' limits, products and totals beyond the currency range, 500 records,
// pasted text with characters a budget file cannot hold, a disk that fills up while saving,
// a folder that is not one, a file gone before it is read and a failing printer. Each gets
// the program's message (or the filter's beep) and leaves the budget whole.
//
// Texts are worked by hand: "###,,###.00" right-justified in 10 keeps the first 10
// characters of a longer text ("1,234,567,890.00" shows "1,234,567,"); totals are "$" and
// the same pattern in 12. The currency range ends at 922,337,203,685,477.5807.

#include <sys/resource.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "support/ui/budget_screen.h"
#include "support/ui/drivers.h"

using namespace plenvora;
using namespace plenvora::budget;
using namespace plenvora::budget::testing;

namespace {

using plenvora::ui::testing::Paste;
using plenvora::ui::testing::ReadFile;
using plenvora::ui::testing::WriteFile;

QString Spaces(int n) { return QString(n, QLatin1Char(' ')); }

std::string AllMessages(const BudgetScreen& s) {
  std::string all;
  for (const auto& call : s.fakes.messages.calls) all += "[" + call.title + "] " + call.text + "\n";
  return all;
}

// A budget file of `count` income records named R001..., each of annual amount `amount`,
// the last of `last_amount`, paid once; no expenses.
QByteArray IncomeFile(int count, const char* amount, const char* last_amount) {
  QByteArray bytes = QByteArray::number(count) + "\r\n";
  for (int i = 1; i <= count; ++i) {
    bytes += QByteArray::number(i) + ",\"R" + QByteArray::number(i).rightJustified(3, '0') +
             "\"," + (i == count ? last_amount : amount) + ",1\r\n";
  }
  return bytes + "0\r\n";
}

// The saving error with the system's reason on its next line.
std::string SavingError(const std::string& why) {
  return "[Saving Error]  Bad filename, must be in the form MYFILE.BGT\r\n" + why + "\n";
}
const std::string kLoadFile =
    "[Load File] File not found or wrong format. Check Filename and/or Directory\n";

// Open dialogs that hand back a path whose file they remove first: the file was there
// when the user picked it and is gone when the screen reads it.
struct VanishingFile : ui::FileDialogs {
  QString path;
  std::optional<std::string> OpenFile(const ui::FileDialogRequest&) override {
    QFile::remove(path);
    return path.toStdString();
  }
  std::optional<std::string> SaveFile(const ui::FileDialogRequest&) override { return {}; }
};

}  // namespace

class BudgetBadInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(folder_.isValid()); }

  void EntryBoxesAtAndBeyondTheirLimits() {
    struct Case {
      const char* name;
      const char* box;
      bool paste;
      QString input;
      QString shown;
      int cell;
      Currency stored;
      int beeps;
      const char* message;  // titled "Help"
    };
    const Case cases[] = {
        // The income amount box takes 10 characters; the eleventh is not typed.
        {"IncomeAmountOfElevenDigits", "InIncAmt", false, "12345678901", "1,234,567,", 1,
         Currency::FromWhole(1234567890), 0, nullptr},
        {"ExpenseAmountBeyondTheRange", "InExpAmt", false, "99999999999999999999",
         Spaces(7) + ".00", 3, Currency(), 0, "Wrong entry, try again"},
        {"PaymentsBeyondTheRange", "InIncFreq", false, "99999999999999999999", Spaces(12), 2,
         Currency(), 0, "Wrong entry, try again"},
        {"ManyPoints", "InExpAmt", true, "1.2.3", Spaces(6) + "1.20", 3,
         Currency::FromRaw(12000), 0, nullptr},
        {"PastedSeparatorAndSign", "InExpAmt", true, "-1,234.50", "  1,234.50", 3,
         Currency::FromRaw(12345000), 2, nullptr},
        {"PastedPaymentsWithLetters", "InExpFreq", true, "12x/yr", Spaces(10) + "12", 4,
         Currency::FromWhole(12), 4, nullptr},
        {"PastedNonLatinDigits", "InIncFreq", true, QString::fromUtf8("\xd9\xa1\xd9\xa2"),
         Spaces(12), 2, Currency(), 2, nullptr},
    };
    for (const Case& c : cases) {
      BudgetScreen s;
      Click(s.Box(c.box));
      if (c.paste) {
        Paste(c.input);
      } else {
        Type(c.input);
      }
      Press(Qt::Key_Tab);
      QVERIFY2(s.Box(c.box)->text() == c.shown,
               qPrintable(QString("%1: '%2'").arg(c.name, s.Box(c.box)->text())));
      QVERIFY2(s.state.WorkCells[static_cast<std::size_t>(c.cell)] == c.stored, c.name);
      QVERIFY2(s.fakes.messages.beeps == c.beeps,
               qPrintable(QString("%1: %2 beeps").arg(c.name).arg(s.fakes.messages.beeps)));
      const std::string expected = c.message ? "[Help] " + std::string(c.message) + "\n" : "";
      QVERIFY2(AllMessages(s) == expected, qPrintable(QString("%1: %2").arg(c.name, AllMessages(s).c_str())));
      QVERIFY2(s.state.EditPending == 0, c.name);
    }
  }

  void ALongPasteArrivesWholeAndIsRefusedByTheRange() {
    // The expense amount box has no length limit of its own; the line edit holds 32,767
    // characters. (How fast such a paste lands: bench/paste_latency.cpp.)
    BudgetScreen s;
    Click(s.Box("InExpAmt"));
    Paste(QString(40000, '9'));
    QCOMPARE(s.Box("InExpAmt")->text(), QString(32767, '9'));
    Press(Qt::Key_Tab);
    QCOMPARE(AllMessages(s), std::string("[Help] Wrong entry, try again\n"));
    QCOMPARE(s.Box("InExpAmt")->text(), Spaces(7) + ".00");
    QVERIFY(s.state.WorkCells[3] == Currency());
    // Still usable: the box takes the next entry.
    Click(s.Box("InExpAmt"));
    Type("75");
    Press(Qt::Key_Tab);
    QCOMPARE(s.Box("InExpAmt")->text(), Spaces(5) + "75.00");
  }

  void DeleteInAShownAmountEditsItInPlace() {
    // Left, the amount box shows "    500.00" and holds 500. A Delete in that display counts
    // as a change of the box, so the edited "    50.00" is what leaving it stores, not 500
    // behind a box that shows 50.
    BudgetScreen s;
    Click(s.Box("InIncDesc"));
    Type("Rent");
    Press(Qt::Key_Return);
    Type("500");
    Press(Qt::Key_Return);
    QCOMPARE(s.Box("InIncAmt")->text(), Spaces(4) + "500.00");
    Press(Qt::Key_Backtab);
    QCOMPARE(FocusName(), QString("InIncAmt"));
    Press(Qt::Key_Home);
    for (int i = 0; i < 5; ++i) Press(Qt::Key_Right);
    Press(Qt::Key_Delete);
    QCOMPARE(s.Box("InIncAmt")->text(), Spaces(4) + "50.00");
    Press(Qt::Key_Return);
    QCOMPARE(s.Box("InIncAmt")->text(), Spaces(5) + "50.00");
    QVERIFY(s.state.WorkCells[1] == Currency::FromWhole(50));
    Type("12");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    QVERIFY2(AllMessages(s).empty(), AllMessages(s).c_str());
    QCOMPARE(s.Rows(Side::Income), QStringList{"1|Rent|    600.00"});  // 50 x 12
  }

  void AProductBeyondTheRangeIsRefusedAndNothingStored() {
    BudgetScreen s;
    // 9,999,999,999 x 99,999,999 = 999,999,989,900,000,001: beyond the range.
    s.AddByKeys(Side::Income, "Big", "9999999999", "99999999");
    QCOMPARE(AllMessages(s),
             std::string("[Entry Error] Wrong entry: the amount times the payments per year is too large.\n"));
    QCOMPARE(s.budget->model().Count(Side::Income), 0);
    QCOMPARE(s.Box("InIncDesc")->text(), QString("Big"));  // kept to be mended
    QCOMPARE(s.Rows(Side::Income), QStringList());

    // Mended to one payment a year, it is stored; the grid keeps the first 10 characters of
    // "9,999,999,999.00".
    Click(s.Box("InIncFreq"));
    Type("1");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    QCOMPARE(s.budget->model().Count(Side::Income), 1);
    QCOMPARE(s.Rows(Side::Income), QStringList{"1|Big|9,999,999,"});
    QCOMPARE(s.Text("TotInc"), QString("$9,999,999,9"));
  }

  void TotalsBeyondTheRangeAreReportedAndTheRecordsKept() {
    BudgetScreen s;
    // 9,999,999,999 x 50,000 = 499,999,999,950,000 each; two of them exceed the range.
    s.AddByKeys(Side::Income, "First", "9999999999", "50000");
    QVERIFY2(AllMessages(s).empty(), AllMessages(s).c_str());
    QCOMPARE(s.Text("TotInc"), QString("$499,999,999"));
    s.AddByKeys(Side::Income, "Second", "9999999999", "50000");
    QCOMPARE(AllMessages(s), std::string("[Entry error] Wrong entry\n"));
    QCOMPARE(s.budget->model().Count(Side::Income), 2);
    QCOMPARE(s.Rows(Side::Income).size(), 2);
    // No figure is shown rather than a wrapped one.
    QCOMPARE(s.Text("TotInc"), QString());
    QCOMPARE(s.Text("NetBalance"), QString());
    // Whatever the period, the total cannot be formed; the net balance neither.
    s.Choose("FreqPeriod", "      Weekly");
    QCOMPARE(s.Messages(), 2);
    QCOMPARE(s.LastMessage().text, std::string("Wrong entry"));

    // Deleting one record makes the totals whole again: 499,999,999,950,000 / 52 =
    // 9,615,384,614,423.08 a week, of which the label shows 12 characters.
    s.fakes.messages.Script(ui::MessageAnswer::OK);
    AnswerRecNum("2");
    s.Command("DelRecord1");
    QCOMPARE(s.budget->model().Count(Side::Income), 1);
    QCOMPARE(s.Text("TotInc"), QString("$9,615,384,6"));
    QCOMPARE(s.LastMessage().text.substr(0, 39), std::string("Are you sure you wish to delete record "));
  }

  void FiveHundredRecordsAtTheTopOfTheRange() {
    // 499 x 1,844,674,407,370 + 1,844,674,407,847.5807 = 922,337,203,685,477.5807, the
    // largest amount there is.
    const QString full = folder_.filePath("FULL.BGT");
    WriteFile(full, IncomeFile(500, "1844674407370", "1844674407847.5807"));
    BudgetScreen s;
    s.fakes.files.Script(full.toStdString());
    s.Command("FilOpen");
    QVERIFY2(AllMessages(s).empty(), AllMessages(s).c_str());
    QCOMPARE(s.budget->model().Count(Side::Income), 500);
    QCOMPARE(s.Text("TotInc"), QString("$922,337,203"));
    QCOMPARE(s.Grid(Side::Income)->TextAt(500, 1), QString("R500"));

    // A 501st record is refused whole.
    s.AddByKeys(Side::Income, "One more", "1", "1");
    QCOMPARE(AllMessages(s), std::string("[Entry Error] Wrong entry: the income side already holds "
                                         "500 records, the most a side can hold.\n"));
    QCOMPARE(s.budget->model().Count(Side::Income), 500);

    // One ten-thousandth more and the total leaves the range: the file opens, the refresh
    // reports it.
    const QString over = folder_.filePath("OVER.BGT");
    WriteFile(over, IncomeFile(500, "1844674407370", "1844674407847.5808"));
    s.fakes.messages.calls.clear();
    s.fakes.files.Script(over.toStdString());
    s.Command("FilOpen");
    QCOMPARE(AllMessages(s), std::string("[Entry error] Wrong entry\n"));
    QCOMPARE(s.budget->model().Count(Side::Income), 500);
    QVERIFY(s.budget->isVisible());
  }

  void DescriptionsTakeOnlyWhatABudgetFileCanHold() {
    BudgetScreen s;
    Click(s.Box("InIncDesc"));
    // The quotes are dropped silently; the euro sign is in Windows-1252; the emoji, the
    // Cyrillic and the CJK character are not, and beep.
    Paste(QString::fromUtf8("Rent \"flat\" \xe2\x82\xac" "5 \xf0\x9f\x98\x80\xd0\x96\xe6\x98\x8e"));
    QCOMPARE(s.Box("InIncDesc")->text(), QString::fromUtf8("Rent flat \xe2\x82\xac" "5 "));
    QCOMPARE(s.fakes.messages.beeps, 3);
    Press(Qt::Key_Return);
    Type("10");
    Press(Qt::Key_Return);
    Type("12");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    QCOMPARE(s.budget->model().Count(Side::Income), 1);

    // At most 25 characters, pasted or typed.
    Click(s.Box("InExpDesc"));
    Paste(QString(40, 'x'));
    QCOMPARE(s.Box("InExpDesc")->text(), QString(25, 'x'));
    Press(Qt::Key_Return);
    Type("1");
    Press(Qt::Key_Return);
    Type("1");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);

    // Saved: the euro sign is the single byte 0x80.
    const QString path = folder_.filePath("TEXT.BGT");
    QFile::remove(path);
    s.fakes.files.Script(path.toStdString());
    s.Command("FilSave");
    QVERIFY2(AllMessages(s).empty(), AllMessages(s).c_str());
    QCOMPARE(ReadFile(path), QByteArray("1\r\n1,\"Rent flat \x80" "5 \",120,12\r\n1\r\n1,\"") +
                                 QByteArray(25, 'x') + "\",1,1\r\n");
  }

  void RecordNumberBoxFiltersPastedText() {
    struct Case {
      const char* name;
      QString pasted;
      const char* message;
      int beeps;
    };
    const Case cases[] = {
        {"LettersDropped", "2.5x", "Are you sure you wish to delete record  2", 1},
        {"MinusDropped", "-3", "Are you sure you wish to delete record  3", 1},
        {"TwentyDigits", "99999999999999999999", " Record Number does not exist.", 0},
        {"OnlyTheFirstLine", "1\n3", "Are you sure you wish to delete record  1", 0},
    };
    BudgetScreen s;
    for (const char* name : {"A", "B", "C"}) s.AddByKeys(Side::Income, name, "1", "1");
    for (const Case& c : cases) {
      s.fakes.messages.calls.clear();
      s.fakes.messages.beeps = 0;
      if (std::string_view(c.message).starts_with("Are you"))
        s.fakes.messages.Script(ui::MessageAnswer::Cancel);
      const QString pasted = c.pasted;
      WhenModalOpens([pasted](QDialog* dialog) {
        Click(Child<QLineEdit>(dialog, "CurVal"));
        Paste(pasted);
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
      });
      s.Command("DelRecord1");
      QVERIFY2(s.Messages() == 1, c.name);
      QVERIFY2(s.LastMessage().text == c.message, qPrintable(QString("%1: %2").arg(c.name, s.LastMessage().text.c_str())));
      QVERIFY2(s.fakes.messages.beeps == c.beeps, c.name);
      QVERIFY2(s.budget->model().Count(Side::Income) == 3, c.name);
    }
  }

  void ASaveThatFillsTheDiskKeepsTheOldFileAndTheBudget() {
    QTemporaryDir own;
    const QString path = own.filePath("HOME.BGT");
    const QByteArray old_bytes = "1\r\n1,\"Old\",5,1\r\n0\r\n";
    WriteFile(path, old_bytes);
    BudgetScreen s;
    for (const char* name : {"Salary", "Interest", "Dividends", "Rent income"})
      s.AddByKeys(Side::Income, name, "120.5", "12");
    s.AddByKeys(Side::Expenses, "Rent", "75", "12");

    // The disk is full after 64 bytes of the new file: write() fails with EFBIG.
    struct rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    s.fakes.files.Script(path.toStdString());
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    s.Command("FilSave");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QCOMPARE(AllMessages(s), SavingError("File too large"));
    QCOMPARE(ReadFile(path), old_bytes);
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"HOME.BGT"});
    QCOMPARE(s.budget->BudgetUnsaved(), 1);
    QCOMPARE(s.budget->model().Count(Side::Income), 4);
    QCOMPARE(s.budget->model().Count(Side::Expenses), 1);
    QVERIFY(s.budget->isVisible());
    QCOMPARE(s.budget->BudgetFileName(), std::string());

    // Room again: the same command saves.
    s.fakes.files.Script(path.toStdString());
    s.Command("FilSave");
    QCOMPARE(s.Messages(), 1);
    QCOMPARE(s.budget->BudgetUnsaved(), 0);
    QVERIFY(ReadFile(path).startsWith("4\r\n"));
  }

  void SavesWhereNoFileCanBeWritten() {
    // A plain file where the folder should be, and a folder where the file should be:
    // neither can be written, whoever runs the test.
    const QString plain = folder_.filePath("not_a_folder");
    WriteFile(plain, "keep");
    const QString folder = folder_.filePath("a_folder.bgt");
    QDir().mkpath(folder);
    const std::pair<QString, std::string> cases[] = {{plain + "/HOME.BGT", "Not a directory"},
                                                     {folder, "Is a directory"}};
    for (const auto& [path, why] : cases) {
      BudgetScreen s;
      s.AddByKeys(Side::Income, "Salary", "20", "26");
      s.fakes.files.Script(path.toStdString());
      s.Command("FilSave");
      QVERIFY2(AllMessages(s) == SavingError(why), AllMessages(s).c_str());
      QVERIFY2(s.budget->BudgetUnsaved() == 1, qPrintable(path));
      QVERIFY2(s.budget->model().Count(Side::Income) == 1, qPrintable(path));
      QVERIFY2(s.budget->isVisible(), qPrintable(path));
      s.fakes.messages.Script(ui::MessageAnswer::Yes);  // go back and save it
      s.Command("ExitBudget");
      QVERIFY2(s.budget->isVisible(), "the unsaved budget is asked about");
    }
    QCOMPARE(ReadFile(plain), QByteArray("keep"));
    QVERIFY(QDir(folder).isEmpty());
  }

  void AFileGoneBeforeItIsReadKeepsTheBudget() {
    const QString path = folder_.filePath("GONE.BGT");
    WriteFile(path, "1\r\n1,\"Gone\",5,1\r\n0\r\n");
    BudgetScreen s;
    s.AddByKeys(Side::Expenses, "Rent", "75", "12");
    VanishingFile vanishing;
    vanishing.path = path;
    s.files.fake_override = &vanishing;
    s.Command("FilOpen");
    QCOMPARE(AllMessages(s), kLoadFile);
    QCOMPARE(s.Rows(Side::Expenses), QStringList{"1|Rent|    900.00"});
    QCOMPARE(s.budget->model().Count(Side::Income), 0);
    QVERIFY(s.budget->isVisible());
  }

  void AFailingPrinterGivesOneMessageAndChangesNothing() {
    BudgetScreen s;
    s.AddByKeys(Side::Income, "Salary", "50", "12");
    const QStringList rows = s.Rows(Side::Income);
    const int unsaved = s.budget->BudgetUnsaved();
    s.fakes.printer.headers.push_back("Household");
    s.fakes.printer.print_failure = Failure{"The printer stopped: out of paper.", "Printer"};
    Click(s.Button("Ptr2"));
    QCOMPARE(AllMessages(s), std::string("[Printer] The printer stopped: out of paper.\n"));
    QCOMPARE(s.Rows(Side::Income), rows);
    QCOMPARE(s.budget->BudgetUnsaved(), unsaved);
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

 private:
  QTemporaryDir folder_;
};

QTEST_MAIN(BudgetBadInputTest)
#include "budget_bad_input_test.moc"
