// Option handling, system forms and output shared by every plenvora-calc subcommand.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string_view>

#include "base/program_places.h"
#include "base/safe_file.h"
#include "base/settings_file.h"
#include "base/text.h"
#include "base/user_conventions.h"
#include "cli/cli.h"
#include "cli/output.h"

namespace plenvora::cli {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-5", "10.125", "100000", ".5", "7.": an optional minus, digits with at most one point,
// at least one digit.
bool IsPlainDecimal(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

}  // namespace

ArgReader::ArgReader(std::vector<std::string> args) : args_(std::move(args)) {}

bool ArgReader::AtEnd() const {
  if (pending_value_) {
    // "--dates=yes": a value given to an option that takes none.
    throw UsageError(args_[next_ - 1].substr(0, args_[next_ - 1].find('=')) + " takes no value");
  }
  return next_ >= args_.size();
}

bool ArgReader::PeekIsOption() const {
  return next_ < args_.size() && args_[next_].rfind("--", 0) == 0 && args_[next_].size() > 2;
}

std::string ArgReader::NextOption() {
  if (AtEnd()) throw UsageError("missing option");
  const std::string& arg = args_[next_];
  if (!PeekIsOption()) throw UsageError("unexpected argument '" + arg + "'");
  ++next_;
  const std::size_t equals = arg.find('=');
  if (equals == std::string::npos) return arg.substr(2);
  pending_value_ = arg.substr(equals + 1);
  return arg.substr(2, equals - 2);
}

std::string ArgReader::Value(const std::string& option) {
  if (pending_value_) {
    std::string value = std::move(*pending_value_);
    pending_value_.reset();
    return value;
  }
  // As getopt does, the next argument is the value whatever it looks like ("-5").
  if (next_ >= args_.size()) throw UsageError("--" + option + " needs a value");
  return args_[next_++];
}

std::string ArgReader::NextPositional(const std::string& what) {
  if (AtEnd() || PeekIsOption()) throw UsageError("missing " + what);
  return args_[next_++];
}

Currency ParseAmount(const std::string& option, const std::string& text) {
  if (!IsPlainDecimal(text)) {
    throw UsageError("--" + option + ": '" + text + "' is not a plain decimal number");
  }
  // The boxes' own reading: the digits straight to currency, so the stored value is the
  // screen's.
  const std::optional<Currency> stored = ReadLeadingAmount(text);
  if (!stored) throw UsageError("--" + option + ": '" + text + "' is out of range");
  return *stored;
}

int ParseWholeNumber(const std::string& option, const std::string& text, int min, int max) {
  std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  const bool all_digits =
      i < text.size() && std::all_of(text.begin() + static_cast<long>(i), text.end(), IsDigit);
  if (!all_digits) throw UsageError("--" + option + ": '" + text + "' is not a whole number");
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < min || value > max) {
    throw UsageError("--" + option + ": '" + text + "' is not from " + std::to_string(min) +
                     " to " + std::to_string(max));
  }
  return static_cast<int>(value);
}

CommonOptions DefaultCommonOptions() {
  CommonOptions common;
  // The file the desktop program reads: next to the program run from its build folder, the
  // user's configuration folder's (else the default beside it) when installed.
  const PersonalSettings settings =
      LoadSettings(FindSettingsPlace(ProgramFolder(), UserConfigFolder(kAppName)).read_path);
  common.currency_symbol = settings.CurrencySymbol.empty() ? "$" : settings.CurrencySymbol;
  common.font_choice = settings.PrinterFontChoice;
  return common;
}

void CheckFormat(const CommonOptions& common, const std::vector<std::string>& allowed) {
  if (std::find(allowed.begin(), allowed.end(), common.format) == allowed.end()) {
    std::string list;
    for (const std::string& name : allowed) list += (list.empty() ? "" : ", ") + name;
    throw UsageError("--format: '" + common.format + "' is not one of " + list);
  }
  if ((common.format == "pdf" || common.format == "bgt") && !common.output) {
    throw UsageError("--format " + common.format + " needs --output FILE");
  }
}

DayNumber Today() {
  if (const char* fixed = std::getenv("PLENVORA_TODAY"); fixed != nullptr && *fixed != '\0') {
    if (const std::optional<DayNumber> day = ParseIsoDate(fixed)) return *day;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ToDayNumber(CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

bool WriteResult(const CommonOptions& common, const std::string& bytes, std::ostream& out,
                 std::ostream& err) {
  if (!common.output) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      err << "plenvora-calc: cannot write to standard output\n";
      return false;
    }
    return true;
  }
  // A device, a pipe or a socket is written through (--output /dev/stdout, a FIFO a script
  // reads), never replaced by a file.
  const std::string& target = *common.output;
  if (const auto failure = WriteFileSafely(target, bytes, NonRegularTarget::kWriteThrough)) {
    err << "plenvora-calc: cannot write " << target << ": " << TerminalLines(*failure) << "\n";
    return false;
  }
  return true;
}

std::string ProgramFolder() {
  std::string path(PATH_MAX, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return "";
  path.resize(static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace plenvora::cli
