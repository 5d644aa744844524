#pragma once
// Display patterns shared by every box, grid and report ("###,,###.00", "###.000", "###",
// "###.##", "0.########", ...).
//
// A "#" shows a digit only where the number has one, a "0" always shows one, digits beyond
// the pattern's count on the left are still shown, the value is rounded to the pattern's
// decimals and a negative value gets a leading "-". Any comma switches thousands
// separators on (two adjacent commas mean the same as one). The separator and decimal
// texts and the sizes of the digit groups come from the user's conventions, passed in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/currency.h"
#include "base/dates.h"

namespace plenvora {

struct NumberSymbols {
  std::string thousands = ",";
  std::string decimal = ".";
  // Sizes of the digit groups from the point leftwards, as the C library gives a locale's
  // grouping: the last size repeats, unless it is followed by -1, after which the digits
  // stay together. {3}: 1,234,567; {3, 2}: 12,34,567 (lakh); {}: no separators at all.
  std::vector<int> grouping = {3};
};

inline const NumberSymbols kPlainSymbols{};

// Rounding to the pattern's decimals is half to even on the value as it is stored: for a
// double, on its exact binary value (0.125 -> ".12", 2.5 -> "2", while 1.005, stored just
// below, gives "1.00"); for a Currency, on its four decimals (0.125 -> ".12", 0.135 ->
// ".14"). A negative value that rounds to zero keeps its "-" ("-.00"); -0 shows none. Patterns use "#", "0", "," and "."
// only; other characters are ignored. "Short Date" shows the value as a day number in the
// given date form (the overloads without one use the default "M/d/yyyy").
//
// `value` is a double (rates, factors, single-precision quotients widened). A value that
// is not finite shows as an empty text; the calculations catch those before display.
std::string FormatPattern(double value, std::string_view pattern, const NumberSymbols& symbols);
std::string FormatPattern(double value, std::string_view pattern, const NumberSymbols& symbols,
                          const ShortDateForm& dates);
// Exact form for stored amounts: rounds the four-decimal value itself, never through binary
// floating point. Any amount in range formats.
std::string FormatPattern(Currency value, std::string_view pattern, const NumberSymbols& symbols);
std::string FormatPattern(Currency value, std::string_view pattern, const NumberSymbols& symbols,
                          const ShortDateForm& dates);

// The day a table cell holding a date shows under "Short Date": its value rounded to a whole
// day number, ties to even (0 for a value beyond any day).
DayNumber ShortDateDay(Currency value);

// Whole-number digits ("1234567") with the thousands separator between their groups
// ("1,234,567"; "12,34,567" in groups of {3, 2}).
std::string GroupDigits(std::string_view digits, const NumberSymbols& symbols);

// A number as FormatPattern shows it with `symbols` under any numeric pattern, read back:
// an optional "-", whole digits either all grouped as `symbols` groups them or not at all,
// and the decimal text with its digits ("1,234.50", "-.00", "12,34,567", "5.", "."). A
// text without a digit or a decimal text ("", "-"), blanks, letters and anything else are
// not such a number.
struct ShownNumber {
  std::string plain;  // "-1234.50", "0.50", "12": the digits as shown, a "0" before the point
  int decimals = 0;   // digits after the decimal text
  bool grouped = false;
  bool zero = false;  // every digit is 0 (a "-.00" too)
};
std::optional<ShownNumber> ReadShownNumber(std::string_view text, const NumberSymbols& symbols);

// The most decimals a numeric pattern shows ("###,,###.00" -> 2, "###" -> 0).
int PatternDecimals(std::string_view pattern);

}  // namespace plenvora
