#pragma once
// The printed reports on the command line: `--format report` (the pages as text) and
// `--format pdf` (the pages rendered as the printer renders them).
//
// The PDF renderer is Qt's; it lives in a module next to the program (plenvora_pdf.so)
// that is opened only when a PDF is asked for, so every other format runs without
// loading Qt at all.

#include <optional>
#include <string>

#include "base/page_recorder.h"
#include "cli/cli.h"

namespace plenvora::cli {

// The recorded pages as PDF bytes. nullopt, with the reason in `error`, when the module
// cannot be opened or fails.
std::optional<std::string> RenderPdf(const PageRecorder& pages, const std::string& title,
                                     std::string& error);

// Writes a printed report as --format asks: "report" gives the pages' report text on
// standard output or --output, "pdf" the PDF in --output (titled `title`). A cancelled
// report (the header "1") writes nothing. Nothing reaches --output unless it is complete.
// Returns the exit status: 0, or 1 after a message on standard error.
int WritePrintedReport(const CommonOptions& common, const PageRecorder& pages, bool cancelled,
                       const std::string& title, Io& io);

}  // namespace plenvora::cli
