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

std::optional<Currency> Currency::ExactFromDouble(double value) { return RoundedSum(0, value); }

std::optional<Currency> Currency::RoundedSum(std::int64_t raw, double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // |value| = significand x 2^exponent exactly, with a whole significand below 2^53.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  using U128 = unsigned __int128;
  U128 significand = static_cast<U128>(std::ldexp(fraction, 53));
  exponent -= 53;
  significand *= kScale;  // below 2^67: |value| x 10^4 = significand x 2^exponent
  // |value| x 10^4 as a whole part and how its rest compares with a half (-1, 0, 1).
  constexpr U128 kBeyond = U128{1} << 65;  // past it no sum with an int64 is in range
  U128 whole = 0;
  int rest = -1;  // no rest at all counts as below a half
  bool exact = true;
  if (exponent >= 0) {
    if (significand != 0 && (exponent >= 65 || significand > (kBeyond >> exponent))) return std::nullopt;
    whole = significand << exponent;
  } else if (-exponent < 70) {
    const int shift = -exponent;
    whole = significand >> shift;
    const U128 remainder = significand & ((U128{1} << shift) - 1);
    const U128 half = U128{1} << (shift - 1);
    exact = remainder == 0;
    rest = remainder > half ? 1 : remainder == half ? 0 : -1;
  } else {
    exact = significand == 0;  // below 2^-16 ten-thousandths: a rest below a half
  }
  // The sum's floor and the rest above it; a negative value's rest counts from below.
  __int128 floor = raw;
  if (!std::signbit(value)) {
    floor += static_cast<__int128>(whole);
  } else if (exact) {
    floor -= static_cast<__int128>(whole);
  } else {
    floor -= static_cast<__int128>(whole) + 1;
    rest = -rest;
  }
  __int128 count = floor;
  if (rest > 0 || (rest == 0 && (floor & 1) != 0)) ++count;
  if (count < INT64_MIN || count > INT64_MAX) return std::nullopt;
  return FromRaw(static_cast<std::int64_t>(count));
}

std::int64_t Currency::TieRaw(double value) { return ExactFromDouble(value)->raw_; }

std::optional<Currency> Currency::Plus(Currency other) const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(raw_, other.raw_, &sum)) return std::nullopt;
  return FromRaw(sum);
}

std::optional<Currency> Currency::Times(std::int64_t factor) const {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(raw_, factor, &product)) return std::nullopt;
  return FromRaw(product);
}

std::optional<Currency> Currency::PlusExactly(double value) const { return RoundedSum(raw_, value); }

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
