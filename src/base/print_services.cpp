/*
 * Turns a font choice into a font and a page length, and drives a PrintSink through a printout:
 * set-up and header, page breaks with a footer, then the end of the document. A PrintRun carries
 * the values between the steps, and its PageLines holds the result of the latest set-up.
 */
#include "base/print_services.h"

namespace plenvora {

namespace {
constexpr int kStandardPageLines = 53;
constexpr int kFooterColumn = 40;
}  // namespace

int PageLinesFor(int font_choice) {
  switch (font_choice) {
    case 1: return 63;
    case 2: return 56;
    case 3: return 51;
    default: return kStandardPageLines;
  }
}

PrintFont PrinterFontFor(int font_choice) {
  if (font_choice < 1 || font_choice > 3) return PrintFont{};
  // Adding 9 makes choice 1 10 points and choice 3 12 points.
  return PrintFont{"Courier New", 9 + font_choice, true};
}

int SetupPrinter(int font_choice, PrintSink& sink) {
  sink.EndLine();
  if (font_choice < 1 || font_choice > 3) return kStandardPageLines;
  if (!sink.SetFont(PrinterFontFor(font_choice))) return kStandardPageLines;
  return PageLinesFor(font_choice);
}

void SetupPrinter(PrintRun& run, PrintSink& sink) {
  run.PageLines = static_cast<std::int16_t>(SetupPrinter(run.PrinterFontChoice, sink));
}

void BreakPage(PrintRun& run, PrintSink& sink) {
  sink.EndLine();
  sink.EndLine();
  sink.PrintAt(kFooterColumn, "Page", false);
  sink.PrintNumberItem(sink.PageNumber(), true);
  sink.NewPage();
  // The set-up's own EndLine leaves the new page's first line empty.
  SetupPrinter(run, sink);
}

void FinishPrintout(PrintSink& sink) {
  sink.NewPage();
  sink.EndDocument();
}

ReportStart BeginReport(bool has_data, const std::function<std::string()>& ask_header,
                        PrintRun& run, PrintSink& sink) {
  if (!has_data) return ReportStart::kNothingToPrint;
  run.PrintHeader = ask_header ? ask_header() : std::string(kCancelledHeader);
  // Checked before the set-up, whose EndLine would already print. A missing ask_header also ends
  // here.
  if (run.PrintHeader == kCancelledHeader) return ReportStart::kCancelled;
  SetupPrinter(run, sink);
  sink.PrintAt(2, run.PrintHeader, true);
  sink.EndLine();
  return ReportStart::kStarted;
}

}  // namespace plenvora
