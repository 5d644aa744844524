// plenvora-calc's whole command line: the command, its options, the usage texts.

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/options.h"

namespace plenvora::cli {
namespace {

// In the order the usage and the help list them.
const Command* const kCommands[] = {&kLoanCommand, &kSavingsCommand, &kYearAmountCommand,
                                    &kBudgetCommand};

std::string Usage() {
  std::string usage;
  for (const Command* command : kCommands) {
    // Seven blanks, as wide as "usage: ", line the later commands up under the first.
    usage += usage.empty() ? "usage: " : "       ";
    usage += "plenvora-calc " + std::string(command->name) + " " +
             std::string(command->arguments) + "\n";
  }
  return usage + "       plenvora-calc --help | --version\n";
}

std::string Help() {
  std::string help =
      "\n"
      "Computes the planners' schedules, tables and reports without the windows.\n"
      "\n"
      "Common options:\n" +
      OptionHelp(CommonOptionTable());
  // Each command makes this text from the option table it also reads its arguments with.
  for (const Command* command : kCommands) {
    help += "\n" + std::string(command->name) + " " + std::string(command->arguments) + ":\n" +
            command->options_help();
  }
  return help +
         "\n"
         "Exit status: 0 success, 1 refused (the program's message on standard error),\n"
         "2 usage error.\n";
}

}  // namespace

// Returns the exit status. Help and version are recognised here only as the first argument;
// whatever follows them is ignored.
int RunCalc(std::vector<std::string> args, Io& io) {
  // front() and erase below need at least one argument.
  if (args.empty()) {
    io.err << Usage();
    return 2;
  }
  const std::string name = args.front();
  // The command's run gets only what follows its name.
  args.erase(args.begin());
  if (name == "--help" || name == "-h") {
    io.out << Usage() << Help();
    return 0;
  }
  if (name == "--version") {
    io.out << "plenvora-calc " << PLENVORA_VERSION << "\n";
    return 0;
  }
  // A UsageError thrown anywhere inside a command's run ends here as status 2 with the usage. A
  // refusal does not throw: run prints its message and returns 1 itself. Other exceptions pass
  // through.
  try {
    for (const Command* command : kCommands)
      if (command->name == name) return command->run(args, io);
    io.err << "plenvora-calc: unknown command '" << name << "'\n" << Usage();
    return 2;
  } catch (const UsageError& e) {
    io.err << "plenvora-calc: " << e.what() << "\n" << Usage();
    return 2;
  }
}

}  // namespace plenvora::cli
