// The settings file reader on arbitrary bytes: it never fails, it keeps the limits of the
// boxes, and what it read saves and reads back to the same values.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp1252.h"
#include "base/settings_file.h"
#include "base/text.h"
#include "fuzz_check.h"

using namespace plenvora;

namespace {

std::string Describe(const PersonalSettings& s) {
  return "symbol " + fuzz::Shown(s.CurrencySymbol) + " font " + std::to_string(s.PrinterFontChoice) +
         " name " + fuzz::Shown(s.UserName) + (s.all_fields_read ? " (all read)" : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const PersonalSettings read = ParseSettings(bytes);
  const std::string shown = "file " + fuzz::Shown(bytes) + "\nread " + Describe(read);
  FUZZ_CHECK(!read.CurrencySymbol.empty() && CharCount(read.CurrencySymbol) <= 2, shown);
  FUZZ_CHECK(CharCount(read.UserName) <= 97, shown);
  FUZZ_CHECK(read.PrinterFontChoice >= 0 && read.PrinterFontChoice <= 3, shown);
  // Texts are UTF-8 the file encoding can hold, so nothing read can fail to save.
  FUZZ_CHECK(Utf8ToCp1252(read.CurrencySymbol).has_value(), shown);
  FUZZ_CHECK(Utf8ToCp1252(read.UserName).has_value(), shown);
  if (!read.all_fields_read) FUZZ_CHECK(read.UserName.empty(), shown);
  // No control character (C0, DEL, C1) gets through to a label or a printout.
  for (const std::string* text : {&read.CurrencySymbol, &read.UserName}) {
    for (std::size_t i = 0; i < text->size(); ++i) {
      const auto c = static_cast<unsigned char>((*text)[i]);
      const auto next = i + 1 < text->size() ? static_cast<unsigned char>((*text)[i + 1]) : 0;
      FUZZ_CHECK(c >= 0x20 && c != 0x7F && !(c == 0xC2 && next >= 0x80 && next < 0xA0), shown);
    }
  }

  const std::string written = SerializeSettings(read);
  FUZZ_CHECK(written.size() >= 2 && written.compare(written.size() - 2, 2, "\r\n") == 0,
             shown + "\nwritten " + fuzz::Shown(written));
  const PersonalSettings reread = ParseSettings(written);
  const std::string both = shown + "\nwritten " + fuzz::Shown(written) + "\nread again " + Describe(reread);
  FUZZ_CHECK(reread.all_fields_read, both);
  FUZZ_CHECK(reread.CurrencySymbol == read.CurrencySymbol, both);
  FUZZ_CHECK(reread.PrinterFontChoice == read.PrinterFontChoice, both);
  FUZZ_CHECK(reread.UserName == read.UserName, both);
  FUZZ_CHECK(SerializeSettings(reread) == written, both);
  return 0;
}
