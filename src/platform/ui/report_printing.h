#pragma once
// "To &Printer" of every planner: the header prompt, the report recorded page by page
// under the busy pointer, then the printer (or the PDF where there is none).
//
//   RunReport(services, loan::LoanReportTitle(kind),
//             {loan::kLoanNothingToPrintText, loan::kLoanNothingToPrintTitle},
//             [&](const HeaderPrompt& ask, PrintSink& sink) {
//               return loan::PrintLoanReport(result, texts, ask, state, sink, dates, symbols);
//             });

#include <functional>
#include <string>

#include "base/outcome.h"
#include "base/print_services.h"
#include "base/print_sink.h"
#include "platform/ui/services.h"

namespace plenvora::ui {

using HeaderPrompt = std::function<std::string()>;
using ReportBuilder = std::function<ReportStart(const HeaderPrompt& ask_header, PrintSink& sink)>;

// Runs `build` with the printer service's header prompt and a page recorder. Nothing to
// print: shows `nothing_to_print`. Cancelled: nothing. Printed: hands the pages to the
// printer service under `title` and shows the one message it returns when the printer
// failed; the planner's own state is the builder's to keep unchanged. The busy pointer is
// shown from the prompt's answer until the pages are handed over.
void RunReport(Services& services, const std::string& title, const Failure& nothing_to_print,
               const ReportBuilder& build);

}  // namespace plenvora::ui
