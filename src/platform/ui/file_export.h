#pragma once
// The files a user keeps from a planner besides its own (the report as a PDF): the save
// dialog starts in the user's documents folder with a name from what is saved and today's
// date.

#include <string>

namespace plenvora::ui {

// The user's documents folder as the desktop names it, else the home folder; bytes, as the
// file system names it. It may not exist yet: the save dialog then starts in the home folder.
std::string DocumentsFolder();

// "<title> <today as YYYY-MM-DD>.<extension>" ("Mortgage Table 2025-03-14.pdf"): a name that
// sorts by date in any language. A "/" or a control character of the title, which no file
// name can hold or should, becomes "-"; an empty title gives "Plenvora".
std::string DatedFileName(const std::string& title, const std::string& extension);

}  // namespace plenvora::ui
