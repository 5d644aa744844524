#include "budget/budget_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/cp1252.h"
#include "base/safe_file.h"

namespace plenvora::budget {

const Failure kLoadFileFailure{"File not found or wrong format. Check Filename and/or Directory",
                               "Load File"};
const Failure kSavingFailure{" Bad filename, must be in the form MYFILE.BGT", "Saving Error"};
const Failure kNoRecordsToSave{"No Records to Save", "Help"};

namespace {

constexpr std::size_t kMaxFileBytes = 16u << 20;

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
  const FileRead read = ReadRegularFile(path, kMaxFileBytes);
  // "File not found" says it already for a missing file, and "wrong format" for a bad one.
  if (read.status == ReadStatus::kMissing) return kLoadFileFailure;
  if (read.status != ReadStatus::kRead) return WithReason(kLoadFileFailure, read.why);
  return ParseBudget(read.bytes);
}

std::optional<Failure> OpenBudgetFile(const std::string& path, BudgetModel& model) {
  auto tables = LoadBudgetFile(path);
  if (!tables) return tables.failure();
  model.ReplaceTables(std::move(*tables));
  return std::nullopt;
}

std::optional<Failure> SaveBudgetFile(const std::string& path, const BudgetTables& tables) {
  const auto bytes = SerializeBudget(tables);
  if (!bytes) return bytes.failure();
  if (const auto why = WriteFileSafely(path, *bytes, NonRegularTarget::kRefuse))
    return WithReason(kSavingFailure, *why);
  return std::nullopt;
}

std::string BareFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace plenvora::budget
