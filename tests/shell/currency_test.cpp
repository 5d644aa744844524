/*
 * Pins down Currency as a signed 64-bit count of ten-thousandths, from doubles coming in, through
 * addition and subtraction, to decimal text and doubles going out. FromRaw supplies exact
 * operands, so the arithmetic and output tests don't depend on how FromDouble rounds. Results that
 * may not fit come back empty and are checked at both ends of the range. The tests share only
 * constants and can run in any order.
 */
#include "shell/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace plenvora {
namespace {

// The range is lopsided: the lowest count lies one step further from zero than the highest, so
// each end needs its own cases.
constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinRaw = std::numeric_limits<std::int64_t>::min();

// raw is the expected count of ten-thousandths, so 6.1255 is 61255.
struct FromDoubleCase {
  const char* name;
  double value;
  std::int64_t raw;
};

// The scaled products were checked in Python (0.00025 * 10000 == 2.5 exactly, 1.00005 *
// 10000 == 10000.500000000002); the rounding of each is worked by hand.
constexpr FromDoubleCase kFromDouble[] = {
    {"TieAtZeroGoesToEvenZero", 0.00005, 0},
    {"TieBetweenTwoAndThreeGoesToTwo", 0.00025, 2},
    {"TieBetweenThreeAndFourGoesToFour", 0.00035, 4},
    {"NegativeTieGoesToEven", -0.00025, -2},
    {"TieAboveAWholeNumber", 2.00025, 20002},
    {"JustAboveHalfRoundsUp", 1.00005, 10001},
    {"TypedRateKeepsItsFourDecimals", 6.1255, 61255},
    {"BinaryNoiseIsRoundedAway", 0.1 + 0.2, 3000},
    {"MostNegativeAmountIsInRange", -922337203685477.5808, kMinRaw},
    {"LargeWholeAmount", 900000000000000.0, 9000000000000000000},  // 9e18 is exact in double
};

TEST(Currency, FromDoubleRoundsToTenThousandthsHalfToEven) {
  for (const auto& c : kFromDouble) {
    const auto converted = Currency::FromDouble(c.value);
    // An assertion, not an expectation, because the next line dereferences the result and must not
    // run on an empty one.
    ASSERT_TRUE(converted.has_value()) << c.name;
    EXPECT_EQ(converted->raw(), c.raw) << c.name;
  }
}

// NaN compares false with everything, so a check that only rejects values too large or too small
// would let it through. 1e306 is finite, but times 10000 it passes the largest double and becomes
// infinity.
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
      {"FarAboveRange", 1e19},
      {"FarBelowRange", -1e19},
      {"ScalingOverflowsDouble", 1e306},
  };
  for (const auto& c : cases) EXPECT_FALSE(Currency::FromDouble(c.value).has_value()) << c.name;
}

// Signed overflow is undefined in C++, so it can't be detected by looking at a wrapped sum
// afterwards.
TEST(Currency, ArithmeticReportsOverflowInsteadOfWrapping) {
  const Currency max = Currency::FromRaw(kMaxRaw);
  const Currency min = Currency::FromRaw(kMinRaw);
  const Currency tick = Currency::FromRaw(1);
  EXPECT_FALSE(max.Plus(tick).has_value());
  EXPECT_FALSE(min.Minus(tick).has_value());
  EXPECT_FALSE(max.Minus(min).has_value());
  // The neighbours of the limits must still work, so a check that refuses too early fails here.
  // The two extremes below have opposite signs and sum to -1 without overflow.
  EXPECT_EQ(max.Minus(tick)->raw(), kMaxRaw - 1);
  EXPECT_EQ(min.Plus(max)->raw(), -1);
  // 1.5 + 2.25 = 3.75; 1.5 - 2.25 = -0.75.
  EXPECT_EQ(Currency::FromRaw(15000).Plus(Currency::FromRaw(22500))->raw(), 37500);
  EXPECT_EQ(Currency::FromRaw(15000).Minus(Currency::FromRaw(22500))->raw(), -7500);
}

// Two rows guard the sign. For -1 the whole part is -1 / 10000 = 0, which has lost the minus, and
// the lowest count has no positive counterpart in 64 bits, so it can't simply be negated first.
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
  // Compared exactly on purpose: a tolerance would accept the neighbouring double that rounding
  // twice produces. As a double, the count 39140664194327139 is already 39140664194327136 before
  // any division.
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
  // 2^63 is also what the largest 64-bit integer becomes when converted to double, so a test for
  // "greater than the maximum" made in double would let it pass. The negative limit is exact in
  // double and is accepted above.
  EXPECT_FALSE(RoundHalfEven(9223372036854775808.0).has_value()) << "TwoToThe63";
  EXPECT_FALSE(RoundHalfEven(std::nan("")).has_value()) << "NotANumber";
  EXPECT_FALSE(RoundHalfEven(1e300).has_value()) << "Huge";
}

}  // namespace
}  // namespace plenvora
