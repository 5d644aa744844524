#pragma once
// A grid cell as Copy puts it on the clipboard, so that a spreadsheet pastes amounts as
// numbers and dates as dates whatever its locale.
//
// The clipboard carries two forms of the cells. The HTML table gives each amount and date
// cell its value in the forms spreadsheets read whatever their locale. LibreOffice takes a
// table cell's sdval (the number, plain; a date as its day number, which counts from the
// same day) and sdnum (a number format it has built in for en-US, which it converts to its
// own locale's separators and short date; a format it has not built in, such as one with a
// currency symbol, it drops), and then leaves the cell's text alone. Gnumeric has no such
// attributes: it reads the cell's text in its own locale with the C library's separators,
// but groups of three only, and a two-digit year in a window of its own (30/11/51 is 1951
// there). So the HTML cell's text is the amount as shown with its digits grouped in threes,
// and a date in the shown form with its year in four digits (in ISO 8601 where the form has
// other characters than digits, "/", "." and "-", which Gnumeric does not read). The plain text (tab
// separated) goes to the spreadsheet's text import, whose thousands separators are not
// always the C library's: there the amount is as shown, with the separator written as a
// spreadsheet of the same locale reads it (SpreadsheetSeparator).
//
//   CopiedCell cell = ReadCopiedCell("$1\u202F234,50", {french, dates, "$"});
//   // kNumber, value "1234.50", number_format "#,##0.00", text "$1\u00A0234,50",
//   // html_text "$1\u202F234,50"

#include <optional>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "base/display_pattern.h"

namespace plenvora {

// How the cells were written: the symbols and date form they are shown in, and the currency
// symbol the totals carry in front.
struct CellForms {
  NumberSymbols symbols;
  ShortDateForm dates;
  std::string currency_symbol;
};

struct CopiedCell {
  enum class Kind { kText, kNumber, kDate };
  Kind kind = Kind::kText;
  std::string text;           // for the plain text: as shown, separators as spreadsheets read them
  std::string html_text;      // for the HTML cell: in groups of three; a date with a four-digit year
  std::string value;          // kNumber: the plain decimal ("-1234.50"); kDate: the day number
  std::string number_format;  // LibreOffice's en-US number format ("#,##0.00", "MM/DD/YYYY")
};

// `shown` is the cell's text without its aligning blanks; `day`, where known, the day a date
// cell shows (a two-digit year leaves the century open). A number FormatPattern shows in
// `forms.symbols` (after the currency symbol, for a total) with decimals or separators is a
// kNumber (a whole number without separators, such as a year number, reads as a number in
// every locale and stays text); a date exactly in `forms.dates` (blank padding aside) a
// kDate; anything else, two numbers in one cell included, stays text.
CopiedCell ReadCopiedCell(std::string_view shown, const CellForms& forms,
                          std::optional<DayNumber> day = std::nullopt);

// A thousands separator as a spreadsheet of the same locale reads it in typed or pasted
// text: the narrow no-break space (U+202F, fr_FR, sv_SE, pl_PL) as a no-break space
// (U+00A0), the right single quotation mark (U+2019, de_CH) as an apostrophe; any other as
// it is.
std::string SpreadsheetSeparator(std::string_view thousands);

}  // namespace plenvora
