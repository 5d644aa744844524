#pragma once
// plenvora-calc: the commands and what they share (options in cli/options.h).

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/currency.h"
#include "base/dates.h"
#include "base/display_pattern.h"
#include "base/user_conventions.h"

namespace plenvora::cli {

// Misuse of the command line: exit 2 with the message and a short usage text.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Walks the arguments after the subcommand. Options are "--name value" or "--name=value".
class ArgReader {
 public:
  explicit ArgReader(std::vector<std::string> args);
  bool AtEnd() const;
  // The next option's name without "--"; throws UsageError for a non-option argument.
  std::string NextOption();
  // The value of the option just read; throws UsageError when missing.
  std::string Value(const std::string& option);
  // Positional arguments are taken only where a subcommand expects them.
  std::string NextPositional(const std::string& what);
  bool PeekIsOption() const;

 private:
  std::vector<std::string> args_;
  std::size_t next_ = 0;
  std::optional<std::string> pending_value_;
};

// A plain decimal ("100000", "10.125", "-5") stored as an input box stores it: converted
// to currency. Anything else throws UsageError naming the option and the text.
Currency ParseAmount(const std::string& option, const std::string& text);
int ParseWholeNumber(const std::string& option, const std::string& text, int min, int max);

struct CommonOptions {
  std::string format = "text";
  std::optional<std::string> output;
  std::string currency_symbol;  // settings file's symbol, "$" when none
  int font_choice = 0;
  std::string header;
};

// Defaults from the settings file the desktop program reads (next to the program, or in
// the user's configuration folder when the program's folder is read-only), before options
// override them.
CommonOptions DefaultCommonOptions();
// Checks the format against the allowed list and that pdf/bgt have --output.
void CheckFormat(const CommonOptions& common, const std::vector<std::string>& allowed);

// Today, from the system clock (local time), or PLENVORA_TODAY=YYYY-MM-DD for tests.
DayNumber Today();

// Writes `bytes` to standard output, or to --output by WriteFileSafely (base/safe_file.h):
// a file is replaced whole through a temporary renamed into place, or written in place
// behind a backup where that keeps what it is (links followed, owner, group, mode, ACL and
// attributes kept, a read-only or unwritable file refused and left as it was); a device, a
// pipe or a socket is written through. false with "plenvora-calc: cannot write FILE: why"
// on `err` when it fails.
bool WriteResult(const CommonOptions& common, const std::string& bytes, std::ostream& out,
                 std::ostream& err);

// The folder of the running executable ("" when unknown).
std::string ProgramFolder();

struct Io {
  std::ostream& out;
  std::ostream& err;
};

// The whole program: `args` are the arguments after its name. Returns the exit status (0,
// 1 refused, 2 usage); a usage error gives "plenvora-calc: " and its message, then the usage
// text, on io.err. The program's main() is this; tests call it in process.
int RunCalc(std::vector<std::string> args, Io& io);

// Subcommands: return the exit status (0, 1 refused, 2 usage).
int RunLoan(const std::vector<std::string>& args, Io& io);
int RunSavings(const std::vector<std::string>& args, Io& io);
int RunYearAmount(const std::vector<std::string>& args, Io& io);
int RunBudget(const std::vector<std::string>& args, Io& io);

// One subcommand as RunCalc dispatches it and --help shows it: its name, what follows the
// name in the usage text, its Run function and its options' help lines (OptionHelp).
struct Command {
  std::string_view name;
  std::string_view arguments;
  int (*run)(const std::vector<std::string>& args, Io& io);
  std::string (*options_help)();
};
extern const Command kLoanCommand;
extern const Command kSavingsCommand;
extern const Command kYearAmountCommand;
extern const Command kBudgetCommand;

}  // namespace plenvora::cli
