// QtPrinterService against a print server of the test's own (support/ui/print_server.h): the
// report reaches the default printer on that printer's paper, and a paused queue holds it
// until it is resumed; a printer that refuses, a job that fails once started, a server that
// stops answering and a server without printers each get their answer, and the window keeps
// repainting meanwhile.

#include <cups/cups.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "base/page_recorder.h"
#include "base/print_services.h"
#include "platform/ui/print_module/cups_printer.h"
#include "platform/ui/print_module/qt_printer_service.h"
#include "support/ui/fake_services.h"
#include "support/ui/print_server.h"
#include "support/ui/report_pages.h"

using namespace plenvora;
using plenvora::ui::NotAcceptedMessage;
using plenvora::ui::PrintFailedMessage;
using plenvora::ui::QtPrinterService;
using plenvora::ui::testing::FakeFileDialogs;
using plenvora::ui::testing::PrintServer;
using plenvora::ui::testing::TableReport;

namespace {

using Queues = QList<PrintServer::Queue>;

QString Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// "612 x 792" from pdfinfo's "Page size:" line.
QString PageSize(const QString& pdf) {
  const auto match =
      QRegularExpression(R"(Page size:\s+([\d.]+ x [\d.]+) pts)").match(Run("pdfinfo", {pdf}));
  return match.hasMatch() ? match.captured(1) : QString();
}

// The top and left edge of the page's text, in points (pdftotext's word boxes).
QPointF TextTopLeft(const QString& pdf) {
  const QString boxes = Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  double top = 1e9, left = 1e9;
  const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)")re");
  for (auto it = word.globalMatch(boxes); it.hasNext();) {
    const auto m = it.next();
    left = std::min(left, m.captured(1).toDouble());
    top = std::min(top, m.captured(2).toDouble());
  }
  return {left, top};
}

int JobCount(const PrintServer& server) {
  const QString jobs = server.Run("lpstat", {"-W", "all", "-o"});
  return static_cast<int>(jobs.split('\n', Qt::SkipEmptyParts).size());
}

}  // namespace

class PrintServerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // No lpoptions of the user running the tests picks another default printer.
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toUtf8());
  }

  void TheReportReachesTheDefaultPrinterOnItsPaper_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("size");
    QTest::newRow("Letter") << "Letter" << "612 x 792";
    QTest::newRow("A4") << "A4" << "595 x 842";
  }
  void TheReportReachesTheDefaultPrinterOnItsPaper() {
    QFETCH(QString, paper);
    QFETCH(QString, size);
    PrintServer server(Queues{{"office", paper}, {"other", paper == "A4" ? "Letter" : "A4"}});
    QVERIFY2(server.started(), qPrintable(server.log()));
    FakeFileDialogs files;
    QtPrinterService printer(files);
    QVERIFY(QtPrinterService::HavePrinter());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(printer.PrintDocument(TableReport(3, 120), "Mortgage Table"), std::nullopt);
    qInfo("asked, painted and sent in %lld ms", clock.elapsed());
    QVERIFY(files.calls.empty());
    QVERIFY2(server.WaitUntilIdle(), qPrintable(server.log()));
    const QString out = server.OutputOf("office");
    QVERIFY2(QFile::exists(out), qPrintable(server.log()));
    QVERIFY(!QFile::exists(server.OutputOf("other")));
    QCOMPARE(PageSize(out), size);
    QCOMPARE(JobCount(server), 1);
    // The job asks for the paper it is laid out on.
    QCOMPARE(server.JobAttribute(1, "media"),
             QStringList(paper == "A4" ? "iso_a4_210x297mm" : "na_letter_8.5x11in"));
    const QString text = Run("pdftotext", {"-layout", out, "-"});
    QVERIFY(text.contains("Mortgage Table"));
    QVERIFY(text.contains("Row 120"));
    // Every page ends with its own page line: nothing ran over onto a sheet of its own.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    int page_lines = 0;
    for (const QString& page : pages)
      if (page.contains(QRegularExpression(R"(Page\s+\d+)"))) ++page_lines;
    QVERIFY2(page_lines >= pages.size() - 1, qPrintable(text));
    // The printer's margins (36 pt at the top) are kept; ours (18 pt) at the side.
    const QPointF corner = TextTopLeft(out);
    QVERIFY2(corner.y() >= 36 - 0.5 && corner.y() < 60, qPrintable(QString::number(corner.y())));
    QVERIFY2(corner.x() >= 18 - 0.5 && corner.x() < 30, qPrintable(QString::number(corner.x())));
  }

  void APrinterThatRefusesJobsSaysNothingWasPrinted() {
    PrintServer server(Queues{{"office", "Letter"}});
    QVERIFY2(server.started(), qPrintable(server.log()));
    QVERIFY(!server.Run("cupsreject", {"office"}).isNull());
    FakeFileDialogs files;
    QtPrinterService printer(files);
    QCOMPARE(printer.PrintDocument(TableReport(), "Savings"), std::optional(NotAcceptedMessage()));
    QCOMPARE(NotAcceptedMessage().text,
             std::string(" The printer did not accept the report. Nothing was printed."));
    QVERIFY(files.calls.empty());
    QCOMPARE(JobCount(server), 0);
    // Refused at the job itself (the check before sending came too early to see it).
    const std::atomic<bool> keep{false};
    QCOMPARE(ui::SendPdfJob("office", "Savings", "", "%PDF-1.4\n",
                            std::chrono::steady_clock::now() + std::chrono::seconds(5), keep),
             ui::JobOutcome::kRefused);
    QCOMPARE(JobCount(server), 0);
    QVERIFY(!QFile::exists(server.OutputOf("office")));
  }

  // A paused queue (cupsdisable) takes the job as for any other program and holds it: the
  // report is printed once the queue is resumed, and nothing more is said than for any
  // printed report.
  void APausedQueueHoldsTheJobAndPrintsItWhenResumed() {
    PrintServer server(Queues{{"office", "A4"}});
    QVERIFY2(server.started(), qPrintable(server.log()));
    QVERIFY(!server.Run("cupsdisable", {"office"}).isNull());
    FakeFileDialogs files;
    QtPrinterService printer(files);
    QCOMPARE(printer.PrintDocument(TableReport(3, 120), "Budget"), std::nullopt);
    QVERIFY(files.calls.empty());
    QCOMPARE(JobCount(server), 1);
    QCOMPARE(server.JobAttribute(1, "job-state"), QStringList("pending"));
    QVERIFY(!QFile::exists(server.OutputOf("office")));
    QVERIFY(!server.Run("cupsenable", {"office"}).isNull());
    QVERIFY2(server.WaitUntilIdle(), qPrintable(server.log()));
    QCOMPARE(server.JobAttribute(1, "job-state"), QStringList("completed"));
    const QString out = server.OutputOf("office");
    QVERIFY2(QFile::exists(out), qPrintable(server.log()));
    QCOMPARE(PageSize(out), QString("595 x 842"));
    QVERIFY(Run("pdftotext", {"-layout", out, "-"}).contains("Row 120"));
  }

  // A job the server created but whose document it would not take (larger than the server
  // allows) is cancelled, and gets the message of a printout that failed once started.
  void AJobThatFailsAfterItStartedIsCancelledWithThePrinterMessage() {
    PrintServer server(Queues{{"office", "Letter"}}, "LimitRequestBody 4096\n");
    QVERIFY2(server.started(), qPrintable(server.log()));
    FakeFileDialogs files;
    QtPrinterService printer(files);
    QCOMPARE(printer.PrintDocument(TableReport(3, 120), "Mortgage Table"),
             std::optional(PrintFailedMessage()));
    QVERIFY(files.calls.empty());
    QCOMPARE(JobCount(server), 1);
    QVERIFY2(server.WaitUntilIdle(), qPrintable(server.log()));
    QCOMPARE(server.JobAttribute(1, "job-state"), QStringList("canceled"));
    QVERIFY(!QFile::exists(server.OutputOf("office")));
    const std::atomic<bool> keep{false};
    QCOMPARE(ui::SendPdfJob("office", "Mortgage Table", "", std::string(100000, ' '),
                            std::chrono::steady_clock::now() + std::chrono::seconds(5), keep),
             ui::JobOutcome::kBroken);
  }

  void AServerThatStopsAnsweringDoesNotFreezeTheWindow() {
    PrintServer server(Queues{{"office", "Letter"}});
    QVERIFY2(server.started(), qPrintable(server.log()));
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window's timers keep running while the server is waited for.
    QElapsedTimer clock;
    qint64 last_tick = 0, longest_gap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      longest_gap = std::max(longest_gap, now - last_tick);
      last_tick = now;
    });
    server.Pause();
    FakeFileDialogs files;
    QtPrinterService printer(files);
    clock.start();
    tick.start(20);
    const auto failure = printer.PrintDocument(TableReport(), "Mortgage Table");
    const qint64 took = clock.elapsed();
    tick.stop();
    server.Resume();
    // Nothing was sent: the job never existed.
    QCOMPARE(failure, std::optional(NotAcceptedMessage()));
    QVERIFY(files.calls.empty());
    qInfo("a stopped server held the printout %lld ms; longest pause of the window %lld ms",
          took, longest_gap);
    // Bounds far from the faults (a window frozen for the whole wait, a wait of a minute or
    // for ever) and far from what a loaded machine adds to the 5 s.
    QVERIFY2(took < 10000, qPrintable(QString::number(took)));
    QVERIFY2(longest_gap < 1500, qPrintable(QString::number(longest_gap)));

    // What runs on the thread behind the window ends by itself soon after its deadline too:
    // the question, and a job for a server that stops between the question and the job.
    server.Pause();
    const std::atomic<bool> keep{false};
    clock.restart();
    const ui::PrinterAnswer asked =
        ui::AskDefaultPrinter(std::chrono::steady_clock::now() + std::chrono::seconds(1), keep);
    const qint64 ask_took = clock.elapsed();
    QCOMPARE(asked.state, ui::PrinterState::kNoAnswer);
    QVERIFY2(ask_took < 5000, qPrintable(QString::number(ask_took)));
    clock.restart();
    const ui::JobOutcome outcome =
        ui::SendPdfJob("office", "Mortgage Table", "", "%PDF-1.4\n",
                       std::chrono::steady_clock::now() + std::chrono::seconds(1), keep);
    const qint64 send_took = clock.elapsed();
    server.Resume();
    QVERIFY2(send_took < 5000, qPrintable(QString::number(send_took)));
    QCOMPARE(outcome, ui::JobOutcome::kNoAnswer);
  }

  void NoPrinterOrNoServerOffersTheSaveDialogSayingSo() {
    for (const bool with_server : {true, false}) {
      std::unique_ptr<PrintServer> server;
      QTemporaryDir none;
      if (with_server) {
        server = std::make_unique<PrintServer>(Queues{});
        QVERIFY2(server->started(), qPrintable(server->log()));
      } else {
        qputenv("CUPS_SERVER", none.filePath("no-server.sock").toUtf8());
        cupsSetServer(nullptr);
      }
      FakeFileDialogs files;
      files.Script(std::nullopt);
      QtPrinterService printer(files);
      QVERIFY(!QtPrinterService::HavePrinter());
      QCOMPARE(printer.PrintDocument(TableReport(), "Budget"), std::nullopt);
      QCOMPARE(files.calls.size(), std::size_t{1});
      QCOMPARE(files.calls[0].request.title,
               std::string("No printer is available: save the report as a PDF file"));
      if (!with_server) qunsetenv("CUPS_SERVER");
    }
  }

 private:
  QTemporaryDir home_;
};

QTEST_MAIN(PrintServerTest)
#include "print_server_test.moc"
