#pragma once
// The printers through libcups: which there are, what one is, its papers, whether it takes
// jobs, and sending it a finished PDF. Every call gives up at its deadline (or as soon as
// `abandon` is set), so a print server that stops answering cannot hold the caller; the
// calls block, and the desktop program makes them on a thread of their own.
//
// The print server is libcups' own choice: CUPS_SERVER, client.conf, else the local one.

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenvora::ui {

using PrintDeadline = std::chrono::steady_clock::time_point;

// A paper of a printer and the margins it cannot print on, in millimetres.
struct PrinterPaper {
  double width_mm = 0;
  double height_mm = 0;
  double left_mm = 0, right_mm = 0, top_mm = 0, bottom_mm = 0;
  std::string media;  // the media name to give the job ("na_letter_8.5x11in"); may be empty
  std::string label;  // its name for the user, as the printer gives it ("US Letter"); may be empty
  friend bool operator==(const PrinterPaper&, const PrinterPaper&) = default;
};

enum class PrinterState {
  kNoPrintServer,  // no print server can be reached
  kNoPrinter,      // the server knows no printer
  kReady,          // accepting jobs; a paused (stopped) queue holds them until it is resumed
  kRefusing,       // not accepting jobs
  kNoAnswer,       // the server did not answer by the deadline
};

struct PrinterAnswer {
  PrinterState state = PrinterState::kNoPrintServer;
  std::string name;
  std::optional<PrinterPaper> paper;  // its default; none when the printer names none
  std::vector<PrinterPaper> papers;   // the media it lists, in its order; may be empty
};

// The printer `name` as the print server has it (kNoPrinter where it has none of that name).
// An empty name is the system's default printer: the user's default, else the server's, else
// the first one.
PrinterAnswer AskPrinter(const std::string& name, PrintDeadline deadline,
                         const std::atomic<bool>& abandon);
inline PrinterAnswer AskDefaultPrinter(PrintDeadline deadline, const std::atomic<bool>& abandon) {
  return AskPrinter(std::string(), deadline, abandon);
}

struct PrinterList {
  PrinterState state = PrinterState::kNoPrintServer;  // kReady when it names any printer
  std::vector<std::string> names;  // the server's printers by name
  std::string default_name;        // the one AskDefaultPrinter answers
};

// Every printer the print server offers.
PrinterList ListPrinters(PrintDeadline deadline, const std::atomic<bool>& abandon);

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

// While it lives, libcups' calls on this thread find no print server, and fail at once: for
// code that asks the server without a bound of its own (Qt's print support, when a QPrinter
// is made), where a printer is not wanted anyway.
class NoPrintServerOnThisThread {
 public:
  NoPrintServerOnThisThread();
  ~NoPrintServerOnThisThread();
  NoPrintServerOnThisThread(const NoPrintServerOnThisThread&) = delete;
  NoPrintServerOnThisThread& operator=(const NoPrintServerOnThisThread&) = delete;
};

}  // namespace plenvora::ui
