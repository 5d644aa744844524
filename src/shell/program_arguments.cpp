/*
 * Sorts the command-line words into files and options in one pass, then decides between version,
 * usage error and run. Only help returns from inside the loop, so it wins over an earlier
 * --version or unknown option.
 */
#include "shell/program_arguments.h"

namespace plenvora {

ProgramCommand ReadProgramArguments(const std::vector<std::string>& args, bool qt_options_pending) {
  ProgramCommand command;
  std::vector<std::string> files;
  std::string error;
  bool options_ended = false;
  bool qt_words = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty word and a lone "-" count as files too.
    if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help" || arg == "-h") {
      return {ProgramCommand::Kind::kHelp, "", ""};
    } else if (arg == "--version") {
      command.kind = ProgramCommand::Kind::kVersion;
    } else if (arg.rfind("--", 0) != 0 && qt_options_pending) {
      // The window system's own; which of them take a value only it knows, so the words are
      // not counted as files before it has taken its own.
      qt_words = true;
    } else if (error.empty()) {
      // Only the first unknown option is reported.
      error = "unknown option " + arg;
    }
  }
  // Version is tested before the errors, so it wins over them.
  if (command.kind == ProgramCommand::Kind::kVersion) return command;
  if (error.empty() && files.size() > 1 && !qt_words) error = "only one budget file can be opened at a time";
  if (!error.empty()) return {ProgramCommand::Kind::kUsageError, "", error};
  // While window-system words are pending, the first file may be an option's value: "-style x"
  // gives "x" here, so only the second reading settles the file.
  if (!files.empty()) command.file = files.front();
  return command;
}

std::string ProgramUsage() {
  return "usage: plenvora [FILE]\n"
         "       plenvora --help | --version\n"
         "\n"
         "Starts the personal-finance planner at its main menu, or, given a budget FILE\n"
         "(.bgt), in the budget planner with that budget open.\n"
         "\n"
         "  --help       show this text and exit\n"
         "  --version    show the version and exit\n";
}

}  // namespace plenvora
