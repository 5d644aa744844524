// The date parser on arbitrary text, in the short date forms the program meets (the forms
// the C library's D_FMT of every locale converts to, and others of the same kind).
// Properties: a parsed day is a valid date that formats and parses back to itself (a
// two-digit-year form keeps its century window: the year comes back within 1930..2029);
// every valid day formats to a text that parses back; the ISO forms are strict inverses.
// A strftime date format that converts to a form exactly (DateFormatToPattern) shows every
// day from 1000 to 9999 as the C library's strftime shows it. Arbitrary forms are parsed and
// formatted too, for the sanitizers.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <locale.h>

#include <ctime>

#include "base/dates.h"
#include "base/user_conventions.h"
#include "fuzz_check.h"

using namespace plenvora;

namespace {

const std::array<ShortDateForm, 56> kForms = {
    // QLocale short forms.
    ShortDateForm("M/d/yy"), ShortDateForm("MM/dd/yy"), ShortDateForm("d MMM yyyy"),
    ShortDateForm("d-M-yy"), ShortDateForm("d-M-yyyy"), ShortDateForm("d. M. yy."),
    ShortDateForm("d. M. yyyy"), ShortDateForm("d. M. yyyy."), ShortDateForm("d. MM. yy"),
    ShortDateForm("d.M.yy"), ShortDateForm("d.M.yy."), ShortDateForm("d.M.yyyy"),
    ShortDateForm("d.MM.yy"), ShortDateForm("d.MM.yy '\xD0\xB3'."), ShortDateForm("d.MM.yyyy"),
    ShortDateForm("d/M/yy"), ShortDateForm("d/M/yyyy"), ShortDateForm("d/MM/yy"),
    ShortDateForm("d/MM/yyyy"), ShortDateForm("dd-MM-yy"), ShortDateForm("dd-MM-yyyy"),
    ShortDateForm("dd. MM. yyyy."), ShortDateForm("dd.MM.yy"), ShortDateForm("dd.MM.yyyy"),
    ShortDateForm("dd/MM yyyy"), ShortDateForm("dd/MM/yy"), ShortDateForm("dd/MM/yyyy"),
    ShortDateForm("d\xE2\x80\x8F/M\xE2\x80\x8F/yyyy"),  // with right-to-left marks
    ShortDateForm("yy-MM-dd"), ShortDateForm("yy. M. d."), ShortDateForm("yy/M/d"),
    ShortDateForm("yy/MM/dd"), ShortDateForm("yyyy-MM-dd"), ShortDateForm("yyyy. MM. dd."),
    ShortDateForm("yyyy.MM.dd"), ShortDateForm("yyyy/M/d"), ShortDateForm("yyyy/MM/dd"),
    // C library forms as plenvora-calc converts them.
    ShortDateForm("MM/dd/yyyy"), ShortDateForm("dd/MM-yyyy"), ShortDateForm("yyyy.dd.MM"),
    ShortDateForm("yyyy.MM.dd."), ShortDateForm("dd.MM.yyyy."), ShortDateForm("dd. MM. yy"),
    ShortDateForm("yyyy\xE5\xB9\xB4MM\xE6\x9C\x88" "dd\xE6\x97\xA5"),  // 年 月 日
    ShortDateForm("yyyy\xEB\x85\x84 MM\xEC\x9B\x94 dd\xEC\x9D\xBC"),  // 년 월 일
    ShortDateForm("d.MM.yyyy"), ShortDateForm("MM/dd/yy"), ShortDateForm(),
    // The C library's blank-padded and unpadded fields (%e, %_m, %-y) and its other forms.
    ShortDateForm("_dd.MM.yyyy"), ShortDateForm("_dd-MM-yyyy"), ShortDateForm("_dd/_MM/_yy"),
    ShortDateForm("d/M/y"), ShortDateForm("y/M/d"), ShortDateForm("dd. MM. yy"),
    ShortDateForm("'\xE0\xBD\x94'yy'\xE0\xBD\x9F'MM'\xE0\xBD\x9A'dd"),  // letters before the fields
    ShortDateForm("d.M.yyyy"),
};

// A year of one or two "y": its last two digits.
bool TwoDigitYear(const ShortDateForm& form) {
  const std::string& p = form.pattern();
  const std::size_t y = p.find('y');
  return y != std::string::npos && p.compare(y, 3, "yyy") != 0;
}

// The day `day` comes back as after formatting: itself, or with a two-digit year its day and
// month in the year of the window that the two digits name.
DayNumber ExpectedBack(const ShortDateForm& form, DayNumber day) {
  CivilDate date = ToCivil(day);
  if (TwoDigitYear(form)) {
    const int two = date.year % 100;
    date.year = two < 30 ? 2000 + two : 1900 + two;
  }
  return ToDayNumber(date);
}

std::string Describe(const ShortDateForm& form, std::string_view text) {
  return "form " + fuzz::Shown(form.pattern()) + " text " + fuzz::Shown(text);
}

void CheckForm(const ShortDateForm& form, std::string_view text, bool listed) {
  const std::optional<DayNumber> parsed = form.Parse(text);
  if (parsed) {
    const CivilDate date = ToCivil(*parsed);
    FUZZ_CHECK(IsValidDate(date), Describe(form, text));
    FUZZ_CHECK(ToDayNumber(date) == *parsed, Describe(form, text));
    const std::string shown = form.Format(*parsed);
    const std::optional<DayNumber> again = form.Parse(shown);
    if (listed)
      FUZZ_CHECK(again == ExpectedBack(form, *parsed), Describe(form, text) + " shown " + fuzz::Shown(shown));
  }
}

}  // namespace

// A strftime format converted to a form: where the conversion is exact, the form shows the
// day as strftime does (in the C locale, which has numbers only).
void CheckConvertedFormat(std::string_view format, DayNumber day) {
  if (format.size() > 200 || format.find('\0') != std::string_view::npos) return;
  const std::optional<ConvertedDateFormat> converted = DateFormatToPattern(format);
  if (!converted || !converted->exact) return;
  const CivilDate date = ToCivil(day);
  if (date.year < 1000) return;  // four-digit years are never padded by the program
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  std::tm tm{};
  tm.tm_year = date.year - 1900;
  tm.tm_mon = date.month - 1;
  tm.tm_mday = date.day;
  char expected[4096];
  const std::string format_text(format);
  const std::size_t length = strftime_l(expected, sizeof expected, format_text.c_str(), &tm, c_locale);
  const ShortDateForm form(converted->pattern);
  FUZZ_CHECK(form.pattern() == converted->pattern, "format " + fuzz::Shown(format) + " pattern " +
                                                       fuzz::Shown(converted->pattern) + " was replaced");
  FUZZ_CHECK(form.Format(day) == std::string(expected, length),
             "format " + fuzz::Shown(format) + " pattern " + fuzz::Shown(converted->pattern) + " shows " +
                 fuzz::Shown(form.Format(day)) + " where strftime shows " + fuzz::Shown(std::string(expected, length)));
}

// Input: a form choice; when it is 0xFF, the form's pattern follows up to a line feed; when
// it is 0xFE, a strftime format does. Then the text to parse; its first four bytes also name
// a day of the calendar.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] == 0xFE) {
    const std::size_t end = rest.find('\n');
    const std::string_view format = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    static const DayNumber first = ToDayNumber({1000, 1, 1});
    static const DayNumber last = ToDayNumber({9999, 12, 31});
    std::uint32_t bits = 0;
    if (!rest.empty()) std::memcpy(&bits, rest.data(), std::min(rest.size(), sizeof bits));
    CheckConvertedFormat(format, first + static_cast<DayNumber>(bits % static_cast<std::uint32_t>(last - first + 1)));
    return 0;
  }
  if (data[0] == 0xFF) {
    const std::size_t end = rest.find('\n');
    const ShortDateForm form{std::string(rest.substr(0, end))};
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    CheckForm(form, rest, false);
    std::int32_t day = 0;
    if (!rest.empty()) std::memcpy(&day, rest.data(), std::min(rest.size(), sizeof day));
    (void)form.Format(day);
    return 0;
  }
  const ShortDateForm& form = kForms[data[0] % kForms.size()];
  CheckForm(form, rest, true);

  // Any day from 0100-01-01 to 9999-12-31 formats and reads back.
  static const DayNumber first = ToDayNumber({100, 1, 1});
  static const DayNumber last = ToDayNumber({9999, 12, 31});
  std::uint32_t bits = 0;
  if (!rest.empty()) std::memcpy(&bits, rest.data(), std::min(rest.size(), sizeof bits));
  const DayNumber day = first + static_cast<DayNumber>(bits % static_cast<std::uint32_t>(last - first + 1));
  const std::string shown = form.Format(day);
  FUZZ_CHECK(form.Parse(shown) == ExpectedBack(form, day), Describe(form, shown));
  const std::string iso = FormatIsoDate(day);
  FUZZ_CHECK(ParseIsoDate(iso) == day, iso);

  if (const std::optional<DayNumber> iso_day = ParseIsoDate(rest))
    FUZZ_CHECK(FormatIsoDate(*iso_day) == rest, fuzz::Shown(rest));
  return 0;
}
