#pragma once
// "To &Printer" of every planner, and its print preview and PDF: the header prompt, the
// report recorded page by page under the busy pointer, then the printer (or the PDF where
// there is none), the preview, or a PDF the user places.
//
//   RunPlannerReport(services, state, loan::LoanReportTitle(kind),
//                    {loan::kLoanNothingToPrintText, loan::kLoanNothingToPrintTitle},
//                    [&](const HeaderPrompt& ask, PrintRun& run, PrintSink& sink) {
//                      return loan::PrintLoanReport(report, ask, run, sink, dates);
//                    }, output);   // kPrinter: To Printer; kPreview: Ctrl+P; kPdf: Save as PDF

#include <QKeyCombination>
#include <functional>
#include <optional>
#include <string>

#include "base/outcome.h"
#include "base/page_recorder.h"
#include "base/print_services.h"
#include "base/print_sink.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

class QAbstractButton;
class QWidget;

namespace plenvora::ui {

using HeaderPrompt = std::function<std::string()>;
using ReportBuilder = std::function<ReportStart(const HeaderPrompt& ask_header, PrintSink& sink)>;

// Where a finished report goes.
enum class ReportOutput {
  kPrinter,  // PrinterService::PrintDocument: the printer, or a PDF where there is none
  kPreview,  // PrinterService::PreviewDocument
  kPdf,      // PrinterService::SaveDocumentAsPdf
};

// Hands `document` to the printer service as `output` says; the one message to show, if any.
std::optional<Failure> HandOverDocument(PrinterService& printer, ReportOutput output,
                                        const PageRecorder& document, const std::string& title);

// Runs `build` with the printer service's header prompt and a page recorder. Nothing to
// print: shows `nothing_to_print`. Cancelled: nothing. Otherwise hands the pages over under
// `title` as `output` says and shows the one message that comes back; the planner's own
// state is the builder's to keep unchanged. The busy pointer is shown from the prompt's
// answer until the pages are handed to the printer or the PDF (the preview and the save
// dialog show the normal one).
void RunReport(Services& services, const std::string& title, const Failure& nothing_to_print,
               const ReportBuilder& build, ReportOutput output = ReportOutput::kPrinter);

// RunReport for a planner's report, with the print values the planners share: the user's
// printer font in, and the page length and the header's answer out, for the next report.
using PlannerReportBuilder =
    std::function<ReportStart(const HeaderPrompt& ask_header, PrintRun& run, PrintSink& sink)>;
void RunPlannerReport(Services& services, SharedState& state, const std::string& title,
                      const Failure& nothing_to_print, const PlannerReportBuilder& build,
                      ReportOutput output);

// Ctrl+P, the print preview's key, on `window` (a screen) while it is shown: runs `preview`
// when `to_printer` (the screen's To Printer button) can be clicked, after moving the focus
// to it as a click would, so that the box being typed in is read first.
inline constexpr QKeyCombination kPreviewKey = Qt::CTRL | Qt::Key_P;
void AddPreviewKey(QWidget* window, QAbstractButton* to_printer, std::function<void()> preview);

// The entries a planner's grid adds to its context menu for its report and table:
// "Print Pre&view..." (showing Ctrl+P), "Save as P&DF..." and "Save as C&SV...", each
// running its command; a command left empty leaves its entry out.
struct ExportCommands {
  std::function<void()> preview;
  std::function<void()> save_pdf;
  std::function<void()> save_csv;
};
void AddExportEntries(GridControl& grid, const ExportCommands& commands);

}  // namespace plenvora::ui
