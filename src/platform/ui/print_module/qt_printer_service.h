#pragma once
// The printer the program uses: the system's default printer, reached through libcups
// (cups_printer.h), and a PDF file where no printer is installed or no print server answers
// the connection.
//
// A report is painted as a PDF on the printer's default paper (with its margins where they
// are wider than ours) and sent as one job. The print server is asked first whether the
// printer takes jobs. A paused queue takes the job and prints it once it is resumed, with
// nothing said. A printer that refuses jobs, refuses this one, or a server that does not
// answer within a few seconds before the job exists gives NotAcceptedMessage (nothing was
// sent); a job that was created and then did not get through is cancelled and gives
// PrintFailedMessage. While the server is asked the windows keep repainting and the pointer
// shows the hourglass.

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "base/page_recorder.h"
#include "platform/ui/services.h"

class QPagedPaintDevice;

namespace plenvora::ui {

// How much smaller than their size the pages must be drawn so that the tallest one fits
// the printable area of `device` (1 where it fits as it is): a page always comes out as the
// report broke it, however wide the printer's margins.
double FitScale(const std::vector<PrintedPage>& pages, QPagedPaintDevice& device);

// Paints recorded pages on `device` through a QtPrintSink (at FitScale) and ends the
// document. false when the device failed.
bool PaintDocument(const PageRecorder& document, QPagedPaintDevice& device);

// Writes recorded pages as a PDF at `path` (bytes, as the file system names it; A4, or
// Letter in the US) by WriteFileSafely (base/safe_file.h), the file replaced only once it
// is complete: a link followed, the old file's mode, owner, ACL and attributes kept; a
// read-only file, a folder, a device or a pipe is refused. nullopt when written, else why
// not in WriteFileSafely's words ("The pages could not be drawn" when painting failed);
// nothing is left behind then.
std::optional<std::string> WritePdfFile(const PageRecorder& document, const std::string& path,
                                        const QString& title);

// The message for a printout that failed once its job had started (title "Printer").
Failure PrintFailedMessage();
// The message for a report the printer did not take: nothing was sent (title "Printer").
Failure NotAcceptedMessage();
// " The report could not be saved as PATH." with `why` on the next line.
Failure PdfFailedMessage(const std::string& path, const std::string& why);

class QtPrinterService : public PrinterService {
 public:
  // `files` asks where to save the PDF when there is no printer; `ask_header` is the header
  // prompt (tests that never print may leave it empty); `dialog_parent` owns the modal
  // prompts (may be null).
  explicit QtPrinterService(FileDialogs& files, HeaderPromptDialog ask_header = {},
                            QWidget* dialog_parent = nullptr);

  std::unique_ptr<PrintSink> BeginDocument() override;
  std::string AskPrintHeader() override;
  std::optional<Failure> PrintDocument(const PageRecorder& document,
                                       const std::string& title) override;

  // Whether a print server answers with a printer (the default one, or any).
  static bool HavePrinter();

 private:
  std::optional<Failure> SaveAsPdf(const PageRecorder& document, const std::string& title);

  FileDialogs& files_;
  HeaderPromptDialog ask_header_;
  QWidget* dialog_parent_;
};

}  // namespace plenvora::ui
