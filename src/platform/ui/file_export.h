#pragma once
// The files a user keeps from a planner besides its own (the report as a PDF, a table as
// CSV): the save dialog starts in the user's documents folder with a name from what is saved
// and today's date, and the bytes are written through WriteFileSafely (base/safe_file.h).
//
//   if (const auto failure = SaveCsvFile(services.files, "Mortgage Table", csv))
//     services.messages.Show(*failure);

#include <optional>
#include <string>
#include <string_view>

#include "base/outcome.h"
#include "platform/ui/services.h"

namespace plenvora::ui {

// The user's documents folder as the desktop names it, else the home folder; bytes, as the
// file system names it. It may not exist yet: the save dialog then starts in the home folder.
std::string DocumentsFolder();

// "<title> <today as YYYY-MM-DD>.<extension>" ("Mortgage Table 2025-03-14.pdf"): a name that
// sorts by date in any language. A "/" or a control character of the title, which no file
// name can hold or should, becomes "-"; an empty title gives "Plenvora".
std::string DatedFileName(const std::string& title, const std::string& extension);

// Asks where to save a table as CSV (the save dialog titled "Save the table as a CSV file",
// "CSV file (*.csv)", DatedFileName(title, "csv") in DocumentsFolder()) and writes `csv`
// there byte for byte, as WriteFileSafely promises: a link followed, the old file kept what it
// was; a read-only file, a folder, a device or a pipe refused. nullopt when saved or
// cancelled; otherwise " The table could not be saved as PATH." titled "Saving Error", the
// reason on the next line, and nothing was left behind.
std::optional<Failure> SaveCsvFile(FileDialogs& files, const std::string& title,
                                   std::string_view csv);

}  // namespace plenvora::ui
