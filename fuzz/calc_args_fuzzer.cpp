// plenvora-calc's argument handling on arbitrary arguments: the option reader, the amount and
// whole-number readers, and each subcommand's entry point run into string streams.
//
// Input: the arguments one per line (the first is the subcommand), then optionally a NUL
// byte and the bytes of a budget file. The argument "@" stands for that file. --output is
// always sent into a private temporary folder, so nothing outside it is ever written.
//
// Properties: only UsageError leaves a subcommand (exit 2, with a message); otherwise the
// exit status is 0 or 1; a refusal (1) says why on standard error and writes nothing; a
// success writes no message and complete output: text ends with a line end, json is one
// well-formed document in UTF-8, csv rows all have the header's field count, bgt reads back
// to the records of the file it came from, a report is cancelled only by the header "1".

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "budget/budget_file.h"
#include "cli/cli.h"
#include "fuzz_check.h"

using namespace plenvora;

namespace {

// LLVMFuzzerInitialize sets these three once, before the first input. They are globals because the
// exit handler, a lambda without captures, has to reach them.
std::string g_folder;  // the private temporary folder
// Takes the place of an "@" argument and is rewritten from the input's bytes before each budget
// run.
std::string g_budget_path;
// Replaces the path given to --output. It is unlinked before each run, so finding it afterwards
// means that this run wrote it.
std::string g_output_path;

// Points and digits together must account for the whole text after one optional minus, so nothing
// else can be in it. "-.5" and "5." pass; "-", "1e5" and "1.2.3" do not.
bool IsPlainDecimal(std::string_view text) {
  if (text.starts_with("-")) text.remove_prefix(1);
  const auto points = std::count(text.begin(), text.end(), '.');
  const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  return points <= 1 && digits > 0 && static_cast<std::size_t>(points + digits) == text.size();
}

// Sets no limit on length, so a caller that converts the text has to allow for values too large
// for the type.
bool IsWholeNumberText(std::string_view text) {
  if (text.starts_with("-")) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- a strict JSON reader (RFC 8259), only to tell well-formed from not ----
class JsonChecker {
 public:
  // Keeps a view, not a copy: the text must outlive the checker.
  explicit JsonChecker(std::string_view text) : s_(text) {}
  // One value with optional blanks around it must use up the whole text, so "{} x" fails at the
  // final comparison.
  bool Document() {
    Blank();
    if (!Value(0)) return false;
    Blank();
    return i_ == s_.size();
  }

 private:
  void Blank() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  // Moves on only when the character matches. A false result leaves the position alone, which lets
  // callers use it for optional characters.
  bool Eat(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // Near the end substr gives a shorter piece, which compares unequal. What follows the word is
  // left to the caller: in "truex" the "x" is refused there.
  bool Literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool Digits() {
    const std::size_t start = i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    return i_ > start;
  }
  bool Number() {
    Eat('-');
    // A leading zero stands alone: for "01" this returns true with the "1" unread, and the caller
    // then fails on it.
    if (Eat('0')) {
    } else if (!Digits()) {
      return false;
    }
    // A point needs at least one digit after it, so "1." is refused.
    if (Eat('.') && !Digits()) return false;
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      // Takes one sign at most; in "1e+-5" the minus is left over and Digits fails on it.
      if (!Eat('+')) Eat('-');
      if (!Digits()) return false;
    }
    return true;
  }
  // Expects i_ on a byte of 0x80 or more and moves it only once the whole sequence is accepted.
  // Lead bytes C0 and C1 are refused because they could only begin overlong forms.
  bool Utf8Sequence() {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s_[k]); };
    const unsigned char lead = byte(i_);
    int length = 0;
    std::uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, cp = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, cp = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, cp = lead & 0x07;
    else return false;
    if (i_ + length > s_.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((byte(i_ + k) & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (byte(i_ + k) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by the length. E0 80 80 decodes to
    // 0, below the 0x800 of three bytes, and is refused as overlong; ED A0 80 gives 0xD800, a
    // surrogate, and is refused too.
    static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i_ += length;
    return true;
  }
  bool String() {
    if (!Eat('"')) return false;
    while (i_ < s_.size()) {
      const unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      // Raw control characters, line ends and NUL included, are allowed in a JSON string only as
      // escapes.
      if (c < 0x20) return false;
      if (c == '\\') {
        ++i_;
        if (i_ >= s_.size()) return false;
        const char e = s_[i_++];
        if (e == 'u') {
          for (int k = 0; k < 4; ++k, ++i_)
            if (i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_]))) return false;
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return false;
        }
      } else if (c >= 0x80) {
        if (!Utf8Sequence()) return false;
      } else {
        ++i_;
      }
    }
    return false;
  }
  // The outermost value has depth 0. The limit keeps hostile nesting from exhausting the stack; a
  // value at depth 65 counts as malformed.
  bool Value(int depth) {
    if (depth > 64 || i_ >= s_.size()) return false;
    switch (s_[i_]) {
      case '{': {
        ++i_;
        Blank();
        // The empty object is settled before the loop, which demands a member after each comma.
        // That is how {"a":1,} fails: String finds the brace instead of a quote.
        if (Eat('}')) return true;
        do {
          Blank();
          if (!String()) return false;
          Blank();
          if (!Eat(':')) return false;
          Blank();
          if (!Value(depth + 1)) return false;
          Blank();
        } while (Eat(','));
        return Eat('}');
      }
      case '[': {
        ++i_;
        Blank();
        // As with objects, "[]" is settled here, and "[1,]" fails because no value starts with the
        // bracket.
        if (Eat(']')) return true;
        do {
          Blank();
          if (!Value(depth + 1)) return false;
          Blank();
        } while (Eat(','));
        return Eat(']');
      }
      case '"': return String();
      case 't': return Literal("true");
      case 'f': return Literal("false");
      case 'n': return Literal("null");
      default: return Number();
    }
  }
  std::string_view s_;
  std::size_t i_ = 0;
};

// Field counts of RFC 4180 records ended by CR LF; nullopt when a record is malformed.
std::optional<std::vector<std::size_t>> CsvFieldCounts(std::string_view text) {
  std::vector<std::size_t> counts;
  std::size_t i = 0;
  // Empty text gives an empty list rather than nullopt, so the caller has to test for both.
  while (i < text.size()) {
    // Counts one more than the commas outside quotes: "a," before the line end has two fields, the
    // second empty.
    std::size_t fields = 1;
    while (true) {
      if (i < text.size() && text[i] == '"') {
        ++i;
        while (true) {
          if (i >= text.size()) return std::nullopt;
          if (text[i] == '"') {
            // A doubled quote is a quote inside the field, so "a""b" is one field; a single one
            // closes it.
            if (i + 1 < text.size() && text[i + 1] == '"') {
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          ++i;
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '"' && text[i] != '\n') ++i;
        if (i < text.size() && (text[i] == '"' || text[i] == '\n')) return std::nullopt;
      }
      if (i < text.size() && text[i] == ',') {
        ++i;
        ++fields;
        continue;
      }
      // Reached after a field with no comma behind it. Text after a closing quote, a lone CR and a
      // last record without its line end all fail here.
      if (text.substr(i, 2) != "\r\n") return std::nullopt;
      i += 2;
      break;
    }
    counts.push_back(fields);
  }
  return counts;
}

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes as written,
// which the CSV check for CR LF depends on.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Shown(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& arg : args) out += " " + fuzz::Shown(arg);
  return out;
}

// The format and whether --output is given, as the subcommands read their options: every
// option but --dates takes a value, inline after "=" or the next argument.
struct Scanned {
  std::string format = "text";
  std::string header;
  bool output = false;
};
// Expects the arguments without the subcommand. When an option is repeated, the last value counts.
Scanned ScanOptions(const std::vector<std::string>& args) {
  Scanned scanned;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--") || arg.size() <= 2) continue;
    const std::size_t equals = arg.find('=');
    // The length leaves out the two dashes: in "--format=json" the equals sign is at 8, so the
    // name has 6 characters.
    const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (name != "dates" && i + 1 < args.size()) {
      // The next argument is taken even if it looks like an option: "--format --output" makes
      // "--output" the format and leaves output false.
      value = args[++i];
    }
    if (name == "format") scanned.format = value;
    if (name == "header") scanned.header = value;
    if (name == "output") scanned.output = true;
  }
  return scanned;
}

// The option reader alone over the arguments: it ends, one step at a time.
void WalkArguments(const std::vector<std::string>& args) {
  cli::ArgReader reader(args);
  std::size_t steps = 0;
  try {
    while (!reader.AtEnd()) {
      // Each step has to use up at least one argument. A reader that stands still exceeds the
      // count and trips this check instead of looping forever.
      FUZZ_CHECK(++steps <= args.size(), Shown(args));
      if (reader.PeekIsOption()) {
        const std::string option = reader.NextOption();
        // Every other option takes its value; the rest leave a "--name=value" pending.
        if (steps % 2 == 0) (void)reader.Value(option);
      } else {
        (void)reader.NextPositional("FILE");
      }
    }
  } catch (const cli::UsageError& e) {
    FUZZ_CHECK(*e.what() != '\0', Shown(args));
  }
}

// An amount on the command line is stored as its digits say, exactly: ties to even at the
// fifth decimal, every later digit deciding; a plain decimal beyond the range is refused as
// such, anything else as not a plain decimal.
void CheckNumberReaders(const std::string& text) {
  const fuzz::ExactAmount expected = fuzz::ReadExactAmount(text);
  try {
    const Currency amount = cli::ParseAmount("principal", text);
    FUZZ_CHECK(IsPlainDecimal(text), fuzz::Shown(text));
    FUZZ_CHECK(expected.kind == fuzz::ExactAmount::Kind::kAmount && expected.raw == amount.raw(),
               fuzz::Shown(text) + " stored as " + amount.ToPlainDecimal());
  } catch (const cli::UsageError& e) {
    const std::string_view message = e.what();
    FUZZ_CHECK(message.starts_with("--principal: '" + text + "'"), e.what());
    FUZZ_CHECK(expected.kind != fuzz::ExactAmount::Kind::kAmount, fuzz::Shown(text) + ": " + e.what());
    FUZZ_CHECK(message.ends_with(expected.kind == fuzz::ExactAmount::Kind::kOutOfRange
                                     ? "is out of range"
                                     : "is not a plain decimal number"),
               fuzz::Shown(text) + ": " + e.what());
  }
  for (const auto& [min, max] : {std::pair{0, 3}, std::pair{0, 999999999}, std::pair{-1000, 1000}}) {
    try {
      const int value = cli::ParseWholeNumber("term", text, min, max);
      FUZZ_CHECK(IsWholeNumberText(text) && value >= min && value <= max, fuzz::Shown(text));
      FUZZ_CHECK(std::strtoll(text.c_str(), nullptr, 10) == value, fuzz::Shown(text));
    } catch (const cli::UsageError& e) {
      FUZZ_CHECK(std::string_view(e.what()).starts_with("--term: '" + text + "'"), e.what());
      if (IsWholeNumberText(text) && text.size() < 12) {
        const long long value = std::strtoll(text.c_str(), nullptr, 10);
        FUZZ_CHECK(value < min || value > max, fuzz::Shown(text));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Fixed surroundings: the C locale's forms and a fixed today.
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_TIME"}) unsetenv(name);
  // LANG takes effect only because LC_ALL and the categories above, which would override it, have
  // been removed.
  setenv("LANG", "C.UTF-8", 1);
  setenv("TZ", "UTC", 1);
  setenv("PLENVORA_TODAY", "2024-03-05", 1);
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string folder = std::string(base) + "/plenvora-fuzz-XXXXXX";
  // mkdtemp replaces the X's in place, hence the writable string; the finished name is copied to
  // g_folder afterwards.
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  g_folder = folder;
  g_budget_path = g_folder + "/budget.bgt";
  g_output_path = g_folder + "/out";
  // rmdir removes only an empty folder, so both files go first. The global strings were
  // constructed before this registration and are therefore still alive when the handler runs.
  std::atexit([] {
    ::unlink(g_budget_path.c_str());
    ::unlink(g_output_path.c_str());
    ::rmdir(g_folder.c_str());
  });
  return 0;
}

// Splits the input, redirects its paths, tries the readers on their own, then runs the subcommand
// and judges its status, streams and output file together.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view arg_text = input.substr(0, nul);
  // The case without a NUL is kept apart because npos + 1 wraps to 0 and would make the whole
  // input the file.
  const std::string_view file_bytes = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);

  std::vector<std::string> args;
  // The "<=" keeps an empty last piece, so even empty input gives one argument and args.front()
  // below is valid.
  for (std::size_t start = 0; start <= arg_text.size();) {
    const std::size_t end = std::min(arg_text.find('\n', start), arg_text.size());
    args.emplace_back(arg_text.substr(start, end - start));
    start = end + 1;
  }
  if (args.size() > 64) return 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "@") {
      args[i] = g_budget_path;
    } else if (args[i].starts_with("--output=") && args[i].size() > 9) {
      // An empty value, here or as the next argument, is left as it is: it names no file, and the
      // subcommand still gets to handle it.
      args[i] = "--output=" + g_output_path;
    } else if (args[i] == "--output" && i + 1 < args.size() && !args[i + 1].empty()) {
      // Steps over the replaced path, so "--output @" writes to the output file and not over the
      // budget file.
      args[++i] = g_output_path;
    }
  }
  for (const std::string& arg : args) CheckNumberReaders(arg);

  // A copy, since the erase below shifts the remaining arguments into its place.
  const std::string command = args.front();
  args.erase(args.begin());
  WalkArguments(args);
  int (*run)(const std::vector<std::string>&, cli::Io&) = nullptr;
  if (command == "loan") run = cli::RunLoan;
  else if (command == "savings") run = cli::RunSavings;
  else if (command == "year-amount") run = cli::RunYearAmount;
  else if (command == "budget") run = cli::RunBudget;
  else return 0;

  const Scanned scanned = ScanOptions(args);
  const bool has_output = scanned.output;
  const std::string& format = scanned.format;
  const bool is_budget = run == cli::RunBudget;
  if (is_budget) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the subcommand opens it. Truncation removes what a longer earlier input left.
    std::ofstream(g_budget_path, std::ios::binary | std::ios::trunc)
        .write(file_bytes.data(), static_cast<std::streamsize>(file_bytes.size()));
  }
  ::unlink(g_output_path.c_str());

  std::ostringstream out;
  std::ostringstream err;
  cli::Io io{out, err};
  int status = 0;
  bool usage = false;
  // Any other exception type passes through and ends the process, which the fuzzer reports as a
  // crash.
  try {
    status = run(args, io);
  } catch (const cli::UsageError& e) {
    usage = true;
    FUZZ_CHECK(*e.what() != '\0', command + Shown(args));
  }
  // Built before the checks so that each failure can show the command, status and both streams;
  // standard output is cut to 2,000 bytes.
  const std::string shown = command + Shown(args) + "\nstatus " + std::to_string(status) +
                            "\nout " + fuzz::Shown(out.str().substr(0, 2000)) + "\nerr " +
                            fuzz::Shown(err.str());
  if (usage) {
    // A usage error has to surface before anything is written, to the stream or to the file.
    // Status is still 0 here, which is why the flag is tested first.
    FUZZ_CHECK(out.str().empty() && access(g_output_path.c_str(), F_OK) != 0, shown);
    return 0;
  }
  FUZZ_CHECK(status == 0 || status == 1, shown);
  if (status == 1) {
    FUZZ_CHECK(!err.str().empty() && err.str().back() == '\n', shown);
    FUZZ_CHECK(out.str().empty(), shown);
    FUZZ_CHECK(access(g_output_path.c_str(), F_OK) != 0, shown);
    return 0;
  }
  FUZZ_CHECK(err.str().empty(), shown);
  if ((format == "report" || format == "pdf") && scanned.header == "1") {
    // The header prompt's cancel: nothing is printed, and that is no failure.
    FUZZ_CHECK(out.str().empty() && access(g_output_path.c_str(), F_OK) != 0, shown);
    return 0;
  }
  // From here on the checks are the same whether the result went to the file or to standard
  // output.
  const std::string result = has_output ? ReadWhole(g_output_path) : out.str();
  if (has_output) FUZZ_CHECK(out.str().empty() && access(g_output_path.c_str(), F_OK) == 0, shown);
  // Also makes the calls to back() below valid.
  FUZZ_CHECK(!result.empty(), shown);

  if (format == "json") {
    FUZZ_CHECK(result.back() == '\n' && JsonChecker(result).Document(), shown);
  } else if (format == "csv") {
    const auto counts = CsvFieldCounts(result);
    // The first test covers malformed text, the second an empty list, for which front() would be
    // undefined.
    FUZZ_CHECK(counts && !counts->empty(), shown);
    for (std::size_t n : *counts) FUZZ_CHECK(n == counts->front(), shown);
  } else if (format == "bgt") {
    // The input's own bytes must parse as well; the two sides are then compared by their number of
    // records.
    const Outcome<budget::BudgetTables> original = budget::ParseBudget(file_bytes);
    const Outcome<budget::BudgetTables> written = budget::ParseBudget(result);
    FUZZ_CHECK(original.ok() && written.ok(), shown);
    for (const budget::Side side : {budget::Side::Income, budget::Side::Expenses})
      FUZZ_CHECK(original->Of(side).size() == written->Of(side).size(), shown);
  } else if (format == "text" || format == "report") {
    FUZZ_CHECK(result.back() == '\n', shown);
  }
  return 0;
}
