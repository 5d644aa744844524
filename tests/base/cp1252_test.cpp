/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions, with fixed pairs
 * and with a round trip. Characters without a byte of their own and malformed UTF-8 must give
 * nullopt.
 */
#include "base/cp1252.h"

#include <gtest/gtest.h>

namespace plenvora {
namespace {

// Byte meanings from the Windows-1252 code chart.
TEST(Cp1252, DecodesEveryByte) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* utf8;
  };
  const Case cases[] = {
      {"Ascii", "Jane $", "Jane $"},
      {"EuroSign", "\x80", "\xE2\x82\xAC"},
      {"PoundSign", "\xA3", "\xC2\xA3"},
      {"YenSign", "\xA5", "\xC2\xA5"},
      {"CurlyQuote", "\x93", "\xE2\x80\x9C"},
      {"UndefinedByteIsItsControl", "\x81", "\xC2\x81"},
      {"LatinSmallYWithDiaeresis", "\xFF", "\xC3\xBF"},
      {"LetterWithAccent", "Jos\xE9", "Jos\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8) << c.name;
}

TEST(Cp1252, EncodesWhatItCanHold) {
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80") << "EuroSign";
  EXPECT_EQ(Utf8ToCp1252("Jos\xC3\xA9"), "Jos\xE9") << "Accent";
  EXPECT_EQ(Utf8ToCp1252("\xC2\x81"), "\x81") << "UndefinedByteRoundTrips";
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xB9"), std::nullopt) << "RupeeSignNotHeld";
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), std::nullopt) << "EmojiNotHeld";
  EXPECT_EQ(Utf8ToCp1252("\xC3"), std::nullopt) << "TruncatedSequence";
  // C0 A4 would work out to U+0024, the dollar sign, which UTF-8 writes as one byte.
  EXPECT_EQ(Utf8ToCp1252("\xC0\xA4"), std::nullopt) << "Overlong";
  EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), std::nullopt) << "Surrogate";
}

TEST(Cp1252, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  // One byte that fails to encode would turn the whole result into nullopt, so this also covers
  // the undefined bytes such as 81.
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, RepresentableCharacters) {
  EXPECT_TRUE(IsCp1252Representable(U'A'));
  // The code point's size does not decide: U+20AC has byte 80, while the lower U+0100 has none.
  EXPECT_TRUE(IsCp1252Representable(U'\u20AC'));
  EXPECT_TRUE(IsCp1252Representable(U'\u00E9'));
  EXPECT_FALSE(IsCp1252Representable(U'\u20B9'));
  EXPECT_FALSE(IsCp1252Representable(U'\u0100'));
}

}  // namespace
}  // namespace plenvora
