#include "pdf/ui/user_paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <cstring>

namespace plenvora {
namespace {

// glibc hands out the numeric paper items as a word in the place of the string pointer.
std::uint32_t Word(nl_item item, locale_t locale) {
  const char* value = nl_langinfo_l(item, locale);
  std::uint32_t word = 0;
  std::memcpy(&word, &value, sizeof word);
  return word;
}

}  // namespace

PaperSize UserPaper() {
  const PaperSize a4;
  locale_t locale = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return a4;
  const std::uint32_t width = Word(_NL_PAPER_WIDTH, locale);
  const std::uint32_t height = Word(_NL_PAPER_HEIGHT, locale);
  freelocale(locale);
  // Anything outside sheet sizes is not a paper the locale meant.
  if (width < 50 || height < 50 || width > 2000 || height > 2000) return a4;
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace plenvora
