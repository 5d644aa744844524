/*
 * Checks the conversion between calendar dates and day numbers, the month arithmetic, and the
 * writing and reading of dates in short and ISO forms. Each test stands alone and compares against
 * literal values, mostly in tables whose rows run through one loop. The same days recur across the
 * tests, above all 45351 (2024-02-29) and 38110 (2004-05-03). Formatting and parsing are compared
 * with fixed texts and numbers rather than with each other, so two errors that cancel out still
 * show.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

#include <optional>

namespace plenvora {
namespace {

// Day numbers from Python: (date(y, m, d) - date(1899, 12, 30)).days.
struct DayCase {
  // Printed when a check on the row fails; the rows share one loop, so the source position alone
  // does not tell them apart.
  const char* name;
  CivilDate date;
  DayNumber day;
};

// From 1900-01-01 to 1900-03-01 is 31 + 28 = 59 days, hence 2 and 61; a 29 February in 1900 would
// make the second 62. Negative day numbers are ordinary values, down to -657434 for the first day
// of year 100.
constexpr DayCase kDays[] = {
    {"Epoch", {1899, 12, 30}, 0},
    {"DayBeforeEpoch", {1899, 12, 29}, -1},
    {"FirstOf1900", {1900, 1, 1}, 2},
    {"NoFebruary29In1900", {1900, 3, 1}, 61},
    {"CenturyLeapDay2000", {2000, 2, 29}, 36585},
    {"LeapDay2024", {2024, 2, 29}, 45351},
    {"UnixEpoch", {1970, 1, 1}, 25569},
    {"FirstTypableYear", {100, 1, 1}, -657434},
    {"LastTypableDay", {9999, 12, 31}, 2958465},
};

TEST(Dates, DayNumbersCountFrom30December1899) {
  for (const auto& c : kDays) {
    // Each direction is held against the literal, because a bare round trip would pass even if
    // both were off by the same count.
    EXPECT_EQ(ToDayNumber(c.date), c.day) << c.name;
    EXPECT_EQ(ToCivil(c.day), c.date) << c.name;
  }
}

TEST(Dates, Validity) {
  EXPECT_TRUE(IsValidDate({2024, 2, 29})) << "LeapDay";
  EXPECT_FALSE(IsValidDate({2023, 2, 29})) << "NotALeapYear";
  // A year divisible by 100 is a leap year only if 400 divides it too, so 1900 fails where 2000
  // passes.
  EXPECT_FALSE(IsValidDate({1900, 2, 29})) << "CenturyNotLeap";
  EXPECT_TRUE(IsValidDate({2000, 2, 29})) << "FourHundredLeap";
  EXPECT_FALSE(IsValidDate({2024, 4, 31})) << "ThirtyDayMonth";
  EXPECT_FALSE(IsValidDate({2024, 13, 1})) << "Month13";
  EXPECT_FALSE(IsValidDate({2024, 0, 1})) << "Month0";
  EXPECT_FALSE(IsValidDate({2024, 1, 0})) << "Day0";
  // 99 and 10000 lie just outside the accepted years; kDays holds the first day of 100 and the
  // last day of 9999.
  EXPECT_FALSE(IsValidDate({99, 1, 1})) << "YearBelow100";
  EXPECT_FALSE(IsValidDate({10000, 1, 1})) << "YearAbove9999";
}

TEST(Dates, AddMonthsClampsToTheMonthEnd) {
  struct Case {
    const char* name;
    DayNumber from;
    int months;
    DayNumber to;
  };
  // The day of the month is kept if the target month has it, otherwise cut to that month's last
  // day. 45351 plus 12 months meets a February of 28 days and gives 45716, 365 days on; plus 48
  // months finds a 29 February again, 1461 days on.
  const Case cases[] = {
      {"Jan31ToLeapFeb29", 45322, 1, 45351},         // 2024-01-31 -> 2024-02-29
      {"Jan31ToFeb28", 44957, 1, 44985},             // 2023-01-31 -> 2023-02-28
      {"Aug31ToSep30", 45535, 1, 45565},             // 2024-08-31 -> 2024-09-30
      {"DecemberIntoNextYear", 45641, 1, 45672},     // 2024-12-15 -> 2025-01-15
      {"BackIntoPreviousYear", 45641, -12, 45275},   // 2024-12-15 -> 2023-12-15
      {"BackToLeapFeb29", 45382, -1, 45351},         // 2024-03-31 -> 2024-02-29
      {"LeapDayPlusAYear", 45351, 12, 45716},        // 2024-02-29 -> 2025-02-28
      {"LeapDayPlusFourYears", 45351, 48, 46812},    // 2024-02-29 -> 2028-02-29
      {"Jan31PlusTwentyFive", 45322, 25, 46081},     // 2024-01-31 -> 2026-02-28
      {"ZeroMonths", 45322, 0, 45322},
  };
  for (const auto& c : cases) EXPECT_EQ(AddMonths(c.from, c.months), c.to) << c.name;
  EXPECT_EQ(AddDays(45351, 7), 45358) << "AddDays";  // 2024-03-07
}

TEST(ShortDateForm, FormatsInTheGivenPattern) {
  struct Case {
    const char* name;
    const char* pattern;
    DayNumber day;
    const char* text;
  };
  // Quotes mark literal text and are not shown. An underscore before a field pads it with a blank
  // instead of a zero, but before anything else it is a plain character. A pattern with day or
  // month names, or an empty one, falls back as a whole to M/d/yyyy.
  const Case cases[] = {
      {"UnitedStates", "M/d/yyyy", 45351, "2/29/2024"},
      {"German", "dd.MM.yyyy", 45351, "29.02.2024"},
      {"Iso", "yyyy-MM-dd", 45351, "2024-02-29"},
      {"TwoDigitYear", "d/M/yy", 36525, "31/12/99"},
      {"TwoDigitYearAfter2000", "M/d/yy", 47119, "1/1/29"},
      {"QuotedLiteral", "d'.'M'.'yyyy", 45351, "29.2.2024"},
      // 2024-05-03 and 2004-05-03 in the blank-padded and unpadded fields of %e, %_m, %-y.
      {"BlankPaddedDay", "_dd.MM.yyyy", 45415, " 3.05.2024"},
      {"BlankPaddedMonthAndYear", "dd/_MM/_yy", 38110, "03/ 5/ 4"},
      {"UnpaddedTwoDigitYear", "d/M/y", 38110, "3/5/4"},
      {"BlankBeforeALetterIsLiteral", "d_'x'M/yyyy", 45415, "3_x5/2024"},
      {"NamesFallBackToNumbers", "dddd, MMMM d, yyyy", 45351, "2/29/2024"},
      {"EmptyFallsBack", "", 45351, "2/29/2024"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortDateForm(c.pattern).Format(c.day), c.text) << c.name;
}

TEST(ShortDateForm, ParsesTypedDates) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* text;
    // std::nullopt means the text must be refused, which differs from day 0, a real date.
    std::optional<DayNumber> day;
  };
  // The pattern sets the order of the fields, not the separators: "7/3/2024" under dd.MM.yyyy is 7
  // March, the same day 45358 as " 3-7-2024 " under M/d/yyyy. Two-digit years 00 to 29 belong to
  // 2000 and 30 to 99 to 1900. A one-digit year passes only where the form itself writes one, as y
  // and _yy do.
  const Case cases[] = {
      {"FullForm", "M/d/yyyy", "2/29/2024", 45351},
      {"TwoDigitMonthAndDay", "M/d/yyyy", "02/29/2024", 45351},
      {"TwoDigitYearNineties", "M/d/yyyy", "12/31/99", 36525},
      {"TwoDigitYear29Is2029", "M/d/yyyy", "1/1/29", 47119},
      {"TwoDigitYear30Is1930", "M/d/yyyy", "1/1/30", 10959},
      {"OtherSeparatorsAccepted", "M/d/yyyy", " 3-7-2024 ", 45358},
      {"DayFirstForm", "dd.MM.yyyy", "29.02.2024", 45351},
      {"DayFirstOneDigit", "dd.MM.yyyy", "7/3/2024", 45358},
      {"YearFirstForm", "yyyy-MM-dd", "2024-03-07", 45358},
      {"BlankPaddedFieldsReadBack", "_dd._MM._yy", " 3. 5. 4", 38110},
      {"OneDigitYearOfAnUnpaddedForm", "d/M/y", "3/5/4", 38110},
      {"OneDigitYearOfAPaddedFormIsRefused", "d/M/yy", "3/5/4", std::nullopt},
      {"NoFebruary30", "M/d/yyyy", "2/30/99", std::nullopt},
      {"NoLeapDayIn2023", "M/d/yyyy", "2/29/2023", std::nullopt},
      {"MonthThirteen", "M/d/yyyy", "13/1/2024", std::nullopt},
      {"TwoFieldsOnly", "M/d/yyyy", "2/29", std::nullopt},
      {"FourFields", "M/d/yyyy", "1/2/2024/4", std::nullopt},
      {"ThreeDigitYear", "M/d/yyyy", "1/2/123", std::nullopt},
      {"Letters", "M/d/yyyy", "abc", std::nullopt},
      {"Empty", "M/d/yyyy", "", std::nullopt},
      {"TrailingGarbage", "M/d/yyyy", "1/2/2024x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortDateForm(c.pattern).Parse(c.text), c.day) << c.name;
}

TEST(ShortDateForm, WithFourDigitYearNamesTheCentury) {
  // 2004-05-03 is day 38110.
  EXPECT_EQ(ShortDateForm("d/M/yy").WithFourDigitYear().Format(38110), "3/5/2004");
  // Only the year field widens; the blank padding of the day, quoted words and a year already in
  // four digits stay as they were.
  EXPECT_EQ(ShortDateForm("_dd.MM.y").WithFourDigitYear().Format(38110), " 3.05.2004");
  EXPECT_EQ(ShortDateForm("dd 'de' MM 'de' yy").WithFourDigitYear().Format(38110), "03 de 05 de 2004");
  EXPECT_EQ(ShortDateForm("dd/MM/yyyy").WithFourDigitYear().Format(38110), "03/05/2004");
}

TEST(IsoDate, FormatsAndParsesStrictly) {
  EXPECT_EQ(FormatIsoDate(45351), "2024-02-29");
  EXPECT_EQ(FormatIsoDate(0), "1899-12-30");
  EXPECT_EQ(ParseIsoDate("2024-02-29"), 45351);
  EXPECT_EQ(ParseIsoDate("2023-02-29"), std::nullopt) << "NotALeapYear";
  // Unlike ShortDateForm, which takes one-digit fields, other separators and outer blanks, the ISO
  // reader wants the exact yyyy-MM-dd shape.
  EXPECT_EQ(ParseIsoDate("2024-2-29"), std::nullopt) << "OneDigitMonth";
  EXPECT_EQ(ParseIsoDate("2024/02/29"), std::nullopt) << "WrongSeparator";
  EXPECT_EQ(ParseIsoDate(" 2024-02-29"), std::nullopt) << "LeadingBlank";
}

}  // namespace
}  // namespace plenvora
