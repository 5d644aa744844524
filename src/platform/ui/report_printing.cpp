/*
 * Records a report into a PageRecorder first and delivers it afterwards, so a build that is
 * cancelled or finds nothing to print hands no document to the printer service. RunPlannerReport
 * wraps a planner's builder and passes it to RunReport, which ends in HandOverDocument. The
 * shortcut and menu helpers start no report themselves; they run the callbacks they are given.
 */
#include "platform/ui/report_printing.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <memory>
#include <optional>

#include "base/page_recorder.h"
#include "platform/ui/busy_pointer.h"

namespace plenvora::ui {

std::optional<Failure> HandOverDocument(PrinterService& printer, ReportOutput output,
                                        const PageRecorder& document, const std::string& title) {
  switch (output) {
    case ReportOutput::kPreview: return printer.PreviewDocument(document, title);
    case ReportOutput::kPdf: return printer.SaveDocumentAsPdf(document, title);
    case ReportOutput::kPrinter: break;
  }
  return printer.PrintDocument(document, title);
}

void RunReport(Services& services, const std::string& title, const Failure& nothing_to_print,
               const ReportBuilder& build, ReportOutput output) {
  PageRecorder pages;
  std::unique_ptr<BusyPointer> busy;
  // Called from inside build, and it fills the local busy by reference, so the pointer outlives
  // the prompt and stays on while the pages are recorded. A cancelled prompt never sets it.
  const HeaderPrompt ask = [&] {
    std::string header = services.printer.AskPrintHeader();
    if (header != kCancelledHeader) busy = std::make_unique<BusyPointer>();
    return header;
  };
  const ReportStart start = build(ask, pages);
  if (start == ReportStart::kNothingToPrint) {
    services.messages.Show(nothing_to_print);
    return;
  }
  if (start == ReportStart::kCancelled) return;
  // The preview is looked at: the pointer is the normal one there from the start.
  if (output == ReportOutput::kPreview) busy.reset();
  std::optional<Failure> failure = HandOverDocument(services.printer, output, pages, title);
  // Dropped before the message so that the box appears under the normal pointer; after a preview
  // it is already empty and this does nothing.
  busy.reset();
  if (failure) services.messages.Show(*failure);
}

void RunPlannerReport(Services& services, SharedState& state, const std::string& title,
                      const Failure& nothing_to_print, const PlannerReportBuilder& build,
                      ReportOutput output) {
  RunReport(
      services, title, nothing_to_print,
      [&](const HeaderPrompt& ask_header, PrintSink& sink) {
        // The builder changes this copy, not the shared state. PageLines and PrintHeader are
        // copied back whatever build returns, a cancelled run included; the font choice is not.
        PrintRun run{state.PrinterFontChoice, state.PageLines, state.PrintHeader};
        const ReportStart start = build(ask_header, run, sink);
        state.PageLines = run.PageLines;
        state.PrintHeader = run.PrintHeader;
        return start;
      },
      output);
}

void AddPreviewKey(QWidget* window, QAbstractButton* to_printer, std::function<void()> preview) {
  auto* key = new QShortcut(kPreviewKey, window);
  QObject::connect(key, &QShortcut::activated, window,
                   [button = QPointer<QAbstractButton>(to_printer), preview = std::move(preview)] {
                     // The shortcut belongs to the window, so the button's own state does not stop
                     // it and is tested here; the QPointer reads null once the button is
                     // destroyed.
                     if (!button || !button->isVisible() || !button->isEnabled()) return;
                     button->setFocus(Qt::ShortcutFocusReason);
                     preview();
                   });
}

void AddExportEntries(GridControl& grid, const ExportCommands& commands) {
  std::vector<GridControl::MenuEntry> entries;
  if (commands.preview)
    entries.push_back({QStringLiteral("Print Pre&view..."), commands.preview, kPreviewKey});
  if (commands.save_pdf) entries.push_back({QStringLiteral("Save as P&DF..."), commands.save_pdf});
  if (commands.save_csv) entries.push_back({QStringLiteral("Save as C&SV..."), commands.save_csv});
  grid.AddMenuEntries(entries);
}

}  // namespace plenvora::ui
