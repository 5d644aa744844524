#pragma once
// Calendar dates as day numbers: days since 1899-12-30 (day 0), the serial the tables store
// in their currency cells.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plenvora {

using DayNumber = std::int32_t;

struct CivilDate {
  int year = 1899;
  int month = 12;  // 1..12
  int day = 30;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Proleptic Gregorian calendar. ToDayNumber expects a valid date.
DayNumber ToDayNumber(const CivilDate& date);
CivilDate ToCivil(DayNumber day);
// Month 1..12, a day the month has, and a year from 100 to 9999 (the range dates are typed in).
bool IsValidDate(const CivilDate& date);

// `months` calendar months after `day`, the day of the month clamped to the target month's
// last day (Jan 31 + 1 month = Feb 28 or 29).
DayNumber AddMonths(DayNumber day, int months);
inline DayNumber AddDays(DayNumber day, int days) { return day + days; }

// The system's short date form, given as a pattern of day, month and year fields and
// literal separators ("M/d/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "_dd/MM/yy"). The desktop
// program and plenvora-calc pass the user's form (user_conventions.h); tests pass one
// explicitly.
//   d, M   the day or month without a leading zero        (%-d, %-m)
//   dd, MM two digits, a leading zero                      (%d, %m)
//   _dd, _MM two characters, a leading blank for the zero  (%e, %_m)
//   y      the last two digits of the year, no leading zero (%-y)
//   yy     the last two digits of the year                 (%y); _yy with a leading blank
//   yyyy   four digits (any run of three or more y)        (%Y)
// Text in single quotes is literal ('' is a quote). A pattern without a numeric day,
// month and year (one with weekday or month names) is replaced by "M/d/yyyy", since the
// boxes need a text that reads back.
class ShortDateForm {
 public:
  ShortDateForm() : ShortDateForm("M/d/yyyy") {}
  explicit ShortDateForm(std::string pattern);
  std::string Format(DayNumber day) const;
  // Reads a date typed in this form's field order: three numbers separated by "/", "-" or
  // "." whatever the form's own separator, blanks around them ignored. Day and month take
  // one or two digits; the year four, or two meaning 1930..2029 (one digit too where the
  // form's own year may show one: y, _yy). nullopt when it is not a valid date ("2/30/99").
  std::optional<DayNumber> Parse(std::string_view text) const;
  const std::string& pattern() const { return pattern_; }
  // The same form with its year in four digits ("d/M/yy" -> "d/M/yyyy"): a text that names
  // its century, for a reader that cannot know which one two digits mean.
  ShortDateForm WithFourDigitYear() const;

 private:
  std::string pattern_;
};

std::string FormatIsoDate(DayNumber day);                    // YYYY-MM-DD
std::optional<DayNumber> ParseIsoDate(std::string_view text);  // strict YYYY-MM-DD

}  // namespace plenvora
