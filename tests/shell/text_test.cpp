/*
 * Checks fixed-width justification, reading a number from the start of a text, key filtering and
 * character counting, as declared in shell/text.h. The larger tests run a table of named cases
 * through one loop that prints the case name, so a failure points to its row and the remaining
 * rows still run. The tests share no state and can run in any order. Multi-byte characters are
 * written as escaped UTF-8 bytes, because widths and counts are expected in characters, not in
 * bytes.
 */
#include "shell/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace plenvora {
namespace {

TEST(RightJustify, GivesExactlyTheFieldWidth) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    const char* result;
  };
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

// Blanks are skipped even after the minus and between digits, while other characters that cannot
// continue the number end it: "1 2 3" reads as 123, but "5-3" reads as 5. Text that holds no
// number gives 0, not an error.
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
  // The doubles are compared exactly, so the result must be the very value the compiler gives the
  // literal; rounding errors gathered digit by digit would show in the ManyDigits row.
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.name;
}

TEST(ReadLeadingNumber, EdgesOfTheDoubleRange) {
  // -0.0 compares equal to 0.0, so only the sign bit can tell whether the minus was dropped.
  EXPECT_FALSE(std::signbit(ReadLeadingNumber("-0"))) << "MinusZeroReadsAsZero";
  EXPECT_FALSE(std::signbit(ReadLeadingNumber("-0.000"))) << "MinusZeroFractionReadsAsZero";
  // 400 nines lie far above the largest double, about 1.8e308.
  const std::string huge(400, '9');
  EXPECT_EQ(ReadLeadingNumber(huge), HUGE_VAL) << "TooLongIsInfinite";
  EXPECT_EQ(ReadLeadingNumber("-" + huge), -HUGE_VAL) << "TooLongNegative";
  // This is 1e-401, below the smallest positive double, about 4.9e-324.
  EXPECT_EQ(ReadLeadingNumber("0." + std::string(400, '0') + "1"), 0.0) << "TooSmallIsZero";
}

TEST(KeyFilters, PassDigitsAndEditingKeysAndBeepOnTheRest) {
  struct Case {
    const char* name;
    int key;
    bool digit_passes;
    bool decimal_passes;
  };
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
    // A refused key comes back as 0 together with a beep. For '.' the digit filter gives 0 and
    // beeps, while the decimal filter gives '.' back silently.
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

}  // namespace
}  // namespace plenvora
