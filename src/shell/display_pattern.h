#pragma once
// Display patterns shared by every box, grid and report ("###,,###.00", "###.000", "###",
// "###.##", "0.########", ...).
//
// A "#" shows a digit only where the number has one, a "0" always shows one, digits beyond
// the pattern's count on the left are still shown, the value is rounded to the pattern's
// decimals and a negative value gets a leading "-". Any comma switches thousands
// separators on (two adjacent commas mean the same as one). The separator and decimal
// texts come from the system's number settings, passed in.

#include <string>
#include <string_view>

#include "shell/currency.h"

namespace plenvora {

struct NumberSymbols {
  std::string thousands = ",";
  std::string decimal = ".";
};

inline const NumberSymbols kPlainSymbols{};

// `value` is a double (rates, factors, single-precision quotients widened).
std::string FormatPattern(double value, std::string_view pattern, const NumberSymbols& symbols);
// Exact form for stored amounts: rounds the four-decimal value itself, never through binary
// floating point.
std::string FormatPattern(Currency value, std::string_view pattern, const NumberSymbols& symbols);

}  // namespace plenvora
