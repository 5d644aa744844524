/*
 * Checks the text helpers behind the input boxes, mostly with tables of named rows run through one
 * loop, the name being printed when a row fails. The helpers pad or cut text to a width, read the
 * number at the start of a text as a double or as an exact amount, filter typed keys, count
 * characters and make control characters visible. Amounts are compared as raw integers in
 * ten-thousandths, so 12.5 is 125000. The tests share no state and can run in any order.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include <cmath>
#include <string>

namespace plenvora {
namespace {

// Short text is padded on the left, while text that is too long is cut on the right, so its
// leading characters survive. A negative width acts like zero.
TEST(RightJustify, GivesExactlyTheFieldWidth) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    const char* result;
  };
  // Literals are split after a hex escape because the escape takes in every hex digit that
  // follows: "\xAC5" would be one oversized escape, not a byte and a "5".
  const Case cases[] = {
      {"ShorterGetsLeadingSpaces", "$5.00", 16, "           $5.00"},
      {"EqualIsUnchanged", "12345", 5, "12345"},
      {"LongerKeepsItsFirstCharacters", "abcdefgh", 5, "abcde"},
      // "$" + "12,345,678.90" is 14 characters; the lump-sum field has 13.
      {"EightDigitLumpSumLosesLastDigit", "$12,345,678.90", 13, "$12,345,678.9"},
      {"EmptyTextIsAllSpaces", "", 4, "    "},
      {"ZeroWidthIsEmpty", "abc", 0, ""},
      {"NegativeWidthIsEmpty", "abc", -3, ""},
      // Widths count characters: "€5.00" is five characters in seven bytes.
      {"MultiByteCountsAsOne", "\xE2\x82\xAC" "5.00", 7, "  \xE2\x82\xAC" "5.00"},
      {"MultiByteCutAtCharacter", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2,
       "\xE2\x82\xAC\xE2\x82\xAC"},
  };
  for (const auto& c : cases) EXPECT_EQ(RightJustify(c.text, c.width), c.result) << c.name;
}

// Blanks are skipped wherever they stand, one minus may come before the digits and one point may
// follow; the first other character ends the number. With no digit read by then, the result is 0,
// not an error.
TEST(ReadLeadingNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* name;
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"SecondPointEndsIt", "12.5.3", 12.5},
      {"CurrencySymbolEndsIt", "$1,000.00", 0},
      {"BlanksAroundMinus", " - 5", -5},
      {"EmptyIsZero", "", 0},
      {"CommaEndsIt", "1,000.00", 1},
      {"PercentEndsIt", "         6.125%", 6.125},
      {"BlanksInsideDigits", "1 2 3", 123},
      {"RightJustifiedAmount", "           5.00", 5},
      {"LeadingPoint", ".5", 0.5},
      {"TrailingPoint", "5.", 5},
      {"NegativeFraction", "-.25", -0.25},
      {"LoneMinus", "-", 0},
      {"LonePoint", ".", 0},
      {"MinusNotLeadingEndsIt", "5-3", 5},
      {"SecondMinusEndsIt", "--5", 0},
      {"PlusIsNotANumber", "+5", 0},
      {"LetterFirst", "abc", 0},
      {"OnlyBlanks", "     ", 0},
      {"ManyDigits", "12345678901234.5678", 12345678901234.5678},
  };
  // The doubles are compared exactly, so ManyDigits passes only if reading gives the same double
  // as the compiler gives for that literal.
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.name;
}

TEST(ReadLeadingNumber, EdgesOfTheDoubleRange) {
  // -0.0 == 0.0 holds, so EXPECT_EQ could not tell the two apart; the sign bit can.
  EXPECT_FALSE(std::signbit(ReadLeadingNumber("-0"))) << "MinusZeroReadsAsZero";
  EXPECT_FALSE(std::signbit(ReadLeadingNumber("-0.000"))) << "MinusZeroFractionReadsAsZero";
  // 400 nines lie far above the largest double, about 1.8e308; the last check's 1e-401 lies below
  // the smallest positive one.
  const std::string huge(400, '9');
  EXPECT_EQ(ReadLeadingNumber(huge), HUGE_VAL) << "TooLongIsInfinite";
  EXPECT_EQ(ReadLeadingNumber("-" + huge), -HUGE_VAL) << "TooLongNegative";
  EXPECT_EQ(ReadLeadingNumber("0." + std::string(400, '0') + "1"), 0.0) << "TooSmallIsZero";
}

// Typed amounts go from their digits to ten-thousandths: every amount in range is stored as
// typed, the fifth decimal and all after it round once, ties to even.
TEST(ReadLeadingAmount, StoresTheTypedDigitsExactly) {
  struct Case {
    const char* name;
    std::string text;
    // Empty when the rounded amount does not fit in 64 bits; text without a number is 0 instead.
    std::optional<std::int64_t> raw;
  };
  // The range is tested after rounding, and the two ends differ. 922337203685477.58075 scales to
  // ...5807.5, whose even neighbour ...5808 is one past INT64_MAX. The negative tie ...5808.5 goes
  // to ...5808, which is INT64_MIN and still fits. AboveTwoTo53 scales to a value no double holds
  // exactly, so a detour through double would change it.
  const Case cases[] = {
      {"Empty", "", 0},
      {"MinusOnly", "-", 0},
      {"MinusZero", "-0.00001", 0},
      {"Plain", "12.5", 125000},
      {"LeadingNumberRule", " 1 2 . 5 .3$", 125000},
      {"SymbolFirst", "$100", 0},
      {"FourDecimals", "6.1255", 61255},
      {"TieDownToEven", "0.00005", 0},
      {"TieUpToEven", "0.00015", 2},
      {"AboveATieByALateDigit", "0.00005" + std::string(300, '0') + "1", 1},
      {"BelowATie", "0.0000499999999999", 0},
      {"NegativeTie", "-0.00025", -2},
      {"NegativeAboveTie", "-0.000250001", -3},
      {"AboveTwoTo53", "490253271779869", INT64_C(4902532717798690000)},
      {"Largest", "922337203685477.5807", INT64_MAX},
      {"LargestByRounding", "922337203685477.58074999999", INT64_MAX},
      {"MostNegative", "-922337203685477.5808", INT64_MIN},
      {"MostNegativeByRounding", "-922337203685477.58084999", INT64_MIN},
      {"LeadingZeros", std::string(400, '0') + "42", 420000},
      {"JustBeyond", "922337203685477.5808", std::nullopt},
      {"TieBeyond", "922337203685477.58075", std::nullopt},
      {"TieAtTheMostNegative", "-922337203685477.58085", INT64_MIN},
      {"JustBelowTheMostNegative", "-922337203685477.580850001", std::nullopt},
      {"TwentyDigits", "99999999999999999999", std::nullopt},
      {"HundredsOfDigits", "1" + std::string(400, '0'), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Currency> read = ReadLeadingAmount(c.text);
    // Ends the whole test on a mismatch, since *c.raw below may be read only when both sides hold
    // a value.
    ASSERT_EQ(read.has_value(), c.raw.has_value()) << c.name;
    if (read) {
      EXPECT_EQ(read->raw(), *c.raw) << c.name;
    }
  }
}

// Divided (the personal-loan term box: months to years) and rounded to fewer places (the
// budget boxes' display of the typed number), each in one exact rounding.
TEST(ReadLeadingAmount, DividesAndRoundsInOneStep) {
  // An amount out of range becomes raw -1, which no row expects, so it shows up as a failure.
  const auto raw = [](std::string_view text, int divisor, int decimals) {
    return ToCurrency(ScanLeadingNumber(text), divisor, decimals).value_or(Currency::FromRaw(-1)).raw();
  };
  EXPECT_EQ(raw("7", 12, 4), 5833);     // 0.58333...
  EXPECT_EQ(raw("480", 12, 4), 400000);
  EXPECT_EQ(raw("0.0006", 12, 4), 0);   // 0.00005 exactly: a tie, to even
  EXPECT_EQ(raw("0.0018", 12, 4), 2);   // 0.00015: to even
  // 0.00060001 / 12 is just over 0.00005, so it rounds up; rounding the quotient early could turn
  // it into a tie and give 0.
  EXPECT_EQ(raw("0.00060001", 12, 4), 1);
  // A tie between 1234.56 and 1234.57 goes to the even 6; 1234.575 goes up to the even 8.
  EXPECT_EQ(raw("1234.565", 1, 2), 12345600);
  EXPECT_EQ(raw("1234.5650001", 1, 2), 12345700);
  EXPECT_EQ(raw("1234.575", 1, 2), 12345800);
  EXPECT_EQ(raw("12.5", 1, 0), 120000);
  EXPECT_EQ(raw("13.5", 1, 0), 140000);
  // The point characters are a parameter.
  EXPECT_EQ(ToCurrency(ScanLeadingNumber("12,5", ","))->raw(), 125000);
  // Without the second argument a comma is no point character and ends the number at 12.
  EXPECT_EQ(ToCurrency(ScanLeadingNumber("12,5"))->raw(), 120000);
}

TEST(KeyFilters, PassDigitsAndEditingKeysAndBeepOnTheRest) {
  struct Case {
    const char* name;
    int key;
    bool digit_passes;
    bool decimal_passes;
  };
  // The filters differ only at the point. Both refuse the minus, although the number readers
  // accept a leading one.
  const Case cases[] = {
      {"Zero", '0', true, true},         {"Nine", '9', true, true},
      {"Backspace", 8, true, true},      {"DeleteCharacter", 127, true, true},
      {"Point", '.', false, true},       {"Minus", '-', false, false},
      {"Letter", 'a', false, false},     {"Comma", ',', false, false},
      {"Blank", ' ', false, false},      {"DoubleQuote", '"', false, false},
      {"NonAscii", 0x20AC, false, false},
  };
  for (const auto& c : cases) {
    const FilteredKey digit = FilterDigitKey(c.key);
    // A refused key comes back as 0 together with a beep.
    EXPECT_EQ(digit.key, c.digit_passes ? c.key : 0) << c.name;
    EXPECT_EQ(digit.beep, !c.digit_passes) << c.name;
    const FilteredKey decimal = FilterDecimalKey(c.key);
    EXPECT_EQ(decimal.key, c.decimal_passes ? c.key : 0) << c.name;
    EXPECT_EQ(decimal.beep, !c.decimal_passes) << c.name;
  }
}

TEST(CharCount, CountsCodePoints) {
  EXPECT_EQ(CharCount(""), 0);
  EXPECT_EQ(CharCount("abc"), 3);
  EXPECT_EQ(CharCount("\xE2\x82\xAC"), 1) << "EuroSign";
  EXPECT_EQ(CharCount("na\xC3\xAFve"), 5) << "TwoByteLetter";
  EXPECT_EQ(CharCount("\xF0\x9F\x98\x80!"), 2) << "FourByteCharacter";
}

TEST(VisibleText, ShowsEveryControlCharacterAsTheReplacementCharacter) {
  struct Row {
    const char* name;
    std::string text;
    const char* shown;
  };
  // NulAndLineEnds passes its length, because a std::string built from a bare literal would stop
  // at the NUL. A C1 control takes two bytes (C2 80 to C2 9F) but yields one replacement
  // character; C2 A0 lies just past that range and stays. Only the escape byte itself is replaced,
  // so "[31m" remains as text.
  const Row rows[] = {
      {"PlainTextStaysAsItWas", "Salary, na\xC3\xAFve \xE2\x82\xAC", "Salary, na\xC3\xAFve \xE2\x82\xAC"},
      {"BellEscapeBackspace", "A\x07\x1b[31mB\x08", "A\xEF\xBF\xBD\xEF\xBF\xBD[31mB\xEF\xBF\xBD"},
      {"NulAndLineEnds", std::string("a\0b\r\nc", 6), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c"},
      {"DeleteAndC1", "x\x7f\xC2\x9B" "1m\xC2\x85y", "x\xEF\xBF\xBD\xEF\xBF\xBD" "1m\xEF\xBF\xBDy"},
      {"TabIsABlank", "Rent\tflat", "Rent flat"},
      {"NoBreakSpaceIsNoControl", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(VisibleText(row.text), row.shown) << row.name;
    // The check must agree with the conversion: true exactly when VisibleText changes the text,
    // which includes a tab.
    EXPECT_EQ(HoldsControlCharacter(row.text), row.text != row.shown) << row.name;
  }
}

}  // namespace
}  // namespace plenvora
