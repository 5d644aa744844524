// plenvora-calc's whole command line: the command, its options, the usage texts.

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace plenvora::cli {
namespace {

// Goes to standard error after a misuse, and to standard output at the head of --help.
constexpr const char* kUsage =
    "usage: plenvora-calc loan [options]\n"
    "       plenvora-calc savings [options]\n"
    "       plenvora-calc year-amount [options]\n"
    "       plenvora-calc budget FILE [options]\n"
    "       plenvora-calc --help | --version\n";

// Printed straight after kUsage; the leading line feed leaves a blank line between them. This is
// plain text, not derived from the option tables, so a changed row needs its line here changed
// too: the 2 characters of --currency and the 0 to 3 of --font repeat limits set in
// CommonOptionTable.
constexpr const char* kHelp =
    "\n"
    "Computes the planners' schedules, tables and reports without the windows.\n"
    "\n"
    "Common options:\n"
    "  --format F      text, csv, json, report, pdf (budget also bgt); default text\n"
    "  --output FILE   write there instead of standard output (required for pdf, bgt)\n"
    "  --currency S    currency symbol, at most 2 characters\n"
    "  --font N        printer font choice 0 to 3 (page length of report and pdf)\n"
    "  --header TEXT   the one-line report header\n"
    "\n"
    "loan:        --kind mortgage|personal --principal A --rate PCT --term N\n"
    "             --compounding monthly|bimonthly|quarterly|semiannual|annual\n"
    "             --frequency monthly|semimonthly|2-weeks|1-week|biweekly-acc|weekly-acc\n"
    "             --view all|annual --days 365.25|365|364|363|362|361|360\n"
    "             --dates --first-date YYYY-MM-DD --extra YEAR=AMOUNT (repeatable)\n"
    "savings:     --lump A --invest A --increase PCT --rate PCT --inflation PCT --years N\n"
    "year-amount: --deposit A --rate PCT --per monthly|quarterly|semiannually\n"
    "budget FILE: --period weekly|2-weeks|semi-monthly|monthly|quarterly|semi-annual|annual\n"
    "             --sort names-az|names-za|amounts-hilo|amounts-lohi\n"
    "\n"
    "Exit status: 0 success, 1 refused (the program's message on standard error),\n"
    "2 usage error.\n";

}  // namespace

int RunCalc(std::vector<std::string> args, Io& io) {
  // Must come first, since front() on an empty vector is undefined.
  if (args.empty()) {
    io.err << kUsage;
    return 2;
  }
  const std::string command = args.front();
  // The subcommands receive only what follows the command; args is this function's own copy, so
  // the caller's list is untouched.
  args.erase(args.begin());
  // Recognised only in the command's place, and anything after it is ignored.
  if (command == "--help" || command == "-h") {
    io.out << kUsage << kHelp;
    return 0;
  }
  if (command == "--version") {
    io.out << "plenvora-calc " << PLENVORA_VERSION << "\n";
    return 0;
  }
  // A subcommand's own status is returned unchanged. A UsageError thrown while it reads its
  // options ends up below as a message, the usage text and status 2; other exception types pass on
  // to the caller.
  try {
    if (command == "loan") return RunLoan(args, io);
    if (command == "savings") return RunSavings(args, io);
    if (command == "year-amount") return RunYearAmount(args, io);
    if (command == "budget") return RunBudget(args, io);
    io.err << "plenvora-calc: unknown command '" << command << "'\n" << kUsage;
    return 2;
  } catch (const UsageError& e) {
    io.err << "plenvora-calc: " << e.what() << "\n" << kUsage;
    return 2;
  }
}

}  // namespace plenvora::cli
