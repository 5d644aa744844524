#pragma once
// The printer the program uses: the system's default printer, reached through libcups
// (cups_printer.h), and a PDF file where no printer is installed or no print server answers
// the connection; the print preview (print_preview.h) and the report saved as a PDF.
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
#include "platform/ui/print_module/cups_printer.h"
#include "platform/ui/services.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace plenvora::ui {

// How much smaller than their size the pages must be drawn so that the tallest one fits
// the printable area of `device` (1 where it fits as it is): a page always comes out as the
// report broke it, however wide the printer's margins.
double FitScale(const std::vector<PrintedPage>& pages, QPagedPaintDevice& device);

// Paints recorded pages on `device` through a QtPrintSink (at FitScale) and ends the
// document. false when the device failed.
bool PaintDocument(const PageRecorder& document, QPagedPaintDevice& device);

// The page of every printout at kPageResolution: `paper` with its margins where they are
// wider than ours; without one the user's paper (SetUpPdfPage). The PDF a printer is sent
// and the preview's pages are laid out by these, so the two are the same pages.
void SetUpPrinterPage(QPdfWriter& writer, const std::optional<PrinterPaper>& paper);
void SetUpPrinterPage(QPrinter& printer, const std::optional<PrinterPaper>& paper);

// Writes recorded pages as a PDF at `path` (bytes, as the file system names it) on `paper`
// as SetUpPrinterPage lays it out (none: the user's paper, A4 or Letter as the locale says)
// by WriteFileSafely (base/safe_file.h), the file replaced only once it is complete: a link
// followed, the old file's mode, owner, ACL and attributes kept; a read-only file, a folder,
// a device or a pipe is refused. nullopt when written, else why not in WriteFileSafely's
// words ("The pages could not be drawn" when painting failed); nothing is left behind then.
std::optional<std::string> WritePdfFile(const PageRecorder& document, const std::string& path,
                                        const QString& title,
                                        const std::optional<PrinterPaper>& paper = {});

// The message for a printout that failed once its job had started (title "Printer").
Failure PrintFailedMessage();
// The message for a report the printer did not take: nothing was sent (title "Printer").
Failure NotAcceptedMessage();
// " The report could not be saved as PATH." with `why` on the next line.
Failure PdfFailedMessage(const std::string& path, const std::string& why);

// The print server's printers and a printer's state and papers, asked on a thread of their
// own while the windows keep repainting; a server that does not answer within a few seconds
// gives kNoAnswer.
PrinterList FindPrinters();
PrinterAnswer FindPrinter(const std::string& name);  // empty: the default printer

// Sends the pages to `printer` (as FindPrinter answered for it) laid out on `paper`: the
// job of To Printer, with its answers. A printer that is not there (kNoPrinter,
// kNoPrintServer), refuses jobs or did not answer gives NotAcceptedMessage.
std::optional<Failure> PrintOn(const PrinterAnswer& printer,
                               const std::optional<PrinterPaper>& paper,
                               const PageRecorder& document, const std::string& title);

class QtPrinterService : public PrinterService {
 public:
  // `files` asks where to save a PDF; `ask_header` is the header prompt (tests that never
  // print may leave it empty); `dialog_parent` owns the modal prompts and the preview (may
  // be null); `messages` shows what goes wrong inside the preview (null: Qt's own boxes).
  explicit QtPrinterService(FileDialogs& files, HeaderPromptDialog ask_header = {},
                            QWidget* dialog_parent = nullptr, Messages* messages = nullptr);
  ~QtPrinterService() override;

  std::unique_ptr<PrintSink> BeginDocument() override;
  std::string AskPrintHeader() override;
  std::optional<Failure> PrintDocument(const PageRecorder& document,
                                       const std::string& title) override;
  // The preview (print_preview.h), modal; what goes wrong inside it is shown there, so this
  // answers nullopt.
  std::optional<Failure> PreviewDocument(const PageRecorder& document,
                                         const std::string& title) override;
  // The save dialog titled "Save the report as a PDF file", proposing "<title> <date>.pdf"
  // (DatedFileName) in the documents folder; the pages on the user's paper, exactly the PDF
  // To Printer saves where there is no printer. Cancel: nothing, nullopt.
  std::optional<Failure> SaveDocumentAsPdf(const PageRecorder& document,
                                           const std::string& title) override;

  // SaveDocumentAsPdf with the pages on `paper` (none: the user's paper); `saved` (may be
  // null) tells a written file from a cancelled dialog.
  std::optional<Failure> SaveAsPdfOn(const PageRecorder& document, const std::string& title,
                                     const std::optional<PrinterPaper>& paper,
                                     bool* saved = nullptr);

  // Whether a print server answers with a printer (the default one, or any).
  static bool HavePrinter();

 private:
  std::optional<Failure> SaveAsPdf(const PageRecorder& document, const std::string& title,
                                   const std::optional<PrinterPaper>& paper,
                                   FileDialogRequest request, bool* saved = nullptr);

  FileDialogs& files_;
  HeaderPromptDialog ask_header_;
  QWidget* dialog_parent_;
  Messages* messages_;
  std::unique_ptr<Messages> own_messages_;
};

}  // namespace plenvora::ui
