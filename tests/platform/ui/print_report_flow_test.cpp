// RunReport: the steps of every planner's "To &Printer" around its report builder.

#include <QApplication>
#include <QTest>

#include "base/page_recorder.h"
#include "platform/ui/report_printing.h"
#include "support/ui/fake_services.h"

using namespace plenvora;
using plenvora::ui::HeaderPrompt;
using plenvora::ui::RunReport;
using plenvora::ui::testing::FakeServices;

namespace {

const Failure kNothing{"No data to print.", "Help"};

// A one-line report, or nothing when `has_data` is false.
ui::ReportBuilder Report(bool has_data, PrintRun& run, bool* busy_while_printing = nullptr) {
  return [=, &run](const HeaderPrompt& ask, PrintSink& sink) {
    const ReportStart start = BeginReport(has_data, ask, run, sink);
    if (start != ReportStart::kStarted) return start;
    if (busy_while_printing) *busy_while_printing = QApplication::overrideCursor() != nullptr;
    sink.PrintAt(2, "body", true);
    FinishPrintout(sink);
    return start;
  };
}

}  // namespace

class PrintReportFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void PrintedPagesGoToThePrinterUnderTheTitle() {
    FakeServices fakes;
    fakes.printer.headers.push_back("Header");
    PrintRun run;
    bool busy = false;
    RunReport(fakes.services, "Mortgage Table", kNothing, Report(true, run, &busy));
    QCOMPARE(fakes.printer.header_prompts, 1);
    QCOMPARE(fakes.printer.printed.size(), std::size_t{1});
    QCOMPARE(fakes.printer.printed[0].title, std::string("Mortgage Table"));
    QCOMPARE(fakes.printer.printed[0].pages.ToReportText(), std::string("\n Header\n\n body\n"));
    QVERIFY(busy);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(fakes.messages.calls.empty());
  }

  void NothingToPrintShowsTheReportsMessageWithoutAsking() {
    FakeServices fakes;
    PrintRun run;
    RunReport(fakes.services, "t", kNothing, Report(false, run));
    QCOMPARE(fakes.printer.header_prompts, 0);
    QVERIFY(fakes.printer.printed.empty());
    QCOMPARE(fakes.messages.calls.size(), std::size_t{1});
    QCOMPARE(fakes.messages.calls[0].text, kNothing.text);
    QCOMPARE(fakes.messages.calls[0].title, kNothing.title);
  }

  void CancelPrintsNothingAndSaysNothing() {
    FakeServices fakes;
    fakes.printer.headers.push_back("1");
    PrintRun run;
    RunReport(fakes.services, "t", kNothing, Report(true, run));
    QVERIFY(fakes.printer.printed.empty());
    QVERIFY(fakes.messages.calls.empty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void AFailedPrinterGivesOneMessage() {
    FakeServices fakes;
    fakes.printer.headers.push_back("");
    fakes.printer.print_failure = Failure{"The printer failed.", "Printer"};
    PrintRun run;
    RunReport(fakes.services, "t", kNothing, Report(true, run));
    QCOMPARE(fakes.messages.calls.size(), std::size_t{1});
    QCOMPARE(fakes.messages.calls[0].title, std::string("Printer"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }
};

QTEST_MAIN(PrintReportFlowTest)
#include "print_report_flow_test.moc"
