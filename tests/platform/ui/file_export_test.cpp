// Saving a table as CSV (platform/ui/file_export.h): the save dialog's proposal, the bytes
// written as given through the safe routine, and the one message when they cannot be.

#include <sys/stat.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/file_export.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"

using namespace plenvora;
using plenvora::ui::DatedFileName;
using plenvora::ui::SaveCsvFile;
using plenvora::ui::testing::FakeFileDialogs;
using plenvora::ui::testing::ReadFile;

namespace {

// The CRLF line ends, the quoted comma and the non-ASCII letter would each show up in a byte
// comparison if saving translated line ends, quoted again or changed the encoding.
const std::string kCsv = "Year,Payment\r\n1,\"1,074.61\"\r\n2,Zürich\r\n";

}  // namespace

class FileExportTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function, so HOME already points into the temporary folder when the
  // documents location is looked up.
  void init() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toUtf8());
  }

  void TheNameTellsWhatAndWhen() {
    struct Case {
      const char* name;
      const char* title;
      const char* extension;
      const char* file;  // before the date
    };
    // The tab and the newline each turn into a hyphen, so the third title gives "Tab-here-", then
    // a blank, the ISO date and ".csv".
    const Case cases[] = {
        {"TitleAndDate", "Mortgage Table", "pdf", "Mortgage Table "},
        {"SlashCannotBeInAName", "Loan 1/2", "csv", "Loan 1-2 "},
        {"ControlCharactersGo", "Tab\there\n", "csv", "Tab-here- "},
        {"NoTitleIsTheProgram", "", "csv", "Plenvora "},
    };
    for (const Case& c : cases) {
      // The date is taken on both sides of the call and either is accepted, so a run that crosses
      // midnight still passes.
      const QString before = QDate::currentDate().toString(Qt::ISODate);
      const QString name = QString::fromStdString(DatedFileName(c.title, c.extension));
      const QString after = QDate::currentDate().toString(Qt::ISODate);
      const QString ending = QString(".") + c.extension;
      QVERIFY2(name == c.file + before + ending || name == c.file + after + ending, c.name);
    }
  }

  void TheTableIsSavedAsGivenWhereTheUserChooses() {
    QTemporaryDir dir;
    const QString path = dir.filePath("schedule.csv");
    // An older file of the user's is replaced and keeps its permissions.
    ui::testing::WriteFile(path, "old");
    // 0640 is not what a new file gets under the common umask 022 (0644), so finding it again
    // afterwards means the mode was carried over.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    FakeFileDialogs files;
    files.Script(path.toStdString());
    QCOMPARE(SaveCsvFile(files, "Mortgage Table", kCsv), std::nullopt);
    QCOMPARE(ReadFile(path), QByteArray::fromStdString(kCsv));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    // st_mode also holds the file type bits; the mask leaves the permissions alone.
    QCOMPARE(status.st_mode & 0777, 0640u);

    QCOMPARE(files.calls.size(), std::size_t{1});
    const ui::FileDialogRequest& request = files.calls[0].request;
    QVERIFY(files.calls[0].save);
    QCOMPARE(request.title, std::string("Save the table as a CSV file"));
    QCOMPARE(request.filter, std::string("CSV file (*.csv)|*.csv"));
    // The 15 characters are the title and its blank; the date after them changes daily.
    QCOMPARE(request.preset_name.substr(0, 15), std::string("Mortgage Table "));
    QCOMPARE(QString::fromStdString(request.folder),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // rfind from position 0 matches only at the start, making this a prefix test.
    QVERIFY(request.folder.rfind(home_.path().toStdString(), 0) == 0);
  }

  void AFileThatCannotBeWrittenGetsOneMessageAndCancelNone() {
    QTemporaryDir dir;
    // The parent folder is never created, so opening the file for writing fails.
    const QString path = dir.filePath("missing folder/schedule.csv");
    FakeFileDialogs files;
    files.Script(path.toStdString());
    const std::optional<Failure> failure = SaveCsvFile(files, "Savings Table", kCsv);
    QVERIFY(failure);
    QCOMPARE(failure->text, " The table could not be saved as " + path.toStdString() +
                                ".\r\nNo such file or directory");
    QCOMPARE(failure->title, std::string("Saving Error"));

    // A cancelled dialog returns nullopt just as a successful save does, so the empty folder is
    // what tells that nothing was written.
    files.Script(std::nullopt);
    QCOMPARE(SaveCsvFile(files, "Savings Table", kCsv), std::nullopt);
    QVERIFY(QDir(dir.path()).isEmpty());
  }

 private:
  QTemporaryDir home_;
};

QTEST_MAIN(FileExportTest)
#include "file_export_test.moc"
