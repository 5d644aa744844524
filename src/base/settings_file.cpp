#include "base/settings_file.h"

#include <optional>

#include "base/cp1252.h"
#include "base/safe_file.h"
#include "base/text.h"

namespace plenvora {

namespace {

constexpr int kSymbolMaxChars = 2;
constexpr int kNameMaxChars = 97;
// Only the first line matters; a larger file is not a settings file we wrote.
constexpr std::size_t kMaxBytesRead = 64 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads comma-separated fields the way the file was always read: blanks before a field are
// skipped, a quoted field runs to its closing quote, an unquoted one to the next comma or
// line end (its trailing blanks dropped). A line end also ends a field.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // nullopt when the text has ended or the field is broken (a quote never closed).
  std::optional<std::string> Next() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    std::string field;
    if (text_[pos_] == '"') {
      const std::size_t close = text_.find('"', pos_ + 1);
      if (close == std::string_view::npos) return std::nullopt;
      field = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      // Anything between the closing quote and the separator is not part of the field.
      while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    } else {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
      field = std::string(text_.substr(start, pos_ - start));
      // A stray quote (a hand-edited file) is left out: the boxes refuse it and the file
      // cannot hold it, so the value shown is the value saved.
      std::erase(field, '"');
      while (!field.empty() && IsBlank(field.back())) field.pop_back();
    }
    SkipSeparator();
    return field;
  }

 private:
  void SkipSeparator() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == ',') {
      ++pos_;
    } else if (text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
      ++pos_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<std::int16_t> FontChoice(const std::string& field) {
  if (field.size() != 1 || field[0] < '0' || field[0] > '3') return std::nullopt;
  return static_cast<std::int16_t>(field[0] - '0');
}

// The first `max_chars` characters, as the boxes limit them.
std::string Limited(const std::string& text, int max_chars) {
  return CharCount(text) > max_chars ? RightJustify(text, max_chars) : text;
}

// A text field as the file holds it: Windows-1252, no double quote (it would end the
// field early). Characters the encoding lacks cannot be typed; should one arrive anyway
// it is written as "?" rather than failing the save.
std::string FileText(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t length = 1;
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    const std::string_view one = utf8.substr(i, length);
    i += one.size();
    if (one == "\"") continue;
    const auto byte = Utf8ToCp1252(one);
    out += byte ? *byte : "?";
  }
  return out;
}

}  // namespace

PersonalSettings ParseSettings(std::string_view file_bytes) {
  PersonalSettings settings;
  const std::string text = Cp1252ToUtf8(file_bytes);
  FieldReader reader(text);
  // Each value is kept as soon as it is read, so a short file keeps what it had. Control
  // characters, which a hand-edited or damaged file may hold, must never reach a label, an
  // amount or a printout: they are dropped.
  if (const auto symbol = reader.Next()) {
    settings.CurrencySymbol = Limited(VisibleText(*symbol, ""), kSymbolMaxChars);
    if (const auto font = reader.Next()) {
      settings.PrinterFontChoice = FontChoice(*font).value_or(0);
      if (const auto name = reader.Next()) {
        settings.UserName = Limited(VisibleText(*name, ""), kNameMaxChars);
        settings.all_fields_read = true;
      }
    }
  }
  if (settings.CurrencySymbol.empty()) settings.CurrencySymbol = "$";
  return settings;
}

std::string SerializeSettings(const PersonalSettings& settings) {
  const int font = settings.PrinterFontChoice >= 0 && settings.PrinterFontChoice <= 3
                       ? settings.PrinterFontChoice
                       : 0;
  return "\"" + FileText(settings.CurrencySymbol) + "\"," + std::to_string(font) + ",\"" +
         FileText(settings.UserName) + "\"\r\n";
}

PersonalSettings LoadSettings(const std::string& path) {
  const FileRead read = ReadRegularFile(path, kMaxBytesRead);
  if (read.status != ReadStatus::kRead && read.status != ReadStatus::kTooLarge)
    return ParseSettings("");
  return ParseSettings(read.bytes);
}

bool SaveSettings(const std::string& path, const PersonalSettings& settings) {
  return !WriteFileSafely(path, SerializeSettings(settings), NonRegularTarget::kRefuse);
}

}  // namespace plenvora
