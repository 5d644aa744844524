/*
 * Checks the text of command line values and throws a UsageError naming the option when one does
 * not fit. The setters that options.h builds call these readers, both for the shared table here
 * and for the commands' own tables, so a wrong value gives the same message wherever it is given.
 * The help text is laid out here as well, one option at a time. Nothing is kept between calls
 * except the shared table.
 */
#include "cli/options.h"

#include "base/text.h"

namespace plenvora::cli {
namespace {

// Well-formed UTF-8 (no overlong forms, surrogates or code points beyond U+10FFFF): the
// texts given on the command line end up in json, csv and the reports as they are.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = 1;
    char32_t cp = lead;
    if (lead >= 0x80) {
      // C0 and C1 could only begin overlong two-byte forms, and F5 to FF would lead beyond
      // U+10FFFF. Together with stray continuation bytes (80 to BF) they end in the last else.
      if (lead >= 0xC2 && lead <= 0xDF) length = 2, cp = lead & 0x1F;
      else if (lead >= 0xE0 && lead <= 0xEF) length = 3, cp = lead & 0x0F;
      else if (lead >= 0xF0 && lead <= 0xF4) length = 4, cp = lead & 0x07;
      else return false;
      // Must come before the loop below, which reads text[i + k] without a bounds check of its
      // own.
      if (i + length > text.size()) return false;
      for (int k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        // E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC, the euro sign.
        cp = (cp << 6) | (next & 0x3F);
      }
      // The smallest code point that needs this many bytes. E0 81 81 decodes to 0x41, an "A"
      // spelled in three bytes, and is refused because 0x41 is below 0x800.
      const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
      if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

using Row = OptionRow<CommonOptions>;

}  // namespace

Currency ReadAmount(const std::string& option, const std::string& text, Sign sign) {
  const Currency value = ParseAmount(option, text);
  // The stored value is tested, not the text, so an amount that comes out as zero passes.
  if (sign == Sign::kNotNegative && value.raw() < 0)
    throw UsageError("--" + option + ": '" + text + "' must not be negative");
  return value;
}

std::string ReadText(const std::string& option, std::string text, int max_chars) {
  // Checked first because the length message below quotes the text; this message leaves the broken
  // bytes out.
  if (!IsUtf8(text)) throw UsageError("--" + option + ": the text is not valid UTF-8");
  if (max_chars > 0 && CharCount(text) > max_chars) {
    throw UsageError("--" + option + ": '" + text + "' is longer than " +
                     std::to_string(max_chars) + " characters");
  }
  return text;
}

void ThrowNotOneOf(const std::string& option, const std::string& value,
                   const std::vector<std::string_view>& names) {
  std::string list;
  for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  throw UsageError("--" + option + ": '" + value + "' is not one of " + list);
}

const OptionTable<CommonOptions>& CommonOptionTable() {
  // Static because Find returns pointers into the rows, which have to outlive the call.
  static const OptionTable<CommonOptions> table{{
      // Checked against the command's formats once every option is read (CheckFormat).
      Row::Custom("format",
                  [](CommonOptions& c, const std::string&, const std::string& value) {
                    c.format = value;
                  })
          .Help("F", "text, csv, json, report, pdf (budget also bgt); default text"),
      // A file name: any bytes but none.
      Row::Custom("output",
                  [](CommonOptions& c, const std::string&, const std::string& value) {
                    if (value.empty()) throw UsageError("--output: empty file name");
                    c.output = value;
                  })
          .Help("FILE", "write there instead of standard output (required for pdf, bgt)"),
      Row::Text("currency", &CommonOptions::currency_symbol, 2)
          .Help("S", "currency symbol, at most 2 characters; default the settings' symbol"),
      Row::Whole("font", &CommonOptions::font_choice, 0, 3)
          .Help("N", "printer font choice 0 to 3 (page length of report and pdf)"),
      Row::Text("header", &CommonOptions::header)
          .Help("TEXT", "the one-line report header (report, pdf)"),
  }};
  return table;
}

std::string OptionHelpLine(std::string_view name, std::string_view value,
                           std::string_view description) {
  constexpr std::size_t kColumn = 26;
  constexpr std::size_t kWidth = 79;
  std::string lines = "  --" + std::string(name);
  if (!value.empty()) lines += " " + std::string(value);
  std::size_t line_start = 0;
  // At least two blanks must separate the name from the description. "  --currency S" takes 14
  // columns and is padded by 12; anything over 24 gets a line of its own.
  if (lines.size() + 2 > kColumn) {
    lines += "\n";
    line_start = lines.size();
  }
  // The subtraction is unsigned. It cannot wrap, since the line is now either at most 24 long or
  // newly started.
  lines += std::string(kColumn - (lines.size() - line_start), ' ');
  std::size_t word = 0;
  while (word < description.size()) {
    std::size_t end = description.find(' ', word);
    if (end == std::string_view::npos) end = description.size();
    const std::string_view text = description.substr(word, end - word);
    const bool line_empty = lines.size() - line_start == kColumn;
    // The 1 is the blank before the word. The first word of a line is never moved down, so one
    // longer than 53 characters runs past the width instead of leaving empty lines.
    if (!line_empty && lines.size() - line_start + 1 + text.size() > kWidth) {
      lines += "\n";
      line_start = lines.size();
      lines += std::string(kColumn, ' ');
    } else if (!line_empty) {
      lines += ' ';
    }
    lines += text;
    // After the last word this lies one past the end, which stops the loop.
    word = end + 1;
  }
  return lines + "\n";
}

}  // namespace plenvora::cli
