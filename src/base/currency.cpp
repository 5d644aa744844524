#include "base/currency.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace plenvora {

namespace {

// 2^63 is exactly representable; every double strictly below it fits in int64.
constexpr double kTwoTo63 = 9223372036854775808.0;

// Nearest whole number of a finite double, ties to even. Independent of the floating-point
// rounding mode: x - floor(x) is exact for every double.
double NearestEven(double x) {
  const double lower = std::floor(x);
  const double diff = x - lower;
  if (diff > 0.5) return lower + 1.0;
  if (diff < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::optional<std::int64_t> ToInt64(double whole) {
  if (!(whole >= -kTwoTo63 && whole < kTwoTo63)) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

}  // namespace

std::optional<Currency> Currency::ExactFromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // value = significand x 2^exponent exactly, with a whole significand below 2^53.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  using U128 = unsigned __int128;
  U128 significand = static_cast<U128>(std::ldexp(fraction, 53));
  exponent -= 53;
  // The count of ten-thousandths, significand x 10^4 x 2^exponent, before the sign.
  U128 count = 0;
  significand *= kScale;  // below 2^67
  constexpr U128 kBeyond = U128{1} << 64;  // any count from here on is out of range
  if (exponent >= 0) {
    if (exponent >= 64) {
      if (significand != 0) return std::nullopt;
    } else if (significand > (kBeyond >> exponent)) {
      return std::nullopt;
    } else {
      count = significand << exponent;
    }
  } else if (-exponent < 70) {
    const int shift = -exponent;
    count = significand >> shift;
    const U128 remainder = significand & ((U128{1} << shift) - 1);
    const U128 half = U128{1} << (shift - 1);
    if (remainder > half || (remainder == half && (count & 1) != 0)) ++count;
  }  // else below 2^-2 ten-thousandths: rounds to 0
  const bool negative = std::signbit(value);
  const U128 limit = negative ? U128{1} << 63 : (U128{1} << 63) - 1;
  if (count > limit) return std::nullopt;
  return FromRaw(negative ? static_cast<std::int64_t>(U128{0} - count) : static_cast<std::int64_t>(count));
}

std::int64_t Currency::TieRaw(double value) { return ExactFromDouble(value)->raw_; }

std::optional<Currency> Currency::Plus(Currency other) const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(raw_, other.raw_, &sum)) return std::nullopt;
  return FromRaw(sum);
}

std::optional<Currency> Currency::Minus(Currency other) const {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(raw_, other.raw_, &difference)) return std::nullopt;
  return FromRaw(difference);
}

std::string Currency::ToPlainDecimal() const {
  // Magnitude as unsigned so that the most negative value has one too.
  const bool negative = raw_ < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
  const std::uint64_t whole = magnitude / kScale;
  std::uint64_t fraction = magnitude % kScale;

  std::string text = negative ? "-" : "";
  text += std::to_string(whole);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += '.';
    text += digits;
  }
  return text;
}

double Currency::LargeToDouble() const {
  // from_chars rounds the exact decimal to the nearest double.
  const std::string text = ToPlainDecimal();
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return value;
}

std::optional<std::int64_t> RoundHalfEven(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return ToInt64(NearestEven(value));
}

}  // namespace plenvora
