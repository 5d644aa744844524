// The leading-number reader on arbitrary text: it never crashes, gives a finite number or an
// infinity of the number's sign (never NaN, never -0), and agrees with an independent reading
// of the same rule through strtod. The amount a box stores from the same text is the exact
// decimal reading of those digits (ties to even at the fifth decimal, every later digit
// deciding), 0 where there is no number, and nothing beyond the currency range.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/currency.h"
#include "base/text.h"
#include "fuzz_check.h"

using namespace plenvora;

namespace {

// The rule as a reader would apply it: blanks skipped anywhere, one leading minus, digits
// with at most one point; the first other character ends the number.
std::string LeadingNumberText(std::string_view text, bool& negative) {
  negative = false;
  std::string digits;
  bool point = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '-' && digits.empty() && !negative) {
      negative = true;
    } else if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '.' && !point) {
      point = true;
      digits += c;
    } else {
      break;
    }
  }
  return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = ReadLeadingNumber(text);
  const std::string shown = fuzz::Shown(text.substr(0, 200)) + " read as " + std::to_string(value);
  FUZZ_CHECK(!std::isnan(value), shown);
  FUZZ_CHECK(!(value == 0.0 && std::signbit(value)), shown);

  bool negative = false;
  const std::string digits = LeadingNumberText(text, negative);
  double expected = 0.0;
  if (digits.find_first_of("0123456789") != std::string::npos) {
    errno = 0;
    expected = std::strtod(digits.c_str(), nullptr);
    if (negative) expected = -expected;
  }
  if (std::isinf(value)) {
    // Only a whole part beyond the double range reads as an infinity, and of its sign.
    FUZZ_CHECK(std::isinf(expected) && std::signbit(expected) == std::signbit(value), shown);
  } else if (std::fabs(expected) < DBL_MIN) {
    // Below the normal range the reader may give 0 where strtod keeps a subnormal; both are
    // nothing as an amount.
    FUZZ_CHECK(std::fabs(value) < DBL_MIN, shown + " expected " + std::to_string(expected));
  } else {
    FUZZ_CHECK(value == expected, shown + " expected " + std::to_string(expected));
  }

  const std::optional<Currency> amount = ReadLeadingAmount(text);
  const fuzz::ExactAmount exact = fuzz::ReadExactAmount((negative ? "-" : "") + digits);
  const std::string stored = amount ? amount->ToPlainDecimal() : std::string("nothing");
  switch (exact.kind) {
    case fuzz::ExactAmount::Kind::kNotADecimal:  // no digit: no number, 0
      FUZZ_CHECK(amount && amount->raw() == 0, fuzz::Shown(text.substr(0, 200)) + " stored " + stored);
      break;
    case fuzz::ExactAmount::Kind::kOutOfRange:
      FUZZ_CHECK(!amount, fuzz::Shown(text.substr(0, 200)) + " stored " + stored);
      break;
    case fuzz::ExactAmount::Kind::kAmount:
      FUZZ_CHECK(amount && amount->raw() == exact.raw,
                 fuzz::Shown(text.substr(0, 200)) + " stored " + stored + " expected raw " +
                     std::to_string(exact.raw));
      break;
  }
  return 0;
}
