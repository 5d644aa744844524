#pragma once
// The first-payment-date box of `MortDateInput`: which typed texts are dates, and what
// leaving the box does with `FirstPayDate` (held as text in the system's short date form).

#include <optional>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "base/outcome.h"

namespace plenvora::loan {

// A typed date: the short date form's field order with "/", "-" or "." between the
// numbers (two-digit years meaning 1930..2029), or ISO 8601 "yyyy-mm-dd"; blanks around
// the text are ignored. nullopt for anything else and for dates that do not exist
// ("2/30/99").
std::optional<DayNumber> ReadTypedDate(std::string_view text, const ShortDateForm& form);

// `FirstPayDate` in the short date form, as the box shows it; the text itself when it is
// not a date.
std::string ShowFirstPayDate(const std::string& FirstPayDate, const ShortDateForm& form);

// Leaving the box holding `typed`. A date: the box and `FirstPayDate` get it in the short
// date form. Otherwise "Not a valid date, try again. " titled "Entry error", the box shows
// the previous `FirstPayDate` again and `FirstPayDate` is unchanged.
struct DateBoxLeft {
  std::string box_text;
  std::string FirstPayDate;
  std::optional<Failure> refused;
};
DateBoxLeft LeaveFirstPayDateBox(std::string_view typed, const std::string& FirstPayDate,
                                 const ShortDateForm& form);

}  // namespace plenvora::loan
