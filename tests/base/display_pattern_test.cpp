/*
 * Checks how FormatPattern turns a Currency or a double into text under a display pattern, and how
 * ReadShownNumber takes such a text back. The pattern decides the digits, the rounding and whether
 * there are separators, while NumberSymbols supplies the separator texts and the group sizes. The
 * two number types get tables of their own because they round from different stored values, and
 * several tests run both against the same expected text. The read-back test joins the two
 * functions over a grid of symbols, amounts and patterns.
 */
#include "base/display_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace plenvora {
namespace {

// Stored amounts, as ten-thousandths. Expected texts follow the pattern rules by hand.
struct AmountCase {
  const char* name;
  const char* pattern;
  // 5000 is 0.5 and 10000 is 1. The integer form lets the table reach both ends of the 64-bit
  // range without loss.
  std::int64_t raw;
  const char* shown;
};

// Rounding comes before grouping: 9999999950 is 999,999.995, which carries to 1,000,000.00 and
// gains a separator. A # shows no digit for a leading zero, so 0.4 under "###" gives an empty
// text, but it never cuts digits: 123 under "##" stays 123. The MostNegative row has no positive
// counterpart in 64 bits, so its sign cannot be dropped by plain negation.
constexpr AmountCase kAmounts[] = {
    // Thousands separators, two decimals, no digit before the point below one.
    {"PrincipalHundredThousand", "####,,###.00", 1000000000, "100,000.00"},
    {"PrincipalHalf", "####,,###.00", 5000, ".50"},
    {"PrincipalZero", "####,,###.00", 0, ".00"},
    {"LumpSumSeparators", "###,,###.00", 123456789000, "12,345,678.90"},
    {"ShortPatternShowsAllDigits", "##,,###.00", 123456789000, "12,345,678.90"},
    {"SingleCommaSameAsDouble", "###,###.00", 123456789000, "12,345,678.90"},
    {"BelowAThousandNoSeparator", "###,,###.00", 9999900, "999.99"},
    {"ExactlyAThousand", "###,,###.00", 10000000, "1,000.00"},
    {"Negative", "####,,###.00", -12345000, "-1,234.50"},
    {"NegativeBelowOne", "####,,###.00", -5000, "-.50"},
    {"NegativeRoundingToZeroKeepsItsSign", "####,,###.00", -40, "-.00"},
    {"RoundingCarriesIntoNewGroup", "###,###.00", 9999999950, "1,000,000.00"},
    {"Largest", "####,,###.00", std::numeric_limits<std::int64_t>::max(),
     "922,337,203,685,477.58"},
    {"MostNegative", "####,,###.00", std::numeric_limits<std::int64_t>::min(),
     "-922,337,203,685,477.58"},
    // At least one digit before the point.
    {"LeadingZeroHalf", "#####,,##0.00", 5000, "0.50"},
    {"LeadingZeroZero", "#####,,##0.00", 0, "0.00"},
    {"LeadingZeroCarries", "####,,##0.00", 9999990, "1,000.00"},
    {"LeadingZeroNegative", "####,,##0.00", -5000, "-0.50"},
    // No separators.
    {"RateTwoDecimals", "###.00", 65000, "6.50"},
    {"RateBelowOne", "###.00", 5000, ".50"},
    {"ThousandsWithoutSeparator", "###.00", 123456700, "12345.67"},
    {"ShortRatePattern", "##.00", 65000, "6.50"},
    {"RateThreeDecimals", "###.000", 101250, "10.125"},
    {"RateThreeDecimalsWhole", "###.000", 60000, "6.000"},
    {"LoanRateShownToThreeDecimals", "###.000", 61255, "6.126"},
    // Whole numbers; zero is an empty text.
    {"TermYears", "###", 250000, "25"},
    {"TermZeroEmpty", "###", 0, ""},
    {"BelowHalfRoundsToEmpty", "###", 4000, ""},
    {"WholeExtraDigitsShown", "##", 1230000, "123"},
    {"YearNumber", "####", 20240000, "2024"},
    {"WholeNegative", "###", -70000, "-7"},
    // Optional decimals, the point always shown.
    {"OptionalDecimalsWhole", "###.##", 50000, "5."},
    {"OptionalDecimals", "###.##", 52500, "5.25"},
    {"OptionalDecimalsTrailingZeroDropped", "###.##", 52000, "5.2"},
    {"OptionalDecimalsZero", "###.##", 0, "."},
    {"EightDecimalsNoLeadingDigit", "#.########", 5000, ".5"},
    {"EightDecimalsLeadingDigit", "0.########", 5000, "0.5"},
    {"EightDecimalsAllFour", "0.########", 12345, "1.2345"},
};

TEST(DisplayPattern, ShowsStoredAmountsAsTheBoxesDo) {
  for (const auto& c : kAmounts)
    EXPECT_EQ(FormatPattern(Currency::FromRaw(c.raw), c.pattern, kPlainSymbols), c.shown)
        << c.name;
}

struct DoubleCase {
  const char* name;
  const char* pattern;
  double value;
  const char* shown;
};

// 1e20 is past the 64-bit integer range, so a double cannot be shown by way of a stored amount.
// Infinity gives an empty text, and -0.0 shows no minus, unlike a small negative value.
constexpr DoubleCase kDoubles[] = {
    {"HundredThousand", "####,,###.00", 100000, "100,000.00"},
    {"Half", "###,,###.00", 0.5, ".50"},
    {"Zero", "###,,###.00", 0, ".00"},
    {"LeadingZeroHalf", "#####,,##0.00", 0.5, "0.50"},
    {"RateTwoDecimals", "###.00", 6.5, "6.50"},
    {"RateThreeDecimals", "###.000", 10.125, "10.125"},
    {"RateWhole", "###.000", 6, "6.000"},
    {"Term", "###", 25, "25"},
    {"TermZero", "###", 0, ""},
    {"OptionalDecimalsWhole", "###.##", 5, "5."},
    {"OptionalDecimals", "###.##", 5.25, "5.25"},
    {"FactorNoLeadingDigit", "#.########", 0.5, ".5"},
    {"FactorLeadingDigit", "0.########", 0.5, "0.5"},
    // 0.123456789 to eight decimals: the ninth digit 9 rounds up.
    {"FactorRoundedToEight", "0.########", 0.123456789, "0.12345679"},
    {"BiweeklyPeriods", "0.########", 26.07142857, "26.07142857"},
    {"VeryLarge", "###,###.00", 1e20, "100,000,000,000,000,000,000.00"},
    {"NegativeDouble", "###.00", -1234.5, "-1234.50"},
    {"NegativeZeroHasNoSign", "###.00", -0.0, ".00"},
    {"NotFiniteIsEmpty", "###.00", std::numeric_limits<double>::infinity(), ""},
};

// A negative value keeps its minus when it rounds to zero, in every pattern; -0 has none.
TEST(DisplayPattern, ANegativeRoundingToZeroKeepsItsSign) {
  struct Case {
    const char* pattern;
    const char* shown;
  };
  // "###" leaves nothing of a zero but the sign, and "###.##" the sign and the point, so "-" and
  // "-." are complete expected texts here.
  const Case cases[] = {
      {"####,,###.00", "-.00"}, {"###,,###.00", "-.00"}, {"##,,###.00", "-.00"},
      {"###,###.00", "-.00"},   {"#####,,##0.00", "-0.00"}, {"####,,##0.00", "-0.00"},
      {"###.00", "-.00"},       {"##.00", "-.00"},        {"###.000", "-.000"},
      {"###", "-"},             {"##", "-"},              {"####", "-"},
      {"###.##", "-."},
  };
  for (const Case& c : cases) {
    // Raw -1 is -0.0001, the smallest negative amount, and the next check passes the same value as
    // a double.
    EXPECT_EQ(FormatPattern(Currency::FromRaw(-1), c.pattern, kPlainSymbols), c.shown) << c.pattern;
    EXPECT_EQ(FormatPattern(-0.0001, c.pattern, kPlainSymbols), c.shown) << c.pattern;
    // So small that no fixed number of decimals reaches its digits; the minus must come from the
    // value itself, not from the rounded result.
    EXPECT_EQ(FormatPattern(-1e-300, c.pattern, kPlainSymbols), c.shown) << c.pattern;
    // Zero in both forms shows as zero.
    const std::string zero = FormatPattern(Currency{}, c.pattern, kPlainSymbols);
    // -0.0 compares equal to zero but carries a sign bit, so a sign test on that bit alone would
    // show a minus.
    EXPECT_EQ(FormatPattern(-0.0, c.pattern, kPlainSymbols), zero) << c.pattern;
    EXPECT_EQ(zero.find('-'), std::string::npos) << c.pattern;
  }
  // One unit in the eighth decimal is still shown. The next value is 0.4 of that unit and rounds
  // away, leaving the sign, the required 0 and the point.
  EXPECT_EQ(FormatPattern(-0.00000001, "0.########", kPlainSymbols), "-0.00000001");
  EXPECT_EQ(FormatPattern(-0.000000004, "0.########", kPlainSymbols), "-0.");
}

TEST(DisplayPattern, ShowsDoublesAsTheBoxesDo) {
  for (const auto& c : kDoubles)
    EXPECT_EQ(FormatPattern(c.value, c.pattern, kPlainSymbols), c.shown) << c.name;
}

// Ties round half to even on the value as stored. For Currency that is its four decimals;
// for a double its exact binary value (Python's Decimal(1.005) is
// 1.00499999999999989..., Decimal(2.675) is 2.67499999999999982..., 0.125 and 2.5 are exact).
TEST(DisplayPattern, TiesRoundHalfToEvenOnTheStoredValue) {
  // 1250 is 0.1250, exactly between .12 and .13, and goes to the even .12; 1350 goes up to .14 for
  // the same reason. 1251 is past the middle, so the even rule does not apply.
  const AmountCase amounts[] = {
      {"CurrencyTieDownToEven", "###.00", 1250, ".12"},
      {"CurrencyTieUpToEven", "###.00", 1350, ".14"},
      {"CurrencyAboveTie", "###.00", 1251, ".13"},
      {"CurrencyNegativeTie", "###.00", -1250, "-.12"},
      {"CurrencyWholeTieDown", "###", 25000, "2"},
      {"CurrencyWholeTieUp", "###", 35000, "4"},
      {"CurrencyThreeDecimalTie", "###.000", 61245, "6.124"},
  };
  for (const auto& c : amounts)
    EXPECT_EQ(FormatPattern(Currency::FromRaw(c.raw), c.pattern, kPlainSymbols), c.shown)
        << c.name;
  // 2.675 tells the two types apart: as a decimal tie it would go to the even 2.68, but the stored
  // double lies below the middle and gives 2.67. Multiplying by 100 before rounding could lose
  // that difference.
  const DoubleCase doubles[] = {
      {"DoubleExactTieDown", "###.00", 0.125, ".12"},
      {"DoubleExactTieUp", "###.00", 0.375, ".38"},
      {"DoubleWholeTieDown", "###", 2.5, "2"},
      {"DoubleWholeTieUp", "###", 3.5, "4"},
      {"DoubleStoredBelowTie", "###.00", 1.005, "1.00"},
      {"DoubleStoredBelowTieAgain", "###.00", 2.675, "2.67"},
  };
  for (const auto& c : doubles)
    EXPECT_EQ(FormatPattern(c.value, c.pattern, kPlainSymbols), c.shown) << c.name;
}

TEST(DisplayPattern, UsesTheSystemSeparators) {
  // The comma and the point in a pattern are markers, not output: the same "###,,###.00" gives
  // "1.234.567,89" here. No group sizes are given, and the digits still fall into threes.
  const NumberSymbols german{".", ","};
  EXPECT_EQ(FormatPattern(Currency::FromRaw(12345678900), "###,,###.00", german), "1.234.567,89");
  EXPECT_EQ(FormatPattern(1234567.891, "###,,###.00", german), "1.234.567,89");
  EXPECT_EQ(FormatPattern(6.5, "###.00", german), "6,50");
  // This separator takes two bytes in UTF-8, so separators have to be handled as strings rather
  // than single characters.
  const NumberSymbols spaced{"\xC2\xA0", ","};  // no-break space, as some locales group
  // The expected text is split into two literals because a hex escape takes in as many hex digits
  // as follow; joined, the 234 would become part of \xA0.
  EXPECT_EQ(FormatPattern(Currency::FromRaw(12345000), "####,,##0.00", spaced),
            "1\xC2\xA0" "234,50");
}

// Digit groups as the locale sizes them: the last size repeats, -1 stops the grouping.
TEST(DisplayPattern, GroupsTheDigitsAsTheLocaleDoes) {
  struct Case {
    const char* name;
    std::vector<int> grouping;
    std::int64_t raw;
    const char* shown;
  };
  // Sizes count from the point leftwards. With {3, 2}, 1234567890 splits off 890, then 67, 45 and
  // 23, leaving 1: "1,23,45,67,890.00". With {3, -1} only 890 is split off, and an empty list
  // gives no separators at all.
  const Case cases[] = {
      {"Threes", {3}, 12345678900000, "1,234,567,890.00"},
      {"ThreesAsTheCLibraryWritesThem", {3, 3}, 12345678900000, "1,234,567,890.00"},
      {"LakhAndCrore", {3, 2}, 12345678900000, "1,23,45,67,890.00"},
      {"LakhBelowALakh", {3, 2}, 999990000, "99,999.00"},
      {"ExactlyALakh", {3, 2}, 1000000000, "1,00,000.00"},
      {"NegativeLakh", {3, 2}, -1000000000, "-1,00,000.00"},
      {"Fours", {4}, 12345678900000, "12,3456,7890.00"},
      {"OneGroupThenNone", {3, -1}, 12345678900000, "1234567,890.00"},
      {"NoGrouping", {}, 12345678900000, "1234567890.00"},
  };
  for (const Case& c : cases) {
    const NumberSymbols symbols{",", ".", c.grouping};
    EXPECT_EQ(FormatPattern(Currency::FromRaw(c.raw), "###,,###.00", symbols), c.shown) << c.name;
    // The raw values in this table are whole units, so the division by 10000 is exact and both
    // types must show the same text.
    EXPECT_EQ(FormatPattern(static_cast<double>(c.raw) / 10000, "###,,###.00", symbols), c.shown)
        << c.name;
  }
  // A pattern without a comma has no separators whatever the grouping.
  EXPECT_EQ(FormatPattern(Currency::FromRaw(12345678900000), "###.00", NumberSymbols{",", ".", {3, 2}}),
            "1234567890.00");
}

// What FormatPattern shows reads back to the digits it shows, under every symbol set; any
// other text is no shown number.
TEST(DisplayPattern, ShownNumbersReadBack) {
  // Covers a multi-byte separator, swapped point and comma, uneven groups and an empty separator,
  // which leaves the digits ungrouped.
  const NumberSymbols symbol_sets[] = {
      kPlainSymbols, {".", ",", {3, 3}}, {"\xE2\x80\xAF", ",", {3}}, {",", ".", {3, 2}}, {"", ",", {3}}};
  const std::int64_t raws[] = {0, 5000, -1, 12345678900, -999999999, 9223372036854775807};
  // Each pattern has a point and decimals, so even zero leaves some text, at least ".". Under
  // "###" it would be empty, which is refused as a number further down.
  const char* patterns[] = {"####,,###.00", "#####,,##0.00", "###.00", "###.000", "###.##"};
  for (const NumberSymbols& symbols : symbol_sets) {
    for (const std::int64_t raw : raws) {
      for (const char* pattern : patterns) {
        const std::string shown = FormatPattern(Currency::FromRaw(raw), pattern, symbols);
        const std::optional<ShownNumber> read = ReadShownNumber(shown, symbols);
        // ASSERT rather than EXPECT, since the lines below dereference the result; a failure ends
        // the whole test, not just this combination.
        ASSERT_TRUE(read.has_value()) << shown;
        // The plain digits are the pattern's without separators, under the plain symbols.
        std::string plain = FormatPattern(Currency::FromRaw(raw), pattern,
                                          NumberSymbols{"", ".", {}});
        // The reader's plain form has a digit before the point and no bare point at the end. The
        // zero goes in before the point comes off: "-." becomes "-0." and then "-0", and "."
        // becomes "0". The other way round, "." would end up empty.
        if (plain.starts_with("-.")) plain.insert(1, "0");
        if (plain.starts_with(".")) plain.insert(0, "0");
        if (plain.ends_with(".")) plain.pop_back();
        EXPECT_EQ(read->plain, plain) << shown;
        // Searching for an empty string succeeds at position 0, which would report grouping where
        // there is none. "\x01" takes its place because it does not occur in a shown number.
        EXPECT_EQ(read->grouped, shown.find(symbols.thousands.empty() ? "\x01" : symbols.thousands) !=
                                     std::string::npos)
            << shown;
      }
    }
  }
  // Separators must fit the symbol set and its group sizes: "1,2345.00" has a group of four,
  // ",123.00" has nothing before its separator, and "1.234,56" has the two symbols swapped. That
  // last text is accepted below once the symbols match it.
  for (const char* other : {"", "-", "1 234.00", "1,2345.00", ",123.00", "12a", "$5.00",
                            "1.234,56", "--5", "5.00%"})
    EXPECT_FALSE(ReadShownNumber(other, kPlainSymbols).has_value()) << other;
  EXPECT_TRUE(ReadShownNumber("1.234,56", NumberSymbols{".", ",", {3}}).has_value());
}

// "Short Date" is a name, not a digit pattern: the number is taken as a day number and written by
// the given ShortDateForm. FromWhole counts whole units, so 45351 is the day itself and not
// ten-thousandths.
TEST(DisplayPattern, ShortDateShowsADayNumberInTheGivenForm) {
  // 2024-02-29 is day 45351 (Python: date(2024,2,29) - date(1899,12,30)).
  EXPECT_EQ(FormatPattern(Currency::FromWhole(45351), "Short Date", kPlainSymbols,
                          ShortDateForm("dd.MM.yyyy")),
            "29.02.2024");
  // With no form passed, the date comes out as M/d/yyyy.
  EXPECT_EQ(FormatPattern(45351.0, "Short Date", kPlainSymbols), "2/29/2024");
}

}  // namespace
}  // namespace plenvora
