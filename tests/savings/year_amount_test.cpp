// The yearly investment dialog's amount: D x (n + r x n x (n + 1) / 2) with r = R / 100 / n,
// rounded to cents with halves up. Figures worked by hand from that formula; the rows that
// separate the readings of r x D were checked with savings_reference.py --year D R n.

#include <gtest/gtest.h>

#include <string>

#include "savings/year_amount.h"

namespace plenvora::savings {
namespace {

Currency Cents(std::int64_t cents) { return Currency::FromRaw(cents * 100); }

Currency Amount(double value) { return *Currency::FromDouble(value); }

TEST(YearAmount, DepositsEarnSimpleInterestForTheRestOfTheYear) {
  const struct {
    const char* name;
    double deposit;
    double rate;
    DepositFrequency frequency;
    std::int64_t cents;
  } cases[] = {
      // 120 deposited + 0.10 x 78 periods of interest.
      {"TenMonthlyAtTwelve", 10, 12, DepositFrequency::kMonthly, 12780},
      // 120 + 0.90 x 10.
      {"ThirtyQuarterlyAtTwelve", 30, 12, DepositFrequency::kQuarterly, 12900},
      // 120 + 3.60 x 3.
      {"SixtySemiannuallyAtTwelve", 60, 12, DepositFrequency::kSemiannually, 13080},
      // 600 + 0.25 x 78.
      {"FiftyMonthlyAtSix", 50, 6, DepositFrequency::kMonthly, 61950},
      // 1234.56 x 12.34125 = 15,236.0136.
      {"QuarterPercentsMonthly", 1234.56, 5.25, DepositFrequency::kMonthly, 1523601},
      // Exactly half a cent over: 12.065, 4.025, 2.015 and 4,499,749.955 go up.
      {"HalfCentGoesUpMonthly", 1, 1, DepositFrequency::kMonthly, 1207},
      {"HalfCentGoesUpQuarterly", 1, 1, DepositFrequency::kQuarterly, 403},
      {"HalfCentGoesUpSemiannually", 1, 1, DepositFrequency::kSemiannually, 202},
      {"HalfCentGoesUpOnLargeDeposits", 999999.99, 19.99, DepositFrequency::kQuarterly, 449974996},
      // r x D carried unrounded: 33.33 x (12 + 0.07 / 12 x 78) = 415.12515 gives 415.13;
      // rounding r x D = 0.194425 to 0.1944 first would give 415.1232, so 415.12.
      {"InterestOfOnePeriodIsNotRoundedFirst", 33.33, 7, DepositFrequency::kMonthly, 41513},
      {"NoDepositNoAmount", 0, 12, DepositFrequency::kMonthly, 0},
  };
  for (const auto& c : cases) {
    const Outcome<YearAmountResult> got = CalcYearAmount(Amount(c.deposit), Amount(c.rate), c.frequency);
    ASSERT_TRUE(got.ok()) << c.name;
    EXPECT_TRUE(got->computed) << c.name;
    EXPECT_EQ(got->amount.ToPlainDecimal(), Cents(c.cents).ToPlainDecimal()) << c.name;
  }
}

TEST(YearAmount, ZeroRateComputesNothing) {
  for (DepositFrequency frequency :
       {DepositFrequency::kMonthly, DepositFrequency::kQuarterly, DepositFrequency::kSemiannually}) {
    const Outcome<YearAmountResult> got = CalcYearAmount(Amount(50), Currency{}, frequency);
    ASSERT_TRUE(got.ok());
    EXPECT_FALSE(got->computed) << DepositsPerYear(frequency);
    EXPECT_EQ(got->amount, Currency{}) << DepositsPerYear(frequency);
  }
}

TEST(YearAmount, DepositsPerYearFollowTheOption) {
  EXPECT_EQ(DepositsPerYear(DepositFrequency::kMonthly), 12);
  EXPECT_EQ(DepositsPerYear(DepositFrequency::kQuarterly), 4);
  EXPECT_EQ(DepositsPerYear(DepositFrequency::kSemiannually), 2);
}

TEST(YearAmount, AmountPastTheCurrencyRangeFailsCleanly) {
  const Outcome<YearAmountResult> got =
      CalcYearAmount(*Currency::FromDouble(900000000000000.0), Amount(12), DepositFrequency::kMonthly);
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.failure(), (Failure{"Wrong entry, try again", "Help"}));
}

TEST(YearAmount, LabelIsRightJustifiedInThirteenWithTheSymbol) {
  const struct {
    const char* name;
    std::int64_t cents;
    const char* symbol;
    const char* label;
  } cases[] = {
      {"Dollars", 12780, "$", "      $127.80"},
      {"ThousandsSeparated", 449974996, "$", "$4,499,749.96"},
      {"TwoCharacterSymbol", 61950, "DM", "     DM619.50"},
      {"NonAsciiSymbolCountsAsOneCharacter", 12900, "\u20ac", "      \u20ac129.00"},
      {"ZeroAfterInsertingNothing", 0, "$", "         $.00"},
      // Eight digits: symbol + 12 characters is 14, so the last digit is cut.
      {"TooLongIsCutOnTheRight", 1234567890, "$", "$12,345,678.9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(YearAmountLabel(Cents(c.cents), c.symbol, kPlainSymbols), c.label) << c.name;
  }
}

}  // namespace
}  // namespace plenvora::savings
