#pragma once
// Reports to print, preview and save in the printer tests: the pages of a real mortgage
// report as plenvora-calc records them, and a table of plain rows in a chosen font.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/page_recorder.h"
#include "support/ui/fake_services.h"

namespace plenvora::ui::testing {

// The pages `plenvora-calc loan ARGS --format report` prints, recorded again line by line
// in the standard font (each page as the report broke it). Empty when the program failed.
// MortgageReport() is a 25-year mortgage with every payment: 7 pages.
PageRecorder CalcReport(const QStringList& args);
// What `plenvora-calc ARGS` writes to its standard output; empty when the program failed.
QByteArray CalcOutput(const QStringList& args);
PageRecorder MortgageReport();

// "" when the printer was handed one report to print, one to preview and one to save as a
// PDF, all three the same pages; otherwise what was not so.
QString OnePrintedPreviewedAndSaved(const FakePrinterService& printer);

// A loan table's worth of pages: "Header", "Mortgage Table", then rows "Row 1" .. "Row
// `rows`" with the page breaks and font of `font_choice`.
PageRecorder TableReport(int font_choice = 0, int rows = 10);

}  // namespace plenvora::ui::testing
