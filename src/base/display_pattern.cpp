#include "base/display_pattern.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace plenvora {

namespace {

constexpr std::string_view kShortDate = "Short Date";

// What a numeric pattern asks for. Characters other than "#", "0", "," and "." carry no
// meaning in the program's patterns and are ignored.
struct PatternShape {
  int min_integer_digits = 0;  // "0"s before the point
  bool thousands = false;      // any comma before the point
  bool point = false;          // the point is shown even with no decimals after it
  int min_decimals = 0;        // "0"s after the point
  int max_decimals = 0;        // "0"s and "#"s after the point
};

PatternShape ReadShape(std::string_view pattern) {
  PatternShape shape;
  bool after_point = false;
  for (char c : pattern) {
    if (c == '.') {
      if (after_point) continue;
      after_point = true;
      shape.point = true;
    } else if (c == ',') {
      if (!after_point) shape.thousands = true;
    } else if (c == '0') {
      if (after_point) {
        ++shape.min_decimals;
        ++shape.max_decimals;
      } else {
        ++shape.min_integer_digits;
      }
    } else if (c == '#') {
      if (after_point) ++shape.max_decimals;
    }
  }
  return shape;
}

}  // namespace

std::string GroupDigits(std::string_view digits, const NumberSymbols& symbols) {
  // Where the separators stand, counted in digits from the right.
  std::vector<std::size_t> cuts;
  std::size_t at = 0;
  for (std::size_t g = 0; g < symbols.grouping.size();) {
    const int size = symbols.grouping[g];
    if (size <= 0) break;  // -1: the digits left of here stay together
    at += static_cast<std::size_t>(size);
    if (at >= digits.size()) break;
    cuts.push_back(at);
    if (g + 1 < symbols.grouping.size()) ++g;  // the last size repeats
  }
  std::string text;
  text.reserve(digits.size() + cuts.size() * symbols.thousands.size());
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (!cuts.empty() && digits.size() - i == cuts.back()) {
      text += symbols.thousands;
      cuts.pop_back();
    }
    text += digits[i];
  }
  return text;
}

namespace {

// `integer` and `fraction` are the magnitude's digits already rounded to max_decimals
// (`fraction` has exactly max_decimals digits; `integer` has no leading zeros and is empty
// for zero).
std::string Render(bool negative, std::string integer, std::string fraction,
                   const PatternShape& shape, const NumberSymbols& symbols) {
  if (static_cast<int>(integer.size()) < shape.min_integer_digits)
    integer.insert(0, shape.min_integer_digits - integer.size(), '0');
  while (static_cast<int>(fraction.size()) > shape.min_decimals && !fraction.empty() &&
         fraction.back() == '0')
    fraction.pop_back();

  // Every negative value keeps its sign, one that rounds to zero too ("-.00"): the sign
  // says on which side of zero the amount lies.
  std::string text = negative ? "-" : "";
  text += shape.thousands ? GroupDigits(integer, symbols) : integer;
  if (shape.point) {
    text += symbols.decimal;
    text += fraction;
  }
  return text;
}

std::string StripLeadingZeros(std::string digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

}  // namespace

std::string FormatPattern(double value, std::string_view pattern, const NumberSymbols& symbols,
                          const ShortDateForm& dates) {
  if (pattern == kShortDate) {
    const auto day = RoundHalfEven(value);
    if (!day || *day < INT32_MIN || *day > INT32_MAX) return "";
    return dates.Format(static_cast<DayNumber>(*day));
  }
  if (!std::isfinite(value)) return "";
  const PatternShape shape = ReadShape(pattern);
  // to_chars with a precision rounds the exact binary value, ties to even, so the tie rule
  // applies to values that are exactly halfway as stored (0.125, 2.5) and a value such as
  // 1.005, stored a little below, rounds down.
  const double magnitude = std::fabs(value);
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::fixed, shape.max_decimals);
  if (result.ec != std::errc()) return "";
  std::string digits(buffer, result.ptr);
  std::string integer = digits;
  std::string fraction;
  if (const auto point = digits.find('.'); point != std::string::npos) {
    integer = digits.substr(0, point);
    fraction = digits.substr(point + 1);
  }
  return Render(value < 0, StripLeadingZeros(integer), fraction, shape, symbols);  // -0 is not negative
}

namespace {
// Built once: the reports format thousands of amounts, and reading the pattern is not free.
const ShortDateForm& DefaultDateForm() {
  static const ShortDateForm form;
  return form;
}
}  // namespace

std::string FormatPattern(double value, std::string_view pattern, const NumberSymbols& symbols) {
  return FormatPattern(value, pattern, symbols, DefaultDateForm());
}

std::string FormatPattern(Currency value, std::string_view pattern, const NumberSymbols& symbols,
                          const ShortDateForm& dates) {
  if (pattern == kShortDate) return dates.Format(ShortDateDay(value));
  const PatternShape shape = ReadShape(pattern);
  const bool negative = value.raw() < 0;
  // 128-bit so the most negative amount and the rounding carry cannot overflow.
  using U128 = unsigned __int128;
  const __int128 raw = value.raw();
  const U128 magnitude = static_cast<U128>(negative ? -raw : raw);
  // Round once over all the dropped digits, ties to even on the stored value.
  const int decimals = shape.max_decimals < 4 ? shape.max_decimals : 4;
  U128 divisor = 1;
  for (int i = decimals; i < 4; ++i) divisor *= 10;
  U128 scaled = magnitude / divisor;
  const U128 remainder = magnitude % divisor;
  if (divisor > 1) {
    const U128 half = divisor / 2;
    if (remainder > half || (remainder == half && scaled % 2 == 1)) ++scaled;
  }

  std::string digits;
  if (scaled == 0) digits = "0";
  while (scaled > 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(scaled % 10)));
    scaled /= 10;
  }
  if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  std::string integer = digits.substr(0, digits.size() - decimals);
  std::string fraction = digits.substr(digits.size() - decimals);
  fraction.append(shape.max_decimals - decimals, '0');
  return Render(negative, StripLeadingZeros(integer), fraction, shape, symbols);
}

std::optional<ShownNumber> ReadShownNumber(std::string_view text, const NumberSymbols& symbols) {
  ShownNumber number;
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  // The whole part runs to the decimal text.
  const std::size_t point = symbols.decimal.empty() ? std::string_view::npos : text.find(symbols.decimal);
  const std::string_view whole = text.substr(0, point);
  std::string digits;
  for (std::size_t i = 0; i < whole.size();) {
    if (is_digit(whole[i])) {
      digits += whole[i++];
    } else if (!symbols.thousands.empty() && whole.substr(i).starts_with(symbols.thousands)) {
      number.grouped = true;
      i += symbols.thousands.size();
    } else {
      return std::nullopt;
    }
  }
  // Grouped exactly as the symbols group, and never a separator without digits around it.
  if (number.grouped && (digits.empty() || GroupDigits(digits, symbols) != whole)) return std::nullopt;
  std::string fraction;
  if (point != std::string_view::npos) {
    for (char c : text.substr(point + symbols.decimal.size())) {
      if (!is_digit(c)) return std::nullopt;
      fraction += c;
    }
  }
  // "" and "-" show no digit at all ("###" at zero); "." is the zero of "###.##".
  if (digits.empty() && point == std::string_view::npos) return std::nullopt;
  number.zero = digits.find_first_not_of('0') == std::string::npos &&
                fraction.find_first_not_of('0') == std::string::npos;
  number.decimals = static_cast<int>(fraction.size());
  number.plain = (negative ? "-" : "") + (digits.empty() ? std::string("0") : digits);
  if (!fraction.empty()) number.plain += "." + fraction;
  return number;
}

DayNumber ShortDateDay(Currency value) {
  return static_cast<DayNumber>(RoundHalfEven(value.ToDouble()).value_or(0));
}

int PatternDecimals(std::string_view pattern) { return ReadShape(pattern).max_decimals; }

std::string FormatPattern(Currency value, std::string_view pattern, const NumberSymbols& symbols) {
  return FormatPattern(value, pattern, symbols, DefaultDateForm());
}

}  // namespace plenvora
