#pragma once
// Budget files (".bgt"): Windows-1252 text, CR LF line ends (LF or CR alone are accepted on
// reading).
//
//   <income count>
//   <number>,"<description>",<annual amount>,<payments per year>     (one line per record)
//   <expense count>
//   <number>,"<description>",<annual amount>,<payments per year>
//
// Numbers are written in plain decimal form (120, 99.5, 12.3456, 0.5, -3): no separators, a
// point, no trailing zeros, no point for a whole number.
//
// Reading takes the same fields in the same order, whatever lines they stand on: the income
// count, four fields per income record, the expense count, four fields per expense record.
// Commas and line ends (CR LF, LF or CR) both end a field, so a record split across lines
// reads as on one line. Blanks (spaces, tabs) before and after a field are skipped, and blank
// lines before a field that begins a line; a comma always promises a field, so an empty
// number field ("1,,5", a comma before a line end) is wrong. A field that begins with a
// double quote runs to the next double quote, which must stand on the same line, and may hold
// commas; only blanks may follow it up to the comma or line end. A description may also stand
// unquoted (up to the next comma or line end); a number never stands in quotes. Numbers are
// plain decimals with an optional minus and any number of decimals (rounded to four, ties to
// even, exactly); "5." and ".5" read. A count is a whole number 0..500 ("2.0" is whole); the
// payments a whole number of at least 1. Reading stops after the last field the counts call
// for: what follows its comma or line end (more lines, a Ctrl-Z, anything) is not read; a
// Ctrl-Z (0x1A) outside quotes ends the text wherever it stands. The record numbers read are
// not trusted (any number will do): each side is renumbered in file order.
//
// Anything else (no such file, a folder, a pipe or a device (refused at once, never waited
// on), a count that is not such a number, negative or above 500, text or nothing where a
// number belongs, a description without its closing quote on its line or with text after
// it, a file that ends before the counts say, an amount beyond the currency range, payments
// that are 0, negative or fractional, a file over 16 MiB) fails the whole read with
// "File not found or wrong format. Check Filename and/or Directory" / "Load File": nothing
// is handed over, so the budget in memory stays as it was.

#include <string>
#include <string_view>

#include "base/outcome.h"
#include "budget/budget_model.h"

namespace plenvora::budget {

extern const Failure kLoadFileFailure;   // the Load File message
extern const Failure kSavingFailure;     // " Bad filename, must be in the form MYFILE.BGT"
extern const Failure kNoRecordsToSave;   // "No Records to Save" / "Help"

// The file's bytes for both sides in table order (records numbered by their row). Cannot
// fail for tables built by BudgetModel, whose descriptions are Windows-1252 and quote-free;
// other tables give kSavingFailure.
Outcome<std::string> SerializeBudget(const BudgetTables& tables);
// The tables a file's bytes hold, or kLoadFileFailure.
Outcome<BudgetTables> ParseBudget(std::string_view bytes);

// Reads the file at `path` whole; on any failure kLoadFileFailure and nothing else: its text
// alone for a missing file or a wrong format, which it names, else followed by the reason
// on the next line ("Permission denied", "Is a directory", "The file is a pipe or a device",
// "File too large" over 16 MiB).
Outcome<BudgetTables> LoadBudgetFile(const std::string& path);

// The Open command's read: the file at `path` replaces the model's tables (and ends any
// pending change) only when it was read whole; on failure the model is left exactly as it
// was and the result is kLoadFileFailure.
std::optional<Failure> OpenBudgetFile(const std::string& path, BudgetModel& model);

// Writes the budget to `path` by WriteFileSafely (base/safe_file.h): links followed, the
// file written whole to a temporary and renamed over the old one, which keeps its owner,
// group, mode, ACL and attributes, or written over in place behind a backup where renaming
// could not keep them (hard links, another user's file). A folder, a device, a pipe, a socket, a dangling link, a read-only file or
// one this process may not write is refused. On any failure the old file is left byte for
// byte, no temporary stays behind, and the result is kSavingFailure with the system's reason
// on the next line (WithReason in base/outcome.h: "No space left on device", "Permission denied", "Is a
// directory", "File name too long", "The file is a pipe or a device"). Both sides empty is
// not checked here (the screen refuses that before its dialog, with kNoRecordsToSave).
std::optional<Failure> SaveBudgetFile(const std::string& path, const BudgetTables& tables);

// The bare name of a path: "HOME.BGT" for "/home/ann/budgets/HOME.BGT".
std::string BareFileName(std::string_view path);

}  // namespace plenvora::budget
