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

#include "base/dates.h"
#include "base/display_pattern.h"

namespace plenvora {

// Decimal character and thousands separator of LC_NUMERIC, UTF-8. The C and POSIX
// locales, a locale the system does not have and an empty decimal character give the
// plain symbols ("." and ","). A symbol the locale writes in another character set than
// UTF-8 and outside ASCII is replaced by its plain counterpart.
NumberSymbols UserNumberSymbols();

// The short date form of LC_TIME (its D_FMT). The C and POSIX locales, a locale the system
// does not have and a form that names weekdays or months give the program's default
// form, "M/d/yyyy".
ShortDateForm UserShortDateForm();

// A strftime date format ("%m/%d/%Y", "%d.%m.%y", "%F") as a short-date pattern
// ("MM/dd/yyyy", ...); nullopt for a conversion that is not a day, month or year number.
std::optional<std::string> DateFormatToPattern(const std::string& format);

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
