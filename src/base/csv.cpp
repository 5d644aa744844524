#include "base/csv.h"

#include <algorithm>

#include "base/text.h"

namespace plenvora {

std::string CsvField(std::string_view text) {
  // RFC 4180 fields hold printable text and line breaks only: any other control character
  // is shown as the windows show it, in a quoted field.
  std::string shown;
  bool controls = false;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    controls = controls || HoldsControlCharacter(piece);
    shown += VisibleText(piece);
    if (end < text.size()) shown += text[end];
    start = end + 1;
  }
  const bool quote = controls || shown.find_first_of(",\"\r\n") != std::string::npos ||
                     (!shown.empty() && (shown.front() == ' ' || shown.back() == ' '));
  if (!quote) return shown;
  std::string out = "\"";
  for (const char c : shown) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  line += "\r\n";
  return line;
}

}  // namespace plenvora
