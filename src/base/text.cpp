#include "base/text.h"

#include <charconv>
#include <limits>

namespace plenvora {

namespace {

constexpr int kBackspace = 8;
constexpr int kDeleteChar = 127;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset where character number `count` starts (or the text's end).
std::size_t ByteOffsetOfChar(std::string_view text, int count) {
  std::size_t i = 0;
  int seen = 0;
  while (i < text.size()) {
    if (!IsContinuationByte(text[i])) {
      if (seen == count) return i;
      ++seen;
    }
    ++i;
  }
  return text.size();
}

// The length in bytes of the control character at `i`, 0 when there is none there.
std::size_t ControlLength(std::string_view utf8, std::size_t i) {
  const auto byte = static_cast<unsigned char>(utf8[i]);
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (byte == 0xC2 && i + 1 < utf8.size()) {
    const auto next = static_cast<unsigned char>(utf8[i + 1]);
    if (next >= 0x80 && next < 0xA0) return 2;
  }
  return 0;
}

}  // namespace

bool HoldsControlCharacter(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i)
    if (ControlLength(utf8, i) > 0) return true;
  return false;
}

std::string VisibleText(std::string_view utf8, std::string_view replacement) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t control = ControlLength(utf8, i);
    if (control == 0) {
      out += utf8[i++];
      continue;
    }
    if (utf8[i] == '\t') {
      out += ' ';
    } else {
      out += replacement;
    }
    i += control;
  }
  return out;
}

int CharCount(std::string_view text) {
  int count = 0;
  for (char c : text)
    if (!IsContinuationByte(c)) ++count;
  return count;
}

std::string RightJustify(std::string_view text, int width) {
  if (width <= 0) return "";
  const int length = CharCount(text);
  if (length >= width) return std::string(text.substr(0, ByteOffsetOfChar(text, width)));
  std::string result(static_cast<std::size_t>(width - length), ' ');
  result += text;
  return result;
}

LeadingNumber ScanLeadingNumber(std::string_view text, std::string_view points) {
  LeadingNumber number;
  bool started = false;  // a digit or the point was read, so a minus no longer leads
  bool seen_point = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '-' && !started && !number.negative) {
      number.negative = true;
    } else if (c >= '0' && c <= '9') {
      if (seen_point) {
        number.fraction += c;
      } else if (c != '0' || !number.whole.empty()) {
        number.whole += c;
      }
      started = true;
    } else if (!seen_point && points.find(c) != std::string_view::npos) {
      seen_point = started = true;
    } else {
      break;
    }
  }
  return number;
}

std::optional<Currency> ToCurrency(const LeadingNumber& number, int divisor, int decimals) {
  using U128 = unsigned __int128;
  // More than 20 whole digits is at least 10^20 / divisor: beyond the range for every
  // divisor the boxes use, and the 128-bit count below stays far from overflow.
  if (number.whole.size() > 20 || divisor < 1 || decimals < 0 || decimals > 4) return std::nullopt;
  // The number x 10^5 from its first five decimals; `sticky` says whether any digit after
  // them is not zero.
  constexpr int kKept = 5;
  U128 count = 0;
  for (char c : number.whole) count = count * 10 + static_cast<unsigned>(c - '0');
  for (int i = 0; i < kKept; ++i) {
    const char c = i < static_cast<int>(number.fraction.size()) ? number.fraction[i] : '0';
    count = count * 10 + static_cast<unsigned>(c - '0');
  }
  const bool sticky = number.fraction.size() > kKept &&
                      number.fraction.find_first_not_of('0', kKept) != std::string::npos;
  // x / divisor x 10^decimals = (count + sticky part) / step, and step is even (a power of
  // ten of at least 10, times the divisor): twice the remainder is then at most step - 2
  // below a half, so the sticky part can only decide an exact half.
  U128 step = static_cast<U128>(divisor);
  for (int i = decimals; i < kKept; ++i) step *= 10;
  U128 rounded = count / step;
  const U128 twice_remainder = count % step * 2;
  if (twice_remainder > step || (twice_remainder == step && (sticky || rounded % 2 == 1))) ++rounded;
  for (int i = decimals; i < 4; ++i) rounded *= 10;
  const U128 limit = number.negative ? U128{1} << 63 : (U128{1} << 63) - 1;
  if (rounded > limit) return std::nullopt;
  const std::int64_t raw = number.negative ? static_cast<std::int64_t>(U128{0} - rounded)
                                           : static_cast<std::int64_t>(rounded);
  return Currency::FromRaw(raw);
}

double ReadLeadingNumber(std::string_view text, std::string_view points) {
  const LeadingNumber number = ScanLeadingNumber(text, points);
  if (number.whole.empty() && number.fraction.find_first_not_of('0') == std::string::npos)
    return 0.0;  // "", "-", ".", "0.000": never -0
  const std::string digits = (number.whole.empty() ? "0" : number.whole) + "." +
                             (number.fraction.empty() ? "0" : number.fraction);
  double value = 0.0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large for a double (a whole part with hundreds of digits) or too small.
    value = number.whole.empty() ? 0.0 : std::numeric_limits<double>::infinity();
  }
  if (value == 0.0) return 0.0;
  return number.negative ? -value : value;
}

FilteredKey FilterDigitKey(int key) {
  if (key == kBackspace || key == kDeleteChar || (key >= '0' && key <= '9')) return {key, false};
  return {0, true};
}

FilteredKey FilterDecimalKey(int key, int decimal_key) {
  if (key == decimal_key) return {key, false};
  return FilterDigitKey(key);
}

}  // namespace plenvora
