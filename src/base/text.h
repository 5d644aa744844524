#pragma once
// Text helpers of the input boxes: right-justifying, reading a leading number, key filters.
// Texts are UTF-8; widths and positions count characters (code points), not bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/currency.h"

namespace plenvora {

// A text exactly `width` characters long: flush right in spaces, or its first `width`
// characters when longer (the rest on the right is dropped). width <= 0 gives "".
std::string RightJustify(std::string_view text, int width);

// The characters that count as the decimal point when a box text is read.
inline constexpr std::string_view kPointOnly = ".";

// The leading number of a box text: blanks are ignored wherever they stand, an optional
// leading minus, digits with at most one point (any character of `points` is a point);
// the first other character ends it; no number gives 0. "12.5.3" -> 12.5,
// "$1,000.00" -> 0, " - 5" -> -5, "" -> 0.
struct LeadingNumber {
  bool negative = false;
  std::string whole;     // digits before the point, leading zeros dropped ("" for none)
  std::string fraction;  // digits after the point, as typed
};
LeadingNumber ScanLeadingNumber(std::string_view text, std::string_view points = kPointOnly);

// The leading number converted to currency from its digits, never through a double: the
// nearest 0.0001 to number / divisor, ties to even (the fifth decimal and all after it
// decide), or nullopt beyond the currency range. `decimals` (0..4) rounds to fewer places
// instead, for a display of the typed number itself. divisor >= 1.
std::optional<Currency> ToCurrency(const LeadingNumber& number, int divisor = 1, int decimals = 4);
inline std::optional<Currency> ReadLeadingAmount(std::string_view text,
                                                 std::string_view points = kPointOnly) {
  return ToCurrency(ScanLeadingNumber(text, points));
}

// The same leading number as a double (correctly rounded from its digits), for tests
// against limits and zero; a whole part too long for a double gives an infinity of the
// number's sign. Never returns -0.
double ReadLeadingNumber(std::string_view text, std::string_view points = kPointOnly);

// A key as the box's KeyPress sees it: a character code, 0 once dropped.
struct FilteredKey {
  int key = 0;
  bool beep = false;  // the filter dropped it and the box beeps
};

// Backspace (8), delete (127) and "0".."9" pass; anything else is dropped with a beep.
FilteredKey FilterDigitKey(int key);
// As FilterDigitKey, and the decimal key passes too (more than one is not prevented): the
// point (46), or the user's decimal character where that is another (DecimalKey in
// user_conventions.h), which then replaces the point: under a decimal comma "," passes and
// "." beeps, as "," does under a decimal point.
FilteredKey FilterDecimalKey(int key, int decimal_key = 46);

// Number of characters (code points) of a UTF-8 text.
int CharCount(std::string_view text);

// What stands in for a control character read from a file, wherever it is shown: U+FFFD,
// the replacement character.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
// Whether a UTF-8 text holds a control character: C0 (U+0000..U+001F), DEL or C1
// (U+0080..U+009F).
bool HoldsControlCharacter(std::string_view utf8);
// The text as it may be shown on a screen, a terminal or paper: each control character as
// `replacement` (nothing when that is empty), except a tab, which shows as a blank. The rest
// is unchanged, so a text without control characters comes back as it was.
std::string VisibleText(std::string_view utf8,
                        std::string_view replacement = kReplacementCharacter);

}  // namespace plenvora
