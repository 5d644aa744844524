// QtPrinterService without a print server: the report becomes a PDF the user places.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "base/page_recorder.h"
#include "base/print_services.h"
#include "platform/ui/print_module/qt_printer_service.h"
#include "support/ui/fake_services.h"

using namespace plenvora;
using plenvora::ui::QtPrinterService;
using plenvora::ui::testing::FakeFileDialogs;

namespace {

// Builds the one-row report that the tests print; BeginReport comes first and FinishPrintout last,
// so the recorder is returned as a finished printout.
PageRecorder SmallReport() {
  PageRecorder recorder;
  PrintRun run;
  BeginReport(true, [] { return std::string("Header"); }, run, recorder);
  recorder.PrintAt(32, "Mortgage Table", true);
  FinishPrintout(recorder);
  return recorder;
}

}  // namespace

class PrintServiceTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this slot once before the others, and a failed check here keeps them from
  // running.
  void initTestCase() {
    // A print server of this machine must not take the reports: the one named does not exist.
    QVERIFY(no_server_.isValid());
    // The setting holds for the whole process, so it also covers the printers made in the later
    // slots.
    qputenv("CUPS_SERVER", no_server_.filePath("cups.sock").toUtf8());
    QVERIFY(!QtPrinterService::HavePrinter());
  }

  void NoPrinterSavesThePdfWhereTheUserChooses() {
    QTemporaryDir dir;
    const QString path = dir.filePath("chosen.pdf");
    FakeFileDialogs files;
    files.Script(path.toStdString());
    QtPrinterService printer(files);
    // An empty result means no failure to report; a cancelled dialog gives the same, so the PDF
    // itself is read below.
    QCOMPARE(printer.PrintDocument(SmallReport(), "Mortgage Table"), std::nullopt);
    QCOMPARE(files.calls.size(), std::size_t{1});
    const auto& request = files.calls[0].request;
    QVERIFY(files.calls[0].save);
    QCOMPARE(request.title, std::string("No printer is available: save the report as a PDF file"));
    QCOMPARE(request.preset_name, std::string("Mortgage Table.pdf"));
    QCOMPARE(QString::fromStdString(request.folder),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(request.filter, std::string("PDF document (*.pdf)|*.pdf"));
    QProcess text;
    // The final "-" sends the text to standard output. Without pdftotext installed,
    // waitForFinished returns false and the test fails.
    text.start("pdftotext", {"-layout", path, "-"});
    QVERIFY(text.waitForFinished());
    QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains("Mortgage Table"));
  }

  void CancelInTheSaveDialogWritesNothing() {
    QTemporaryDir dir;
    FakeFileDialogs files;
    // An empty answer stands for the user cancelling, which must not come back as a failure
    // message.
    files.Script(std::nullopt);
    QtPrinterService printer(files);
    QCOMPARE(printer.PrintDocument(SmallReport(), "Savings"), std::nullopt);
    QVERIFY(QDir(dir.path()).isEmpty());
  }

  void AFileThatCannotBeWrittenGivesOneMessage() {
    QTemporaryDir dir;
    // The parent folder is never created, so opening the file fails whatever rights the user
    // running the test has.
    const QString path = dir.filePath("missing folder/report.pdf");
    FakeFileDialogs files;
    files.Script(path.toStdString());
    QtPrinterService printer(files);
    const auto failure = printer.PrintDocument(SmallReport(), "Budget");
    QVERIFY(failure.has_value());
    QCOMPARE(failure->title, std::string("Printer"));
    // The comparison is exact: leading space, CR LF and the system's error text all count.
    QCOMPARE(failure->text, " The report could not be saved as " + path.toStdString() +
                                ".\r\nNo such file or directory");
    QVERIFY(!QFile::exists(path));
  }

  void NoPrinterMeansNoDocumentToPaintOn() {
    FakeFileDialogs files;
    QtPrinterService printer(files);
    QVERIFY(printer.BeginDocument() == nullptr);
  }

 private:
  // A member rather than a local, so the directory outlasts every slot.
  QTemporaryDir no_server_;
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PrintServiceTest)
#include "print_service_test.moc"
