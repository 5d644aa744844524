#pragma once
// Text helpers of the input boxes: right-justifying, reading a leading number, key filters.
// Texts are UTF-8; widths and positions count characters (code points), not bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace plenvora {

// A text exactly `width` characters long: flush right in spaces, or its first `width`
// characters when longer (the rest on the right is dropped). width <= 0 gives "".
std::string RightJustify(std::string_view text, int width);

// The leading number of a box text: blanks are ignored wherever they stand, an optional
// leading minus, digits with at most one point; the first other character ends it; no
// number gives 0. "12.5.3" -> 12.5, "$1,000.00" -> 0, " - 5" -> -5, "" -> 0. The digits
// are read as decimal text (correctly rounded to a double); a whole part too long for a
// double gives an infinity of the number's sign, which Currency::FromDouble refuses.
// Never returns -0.
double ReadLeadingNumber(std::string_view text);

// A key as the box's KeyPress sees it: a character code, 0 once dropped.
struct FilteredKey {
  int key = 0;
  bool beep = false;  // the filter dropped it and the box beeps
};

// Backspace (8), delete (127) and "0".."9" pass; anything else is dropped with a beep.
FilteredKey FilterDigitKey(int key);
// As FilterDigitKey, and the point (46) passes too (more than one point is not prevented).
FilteredKey FilterDecimalKey(int key);

// Number of characters (code points) of a UTF-8 text.
int CharCount(std::string_view text);

}  // namespace plenvora
