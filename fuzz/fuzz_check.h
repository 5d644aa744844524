#pragma once
// A property a fuzz target checks: on failure it prints what broke and aborts, so libFuzzer
// keeps the input as a crash.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace plenvora::fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* condition,
                              const std::string& detail) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n%s\n", file, line, condition, detail.c_str());
  std::abort();
}

// The program's reading of a typed amount, worked out independently: a decimal number
// (optional "-", digits with at most one point, at least one digit) to ten-thousandths
// exactly, ties to even at the fifth decimal, every later digit deciding. kOutOfRange beyond
// -922,337,203,685,477.5808 .. 922,337,203,685,477.5807.
struct ExactAmount {
  enum class Kind { kAmount, kNotADecimal, kOutOfRange } kind = Kind::kNotADecimal;
  long long raw = 0;
};
inline ExactAmount ReadExactAmount(std::string_view text) {
  ExactAmount out;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  std::string whole, fraction;
  bool point = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? fraction : whole) += c;
    } else {
      return out;
    }
  }
  if (whole.empty() && fraction.empty()) return out;
  whole.erase(0, whole.find_first_not_of('0') == std::string::npos ? whole.size()
                                                                   : whole.find_first_not_of('0'));
  out.kind = ExactAmount::Kind::kOutOfRange;
  if (whole.size() > 15) return out;  // 10^15 and more
  // Ten-thousandths: the whole digits and the first four decimals, then the rest decides.
  std::string kept = whole + (fraction + "0000").substr(0, 4);
  unsigned __int128 count = 0;
  for (char c : kept) count = count * 10 + static_cast<unsigned>(c - '0');
  const char fifth = fraction.size() > 4 ? fraction[4] : '0';
  const bool beyond = fraction.size() > 5 && fraction.find_first_not_of('0', 5) != std::string::npos;
  if (fifth > '5' || (fifth == '5' && (beyond || count % 2 == 1))) ++count;
  const unsigned __int128 limit = negative ? (static_cast<unsigned __int128>(1) << 63)
                                           : (static_cast<unsigned __int128>(1) << 63) - 1;
  if (count > limit) return out;
  out.kind = ExactAmount::Kind::kAmount;
  out.raw = negative ? static_cast<long long>(-static_cast<__int128>(count)) : static_cast<long long>(count);
  return out;
}

// Printable form of bytes for the failure message.
inline std::string Shown(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  return out + "\"";
}

}  // namespace plenvora::fuzz

#define FUZZ_CHECK(condition, detail)                                                   \
  do {                                                                                  \
    if (!(condition)) ::plenvora::fuzz::Fail(__FILE__, __LINE__, #condition, (detail)); \
  } while (0)
