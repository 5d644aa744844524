#pragma once
// The desktop program's command line: `plenvora [FILE]`, `plenvora --help`,
// `plenvora --version`.
//
// Read twice: before the window system starts, so that --help, --version and a misspelt
// long option answer without a display (single-dash words are left alone then: the window
// system takes its own, like -platform or -style), and again on what the window system
// left, where any option is unknown.

#include <string>
#include <vector>

namespace plenvora {

struct ProgramCommand {
  enum class Kind { kRun, kHelp, kVersion, kUsageError };
  Kind kind = Kind::kRun;
  std::string file;   // kRun: the budget file to open, as given; "" for none
  std::string error;  // kUsageError: what was wrong, without the program name
};

// `args` without the program's own name. "--" ends the options (a file may then begin with
// "-"). --help (or -h) and --version answer whatever else is given; an unknown option, or a
// second file, is a usage error. With `qt_options_pending`, words with one leading dash
// (not "-h") are left to the window system, and while there are any, more than one file
// is not yet an error (one of them may be such an option's value).
ProgramCommand ReadProgramArguments(const std::vector<std::string>& args, bool qt_options_pending);

// What --help prints.
std::string ProgramUsage();

}  // namespace plenvora
