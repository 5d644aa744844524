#include "base/user_conventions.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plenvora {
namespace {

// The locale name that governs a category, as the C library resolves "" (LC_ALL first,
// then the category's variable, then LANG).
std::string LocaleNameFor(const char* category_variable) {
  for (const char* name : {"LC_ALL", category_variable, "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

bool IsCLocale(const std::string& name) {
  return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// A locale object for one category, freed with the holder; empty when the system lacks it.
class CategoryLocale {
 public:
  CategoryLocale(int mask, const std::string& name)
      : locale_(newlocale(mask, name.c_str(), static_cast<locale_t>(nullptr))) {}
  ~CategoryLocale() {
    if (locale_ != static_cast<locale_t>(nullptr)) freelocale(locale_);
  }
  CategoryLocale(const CategoryLocale&) = delete;
  CategoryLocale& operator=(const CategoryLocale&) = delete;

  explicit operator bool() const { return locale_ != static_cast<locale_t>(nullptr); }
  std::string Item(nl_item item) const { return nl_langinfo_l(item, locale_); }

 private:
  locale_t locale_;
};

bool IsAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

NumberSymbols UserNumberSymbols() {
  const std::string name = LocaleNameFor("LC_NUMERIC");
  if (IsCLocale(name)) return kPlainSymbols;
  // The character set is LC_CTYPE's; the numeric category alone answers CODESET as ASCII.
  const CategoryLocale locale(LC_NUMERIC_MASK | LC_MONETARY_MASK | LC_CTYPE_MASK, name);
  if (!locale) return kPlainSymbols;
  const std::string codeset = locale.Item(CODESET);
  const bool utf8 = codeset == "UTF-8" || codeset == "utf8";
  NumberSymbols symbols;
  symbols.decimal = locale.Item(RADIXCHAR);
  symbols.thousands = locale.Item(THOUSEP);
  if (symbols.decimal.empty() || (!utf8 && !IsAscii(symbols.decimal)))
    symbols.decimal = kPlainSymbols.decimal;
  if (!utf8 && !IsAscii(symbols.thousands)) symbols.thousands = kPlainSymbols.thousands;
  symbols.grouping = GroupSizes(locale.Item(MON_GROUPING));
  return symbols;
}

std::vector<int> GroupSizes(std::string_view grouping) {
  std::vector<int> sizes;
  for (const char c : grouping) {
    // CHAR_MAX (or any value past a group's sensible size) ends the grouping.
    const int size = static_cast<unsigned char>(c);
    if (size == 0) break;
    if (size >= CHAR_MAX) {
      if (!sizes.empty()) sizes.push_back(-1);
      break;
    }
    sizes.push_back(size);
  }
  return sizes;
}

ShortDateForm UserShortDateForm() {
  const std::string name = LocaleNameFor("LC_TIME");
  // The C locale's own form has a two-digit year; the program's default form is used instead.
  if (IsCLocale(name)) return ShortDateForm();
  const CategoryLocale locale(LC_TIME_MASK, name);
  if (!locale) return ShortDateForm();
  const std::optional<ConvertedDateFormat> converted = DateFormatToPattern(locale.Item(D_FMT));
  return converted ? ShortDateForm(converted->pattern) : ShortDateForm();
}

namespace {

// The pattern text of a day, month or year field for one conversion of a date format;
// empty for a conversion that is not one.
std::string FieldPattern(char conversion, char flag) {
  switch (conversion) {
    case 'd': return flag == '-' ? "d" : flag == '_' ? "_dd" : "dd";
    case 'e': return flag == '-' ? "d" : flag == '0' ? "dd" : "_dd";
    case 'm': return flag == '-' ? "M" : flag == '_' ? "_MM" : "MM";
    case 'y': return flag == '-' ? "y" : flag == '_' ? "_yy" : "yy";
    case 'Y': return "yyyy";
    default: return "";
  }
}

// Literal text as a pattern holds it: quoted where it has a character a pattern reads.
std::string LiteralPattern(std::string_view text) {
  bool plain = true;
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '\'') plain = false;
  if (plain) return std::string(text);
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::optional<ConvertedDateFormat> DateFormatToPattern(std::string_view format) {
  // The fields in order and the pattern with the literal texts between them.
  std::vector<std::string> fields;
  std::string pattern, literal;
  bool exact = true, names = false;
  auto add_field = [&](const std::string& field) {
    pattern += LiteralPattern(literal);
    // Two fields of one letter side by side would read as one: an empty quote between.
    if (literal.empty() && !pattern.empty() && pattern.back() == field.front()) pattern += "''";
    literal.clear();
    pattern += field;
    fields.push_back(field);
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      literal += format[i];
      continue;
    }
    char flag = 0, modifier = 0;
    if (i + 1 < format.size() && (format[i + 1] == '-' || format[i + 1] == '_' || format[i + 1] == '0'))
      flag = format[++i];
    if (i + 1 < format.size() && (format[i + 1] == 'E' || format[i + 1] == 'O'))
      modifier = format[++i];
    if (++i >= format.size()) return std::nullopt;
    const char conversion = format[i];
    // Alternative digits and era years are shown in the program's own digits and calendar.
    if (modifier != 0) exact = false;
    switch (conversion) {
      case '%': literal += '%'; break;
      case 'n': literal += '\n'; break;
      case 't': literal += '\t'; break;
      case 'F': add_field("yyyy"), literal = "-", add_field("MM"), literal = "-", add_field("dd"); break;
      case 'D': add_field("MM"), literal = "/", add_field("dd"), literal = "/", add_field("yy"); break;
      case 'b': case 'B': case 'h': names = true, add_field("MM"); break;
      case 'a': case 'A': names = true; break;
      case 'C': {
        // The century only as the first half of a four-digit year: %C%y, %OC%Oy.
        // (A year padded otherwise, %C%-y, shows three digits for 2004: no field of ours.)
        std::size_t next = i + 1;
        if (next >= format.size() || format[next] != '%') return std::nullopt;
        ++next;
        if (next < format.size() && (format[next] == '-' || format[next] == '_')) return std::nullopt;
        if (next < format.size() && format[next] == '0') ++next;
        if (next < format.size() && (format[next] == 'E' || format[next] == 'O')) exact = false, ++next;
        if (next >= format.size() || format[next] != 'y') return std::nullopt;
        add_field("yyyy");
        i = next;
        break;
      }
      default: {
        const std::string field = FieldPattern(conversion, flag);
        if (field.empty()) return std::nullopt;
        add_field(modifier == 'E' ? "yyyy" : field);
        break;
      }
    }
  }
  pattern += LiteralPattern(literal);
  const auto has = [&](char letter) {
    for (const std::string& field : fields)
      if (field.find(letter) != std::string::npos) return true;
    return false;
  };
  if (!has('d') || !has('M') || !has('y')) return std::nullopt;
  if (!names) return ConvertedDateFormat{pattern, exact};
  std::string ordered;
  for (const std::string& field : fields) ordered += (ordered.empty() ? "" : "/") + field;
  return ConvertedDateFormat{ordered, false};
}

int DecimalKey(const NumberSymbols& symbols) {
  if (symbols.decimal.size() == 1 && static_cast<unsigned char>(symbols.decimal[0]) < 0x80)
    return static_cast<unsigned char>(symbols.decimal[0]);
  return '.';
}

std::string ToPlainNumberText(std::string_view text, const NumberSymbols& symbols) {
  const std::string_view decimal =
      symbols.decimal.empty() ? std::string_view(".") : std::string_view(symbols.decimal);
  // A blank separator stays a blank, which the reading rule skips.
  const std::string_view thousands =
      symbols.thousands == " " ? std::string_view() : std::string_view(symbols.thousands);
  if (decimal == "." && (thousands.empty() || thousands == ",")) return std::string(text);
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.rfind(decimal, 0) == 0) {
      plain += '.';
      i += decimal.size();
    } else if (!thousands.empty() && rest.rfind(thousands, 0) == 0) {
      plain += ',';
      i += thousands.size();
    } else {
      plain += text[i] == '.' ? ',' : text[i];
      ++i;
    }
  }
  return plain;
}

}  // namespace plenvora
