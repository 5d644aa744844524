#include "budget/budget_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#include "shell/cp1252.h"

namespace plenvora::budget {

const Failure kLoadFileFailure{"File not found or wrong format. Check Filename and/or Directory",
                               "Load File"};
const Failure kSavingFailure{" Bad filename, must be in the form MYFILE.BGT", "Saving Error"};
const Failure kNoRecordsToSave{"No Records to Save", "Help"};

namespace {

constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

struct Field {
  std::string_view text;
  bool quoted = false;
};

// Takes a file's fields in order, as a sequential reader does. Commas and line ends (CR LF,
// LF or CR) both end a field; blanks before a field are skipped, and so are blank lines
// before a field that starts a line (a comma promises a field, so "1,,5" and a comma before
// a line end leave an empty one). A field that begins with a double quote runs to the next
// double quote, which must come before the line ends: descriptions never hold a line end, and
// a lost closing quote must not swallow the records below it. After the closing quote only
// blanks may stand before the comma or line end. A Ctrl-Z (0x1A) outside quotes ends the
// text, as DOS editors marked it; nothing after the last field the counts call for is read.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  // The next field; nullopt when the text has ended or the field is malformed.
  std::optional<Field> Next() {
    SkipBlanks();
    if (at_line_start_) {
      while (!AtEnd() && IsLineEnd(bytes_[pos_])) {
        SkipLineEnd();
        SkipBlanks();
      }
    }
    if (AtEnd()) return std::nullopt;
    Field field;
    if (bytes_[pos_] == '"') {
      std::size_t close = pos_ + 1;
      while (close < bytes_.size() && bytes_[close] != '"' && !IsLineEnd(bytes_[close])) ++close;
      if (close >= bytes_.size() || bytes_[close] != '"') return std::nullopt;
      field.text = bytes_.substr(pos_ + 1, close - pos_ - 1);
      field.quoted = true;
      pos_ = close + 1;
      SkipBlanks();
      if (!AtEnd() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) return std::nullopt;
    } else {
      const std::size_t start = pos_;
      std::size_t last = pos_;  // one past the last non-blank
      while (!AtEnd() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) {
        if (bytes_[pos_] == '"') return std::nullopt;
        if (!IsBlank(bytes_[pos_])) last = pos_ + 1;
        ++pos_;
      }
      field.text = bytes_.substr(start, last - start);
    }
    if (!AtEnd() && bytes_[pos_] == ',') {
      ++pos_;
      at_line_start_ = false;
    } else {
      if (!AtEnd()) SkipLineEnd();
      at_line_start_ = true;
    }
    return field;
  }

 private:
  bool AtEnd() const { return pos_ >= bytes_.size() || bytes_[pos_] == '\x1a'; }
  void SkipBlanks() {
    while (pos_ < bytes_.size() && IsBlank(bytes_[pos_])) ++pos_;
  }
  void SkipLineEnd() {  // CR LF, LF or CR: one line end
    const char first = bytes_[pos_++];
    if (first == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool at_line_start_ = true;  // the next field begins a line (or the file)
};

struct Number {
  Currency value;
  bool whole = false;  // no fraction at all, not even one rounded away
};

// A plain decimal: optional minus, digits with at most one point, at least one digit.
// Rounded to four decimals, ties to even, exactly; nullopt when not such a number (an empty
// or quoted field among them) or beyond the currency range.
std::optional<Number> ParseNumber(const std::optional<Field>& field) {
  if (!field || field->quoted) return std::nullopt;
  std::string_view text = field->text;
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  __int128 scaled = 0;  // ten-thousandths
  int decimals = -1;    // -1 before the point
  bool any_digit = false;
  bool fraction = false;   // a non-zero digit after the point
  int dropped_first = -1;  // first dropped decimal digit
  bool dropped_rest = false;
  for (char c : text) {
    if (c == '.') {
      if (decimals >= 0) return std::nullopt;
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    any_digit = true;
    if (decimals >= 0 && c != '0') fraction = true;
    if (decimals < 0) {
      scaled = scaled * 10 + (c - '0');
      if (scaled > (static_cast<__int128>(1) << 80)) return std::nullopt;
    } else if (decimals < 4) {
      scaled = scaled * 10 + (c - '0');
      ++decimals;
    } else if (dropped_first < 0) {
      dropped_first = c - '0';
    } else if (c != '0') {
      dropped_rest = true;
    }
  }
  if (!any_digit) return std::nullopt;
  for (int d = std::max(decimals, 0); d < 4; ++d) scaled *= 10;
  if (dropped_first > 5 || (dropped_first == 5 && (dropped_rest || scaled % 2 != 0))) ++scaled;
  if (negative) scaled = -scaled;
  if (scaled > INT64_MAX || scaled < INT64_MIN) return std::nullopt;
  return Number{Currency::FromRaw(static_cast<std::int64_t>(scaled)), !fraction};
}

// A count: a whole number 0..500.
std::optional<int> ReadCount(FieldReader& fields) {
  const auto number = ParseNumber(fields.Next());
  if (!number || !number->whole || number->value.raw() < 0) return std::nullopt;
  const std::int64_t count = number->value.raw() / Currency::kScale;
  if (count > kMaxRecords) return std::nullopt;
  return static_cast<int>(count);
}

// The four fields of a record. The number only has to be a number: the rows renumber the
// records. The payments are a whole number of at least 1, as the payments box only gives
// (a record with none could not be loaded for change).
std::optional<BudgetRecord> ReadRecord(FieldReader& fields) {
  if (!ParseNumber(fields.Next())) return std::nullopt;
  const auto description = fields.Next();
  if (!description) return std::nullopt;
  const auto annual = ParseNumber(fields.Next());
  if (!annual) return std::nullopt;
  const auto payments = ParseNumber(fields.Next());
  if (!payments || !payments->whole || payments->value.raw() < Currency::kScale) return std::nullopt;
  BudgetRecord record;
  record.Description = Cp1252ToUtf8(description->text);
  record.AnnualAmount = annual->value;
  record.PaymentsPerYear = payments->value;
  return record;
}

bool ReadSide(FieldReader& fields, std::vector<BudgetRecord>& records) {
  const auto count = ReadCount(fields);
  if (!count) return false;
  records.reserve(*count);
  for (int i = 0; i < *count; ++i) {
    auto record = ReadRecord(fields);
    if (!record) return false;
    record->RecordNo = static_cast<std::int16_t>(i + 1);
    records.push_back(std::move(*record));
  }
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

Outcome<std::string> SerializeBudget(const BudgetTables& tables) {
  std::string out;
  out.reserve(64 * (tables.income.size() + tables.expenses.size()) + 16);
  for (const auto* side : {&tables.income, &tables.expenses}) {
    out += std::to_string(side->size());
    out += "\r\n";
    int number = 0;
    for (const BudgetRecord& record : *side) {
      const auto description = Utf8ToCp1252(record.Description);
      if (!description || description->find_first_of("\"\r\n") != std::string::npos)
        return kSavingFailure;
      out += std::to_string(++number);
      out += ",\"";
      out += *description;
      out += "\",";
      out += record.AnnualAmount.ToPlainDecimal();
      out += ',';
      out += record.PaymentsPerYear.ToPlainDecimal();
      out += "\r\n";
    }
  }
  return out;
}

Outcome<BudgetTables> ParseBudget(std::string_view bytes) {
  FieldReader fields(bytes);
  BudgetTables tables;
  if (!ReadSide(fields, tables.income) || !ReadSide(fields, tables.expenses)) return kLoadFileFailure;
  return tables;  // whatever follows the last record is not read
}

Outcome<BudgetTables> LoadBudgetFile(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return kLoadFileFailure;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileBytes) return kLoadFileFailure;
  std::ifstream in(path, std::ios::binary);
  if (!in) return kLoadFileFailure;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size()) || in.bad()) return kLoadFileFailure;
  // A file that grew while being read is read no further than its size said.
  return ParseBudget(bytes);
}

std::optional<Failure> OpenBudgetFile(const std::string& path, BudgetModel& model) {
  auto tables = LoadBudgetFile(path);
  if (!tables) return tables.failure();
  model.ReplaceTables(std::move(*tables));
  return std::nullopt;
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  if (path.empty()) return false;
  std::error_code error;
  fs::path target(path);
  if (fs::is_symlink(target, error)) {
    const fs::path resolved = fs::canonical(target, error);
    if (!error) target = resolved;
  }
  if (fs::is_directory(target, error)) return false;
  struct stat old_stat {};
  const bool had_file = ::stat(target.c_str(), &old_stat) == 0;

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::random_device seed;
  std::mt19937_64 random(seed());
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder / ("." + target.filename().string() + "." + std::to_string(random() % 1000000000) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  bool ok = WriteAll(fd, bytes);
  if (ok && had_file) ok = ::fchmod(fd, old_stat.st_mode & 07777) == 0 || errno == EPERM;
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself last; a folder that cannot be synced is no reason to fail.
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

std::optional<Failure> SaveBudgetFile(const std::string& path, const BudgetTables& tables) {
  const auto bytes = SerializeBudget(tables);
  if (!bytes) return bytes.failure();
  if (!WriteFileReplacing(path, *bytes)) return kSavingFailure;
  return std::nullopt;
}

std::string BareFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace plenvora::budget
