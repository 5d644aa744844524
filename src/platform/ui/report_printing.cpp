#include "platform/ui/report_printing.h"

#include <memory>
#include <optional>

#include "base/page_recorder.h"
#include "platform/ui/busy_pointer.h"

namespace plenvora::ui {

void RunReport(Services& services, const std::string& title, const Failure& nothing_to_print,
               const ReportBuilder& build) {
  PageRecorder pages;
  std::unique_ptr<BusyPointer> busy;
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
  std::optional<Failure> failure = services.printer.PrintDocument(pages, title);
  busy.reset();
  if (failure) services.messages.Show(*failure);
}

}  // namespace plenvora::ui
