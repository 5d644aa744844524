#include "budget/budget_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

struct Field {
  std::string_view text;
  bool quoted = false;
};

// Splits one line into its fields; nullopt for a description without its closing quote,
// text after a closing quote, or a double quote inside an unquoted field.
std::optional<std::vector<Field>> SplitFields(std::string_view line) {
  std::vector<Field> fields;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    Field field;
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) return std::nullopt;
      field.text = line.substr(pos + 1, close - pos - 1);
      field.quoted = true;
      pos = close + 1;
      while (pos < line.size() && IsBlank(line[pos])) ++pos;
      if (pos < line.size() && line[pos] != ',') return std::nullopt;
    } else {
      const std::size_t comma = std::min(line.find(',', pos), line.size());
      field.text = TrimBlanks(line.substr(pos, comma - pos));
      if (field.text.find('"') != std::string_view::npos) return std::nullopt;
      pos = comma;
    }
    fields.push_back(field);
    if (pos >= line.size()) return fields;
    ++pos;  // the comma; a field (perhaps empty) follows it
  }
}

// A plain decimal: optional minus, digits with at most one point, at least one digit.
// Rounded to four decimals, ties to even, exactly; nullopt when not such a number or beyond
// the currency range.
std::optional<Currency> ParseNumber(const Field& field) {
  if (field.quoted) return std::nullopt;
  std::string_view text = field.text;
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  __int128 scaled = 0;  // ten-thousandths
  int decimals = -1;    // -1 before the point
  bool any_digit = false;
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
  return Currency::FromRaw(static_cast<std::int64_t>(scaled));
}

// A count line: one whole number 0..500.
std::optional<int> ParseCount(std::string_view line) {
  const auto fields = SplitFields(line);
  if (!fields || fields->size() != 1) return std::nullopt;
  const auto value = ParseNumber(fields->front());
  if (!value || value->raw() < 0 || value->raw() % Currency::kScale != 0) return std::nullopt;
  const std::int64_t count = value->raw() / Currency::kScale;
  if (count > kMaxRecords) return std::nullopt;
  return static_cast<int>(count);
}

std::optional<BudgetRecord> ParseRecord(std::string_view line) {
  const auto fields = SplitFields(line);
  if (!fields || fields->size() != 4) return std::nullopt;
  const Field& number = (*fields)[0];
  const Field& description = (*fields)[1];
  if (!ParseNumber(number)) return std::nullopt;
  const auto annual = ParseNumber((*fields)[2]);
  const auto payments = ParseNumber((*fields)[3]);
  if (!annual || !payments) return std::nullopt;
  BudgetRecord record;
  record.Description = Cp1252ToUtf8(description.text);
  record.AnnualAmount = *annual;
  record.PaymentsPerYear = *payments;
  return record;
}

class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::optional<std::string_view> Next() {
    if (AtEnd()) return std::nullopt;
    std::size_t end = pos_;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    const std::string_view line = bytes_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    return line;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

bool ReadSide(LineReader& lines, std::vector<BudgetRecord>& records) {
  const auto count_line = lines.Next();
  if (!count_line) return false;
  const auto count = ParseCount(*count_line);
  if (!count) return false;
  records.reserve(*count);
  for (int i = 0; i < *count; ++i) {
    const auto line = lines.Next();
    if (!line) return false;
    auto record = ParseRecord(*line);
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
  LineReader lines(bytes);
  BudgetTables tables;
  if (!ReadSide(lines, tables.income) || !ReadSide(lines, tables.expenses)) return kLoadFileFailure;
  while (const auto rest = lines.Next())
    if (!TrimBlanks(*rest).empty()) return kLoadFileFailure;
  return tables;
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
