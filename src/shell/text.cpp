/*
 * Pads or cuts UTF-8 text to a width in code points, reads a number from the start of loosely
 * typed text, and decides which keys a box accepts. Counting and cutting share one test for
 * continuation bytes, so both agree on where a character starts. The number reader first gathers
 * digits, then converts them and applies the sign last. No function keeps state between calls.
 */
#include "shell/text.h"

#include <charconv>
#include <limits>

namespace plenvora {

namespace {

constexpr int kBackspace = 8;
constexpr int kDeleteChar = 127;
constexpr int kPoint = 46;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset where character number `count` starts (or the text's end).
std::size_t ByteOffsetOfChar(std::string_view text, int count) {
  std::size_t i = 0;
  int seen = 0;
  while (i < text.size()) {
    if (!IsContinuationByte(text[i])) {
      // Tested before counting, so the previous character keeps its continuation bytes: "é1" with
      // count 1 gives offset 2.
      if (seen == count) return i;
      ++seen;
    }
    ++i;
  }
  return text.size();
}

}  // namespace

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

double ReadLeadingNumber(std::string_view text) {
  bool negative = false;
  bool started = false;  // a digit or the point was read, so a minus no longer leads
  bool seen_point = false;
  std::string digits;
  for (char c : text) {
    // Blanks inside a number join its parts: "1 2" reads as 12.
    if (c == ' ') continue;
    // A second minus, or one after a digit or point, ends the number: "5-3" gives 5.
    if (c == '-' && !started && !negative) {
      negative = true;
    } else if (c >= '0' && c <= '9') {
      digits += c;
      started = true;
    } else if (c == '.' && !seen_point) {
      digits += c;
      seen_point = started = true;
    } else {
      break;
    }
  }
  if (digits.find_first_not_of('.') == std::string::npos) return 0.0;  // "", "-", "."
  double value = 0.0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large for a double (a whole part with hundreds of digits) or too small.
    const std::string whole = digits.substr(0, digits.find('.'));
    // from_chars leaves value unchanged when out of range, so the whole part decides: any nonzero
    // digit there means overflow, otherwise underflow.
    value = whole.find_first_not_of('0') != std::string::npos
                ? std::numeric_limits<double>::infinity()
                : 0.0;
  }
  if (value == 0.0) return 0.0;  // never -0
  return negative ? -value : value;
}

FilteredKey FilterDigitKey(int key) {
  if (key == kBackspace || key == kDeleteChar || (key >= '0' && key <= '9')) return {key, false};
  return {0, true};
}

FilteredKey FilterDecimalKey(int key) {
  if (key == kPoint) return {key, false};
  return FilterDigitKey(key);
}

}  // namespace plenvora
