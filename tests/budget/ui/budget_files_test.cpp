// The budget screen's file half, driven with real events: saving and opening through the
// (fake) file dialogs hosted by FileDir, the failures and what they leave, and the question
// asked when the screen is left with an unsaved budget.
//
// The file bytes expected are written out by hand from the records typed (income sorted by
// name, annual amount = payment x payments, numbers in plain decimal form, CR LF).

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/ui/budget_screen.h"
#include "platform/ui/qt_services.h"
#include "support/ui/drivers.h"
#include "support/ui/report_pages.h"

using namespace plenvora;
using namespace plenvora::budget;
using namespace plenvora::budget::testing;
using plenvora::ui::MessageAnswer;
using plenvora::ui::MessageButtons;

namespace {

using plenvora::ui::testing::ReadFile;
using plenvora::ui::testing::WriteFile;

QString Justified(const QString& text, int width) {
  return QString(width - text.size(), QLatin1Char(' ')) + text;
}

const QString kShotDir = qEnvironmentVariable("PLENVORA_SHOTS");

const std::string kLeaveText =
    " file in memory will be erased. Do you want to go back and save it to Disk?.";
const std::string kLoadFileText =
    "File not found or wrong format. Check Filename and/or Directory";

// Salary 20 x 26 = 520, Interest, savings 120.5 x 1, Rent 75 x 12 = 900.
void BuildExample(BudgetScreen& s) {
  s.AddByKeys(Side::Income, "Salary", "20", "26");
  s.AddByKeys(Side::Income, "Interest, savings", "120.5", "1");
  s.AddByKeys(Side::Expenses, "Rent", "75", "12");
}

const QByteArray kExampleFile =
    "2\r\n"
    "1,\"Interest, savings\",120.5,1\r\n"
    "2,\"Salary\",520,26\r\n"
    "1\r\n"
    "1,\"Rent\",900,12\r\n";

const QStringList kExampleIncomeRows = {"1|Interest, savings|" + Justified("120.50", 10),
                                        "2|Salary|" + Justified("520.00", 10)};

}  // namespace

class BudgetFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(folder_.isValid()); }

  void SavedBudgetOpensAgain() {
    const QString path = folder_.filePath("HOME.BGT");
    QFile::remove(path);
    BudgetScreen s;
    BuildExample(s);
    s.fakes.files.Script(path.toStdString());
    s.Command("FilSave");

    QCOMPARE(s.fakes.files.calls.size(), size_t{1});
    const auto& save = s.fakes.files.calls[0];
    QVERIFY(save.save);
    QCOMPARE(save.request.filter, std::string("Budget Database (*.bgt)|*.bgt"));
    QCOMPARE(save.request.preset_name, std::string());
    QVERIFY(s.files.seen[0].host_shown);
    QCOMPARE(s.files.seen[0].host_caption, QString("Directories - Folders"));
    QVERIFY(s.files.seen[0].screen_hidden);
    QCOMPARE(ReadFile(path), kExampleFile);
    QCOMPARE(s.budget->BudgetFileName(), std::string("HOME.BGT"));
    QCOMPARE(s.budget->BudgetUnsaved(), 0);
    QVERIFY(s.budget->isVisible());
    QVERIFY(s.fakes.messages.calls.empty());
    // The save does not refresh: the view is as it was.
    QCOMPARE(s.Rows(Side::Income), kExampleIncomeRows);

    // Right after a save, leaving asks nothing.
    s.Command("ExitBudget");
    QVERIFY(s.fakes.messages.calls.empty());
    QVERIFY(s.menu.isVisible());
    QCOMPARE(s.state.WorkCells.size(), size_t{0});

    // A new visit starts empty; the open brings the records back.
    s.Open();
    QCOMPARE(s.budget->model().Count(Side::Income), 0);
    s.fakes.files.Script(path.toStdString());
    s.Command("FilOpen");
    QCOMPARE(s.fakes.files.calls.size(), size_t{2});
    QVERIFY(!s.fakes.files.calls[1].save);
    QCOMPARE(s.fakes.files.calls[1].request.filter, std::string("Budget Database (*.bgt)|*.bgt"));
    QVERIFY(s.files.seen[1].host_shown);
    QCOMPARE(s.Rows(Side::Income), kExampleIncomeRows);
    QCOMPARE(s.Rows(Side::Expenses), QStringList{"1|Rent|" + Justified("900.00", 10)});
    QCOMPARE(s.Text("TotInc"), Justified("$640.50", 12));
    QCOMPARE(s.budget->model().RecordAt(Side::Income, 2).PaymentsPerYear,
             Currency::FromWhole(26));
    QCOMPARE(s.budget->BudgetFileName(), std::string("HOME.BGT"));
    QCOMPARE(s.budget->BudgetUnsaved(), 1);  // the open refreshed the view

    // The next dialog proposes the file's name, in its folder.
    s.fakes.files.Script(std::nullopt);
    s.Command("FilSave");
    QCOMPARE(s.fakes.files.calls[2].request.preset_name, std::string("HOME.BGT"));
    QCOMPARE(QDir(QString::fromStdString(s.fakes.files.calls[2].request.folder)).canonicalPath(),
             QDir(folder_.path()).canonicalPath());
    QCOMPARE(s.budget->BudgetUnsaved(), 1);  // cancelled: nothing written, still unsaved

    // Right after an open, leaving asks with the opened file's name; Yes stays.
    s.fakes.messages.Script(MessageAnswer::Yes);
    s.Command("ExitBudget");
    QCOMPARE(s.LastMessage().text, "HOME.BGT" + kLeaveText);
    QCOMPARE(s.LastMessage().title, std::string("Changed File in Memory"));
    QCOMPARE(s.LastMessage().buttons, MessageButtons::YesNoClosingAnswersYes);
    QVERIFY(s.budget->isVisible());
    QVERIFY(!s.menu.isVisible());
    QCOMPARE(s.budget->model().Count(Side::Income), 2);
  }

  // Ctrl+P and a grid's Print Preview... and Save as PDF... hand over the statement To
  // Printer prints; Save as CSV... writes what plenvora-calc writes for the saved file in the
  // same period and order. With no record each says there is nothing.
  void PreviewPdfAndCsvAreTheStatementAndTheCommandLinesTable() {
    BudgetScreen s;
    auto& printer = s.fakes.printer;
    Press(Qt::Key_P, Qt::ControlModifier);
    ui::testing::RunMenuEntry(s.Grid(Side::Income), "Save as C&SV");
    QCOMPARE(s.Messages(), 2);
    for (const auto& call : s.fakes.messages.calls)
      QCOMPARE(call.text, std::string("No data to print."));
    QVERIFY(printer.previewed.empty());
    QVERIFY(s.fakes.files.calls.empty());
    s.fakes.messages.calls.clear();

    BuildExample(s);
    s.Choose("FreqPeriod", "     Monthly");
    s.Choose("SortBy", "Amounts Hi-Lo");
    const QString file = folder_.filePath("EXPORT.BGT");
    s.fakes.files.Script(file.toStdString());
    s.Command("FilSave");
    for (int i = 0; i < 3; ++i) printer.headers.push_back("Household");
    Click(s.Button("Ptr2"));
    Click(s.Box("InExpDesc"));
    Press(Qt::Key_P, Qt::ControlModifier);
    ui::testing::RunMenuEntry(s.Grid(Side::Expenses), "Save as P&DF");
    QCOMPARE(ui::testing::OnePrintedPreviewedAndSaved(printer), QString());
    QCOMPARE(printer.previewed[0].title, std::string("Budget Statement"));

    const QString csv = folder_.filePath("records.csv");
    s.fakes.files.Script(csv.toStdString());
    ui::testing::RunMenuEntry(s.Grid(Side::Income), "Save as C&SV");
    const QByteArray expected = ui::testing::CalcOutput(
        {"budget", file, "--period", "monthly", "--sort", "amounts-hilo", "--format", "csv"});
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ReadFile(csv), expected);
    QVERIFY(s.fakes.messages.calls.empty());
  }

  void NameWithoutExtensionIsUsedAsTyped() {
    const QString path = folder_.filePath("plain");
    BudgetScreen s;
    BuildExample(s);
    s.fakes.files.Script(path.toStdString());
    s.Command("FilSave");
    QCOMPARE(ReadFile(path), kExampleFile);
    QVERIFY(!QFile::exists(path + ".bgt"));
    QCOMPARE(s.budget->BudgetFileName(), std::string("plain"));
  }

  void LeavingAnUnsavedBudget() {
    {
      // No answers "leave": the menu comes back and the planner's shared values are reset.
      BudgetScreen s;
      s.AddByKeys(Side::Expenses, "Rent", "75", "12");
      s.fakes.messages.Script(MessageAnswer::No);
      s.Command("ExitBudget");
      QCOMPARE(s.LastMessage().text, kLeaveText);  // no file name known: the fixed text alone
      QVERIFY(s.menu.isVisible());
      QVERIFY(s.host.current_planner() == nullptr);
      QCOMPARE(s.state.WorkCells.size(), size_t{0});
      QCOMPARE(s.state.EditPending, std::int16_t{0});
      QCOMPARE(s.state.ViewMode, std::int16_t{0});
    }
    {
      // Both sides empty: no question, whatever was shown before.
      BudgetScreen s;
      s.AddByKeys(Side::Expenses, "Rent", "75", "12");
      s.fakes.messages.Script(MessageAnswer::OK);
      AnswerRecNum("1");
      s.Command("DelRecord2");
      QCOMPARE(s.budget->BudgetUnsaved(), 1);
      const size_t before = s.fakes.messages.calls.size();
      s.Command("ExitBudget");
      QCOMPARE(s.fakes.messages.calls.size(), before);
      QVERIFY(s.menu.isVisible());
    }
  }

  void BadFilesKeepTheBudget() {
    struct Case {
      const char* name;
      QByteArray bytes;  // empty: no file at all
    };
    const Case cases[] = {
        {"NoSuchFile", {}},
        {"EndsBeforeItsCounts", "2\r\n1,\"A\",10,1\r\n"},
        {"CountIsText", "two\r\n0\r\n"},
        {"NegativeCount", "-1\r\n0\r\n"},
        {"CountAbove500", "501\r\n0\r\n"},
        {"DescriptionWithoutClosingQuote", "1\r\n1,\"A,10,1\r\n0\r\n"},
        {"MissingField", "1\r\n1,\"A\",10\r\n0\r\n"},
        {"TextWhereANumberBelongs", "1\r\n1,\"A\",ten,1\r\n0\r\n"},
        {"AmountBeyondTheRange", "1\r\n1,\"A\",99999999999999999999,1\r\n0\r\n"},
    };
    const QString saved = folder_.filePath("GOOD.BGT");
    for (const Case& c : cases) {
      BudgetScreen s;
      BuildExample(s);
      s.fakes.files.Script(saved.toStdString());
      s.Command("FilSave");
      s.AddByKeys(Side::Expenses, "Food", "5", "52");  // unsaved work on top of the file

      const QString bad = folder_.filePath(QString("bad_%1.bgt").arg(c.name));
      QFile::remove(bad);
      if (!c.bytes.isEmpty()) WriteFile(bad, c.bytes);
      s.fakes.files.Script(bad.toStdString());
      s.Command("FilOpen");

      QVERIFY2(s.Messages() == 1, c.name);
      QVERIFY2(s.LastMessage().text == kLoadFileText, c.name);
      QVERIFY2(s.LastMessage().title == "Load File", c.name);
      QVERIFY2(s.LastMessage().buttons == MessageButtons::OK, c.name);
      QVERIFY2(s.budget->isVisible(), c.name);
      QVERIFY2(s.Rows(Side::Income) == kExampleIncomeRows, c.name);
      QVERIFY2(s.budget->model().Count(Side::Expenses) == 2, c.name);
      // The budget in memory still belongs to the file it came from.
      s.fakes.messages.Script(MessageAnswer::Yes);
      s.Command("ExitBudget");
      QVERIFY2(s.LastMessage().text == "GOOD.BGT" + kLeaveText, c.name);
    }
  }

  void AFileGivenToTheProgramOpensAsOpenFileOpensIt() {
    // The sample budget's bytes, opened without the dialog.
    const QString path = folder_.filePath("GIVEN.BGT");
    WriteFile(path, kExampleFile);
    {
      BudgetScreen s;
      s.budget->OpenFile(path.toStdString());
      s.Reactivate();
      QVERIFY(s.fakes.files.calls.empty());
      QVERIFY(s.fakes.messages.calls.empty());
      QCOMPARE(s.Rows(Side::Income), kExampleIncomeRows);
      QCOMPARE(s.budget->BudgetFileName(), std::string("GIVEN.BGT"));
      QVERIFY(s.budget->isVisible());
      // Save File proposes the name, and leaving asks with it.
      s.fakes.files.Script(std::nullopt);
      s.Command("FilSave");
      QCOMPARE(s.fakes.files.calls.back().request.preset_name, std::string("GIVEN.BGT"));
      s.fakes.messages.Script(MessageAnswer::Yes);
      s.Command("ExitBudget");
      QCOMPARE(s.LastMessage().text, "GIVEN.BGT" + kLeaveText);
    }
    {
      // A bad file: the Load File message and an empty budget with no name.
      const QString bad = folder_.filePath("BROKEN.BGT");
      WriteFile(bad, "2\r\n1,\"A\",10,1\r\n");
      BudgetScreen s;
      s.budget->OpenFile(bad.toStdString());
      s.Reactivate();
      QCOMPARE(s.Messages(), 1);
      QCOMPARE(s.LastMessage().text, kLoadFileText);
      QCOMPARE(s.LastMessage().title, std::string("Load File"));
      QVERIFY(s.budget->model().Empty());
      QCOMPARE(s.budget->BudgetFileName(), std::string());
      QVERIFY(s.budget->isVisible());
    }
  }

  // A file named in Latin-1 ("café.bgt", not UTF-8) whose description holds a bell, an
  // escape and a backspace: given on the command line or dropped, it opens; the grid shows
  // each control character as the replacement character, the name is proposed as its own
  // bytes, and the save writes the same bytes back under the same name.
  void AFileNamedInLatin1WithControlCharactersOpensAndSavesBackAsItWas() {
    QTemporaryDir own;
    const std::string folder = own.path().toStdString();
    const std::string path = folder + "/caf\xe9.bgt";
    const std::string bytes = "1\r\n1,\"A\x07\x1b[31mB\x08\",12,1\r\n0\r\n";
    std::ofstream(path, std::ios::binary) << bytes;
    const QString shown = QString::fromUtf8("1|A\xEF\xBF\xBD\xEF\xBF\xBD[31mB\xEF\xBF\xBD|") +
                          Justified("12.00", 10);
    BudgetScreen s;
    s.budget->OpenFile(path);
    s.Reactivate();
    QVERIFY(s.fakes.messages.calls.empty());
    QCOMPARE(s.Rows(Side::Income), QStringList{shown});
    QCOMPARE(s.budget->BudgetFileName(), std::string("caf\xe9.bgt"));

    s.fakes.files.Script(path);
    s.Command("FilSave");
    QCOMPARE(s.fakes.files.calls.back().request.preset_name, std::string("caf\xe9.bgt"));
    QCOMPARE(s.fakes.files.calls.back().request.folder, folder);
    QVERIFY(s.fakes.messages.calls.empty());
    QCOMPARE(s.budget->BudgetUnsaved(), 0);
    std::ifstream saved(path, std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(saved), {}), bytes);
    // Nothing under a name Qt can show (which it does not for the file itself).
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Dropped from a file manager, which gives the name percent-encoded.
    BudgetScreen dropped;
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("file://") + own.path() + QStringLiteral("/caf%E9.bgt"))});
    const QPoint at = dropped.budget->rect().center();
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dropped.budget, &enter);
    QVERIFY(enter.isAccepted());
    QApplication::sendEvent(dropped.budget, &drop);
    QCoreApplication::processEvents();
    dropped.Reactivate();
    QCOMPARE(dropped.Rows(Side::Income), QStringList{shown});
    QCOMPARE(dropped.budget->BudgetFileName(), std::string("caf\xe9.bgt"));
    std::filesystem::remove(path);  // which Qt, not seeing it, cannot remove
  }

  void ADroppedBudgetFileOpensAfterTheLeaveQuestion() {
    const QString path = folder_.filePath("DROPPED.bgt");
    WriteFile(path, kExampleFile);
    auto drop = [](QWidget* target, const QString& file) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(file)});
      data.setText(file);  // file managers offer the path as text too
      const QPoint at = target->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &enter);
      const bool taken = enter.isAccepted();
      if (taken) {
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
      }
      QCoreApplication::processEvents();  // the file opens once the drop has finished
      return taken;
    };
    {
      // Onto the description box, which would otherwise take the path as text.
      BudgetScreen s;
      QVERIFY(drop(s.Box("InIncDesc"), path));
      s.Reactivate();
      QCOMPARE(s.Box("InIncDesc")->text(), QString());
      QCOMPARE(s.Rows(Side::Income), kExampleIncomeRows);
      QCOMPARE(s.budget->BudgetFileName(), std::string("DROPPED.bgt"));
      QVERIFY(s.fakes.messages.calls.empty());  // nothing in memory to lose
    }
    {
      // A changed budget: the leave question first; Yes keeps the budget to be saved.
      BudgetScreen s;
      s.AddByKeys(Side::Expenses, "Food", "5", "52");
      s.fakes.messages.Script(MessageAnswer::Yes);
      QVERIFY(drop(s.budget, path));
      QCOMPARE(s.Messages(), 1);
      QCOMPARE(s.LastMessage().text, kLeaveText);
      QCOMPARE(s.LastMessage().title, std::string("Changed File in Memory"));
      QCOMPARE(s.budget->model().Count(Side::Expenses), 1);
      QCOMPARE(s.budget->model().Count(Side::Income), 0);
      // No: the dropped file replaces it.
      s.fakes.messages.Script(MessageAnswer::No);
      QVERIFY(drop(s.budget, path));
      s.Reactivate();
      QCOMPARE(s.Rows(Side::Income), kExampleIncomeRows);
      QCOMPARE(s.budget->model().Count(Side::Expenses), 1);  // Rent
    }
    {
      // Other files and several files at once are not taken.
      BudgetScreen s;
      const QString text_file = folder_.filePath("notes.txt");
      WriteFile(text_file, "x");
      QVERIFY(!drop(s.budget, text_file));
      QMimeData two;
      two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
      QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(s.budget, &enter);
      QVERIFY(!enter.isAccepted());
      QVERIFY(s.budget->model().Empty());
    }
  }

  void CancelledOpenKeepsTheBudget() {
    BudgetScreen s;
    BuildExample(s);
    s.fakes.files.Script(std::nullopt);
    s.Command("FilOpen");
    QCOMPARE(s.fakes.files.calls.size(), size_t{1});
    QVERIFY(s.fakes.messages.calls.empty());
    QCOMPARE(s.Rows(Side::Income), kExampleIncomeRows);
    QCOMPARE(s.state.ViewMode, std::int16_t{0});
    QVERIFY(s.budget->isVisible());
  }

  void SaveRefusals() {
    {
      BudgetScreen s;
      s.Command("FilSave");
      QVERIFY(s.fakes.files.calls.empty());
      QCOMPARE(s.LastMessage().text, std::string("No Records to Save"));
      QCOMPARE(s.LastMessage().title, std::string("Help"));
      QVERIFY(s.budget->isVisible());
    }
    {
      BudgetScreen s;
      BuildExample(s);
      s.fakes.files.Script(folder_.filePath("no/such/folder/X.BGT").toStdString());
      s.Command("FilSave");
      QCOMPARE(s.LastMessage().text, std::string(" Bad filename, must be in the form MYFILE.BGT\r\n"
                                                 "No such file or directory"));
      QCOMPARE(s.LastMessage().title, std::string("Saving Error"));
      QCOMPARE(s.budget->BudgetUnsaved(), 1);
      QCOMPARE(s.budget->model().Count(Side::Income), 2);
      QVERIFY(s.budget->isVisible());
    }
  }

  void OpenReplacesAPendingChange() {
    const QString path = folder_.filePath("OTHER.BGT");
    WriteFile(path, "0\r\n1\r\n1,\"Gas\",40,4\r\n");
    BudgetScreen s;
    s.AddByKeys(Side::Income, "Salary", "20", "26");
    AnswerRecNum("1");
    s.Command("CorrectRec1");
    QVERIFY(s.Button("AddCorRec1")->isVisible());
    s.fakes.files.Script(path.toStdString());
    s.Command("FilOpen");
    // The loaded record went with the old budget: both sides are in entry mode.
    QVERIFY(!s.Button("AddCorRec1")->isVisible());
    QVERIFY(s.Button("AddIncome1")->isVisible());
    QCOMPARE(s.Rows(Side::Income), QStringList());
    // The file holds the annual amount.
    QCOMPARE(s.Rows(Side::Expenses), QStringList{"1|Gas|" + Justified("40.00", 10)});
  }

  void FileRecordsAreSortedAndRenumbered() {
    // Numbers 7, 2, 5 in the file; shown by name and numbered 1 to 3. A thousand a year paid
    // three times loads as 333.3333 a payment and stores back as 999.9999, still shown as
    // 1,000.00 for the year.
    const QString path = folder_.filePath("ODD.BGT");
    WriteFile(path,
              "3\r\n7,\"Tips\",30,12\r\n2,\"Bonus\",1000,3\r\n5,\"Rent room\",2400,12\r\n0\r\n");
    BudgetScreen s;
    s.fakes.files.Script(path.toStdString());
    s.Command("FilOpen");
    QCOMPARE(s.Rows(Side::Income), (QStringList{"1|Bonus|" + Justified("1,000.00", 10),
                                                "2|Rent room|" + Justified("2,400.00", 10),
                                                "3|Tips|" + Justified("30.00", 10)}));
    AnswerRecNum("1");
    s.Command("CorrectRec1");
    QCOMPARE(s.Text("InIncAmt"), Justified("333.33", 10));
    QCOMPARE(s.Text("InIncFreq"), Justified("3", 12));
    QCOMPARE(s.state.WorkCells[1], Currency::FromRaw(3333333));
    s.Command("AddCorRec1");
    QCOMPARE(s.budget->model().RecordAt(Side::Income, 1).AnnualAmount,
             Currency::FromRaw(9999999));
    QCOMPARE(s.Rows(Side::Income).value(0), "1|Bonus|" + Justified("1,000.00", 10));
  }

  // The real Qt dialogs behind FileDir, looked at: the filter as Qt shows it, the preset
  // name, and a budget saved and opened again through them.
  void RealDialogsScreenshots() {
    if (kShotDir.isEmpty()) QSKIP("set PLENVORA_SHOTS to a folder to save screenshots");
    ui::QtFileDialogs real;
    BudgetScreen s;
    s.files.fake_override = &real;
    BuildExample(s);
    const QString path = folder_.filePath("SHOT.BGT");
    QFile::remove(path);
    QString filter_shown, preset_shown;
    auto answer = [&](const QString& shot, const QString& typed, bool replaces = false) {
      WhenModalOpens([&, shot, typed, replaces](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files);
        filter_shown = files->selectedNameFilter();
        preset_shown = Child<QLineEdit>(dialog, "fileNameEdit")->text();
        dialog->grab().save(kShotDir + "/" + shot);
        auto* name = Child<QLineEdit>(dialog, "fileNameEdit");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, typed);
        if (replaces) {  // the dialog asks before replacing the file: Yes
          WhenModalOpens([&](QDialog* question) {
            question->grab().save(kShotDir + "/budget_replace_question.png");
            for (QPushButton* button : question->findChildren<QPushButton*>())
              if (button->text().remove('&') == "Yes") Click(button);
          });
        }
        QTest::keyClick(name, Qt::Key_Return);
      });
    };
    answer("budget_save_dialog.png", path);
    s.Command("FilSave");
    QCOMPARE(filter_shown, QString("Budget Database (*.bgt)"));
    QCOMPARE(ReadFile(path), kExampleFile);
    s.fakes.messages.Script(MessageAnswer::No);
    s.Command("ExitBudget");
    s.Open();
    s.budget->grab().save(kShotDir + "/budget_before_open.png");
    answer("budget_open_dialog.png", path);
    s.Command("FilOpen");
    QCOMPARE(s.Rows(Side::Income), kExampleIncomeRows);
    s.Choose("SortBy", "Amounts Hi-Lo");
    s.budget->grab().save(kShotDir + "/budget_opened.png");
    answer("budget_save_again_dialog.png", path, /*replaces=*/true);
    s.Command("FilSave");
    QCOMPARE(preset_shown, QString("SHOT.BGT"));
    QCOMPARE(s.budget->BudgetUnsaved(), 0);
  }

  void RefusedEntriesStoreNothing() {
    // A side of 500 records (read from a file) takes no 501st; an amount times payments
    // beyond the currency range (about 922 trillion) is refused on Add and on a change.
    QByteArray bytes = "500\r\n";
    for (int i = 1; i <= 500; ++i) bytes += QByteArray::number(i) + ",\"Item\",1,1\r\n";
    bytes += "0\r\n";
    const QString path = folder_.filePath("FULL.BGT");
    WriteFile(path, bytes);
    BudgetScreen s;
    s.fakes.files.Script(path.toStdString());
    s.Command("FilOpen");
    QCOMPARE(s.budget->model().Count(Side::Income), 500);
    QCOMPARE(s.Grid(Side::Income)->Rows(), 511);
    s.AddByKeys(Side::Income, "More", "1", "1");
    QCOMPARE(s.Messages(), 1);
    QVERIFY(s.LastMessage().text.starts_with("Wrong entry: "));
    QVERIFY(s.LastMessage().text.size() > std::string("Wrong entry: ").size());
    QCOMPARE(s.LastMessage().title, std::string("Entry Error"));
    QCOMPARE(s.budget->model().Count(Side::Income), 500);
    QCOMPARE(s.Text("InIncDesc"), QString("More"));  // the entry stays to be mended

    // 900 trillion x 2 leaves the range; 900 trillion itself fits.
    s.AddByKeys(Side::Expenses, "Huge", "900000000000000", "2");
    QCOMPARE(s.Messages(), 2);
    QVERIFY(s.LastMessage().text.starts_with("Wrong entry: "));
    QCOMPARE(s.LastMessage().title, std::string("Entry Error"));
    QCOMPARE(s.budget->model().Count(Side::Expenses), 0);

    s.AddByKeys(Side::Expenses, "Huge", "900000000000000", "1");
    QCOMPARE(s.budget->model().Count(Side::Expenses), 1);
    AnswerRecNum("1");
    s.Command("CorrectRec2");
    Click(s.Box("InExpFreq"));
    Type("3");
    s.Command("AddCorRec2");
    QCOMPARE(s.Messages(), 3);
    QCOMPARE(s.LastMessage().text, std::string("Wrong entry"));
    QCOMPARE(s.LastMessage().title, std::string("Entry error"));
    // Nothing stored: the record as it was, the view refreshed, the side back in entry mode
    // with the entry still in its boxes.
    QCOMPARE(s.budget->model().RecordAt(Side::Expenses, 1).PaymentsPerYear,
             Currency::FromWhole(1));
    QVERIFY(!s.budget->model().ChangePending(Side::Expenses));
    QVERIFY(!s.Button("AddCorRec2")->isVisible());
    QVERIFY(s.Button("AddExpense2")->isVisible());
    QVERIFY(s.Button("CorrectRec2")->isVisible());
    QVERIFY(s.Button("DelRecord2")->isVisible());
    QCOMPARE(s.Text("InExpFreq"), Justified("3", 12));
    QCOMPARE(s.Text("InExpDesc"), QString("Huge"));
    QCOMPARE(s.Rows(Side::Expenses).size(), 1);
    QCOMPARE(s.Text("TotExp"), QString("$900,000,000"));
    // What If? takes the record up again and stores it.
    AnswerRecNum("1");
    s.Command("CorrectRec2");
    QVERIFY(s.Button("AddCorRec2")->isVisible());
    s.Command("AddCorRec2");
    QCOMPARE(s.Messages(), 3);
    QVERIFY(!s.Button("AddCorRec2")->isVisible());
    QCOMPARE(s.budget->model().Count(Side::Expenses), 1);
  }

  void TotalBeyondTheRangeIsReported() {
    // Two incomes of 900 trillion each sum beyond the currency range (about 922 trillion):
    // the rows are shown, the income total and the balance are not.
    const QString path = folder_.filePath("BIG.BGT");
    WriteFile(path, "2\r\n1,\"A\",900000000000000,1\r\n2,\"B\",900000000000000,1\r\n"
                    "1\r\n1,\"C\",10,1\r\n");
    BudgetScreen s;
    s.fakes.files.Script(path.toStdString());
    s.Command("FilOpen");
    QCOMPARE(s.Messages(), 1);
    QCOMPARE(s.LastMessage().text, std::string("Wrong entry"));
    QCOMPARE(s.LastMessage().title, std::string("Entry error"));
    QCOMPARE(s.budget->model().Count(Side::Income), 2);
    QCOMPARE(s.Text("TotInc"), QString());
    QCOMPARE(s.Text("TotExp"), Justified("$10.00", 12));
    QCOMPARE(s.Text("NetBalance"), QString());
  }

 private:
  QTemporaryDir folder_;
};

QTEST_MAIN(BudgetFilesTest)
#include "budget_files_test.moc"
