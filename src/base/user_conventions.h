#pragma once
// The user's number and date conventions, the one source the windows and plenvora-calc
// both read them from, so that under the same LANG / LC_* both show the same texts.
//
// They are read from the C library's locale data for the locale the environment names
// (LC_ALL, then LC_NUMERIC or LC_TIME, then LANG, as setlocale(..., "") resolves them),
// through a locale object of their own: the process-wide C locale is neither read nor
// changed, so number conversions elsewhere (files, csv, json) stay in the plain C form.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dates.h"
#include "base/display_pattern.h"

namespace plenvora {

// Decimal character and thousands separator of LC_NUMERIC, UTF-8, and the sizes of the
// digit groups. The C and POSIX locales, a locale the system does not have and an empty
// decimal character give the plain symbols ("." and ",", groups of three). A symbol the
// locale writes in another character set than UTF-8 and outside ASCII is replaced by its
// plain counterpart.
//
// Every figure the program groups is an amount of money, so the group sizes are the same
// locale's money grouping (LC_MONETARY's mon_grouping of the locale LC_NUMERIC names): it
// is there that the C library keeps the Indian locales' lakh grouping (hi_IN: 3;2, where
// its LC_NUMERIC grouping is plain threes).
NumberSymbols UserNumberSymbols();

// The C library's grouping string ("\3", "\3\2", "\177") as group sizes (NumberSymbols).
std::vector<int> GroupSizes(std::string_view grouping);

// The short date form of LC_TIME (its D_FMT, by DateFormatToPattern). The C and POSIX
// locales, a locale the system does not have and a form without a day, month and year give
// the program's default form, "M/d/yyyy".
ShortDateForm UserShortDateForm();

// A strftime date format ("%m/%d/%Y", "%-d/%-m/%y", "%e.%m.%Y", "%F") as a short-date
// pattern (dates.h): %d %e %m %y %Y with the flags "-" (no padding), "_" (a blank) and "0"
// (a zero), %C%y, %D, %F and %% become fields, the rest of the text literal. `exact` when
// the pattern shows what strftime shows for every date from 1000 to 9999 (four-digit years
// are never padded otherwise). Forms the program cannot show become the nearest form it
// can, not exact:
//   - alternative digits (%Od, %Oy, ...) are shown as the digits 0 to 9;
//   - an era year (%Ey, %EY, %EC) as the four-digit year of the calendar the program counts in;
//   - month names (%b, %B, %h) as the month number, two digits, weekday names (%a, %A) left
//     out, and the fields of such a form in its order, separated by "/" ("%d %b, %Y" ->
//     "dd/MM/yyyy"), since the texts around names make no sense around numbers.
// nullopt for a format with another conversion (a time, a time zone), a "%" at its end, or
// without a day, a month and a year.
struct ConvertedDateFormat {
  std::string pattern;
  bool exact = true;
  friend bool operator==(const ConvertedDateFormat&, const ConvertedDateFormat&) = default;
};
std::optional<ConvertedDateFormat> DateFormatToPattern(std::string_view format);

// The key a box's decimal filter takes as the decimal point: the decimal character of
// `symbols` when that is one ASCII character, else ".".
int DecimalKey(const NumberSymbols& symbols);

// A box text in the user's conventions as the leading-number reading rule (ReadLeadingNumber)
// reads it: the decimal character becomes the point, and the thousands separator, as well
// as a point that is not the decimal character, a comma, which ends the number there (as a
// "," does under the plain symbols). A thousands separator that is a blank stays a blank,
// which the rule skips. With the plain symbols the text is returned unchanged.
// "1.234,56" under German symbols -> "1,234.56" (reads 1); "1234,56" -> "1234.56".
std::string ToPlainNumberText(std::string_view text, const NumberSymbols& symbols);

}  // namespace plenvora
