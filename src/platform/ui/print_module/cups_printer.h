#pragma once
// The default printer through libcups: what it is, its paper, whether it takes jobs, and
// sending it a finished PDF. Every call gives up at its deadline (or as soon as
// `abandon` is set), so a print server that stops answering cannot hold the caller; the
// calls block, and the desktop program makes them on a thread of their own.
//
// The print server is libcups' own choice: CUPS_SERVER, client.conf, else the local one.

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace plenvora::ui {

using PrintDeadline = std::chrono::steady_clock::time_point;

// The printer's default paper and the margins it cannot print on, in millimetres.
struct PrinterPaper {
  double width_mm = 0;
  double height_mm = 0;
  double left_mm = 0, right_mm = 0, top_mm = 0, bottom_mm = 0;
  std::string media;  // the media name to give the job ("na_letter_8.5x11in"); may be empty
};

enum class PrinterState {
  kNoPrintServer,  // no print server can be reached
  kNoPrinter,      // the server knows no printer
  kReady,          // accepting jobs; a paused (stopped) queue holds them until it is resumed
  kRefusing,       // not accepting jobs
  kNoAnswer,       // the server did not answer by the deadline
};

struct DefaultPrinter {
  PrinterState state = PrinterState::kNoPrintServer;
  std::string name;
  std::optional<PrinterPaper> paper;  // none when the printer names no default paper
};

// The system's default printer (the user's default, else the server's, else the first one).
DefaultPrinter AskDefaultPrinter(PrintDeadline deadline, const std::atomic<bool>& abandon);

enum class JobOutcome {
  kSent,      // the server created the job and took the whole document
  kRefused,   // refused before anything was sent: no connection, or the job not created
  kNoAnswer,  // no answer by the deadline before the job was created
  kBroken,    // the job was created, but its document did not get through; it is cancelled
};

// Sends `pdf` to `printer` as one job titled `title` (with `media` when not empty). The job
// counts as sent only when the server created it and took the whole document; a job that
// was created but not completed is cancelled, so nothing is printed half. A paused queue
// takes the job and holds it.
JobOutcome SendPdfJob(const std::string& printer, const std::string& title,
                      const std::string& media, std::string_view pdf, PrintDeadline deadline,
                      const std::atomic<bool>& abandon);

}  // namespace plenvora::ui
