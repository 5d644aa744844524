/*
 * Produces recorded pages in two ways: by splitting the text output of the calculator program, or
 * by driving the report functions directly with plain rows. A further check compares the pages a
 * fake printer received for printing, preview and PDF.
 */
#include "support/ui/report_pages.h"

#include <QProcess>
#include <string>

#include "base/print_services.h"

namespace plenvora::ui::testing {

QByteArray CalcOutput(const QStringList& args) {
  QProcess calc;
  calc.start(QStringLiteral(PLENVORA_CALC_PATH), args);
  // -1 waits without a time limit, so a calculator that hangs also hangs the test.
  if (!calc.waitForFinished(-1) || calc.exitStatus() != QProcess::NormalExit ||
      calc.exitCode() != 0)
    return {};
  return calc.readAllStandardOutput();
}

PageRecorder CalcReport(const QStringList& args) {
  PageRecorder pages;
  const QByteArray report =
      CalcOutput(QStringList{"loan"} + args + QStringList{"--format", "report"});
  if (report.isEmpty()) return pages;
  bool first = true;
  // Form feeds separate pages, so NewPage comes before every page but the first.
  for (const QByteArray& page : report.split('\f')) {
    if (!first) pages.NewPage();
    first = false;
    QList<QByteArray> lines = page.split('\n');
    // A closing newline leaves an empty last piece: "A\nB\n" splits into "A", "B" and "". Without
    // the removal the page would gain a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QByteArray& line : lines) pages.PrintAt(1, line.toStdString(), true);
  }
  pages.EndDocument();
  return pages;
}

PageRecorder MortgageReport() {
  return CalcReport({"--view", "all", "--term", "25", "--header", "Smith family"});
}

QString OnePrintedPreviewedAndSaved(const FakePrinterService& printer) {
  // Checking the counts first also guarantees that the [0] accesses below have an element.
  if (printer.printed.size() != 1 || printer.previewed.size() != 1 ||
      printer.saved_as_pdf.size() != 1)
    return QStringLiteral("printed %1, previewed %2, saved as PDF %3")
        .arg(printer.printed.size())
        .arg(printer.previewed.size())
        .arg(printer.saved_as_pdf.size());
  const std::string printed = printer.printed[0].pages.ToReportText();
  if (printer.previewed[0].pages.ToReportText() != printed) return "the preview differs";
  if (printer.saved_as_pdf[0].pages.ToReportText() != printed) return "the PDF differs";
  return {};
}

PageRecorder TableReport(int font_choice, int rows) {
  PageRecorder recorder;
  PrintRun run;
  run.PrinterFontChoice = static_cast<std::int16_t>(font_choice);
  BeginReport(true, [] { return std::string("Header"); }, run, recorder);
  recorder.PrintAt(32, "Mortgage Table", true);
  int counter = 4;
  for (int row = 1; row <= rows; ++row) {
    recorder.PrintAt(2, "Row " + std::to_string(row), true);
    // The count starts at 4 on the first page and at 2 after a break. Were PageLines 60, the first
    // page would take 56 rows and later ones 58.
    if (++counter % run.PageLines == 0) {
      BreakPage(run, recorder);
      counter = 2;
    }
  }
  FinishPrintout(recorder);
  return recorder;
}

}  // namespace plenvora::ui::testing
