#include "base/copied_cell.h"

#include <optional>

namespace plenvora {
namespace {

constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kRightSingleQuote = "\xE2\x80\x99";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// "#,##0.00" for a number shown with two decimals, "#,##0" for a whole one: LibreOffice
// takes only the formats it has built in for the code's language, and converts these to
// its own locale's separators.
std::string NumberFormat(const ShownNumber& number) {
  std::string code = "#,##0";
  if (number.decimals > 0) code += "." + std::string(static_cast<std::size_t>(number.decimals), '0');
  return code;
}

// The en-US short date, which LibreOffice converts to its own locale's short date.
constexpr std::string_view kDateFormat = "MM/DD/YYYY";

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty() || from == to) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i).starts_with(from)) {
      out += to;
      i += from.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// A shown number with its whole digits grouped in threes, whatever groups the locale uses.
std::string InThrees(std::string_view shown, const NumberSymbols& symbols) {
  const std::size_t point = symbols.decimal.empty() ? std::string_view::npos : shown.find(symbols.decimal);
  std::string digits;
  for (char c : shown.substr(0, point))
    if (c >= '0' && c <= '9') digits += c;
  NumberSymbols threes = symbols;
  threes.grouping = {3};
  return (shown.starts_with('-') ? "-" : "") + GroupDigits(digits, threes) +
         std::string(point == std::string_view::npos ? std::string_view() : shown.substr(point));
}

}  // namespace

std::string SpreadsheetSeparator(std::string_view thousands) {
  if (thousands == kNarrowNoBreakSpace) return std::string(kNoBreakSpace);
  if (thousands == kRightSingleQuote) return "'";
  return std::string(thousands);
}

CopiedCell ReadCopiedCell(std::string_view shown, const CellForms& forms,
                          std::optional<DayNumber> day) {
  shown = Trimmed(shown);
  CopiedCell cell;
  cell.text = std::string(shown);
  cell.html_text = cell.text;
  // A total carries the currency symbol in front.
  std::string_view prefix;
  std::optional<ShownNumber> number = ReadShownNumber(shown, forms.symbols);
  if (!number && !forms.currency_symbol.empty() && shown.starts_with(forms.currency_symbol)) {
    prefix = shown.substr(0, forms.currency_symbol.size());
    number = ReadShownNumber(shown.substr(prefix.size()), forms.symbols);
  }
  // A whole number without separators (a year number) reads as a number in every locale.
  if (number && (number->grouped || number->plain.find('.') != std::string::npos || !prefix.empty())) {
    cell.kind = CopiedCell::Kind::kNumber;
    cell.value = number->zero ? (number->decimals > 0 ? "0." + std::string(number->decimals, '0') : "0")
                              : number->plain;
    cell.number_format = NumberFormat(*number);
    cell.text = Replaced(shown, forms.symbols.thousands, SpreadsheetSeparator(forms.symbols.thousands));
    const std::string_view amount = shown.substr(prefix.size());
    cell.html_text = std::string(prefix) + (number->grouped ? InThrees(amount, forms.symbols) : std::string(amount));
    return cell;
  }
  if (number) return cell;
  if (!day || Trimmed(forms.dates.Format(*day)) != shown) day = forms.dates.Parse(shown);
  if (day && Trimmed(forms.dates.Format(*day)) == shown) {
    cell.kind = CopiedCell::Kind::kDate;
    cell.value = std::to_string(*day);
    cell.number_format = std::string(kDateFormat);
    // The form itself where it is plain numbers and separators, with the year in full;
    // else ISO 8601.
    cell.html_text = std::string(Trimmed(forms.dates.WithFourDigitYear().Format(*day)));
    if (cell.html_text.find_first_not_of("0123456789/.- ") != std::string::npos)
      cell.html_text = FormatIsoDate(*day);
  }
  return cell;
}

}  // namespace plenvora
