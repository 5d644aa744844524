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

// Deposits near a trillion and near a hundred trillion, where n x D in double would already
// be rounded: n x D is exact, the interest (carried in double) is added to it exactly. The
// figures are those of an independent model in Python (Fraction for n x D plus the
// interest's exact binary value, rounded half to even to four decimals, then halves up to
// cents), with the interest summed in Python floats in the same order; each differs by a
// cent from n x D + S summed in double. D = 1,000,000,000,000.01 at 5% monthly checks by
// hand: D x 12.325 = 12,325,000,000,000.12325.
TEST(YearAmount, LargeDepositsAreSummedAsCurrency) {
  const struct {
    const char* name;
    std::int64_t deposit_raw;
    std::int64_t rate_raw;
    DepositFrequency frequency;
    std::int64_t cents;
  } cases[] = {
      {"JustBelowATrillionQuarterly", 9999999999999900, 199900, DepositFrequency::kQuarterly,
       449974999999995},
      {"JustAboveATrillionMonthly", 10000000000000100, 50000, DepositFrequency::kMonthly,
       1232500000000012},
      {"TrillionsAtAQuarterMonthly", 12345678901234500, 250000, DepositFrequency::kMonthly,
       1682098750293201},
      {"JustBelowAHundredTrillionQuarterly", 999999999999999900, 120000, DepositFrequency::kQuarterly,
       42999999999999995},
      {"JustBelowAHundredTrillionSemiannually", 999999999999999900, 32500,
       DepositFrequency::kSemiannually, 20487499999999998},
      {"NearTheTopOfTheRangeMonthly", 765432109876543200, 100, DepositFrequency::kMonthly,
       91856828493899382},
      {"AboveAHundredTrillionQuarterly", 1234567890123456700, 250000, DepositFrequency::kQuarterly,
       57098764918209873},
  };
  for (const auto& c : cases) {
    const Outcome<YearAmountResult> got =
        CalcYearAmount(Currency::FromRaw(c.deposit_raw), Currency::FromRaw(c.rate_raw), c.frequency);
    ASSERT_TRUE(got.ok()) << c.name;
    EXPECT_EQ(got->amount.ToPlainDecimal(), Cents(c.cents).ToPlainDecimal()) << c.name;
  }
  // Twelve deposits of a hundred trillion are past the range: the program's message.
  EXPECT_FALSE(CalcYearAmount(Currency::FromRaw(1000000000000000000), Currency::FromWhole(1),
                              DepositFrequency::kMonthly)
                   .ok());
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
