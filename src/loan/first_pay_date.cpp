/*
 * ReadTypedDate is the single reader of typed dates here. Both redisplaying the stored date and
 * leaving the box go through it, so the two accept the same texts.
 */
#include "loan/first_pay_date.h"

namespace plenvora::loan {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<DayNumber> ReadTypedDate(std::string_view text, const ShortDateForm& form) {
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty()) return std::nullopt;
  // The short form goes first, so a text that both forms could read is taken in the system's field
  // order; ISO is only the fallback.
  if (const std::optional<DayNumber> day = form.Parse(trimmed)) return day;
  return ParseIsoDate(trimmed);
}

std::string ShowFirstPayDate(const std::string& FirstPayDate, const ShortDateForm& form) {
  const std::optional<DayNumber> day = ReadTypedDate(FirstPayDate, form);
  return day ? form.Format(*day) : FirstPayDate;
}

DateBoxLeft LeaveFirstPayDateBox(std::string_view typed, const std::string& FirstPayDate,
                                 const ShortDateForm& form) {
  if (const std::optional<DayNumber> day = ReadTypedDate(typed, form)) {
    const std::string shown = form.Format(*day);
    return {shown, shown, std::nullopt};
  }
  // The box text may be a reformatted stored date, while the stored text itself goes back
  // untouched.
  return {ShowFirstPayDate(FirstPayDate, form), FirstPayDate,
          Failure{"Not a valid date, try again. ", "Entry error"}};
}

}  // namespace plenvora::loan
