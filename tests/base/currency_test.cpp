#include "base/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include <cstdint>
#include <limits>

namespace plenvora {
namespace {

constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinRaw = std::numeric_limits<std::int64_t>::min();

struct FromDoubleCase {
  const char* name;
  double value;
  std::int64_t raw;
};

// The nearest 0.0001 to the exact value the double holds, ties to even. Expected counts
// from Python's fractions (Fraction(x) * 10000 rounded half to even); the exact values from
// Decimal(x). Where the product x * 10000 in double rounds onto or across a half, the old
// scaled reading differed: it is given in the comment.
constexpr FromDoubleCase kFromDouble[] = {
    // 0.039250000000000000166...: just above the tie (scaled product 392.5 exactly -> 392).
    {"JustAboveATieThatTheProductHits", 0.03925, 393},
    // 284.71805000000000518...: above the tie (product 2847180.5 -> 2847180).
    {"LoanInterestAboveATie", 284.71805000000000518, 2847181},
    {"TinyAboveTie", 0.00005, 1},           // 5.0000000000000002396e-05 (product 0.5 -> 0)
    {"AboveTieTwoAndThree", 0.00025, 3},    // 0.00025000000000000000520 (product 2.5 -> 2)
    {"BelowTieThreeAndFour", 0.00035, 3},   // 0.00034999999999999999644 (product 3.5 -> 4)
    {"NegativeAboveTie", -0.00025, -3},     // mirrored
    {"JustBelowATie", 2.00025, 20002},      // 2.00024999999999986144
    {"JustAboveHalfRoundsUp", 1.00005, 10001},
    {"TypedRateKeepsItsFourDecimals", 6.1255, 61255},  // 6.12549999999999972288
    {"BinaryNoiseIsRoundedAway", 0.1 + 0.2, 3000},
    // Exact binary ties: k / 32 is 312.5 ten-thousandths times k.
    {"ExactTieToEvenDown", 0.03125, 312},
    {"ExactTieToEvenUp", 0.09375, 938},
    {"NegativeExactTieDown", -0.03125, -312},
    {"NegativeExactTieUp", -0.09375, -938},
    // Around 2^53 / 10000 the product itself is rounded to an even count.
    {"ExactTieNearTwoTo53", 900719925474.03125, 9007199254740312},
    {"AboveTieNearTwoTo53", 900719925474.0313720703125, 9007199254740314},
    {"BelowTieNearTwoTo53", 900719925474.0311279296875, 9007199254740311},
    {"NegativeExactTieNearTwoTo53", -900719925474.03125, -9007199254740312},
    {"TwoTo53Over10000", 900719925474.0992431640625, 9007199254740992},
    {"AboveTwoTo53OddCount", 900719925474.0994873046875, 9007199254740995},  // product ...994
    {"AboveTwoTo53RoundsDown", 900719925474.0997314453125, 9007199254740997},  // product ...998
    // Beyond 2^51 ten-thousandths (the general path).
    {"ExactTieBeyondFastPath", 300000000000.03125, 3000000000000312},
    {"AboveTieBeyondFastPath", 300000000000.03131103515625, 3000000000000313},
    {"BelowTieBeyondFastPath", 300000000000.03118896484375, 3000000000000312},
    // -922,337,203,685,477.5808 itself is not a double (its nearest, ...477.625, is beyond).
    {"MostNegativeDoubleInRange", -922337203685477.5, -9223372036854775000},
    {"LargestDoubleInRange", 922337203685477.5, 9223372036854775000},
    {"LargeWholeAmount", 900000000000000.0, 9000000000000000000},  // 9e18 is exact in double
    {"SmallestSubnormal", 4.9e-324, 0},
    {"NegativeSubnormal", -4.9e-324, 0},
    {"NegativeZero", -0.0, 0},
};

TEST(Currency, FromDoubleIsTheNearestTenThousandthToTheExactValue) {
  for (const auto& c : kFromDouble) {
    const auto converted = Currency::FromDouble(c.value);
    ASSERT_TRUE(converted.has_value()) << c.name;
    EXPECT_EQ(converted->raw(), c.raw) << c.name;
  }
}

// An independent exact reading: glibc prints every digit of a double's binary value, which
// is added to `raw` ten-thousandths as decimal text and rounded at the fourth place, half to
// even, there.
std::optional<std::int64_t> RoundedSumFromPrintedDigits(std::int64_t raw, double value) {
  char buffer[1200];
  std::snprintf(buffer, sizeof buffer, "%.1100f", value);
  std::string text = buffer;
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const std::size_t point = text.find('.');
  if (point > 20) return std::nullopt;
  __int128 count = 0;
  for (char c : text.substr(0, point) + text.substr(point + 1, 4)) count = count * 10 + (c - '0');
  const std::string rest = text.substr(point + 5);
  const bool nothing = rest.find_first_not_of('0') == std::string::npos;
  const bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
  const bool above = !nothing && !half && rest[0] >= '5';
  // sum = raw + count + rest, or raw - count - rest: its floor and where its fraction stands.
  __int128 floor = raw + (negative ? -count : count);
  bool up = above, tie = half;
  if (negative && !nothing) {
    floor -= 1;
    up = !above && !half;  // 1 - rest is above a half where rest is below one
  }
  __int128 sum = floor + ((up || (tie && (floor % 2 != 0))) ? 1 : 0);
  if (sum > std::numeric_limits<std::int64_t>::max() || sum < std::numeric_limits<std::int64_t>::min())
    return std::nullopt;
  return static_cast<std::int64_t>(sum);
}

std::optional<std::int64_t> RoundedFromPrintedDigits(double value) { return RoundedSumFromPrintedDigits(0, value); }

TEST(Currency, FromDoubleAgreesWithThePrintedExactDigits) {
  for (const auto& c : kFromDouble) EXPECT_EQ(RoundedFromPrintedDigits(c.value), c.raw) << c.name;
  // Doubles on, next to and between ties at every size from tiny to beyond the range, and
  // random bit patterns.
  std::mt19937_64 random(15);
  std::vector<double> values;
  for (int i = 0; i < 5000; ++i) {
    const double tie = (static_cast<double>(random() % 2000001) - 1000000.0 + 0.5) *
                       std::ldexp(1.0, static_cast<int>(random() % 60) - 14) / 10000.0;
    values.push_back(tie);
    values.push_back(std::nextafter(tie, INFINITY));
    values.push_back(std::nextafter(tie, -INFINITY));
    const std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
  }
  for (double v : values) {
    const std::optional<Currency> converted = Currency::FromDouble(v);
    const std::optional<std::int64_t> expected = RoundedFromPrintedDigits(v);
    ASSERT_EQ(converted.has_value(), expected.has_value()) << v;
    if (converted) {
      ASSERT_EQ(converted->raw(), *expected) << v;
    }
  }
}

TEST(Currency, FromDoubleRefusesWhatCannotBeHeld) {
  struct Case {
    const char* name;
    double value;
  };
  const Case cases[] = {
      {"NotANumber", std::nan("")},
      {"Infinity", std::numeric_limits<double>::infinity()},
      {"MinusInfinity", -std::numeric_limits<double>::infinity()},
      // The largest amount rounds to 2^63 in double, one past the range.
      {"LargestAmountAsDouble", 922337203685477.5807},
      // The nearest double to the most negative amount, -922,337,203,685,477.625.
      {"MostNegativeAmountAsDouble", -922337203685477.5808},
      {"FarAboveRange", 1e19},
      {"FarBelowRange", -1e19},
      {"ScalingOverflowsDouble", 1e306},
  };
  for (const auto& c : cases) EXPECT_FALSE(Currency::FromDouble(c.value).has_value()) << c.name;
}

TEST(Currency, ArithmeticReportsOverflowInsteadOfWrapping) {
  const Currency max = Currency::FromRaw(kMaxRaw);
  const Currency min = Currency::FromRaw(kMinRaw);
  const Currency tick = Currency::FromRaw(1);
  EXPECT_FALSE(max.Plus(tick).has_value());
  EXPECT_FALSE(min.Minus(tick).has_value());
  EXPECT_FALSE(max.Minus(min).has_value());
  EXPECT_EQ(max.Minus(tick)->raw(), kMaxRaw - 1);
  EXPECT_EQ(min.Plus(max)->raw(), -1);
  EXPECT_FALSE(max.Times(2).has_value());
  EXPECT_FALSE(min.Times(-1).has_value());
  EXPECT_EQ(Currency::FromRaw(-15000).Times(12)->raw(), -180000);
  // 1.5 + 2.25 = 3.75; 1.5 - 2.25 = -0.75.
  EXPECT_EQ(Currency::FromRaw(15000).Plus(Currency::FromRaw(22500))->raw(), 37500);
  EXPECT_EQ(Currency::FromRaw(15000).Minus(Currency::FromRaw(22500))->raw(), -7500);
}

TEST(Currency, PlusExactlyRoundsTheExactSumOnce) {
  struct Case {
    const char* name;
    std::int64_t raw;
    double value;
    std::optional<std::int64_t> sum;
  };
  const Case cases[] = {
      // 0.0001 + 0.03125 = 0.03135, a tie: to even, 0.0314 (rounding 0.03125 alone first
      // gives 0.0312, and the sum 0.0313).
      {"TieOfTheSumGoesToEven", 1, 0.03125, 314},
      {"TieOfTheSumGoesToEvenDown", 2, 0.03125, 314},
      {"NegativeTie", 1, -0.03125, -312},
      {"NegativeBelowTie", 0, -0.03124, -312},
      // 12,000,000,000,000.0012 + 0.5: the amount's last decimals, which no double near it
      // holds, are kept.
      {"LargeAmountKeepsItsDecimals", 120000000000000012, 0.5, 120000000000005012},
      {"Zero", 0, 0.0, 0},
      {"NegativeZero", 7, -0.0, 7},
      {"TinyBelowAnything", 5, -1e-300, 5},
      {"LastInRange", std::numeric_limits<std::int64_t>::max() - 10000, 1.0, std::numeric_limits<std::int64_t>::max()},
      {"PastTheRange", std::numeric_limits<std::int64_t>::max() - 9999, 1.0, std::nullopt},
      {"FarPastTheRange", 0, 1e300, std::nullopt},
      {"NotANumber", 0, std::nan(""), std::nullopt},
      {"Infinity", 0, std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Currency> got = Currency::FromRaw(c.raw).PlusExactly(c.value);
    EXPECT_EQ(got.has_value(), c.sum.has_value()) << c.name;
    if (got && c.sum) EXPECT_EQ(got->raw(), *c.sum) << c.name;
    if (std::isfinite(c.value)) EXPECT_EQ(RoundedSumFromPrintedDigits(c.raw, c.value), c.sum) << c.name;
  }
  // Ties, their neighbours and random values against amounts of every size.
  std::mt19937_64 random(25);
  for (int i = 0; i < 5000; ++i) {
    const std::int64_t raw = static_cast<std::int64_t>(random()) >> (random() % 64);
    const double tie = (static_cast<double>(random() % 2000001) - 1000000.0 + 0.5) *
                       std::ldexp(1.0, static_cast<int>(random() % 50) - 14) / 10000.0;
    std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    for (const double v : {tie, std::nextafter(tie, INFINITY), std::nextafter(tie, -INFINITY), any}) {
      if (!std::isfinite(v)) continue;
      const std::optional<Currency> got = Currency::FromRaw(raw).PlusExactly(v);
      const std::optional<std::int64_t> expected = RoundedSumFromPrintedDigits(raw, v);
      ASSERT_EQ(got.has_value(), expected.has_value()) << raw << " + " << v;
      if (got) ASSERT_EQ(got->raw(), *expected) << raw << " + " << v;
    }
  }
}

TEST(Currency, PlainDecimalIsExact) {
  struct Case {
    const char* name;
    std::int64_t raw;
    const char* text;
  };
  const Case cases[] = {
      {"Zero", 0, "0"},
      {"WholeNumberHasNoPoint", 50000, "5"},
      {"BelowOneHasLeadingZero", 5000, "0.5"},
      {"TrailingZerosDropped", 12345600, "1234.56"},
      {"SmallestStep", -1, "-0.0001"},
      {"NegativeWithFraction", -12345, "-1.2345"},
      {"Largest", kMaxRaw, "922337203685477.5807"},
      {"MostNegative", kMinRaw, "-922337203685477.5808"},
  };
  for (const auto& c : cases) EXPECT_EQ(Currency::FromRaw(c.raw).ToPlainDecimal(), c.text) << c.name;
}

TEST(Currency, ToDoubleIsTheNearestDouble) {
  struct Case {
    const char* name;
    std::int64_t raw;
    double value;
  };
  // Expected doubles: Python float(Decimal(raw) / 10000), the correctly rounded value. Above
  // 2^53 ten-thousandths, converting the count to double first gives 3914066419432.7134 for
  // the first large case (a total paid by a loan of 999,999,999,999 over 40 years).
  const Case cases[] = {
      {"Small", 12345, 1.2345},
      {"JustBelowTwoTo53", 9007199254740991, 900719925474.0991},
      {"LargeTotalPaid", 39140664194327139, 3914066419432.714},
      {"LargeNegative", -39140664194327139, -3914066419432.714},
      {"TenTimesLarger", 90071992547409930, 9007199254740.992},
      {"Largest", kMaxRaw, 922337203685477.6},
      {"MostNegative", kMinRaw, -922337203685477.6},
  };
  for (const auto& c : cases) EXPECT_EQ(Currency::FromRaw(c.raw).ToDouble(), c.value) << c.name;
}

TEST(Currency, RoundHalfEvenToWholeNumbers) {
  struct Case {
    const char* name;
    double value;
    std::int64_t whole;
  };
  const Case cases[] = {
      {"TwoAndAHalfToTwo", 2.5, 2},   {"ThreeAndAHalfToFour", 3.5, 4},
      {"MinusTwoAndAHalf", -2.5, -2}, {"MinusThreeAndAHalf", -3.5, -4},
      {"BelowHalf", 2.4999, 2},       {"AboveHalf", -2.5001, -3},
      {"HalfToZero", 0.5, 0},         {"MostNegative", -9223372036854775808.0, kMinRaw},
  };
  for (const auto& c : cases) {
    const auto rounded = RoundHalfEven(c.value);
    ASSERT_TRUE(rounded.has_value()) << c.name;
    EXPECT_EQ(*rounded, c.whole) << c.name;
  }
  EXPECT_FALSE(RoundHalfEven(9223372036854775808.0).has_value()) << "TwoToThe63";
  EXPECT_FALSE(RoundHalfEven(std::nan("")).has_value()) << "NotANumber";
  EXPECT_FALSE(RoundHalfEven(1e300).has_value()) << "Huge";
}

}  // namespace
}  // namespace plenvora
