// The display-pattern formatter with arbitrary values and the patterns the program uses.
// Properties:
//  - a pattern without separators reads back by the leading-number rule to the value
//    rounded to the pattern's decimals (ties to even on the stored value: the binary value
//    of a double, the four decimals of a Currency);
//  - a pattern with separators shows the same digits grouped by three under the plain
//    symbols, and under the user's symbols their separator and decimal texts with the digits
//    grouped as their group sizes say (the last size repeating, -1 ending the grouping);
//  - what a numeric pattern shows reads back (ReadShownNumber) to the digits it shows, and a
//    copied amount cell (ReadCopiedCell) carries those digits as its value, with or without
//    the currency symbol in front;
//  - "Short Date" reads back through the date form to the rounded day;
//  - a value that is not finite shows as an empty text.
// Arbitrary patterns are formatted too, for the sanitizers.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/copied_cell.h"
#include "base/dates.h"
#include "base/display_pattern.h"
#include "base/text.h"
#include "fuzz_check.h"

using namespace plenvora;

namespace {

// Every pattern the screens, grids and reports use.
constexpr std::array<std::string_view, 22> kPatterns = {
    "####,,###.00", "###,,###.00", "##,,###.00", "###,###.00", "#####,,##0.00", "####,,##0.00",
    "###,,##0.00",  "###,,##0",    "###.00",     "##.00",      ".00",           "0.00",
    "###.000",      "###",         "##",         "####",       "#",             "0",
    "###.##",       "#.########",  "0.########", "Short Date",
};

const std::array<NumberSymbols, 13> kSymbols = {{
    {",", "."},
    {".", ","},
    {" ", ","},
    {"\xC2\xA0", ","},      // no-break space
    {"\xE2\x80\xAF", ","},  // narrow no-break space
    {"'", "."},
    {"\xE2\x80\x99", "."},  // right single quotation mark
    {"", ","},
    {"\xD9\xAC", "\xD9\xAB"},  // Arabic thousands and decimal separators
    {",", ".", {3, 2}},     // lakh and crore (hi_IN's mon_grouping)
    {",", ".", {4}},        // groups of four (cmn_TW)
    {".", ",", {3, -1}},    // one group, then none
    {",", ".", {}},         // no grouping at all
}};

const std::array<ShortDateForm, 4> kDateForms = {
    ShortDateForm("M/d/yyyy"), ShortDateForm("dd.MM.yyyy"), ShortDateForm("yyyy-MM-dd"),
    ShortDateForm("d/M/yyyy")};

int DecimalsOf(std::string_view pattern) {
  const std::size_t point = pattern.find('.');
  if (point == std::string_view::npos) return 0;
  int decimals = 0;
  for (char c : pattern.substr(point + 1))
    if (c == '#' || c == '0') ++decimals;
  return decimals;
}

std::string WithoutCommas(std::string_view pattern) {
  std::string out;
  for (char c : pattern)
    if (c != ',') out += c;
  return out;
}

// The value rounded to `decimals` by the C library (exact binary value, ties to even in the
// default rounding mode), read back as a double.
double RoundedDouble(double value, int decimals) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::strtod(buffer, nullptr);
}

// A Currency rounded to `decimals`, ties to even, as decimal text and read back.
double RoundedCurrency(Currency value, int decimals) {
  if (decimals >= 4) return std::strtod(value.ToPlainDecimal().c_str(), nullptr);
  __int128 raw = value.raw();
  const bool negative = raw < 0;
  if (negative) raw = -raw;
  __int128 divisor = 1;
  for (int i = decimals; i < 4; ++i) divisor *= 10;
  __int128 units = raw / divisor;
  const __int128 twice_rest = 2 * (raw % divisor);
  if (twice_rest > divisor || (twice_rest == divisor && units % 2 == 1)) ++units;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(units % 10)));
    units /= 10;
  } while (units > 0);
  while (static_cast<int>(digits.size()) <= decimals) digits.insert(digits.begin(), '0');
  std::string text = (negative ? "-" : "") + digits.substr(0, digits.size() - decimals);
  if (decimals > 0) text += "." + digits.substr(digits.size() - decimals);
  return std::strtod(text.c_str(), nullptr);
}

// Where the separators of `digits` whole digits stand, counted in digits from the right, as
// the C library's grouping rule places them.
std::vector<std::size_t> SeparatorPlaces(std::size_t digits, const std::vector<int>& grouping) {
  std::vector<std::size_t> places;
  std::size_t at = 0;
  int size = 0;
  for (std::size_t g = 0;; ++g) {
    if (g < grouping.size()) size = grouping[g];  // past the end the last size repeats
    if (size <= 0) break;
    at += static_cast<std::size_t>(size);
    if (at >= digits) break;
    places.push_back(at);
  }
  return places;
}

// The text's digits with the separators where the symbols' grouping puts them.
bool GroupedAsTheSymbolsSay(std::string_view text, const NumberSymbols& symbols) {
  if (text.starts_with("-")) text.remove_prefix(1);
  const std::string_view whole = text.substr(0, symbols.decimal.empty() ? text.size() : text.find(symbols.decimal));
  std::size_t digits = 0;
  std::vector<std::size_t> seen;  // digits before each separator, from the left
  for (std::size_t i = 0; i < whole.size();) {
    if (whole[i] >= '0' && whole[i] <= '9') {
      ++digits;
      ++i;
    } else if (!symbols.thousands.empty() && whole.substr(i).starts_with(symbols.thousands)) {
      seen.push_back(digits);
      i += symbols.thousands.size();
    } else {
      return false;
    }
  }
  std::vector<std::size_t> expected;
  if (!symbols.thousands.empty())
    for (std::size_t place : SeparatorPlaces(digits, symbols.grouping)) expected.insert(expected.begin(), digits - place);
  return seen == expected;
}

// Plain text back from a text with the given symbols: decimal text to ".", thousands text
// dropped. nullopt when something other than digits, "-" and the two texts appears.
std::optional<std::string> ToPlain(std::string_view text, const NumberSymbols& symbols) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == '-') {
      out += c;
      ++i;
    } else if (text.substr(i).starts_with(symbols.decimal)) {
      out += '.';
      i += symbols.decimal.size();
    } else if (!symbols.thousands.empty() && text.substr(i).starts_with(symbols.thousands)) {
      i += symbols.thousands.size();
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// The plain digits a shown number stands for, as ReadShownNumber gives them: a "0" before a
// point that has no digit before it, no point without decimals after it.
std::string PlainDigits(std::string bare) {
  if (bare.starts_with("-.")) bare.insert(1, "0");
  if (bare.starts_with(".")) bare.insert(0, "0");
  if (bare.ends_with(".")) bare.pop_back();
  return bare;
}

// The shown number reads back to its digits, and as a copied cell carries them as its value.
void CheckReadBack(const std::string& text, const std::string& bare_text, std::string_view pattern,
                   const NumberSymbols& symbols, const std::string& shown) {
  if (bare_text.empty() || bare_text == "-") return;  // "###" at zero shows no digit
  const std::optional<ShownNumber> read = ReadShownNumber(text, symbols);
  FUZZ_CHECK(read.has_value(), shown);
  FUZZ_CHECK(read->plain == PlainDigits(bare_text), shown + " read as " + read->plain);
  if (pattern != "####,,###.00") return;
  const CellForms forms{symbols, ShortDateForm(), "$"};
  std::string value = read->plain;
  if (read->zero) value = "0.00";
  for (const std::string& cell : {text, "$" + text}) {
    const CopiedCell copied = ReadCopiedCell(cell, forms);
    FUZZ_CHECK(copied.kind == CopiedCell::Kind::kNumber && copied.value == value,
               shown + " copied as " + copied.value);
  }
}

// Groups of three digits after the first group (1 to 3 digits), in the whole part.
bool GroupedByThree(std::string_view plain) {
  if (plain.starts_with("-")) plain.remove_prefix(1);
  const std::string_view whole = plain.substr(0, plain.find('.'));
  const std::size_t first_comma = whole.find(',');
  if (first_comma == std::string_view::npos) return whole.size() <= 3;
  if (first_comma == 0 || first_comma > 3) return false;
  for (std::size_t i = first_comma; i < whole.size(); i += 4) {
    if (whole[i] != ',' || i + 4 > whole.size()) return false;
    for (std::size_t k = i + 1; k < i + 4; ++k)
      if (whole[k] < '0' || whole[k] > '9') return false;
  }
  return true;
}

std::string Describe(double value, std::string_view pattern, const std::string& text) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return std::string("value ") + buffer + " pattern " + fuzz::Shown(pattern) + " text " +
         fuzz::Shown(text);
}

void CheckDouble(double value, std::string_view pattern, const NumberSymbols& symbols,
                 const ShortDateForm& dates) {
  const std::string text = FormatPattern(value, pattern, symbols, dates);
  if (pattern == "Short Date") {
    const std::optional<std::int64_t> day = RoundHalfEven(value);
    if (!day || *day < INT32_MIN || *day > INT32_MAX) {
      FUZZ_CHECK(text.empty(), Describe(value, pattern, text));
      return;
    }
    const CivilDate date = ToCivil(static_cast<DayNumber>(*day));
    if (IsValidDate(date))
      FUZZ_CHECK(dates.Parse(text) == static_cast<DayNumber>(*day),
                 Describe(value, pattern, text) + " form " + dates.pattern());
    return;
  }
  if (!std::isfinite(value)) {
    FUZZ_CHECK(text.empty(), Describe(value, pattern, text));
    return;
  }
  const int decimals = DecimalsOf(pattern);
  const std::string plain_text = FormatPattern(value, pattern, kPlainSymbols);
  const std::string bare_pattern = WithoutCommas(pattern);
  const std::string bare_text = FormatPattern(value, bare_pattern, kPlainSymbols);
  FUZZ_CHECK(ReadLeadingNumber(bare_text) == RoundedDouble(value, decimals),
             Describe(value, bare_pattern, bare_text));
  FUZZ_CHECK(WithoutCommas(plain_text) == bare_text, Describe(value, pattern, plain_text));
  if (bare_pattern != pattern) FUZZ_CHECK(GroupedByThree(plain_text), Describe(value, pattern, plain_text));
  FUZZ_CHECK(ToPlain(text, symbols) == bare_text,
             Describe(value, pattern, text) + " with separator " + fuzz::Shown(symbols.thousands));
  if (bare_pattern != pattern)
    FUZZ_CHECK(GroupedAsTheSymbolsSay(text, symbols), Describe(value, pattern, text));
  CheckReadBack(text, bare_text, pattern, symbols, Describe(value, pattern, text));
}

void CheckCurrency(Currency value, std::string_view pattern, const NumberSymbols& symbols,
                   const ShortDateForm& dates) {
  const std::string text = FormatPattern(value, pattern, symbols, dates);
  const std::string shown = "currency " + value.ToPlainDecimal() + " pattern " +
                            fuzz::Shown(pattern) + " text " + fuzz::Shown(text);
  if (pattern == "Short Date") return;  // any amount formats; a day beyond the calendar is not read
  const int decimals = DecimalsOf(pattern);
  const std::string plain_text = FormatPattern(value, pattern, kPlainSymbols);
  const std::string bare_text = FormatPattern(value, WithoutCommas(pattern), kPlainSymbols);
  FUZZ_CHECK(ReadLeadingNumber(bare_text) == RoundedCurrency(value, decimals), shown);
  FUZZ_CHECK(WithoutCommas(plain_text) == bare_text, shown);
  if (WithoutCommas(pattern) != pattern) FUZZ_CHECK(GroupedByThree(plain_text), shown);
  FUZZ_CHECK(ToPlain(text, symbols) == bare_text, shown);
  if (WithoutCommas(pattern) != pattern) FUZZ_CHECK(GroupedAsTheSymbolsSay(text, symbols), shown);
  CheckReadBack(text, bare_text, pattern, symbols, shown);
  // Where the double holds the amount exactly, both forms round the same value alike.
  const double exact = value.ToDouble();
  if (value.raw() % 625 == 0 && std::fabs(exact) < 9007199254740992.0 / 10000)
    FUZZ_CHECK(FormatPattern(exact, pattern, symbols, dates) == text, shown);
}

}  // namespace

// Input: pattern choice, symbols choice, date-form choice, then eight bytes of value (read
// as a double's bits, as a Currency's raw count and as a whole number of cents); any bytes
// after them are an arbitrary pattern formatted as well.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 11) return 0;
  const std::string_view pattern = kPatterns[data[0] % kPatterns.size()];
  const NumberSymbols& symbols = kSymbols[data[1] % kSymbols.size()];
  const ShortDateForm& dates = kDateForms[data[2] % kDateForms.size()];
  std::uint64_t bits = 0;
  std::memcpy(&bits, data + 3, sizeof bits);
  double as_double = 0;
  std::memcpy(&as_double, &bits, sizeof as_double);
  const Currency as_currency = Currency::FromRaw(static_cast<std::int64_t>(bits));
  // Amounts as typed: whole cents, and a few digits more or less than shown.
  const double as_cents = static_cast<double>(static_cast<std::int32_t>(bits)) / 100.0;
  const double as_rate = static_cast<double>(static_cast<std::int32_t>(bits >> 32)) / 100000.0;

  for (const double value : {as_double, as_cents, as_rate, as_currency.ToDouble(),
                             static_cast<double>(static_cast<float>(as_rate))})
    CheckDouble(value, pattern, symbols, dates);
  CheckCurrency(as_currency, pattern, symbols, dates);
  if (const auto cents = Currency::FromDouble(as_cents)) CheckCurrency(*cents, pattern, symbols, dates);

  if (size > 11) {
    const std::string_view any(reinterpret_cast<const char*>(data + 11), size - 11);
    (void)FormatPattern(as_double, any, symbols, dates);
    (void)FormatPattern(as_currency, any, symbols, dates);
    // Any text as a shown number or a copied cell, for the sanitizers; what reads as a
    // number holds nothing but digits, the symbols' texts and a leading minus.
    if (const std::optional<ShownNumber> read = ReadShownNumber(any, symbols))
      FUZZ_CHECK(ToPlain(any, symbols).has_value(), fuzz::Shown(any));
    (void)ReadCopiedCell(any, CellForms{symbols, dates, "$"}, static_cast<DayNumber>(bits));
  }
  return 0;
}
