// RunReport: the steps of every planner's "To &Printer", print preview and PDF around its
// report builder; the preview's key.

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "base/page_recorder.h"
#include "platform/ui/lazy_printer_service.h"
#include "platform/ui/program_module.h"
#include "platform/ui/report_printing.h"
#include "support/ui/fake_services.h"

using namespace plenvora;
using plenvora::ui::HeaderPrompt;
using plenvora::ui::ReportOutput;
using plenvora::ui::RunReport;
using plenvora::ui::testing::FakeServices;

namespace {

// Titled "Help", while the printer failure scripted further down is titled "Printer", so the title
// shows which of the two messages came up.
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

// Notes that its box lost the focus.
class FocusOutWatch : public QObject {
 public:
  FocusOutWatch(bool* left, QObject* parent) : QObject(parent), left_(left) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) *left_ = true;
    return false;
  }

 private:
  bool* left_;
};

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

  // Preview and Save as PDF run the same steps and hand the same pages to the printer
  // service's preview and PDF save instead of the printer.
  void PreviewAndPdfTakeThePagesToPrinterWouldPrint() {
    struct Case {
      const char* name;
      ReportOutput output;
    };
    for (const Case& c :
         {Case{"Preview", ReportOutput::kPreview}, Case{"Pdf", ReportOutput::kPdf}}) {
      FakeServices fakes;
      fakes.printer.headers.push_back("Header");
      PrintRun run;
      bool busy = true;
      RunReport(fakes.services, "Mortgage Table", kNothing, Report(true, run, &busy), c.output);
      QVERIFY2(fakes.printer.printed.empty(), c.name);
      const auto& handed =
          c.output == ReportOutput::kPreview ? fakes.printer.previewed : fakes.printer.saved_as_pdf;
      const auto& other =
          c.output == ReportOutput::kPreview ? fakes.printer.saved_as_pdf : fakes.printer.previewed;
      QVERIFY2(other.empty(), c.name);
      QCOMPARE(handed.size(), std::size_t{1});
      QCOMPARE(handed[0].title, std::string("Mortgage Table"));
      QCOMPARE(handed[0].pages.ToReportText(), std::string("\n Header\n\n body\n"));
      QVERIFY2(fakes.messages.calls.empty(), c.name);
      QVERIFY(QApplication::overrideCursor() == nullptr);

      // Nothing to print: the report's own message, and nothing asked or handed over.
      FakeServices empty;
      RunReport(empty.services, "t", kNothing, Report(false, run), c.output);
      QCOMPARE(empty.printer.header_prompts, 0);
      QVERIFY(empty.printer.previewed.empty() && empty.printer.saved_as_pdf.empty());
      QCOMPARE(empty.messages.calls.size(), std::size_t{1});
      QCOMPARE(empty.messages.calls[0].text, kNothing.text);

      // Cancel in the header prompt: nothing at all.
      FakeServices cancelled;
      cancelled.printer.headers.push_back("1");
      RunReport(cancelled.services, "t", kNothing, Report(true, run), c.output);
      QVERIFY(cancelled.printer.previewed.empty() && cancelled.printer.saved_as_pdf.empty());
      QVERIFY(cancelled.messages.calls.empty());

      // What comes back is shown once.
      FakeServices failing;
      failing.printer.headers.push_back("");
      failing.printer.preview_failure = failing.printer.pdf_failure = Failure{"No.", "Printer"};
      RunReport(failing.services, "t", kNothing, Report(true, run), c.output);
      QCOMPARE(failing.messages.calls.size(), std::size_t{1});
      QCOMPARE(failing.messages.calls[0].text, std::string("No."));
    }
  }

  // The preview is looked at with the normal pointer; a PDF is written under the busy one.
  void ThePreviewHasTheNormalPointer() {
    for (const ReportOutput output : {ReportOutput::kPreview, ReportOutput::kPdf}) {
      FakeServices fakes;
      fakes.printer.headers.push_back("");
      bool busy_handing_over = false;
      PrintRun run;
      fakes.printer.on_hand_over = [&] {
        busy_handing_over = QApplication::overrideCursor() != nullptr;
      };
      RunReport(fakes.services, "t", kNothing, Report(true, run), output);
      QCOMPARE(busy_handing_over, output == ReportOutput::kPdf);
    }
  }

  // Without the print module the preview and the PDF say why, as printing does.
  void WithoutThePrintModuleThePreviewSaysWhy() {
    QTemporaryDir empty;
    ui::SetProgramModuleFolder(empty.path());
    FakeServices fakes;
    ui::LazyPrinterService missing(fakes.files, {});
    const PageRecorder pages;
    for (const std::optional<Failure>& failure :
         {missing.PreviewDocument(pages, "Loan"), missing.SaveDocumentAsPdf(pages, "Loan"),
          missing.PrintDocument(pages, "Loan")}) {
      QVERIFY(failure);
      QCOMPARE(failure->title, std::string("Printer"));
      QVERIFY2(failure->text.rfind(" Printing is not available: ", 0) == 0, failure->text.c_str());
    }
    QVERIFY(fakes.files.calls.empty());
  }

  // Ctrl+P runs the preview once the focus has left the box being typed in, as a click of
  // To Printer would, and only while To Printer can be clicked.
  void CtrlPPreviewsAfterTheBoxIsLeft() {
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* to_printer = new QPushButton("To &Printer", &window);
    to_printer->move(0, 40);
    bool box_left = false;
    box->installEventFilter(new FocusOutWatch(&box_left, box));
    int previews = 0;
    bool left_first = false;
    ui::AddPreviewKey(&window, to_printer, [&] {
      ++previews;
      left_first = box_left;
    });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(previews, 1);
    QVERIFY(left_first);
    QVERIFY(to_printer->hasFocus());
    QVERIFY(box->text().isEmpty());  // the key did not reach the box

    to_printer->setEnabled(false);  // the quick help shows: no printing, no preview
    box->setFocus();
    QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(previews, 1);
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
