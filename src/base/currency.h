#pragma once
// Currency: a signed 64-bit count of ten-thousandths (four decimal places).
//
// Range: -922,337,203,685,477.5808 to 922,337,203,685,477.5807. Every operation that can
// leave the range reports it (std::nullopt) instead of wrapping. Conversion from floating
// point rounds to the nearest 0.0001, ties to even, and fails for NaN and infinities.

#include <cstdint>
#include <optional>
#include <string>

namespace plenvora {

class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(std::int64_t ten_thousandths) {
    Currency c;
    c.raw_ = ten_thousandths;
    return c;
  }
  static constexpr Currency FromWhole(std::int32_t whole) { return FromRaw(std::int64_t{whole} * kScale); }

  // Nearest 0.0001, ties to even; nullopt when not finite or out of range.
  static std::optional<Currency> FromDouble(double value);

  constexpr std::int64_t raw() const { return raw_; }
  // The nearest double to the four-decimal value. Below 2^53 ten-thousandths the count is
  // exact as a double and one division rounds correctly; above that the count itself would
  // be rounded first, so the exact decimal form is read instead.
  double ToDouble() const {
    constexpr std::int64_t kExactCount = std::int64_t{1} << 53;
    if (raw_ > -kExactCount && raw_ < kExactCount) return static_cast<double>(raw_) / kScale;
    return LargeToDouble();
  }

  // Checked arithmetic: nullopt on overflow.
  std::optional<Currency> Plus(Currency other) const;
  std::optional<Currency> Minus(Currency other) const;
  std::optional<Currency> Times(std::int64_t factor) const;
  // This amount plus a floating value, the exact sum rounded once to the nearest 0.0001,
  // ties to even (not the sum of the two rounded separately, which can differ on a tie);
  // nullopt when `value` is not finite or the sum is out of range.
  std::optional<Currency> PlusExactly(double value) const;

  // Plain decimal form: no separators, a point, no trailing zeros, no point for a whole
  // number, "0.5" below one, "-" in front of negatives. Exact (no floating point).
  std::string ToPlainDecimal() const;

  friend constexpr bool operator==(Currency, Currency) = default;
  friend constexpr auto operator<=>(Currency, Currency) = default;

 private:
  double LargeToDouble() const;
  // FromDouble for any double, by integer arithmetic on its significand and exponent.
  static std::optional<Currency> ExactFromDouble(double value);
  // raw + value x 10^4, exactly, rounded once to a whole count, ties to even.
  static std::optional<Currency> RoundedSum(std::int64_t raw, double value);
  // ExactFromDouble's count for a value whose scaled product is a half: out of line and
  // cold, so the common path stays short.
  [[gnu::cold, gnu::noinline]] static std::int64_t TieRaw(double value);

  std::int64_t raw_ = 0;
};

// Inline so that the loan schedule's row loop (six conversions a row) pays no call for the
// common case.
inline std::optional<Currency> Currency::FromDouble(double value) {
  // The product in floating point is the nearest double to the exact value x 10^4, and
  // rounding to a whole number is monotonic: when the exact product lies on one side of a
  // half (n + 0.5), the rounded one lies on the same side or on the half itself, since
  // below 2^51 every half is a double. So rounding the product gives the exact answer
  // unless the product is a half, and only then is the exact computation needed.
  const double scaled = value * static_cast<double>(kScale);
  // Below 2^51 the sum with 1.5 x 2^52 lies in [2^52, 2^53), where the spacing of doubles is
  // one: the addition itself rounds to the nearest whole number, ties to even (1.5 x 2^52 is
  // even), and the subtraction is exact. This needs the default rounding mode, which the
  // program never leaves. NaN fails the comparison and takes the general path.
  constexpr double kFastLimit = 2251799813685248.0;      // 2^51
  constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 x 2^52
  std::int64_t raw = 0;
  if (__builtin_fabs(scaled) < kFastLimit) [[likely]] {
    double shifted = scaled + kRoundingShift;
    asm("" : "+x"(shifted));  // kept from being folded away, in its register
    const double whole = shifted - kRoundingShift;
    raw = static_cast<std::int64_t>(whole);
    // The difference is exact (both lie below 2^51, a half apart at most), so it reaches a
    // half only when the product is one.
    if (__builtin_fabs(scaled - whole) >= 0.5) [[unlikely]] raw = TieRaw(value);
  } else {
    const std::optional<Currency> general = ExactFromDouble(value);
    if (!general) return std::nullopt;
    raw = general->raw_;
  }
  // One return of a value: the caller's loop then keeps the count in a register instead of
  // merging two optionals through memory.
  return FromRaw(raw);
}

// Rounds a floating value to a whole number, ties to even (the integer conversion of the
// original platform). nullopt when not finite or outside int64.
std::optional<std::int64_t> RoundHalfEven(double value);

}  // namespace plenvora
