#pragma once
// The print steps every report shares: the printer set-up with the user's font choice and
// page length, the page break with its footer, the closing step, and the common start of
// a report (header prompt, set-up, header line).
//
// A printout reads the font choice and leaves the page length and the header prompt's
// answer in its PrintRun; a screen copies them to and from the run's shared values.

#include <cstdint>
#include <functional>
#include <string>

#include "base/print_sink.h"

namespace plenvora {

// The page length of the reports' page-break test for a printer font choice:
// 0 -> 53, 1 -> 63, 2 -> 56, 3 -> 51; any other value -> 53 (the standard font).
int PageLinesFor(int font_choice);
// The font a choice sets: "Courier New" bold 10, 11 or 12 point for 1 to 3; for 0 (and
// any other value) the standard font, which SetupPrinter never sets.
PrintFont PrinterFontFor(int font_choice);

// Ends one line (an empty line, in the font in effect before the call; it starts the
// document when none is open), then sets the font of `font_choice`. Returns the page
// length: PageLinesFor(font_choice), or 53 when the choice is 0 or out of range or the
// sink refuses the font (the text then stays in the current font). Reports nothing.
int SetupPrinter(int font_choice, PrintSink& sink);

// What one printout reads and sets besides its pages.
struct PrintRun {
  std::int16_t PrinterFontChoice = 0;  // 0..3, the user's setting
  std::int16_t PageLines = 0;          // set by SetupPrinter: 53, 63, 56 or 51
  std::string PrintHeader;             // the header prompt's answer; "1" means cancelled
};

// The same with a printout's values: reads PrinterFontChoice, writes PageLines.
void SetupPrinter(PrintRun& run, PrintSink& sink);

// Two empty lines, "Page" at column 40 followed by the page number as an item (" 1 "),
// a new page, then SetupPrinter again.
void BreakPage(PrintRun& run, PrintSink& sink);

// A new page, then the end of the document (which adds no empty page).
void FinishPrintout(PrintSink& sink);

enum class ReportStart {
  kNothingToPrint,  // has_data was false: nothing asked, nothing printed
  kCancelled,       // the header prompt answered "1": nothing printed at all
  kStarted,         // set-up, header line and empty line printed
};

// The steps every report begins with. Without data it returns kNothingToPrint (the report
// shows its own message). Otherwise `ask_header` (the header prompt: the typed line, or "1"
// for Cancel) is called and its answer stored in PrintHeader; "1" stops with nothing
// printed, so a typed 1 cancels too. Then SetupPrinter, PrintHeader at column 2 ending the
// line (an empty header gives an empty line), and one more empty line.
ReportStart BeginReport(bool has_data, const std::function<std::string()>& ask_header,
                        PrintRun& run, PrintSink& sink);

// The header prompt's answer for Cancel.
inline constexpr const char* kCancelledHeader = "1";

}  // namespace plenvora
