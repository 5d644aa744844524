#include "base/user_conventions.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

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
  const CategoryLocale locale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name);
  if (!locale) return kPlainSymbols;
  const std::string codeset = locale.Item(CODESET);
  const bool utf8 = codeset == "UTF-8" || codeset == "utf8";
  NumberSymbols symbols;
  symbols.decimal = locale.Item(RADIXCHAR);
  symbols.thousands = locale.Item(THOUSEP);
  if (symbols.decimal.empty() || (!utf8 && !IsAscii(symbols.decimal)))
    symbols.decimal = kPlainSymbols.decimal;
  if (!utf8 && !IsAscii(symbols.thousands)) symbols.thousands = kPlainSymbols.thousands;
  return symbols;
}

ShortDateForm UserShortDateForm() {
  const std::string name = LocaleNameFor("LC_TIME");
  // The C locale's own form has a two-digit year; the program's default form is used instead.
  if (IsCLocale(name)) return ShortDateForm();
  const CategoryLocale locale(LC_TIME_MASK, name);
  if (!locale) return ShortDateForm();
  const std::optional<std::string> pattern = DateFormatToPattern(locale.Item(D_FMT));
  return pattern ? ShortDateForm(*pattern) : ShortDateForm();
}

std::optional<std::string> DateFormatToPattern(const std::string& format) {
  std::string pattern;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      pattern += format[i];
      continue;
    }
    if (++i >= format.size()) return std::nullopt;
    switch (format[i]) {
      case 'd': pattern += "dd"; break;
      case 'e': pattern += "d"; break;
      case 'm': pattern += "MM"; break;
      case 'Y': pattern += "yyyy"; break;
      case 'y': pattern += "yy"; break;
      case 'F': pattern += "yyyy-MM-dd"; break;
      case 'D': pattern += "MM/dd/yy"; break;
      case '%': pattern += '%'; break;
      default: return std::nullopt;  // weekday or month names: not a short form we can read
    }
  }
  return pattern;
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
