// Inputs the fuzz targets (fuzz/) found, kept as cases: each broke a round trip the
// program relies on.

#include <gtest/gtest.h>

#include <string>

#include "base/dates.h"
#include "base/settings_file.h"
#include "base/user_conventions.h"

namespace plenvora {
namespace {

// settings_file: a double quote inside an unquoted field was kept on reading, but the file
// cannot hold one, so saving changed the value. The quote is now left out on reading.
TEST(SettingsFileFuzzFindings, StrayQuoteIsLeftOutSoTheValuesSaveAsShown) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* symbol;
    int font;
    const char* user;
  };
  const Case cases[] = {
      // The fuzzer's input: the symbol field runs to the first comma ("*$" and a quote),
      // the font field is "Smith"" (not 0..3, so 0), the name "2nn Smith" and a quote.
      {"FoundByTheFuzzer", "*$\",Smith\"\r\n2nn Smith\"\r\n", "*$", 0, "2nn Smith"},
      // Quotes left out before the symbol is cut to two characters and blanks trimmed.
      {"QuoteInsideSymbolAndName", "a\"b\"c,1,Jo\"e \"\r\n", "ab", 1, "Joe"},
  };
  for (const auto& c : cases) {
    const PersonalSettings read = ParseSettings(c.bytes);
    EXPECT_EQ(read.CurrencySymbol, c.symbol) << c.name;
    EXPECT_EQ(read.PrinterFontChoice, c.font) << c.name;
    EXPECT_EQ(read.UserName, c.user) << c.name;
    const PersonalSettings again = ParseSettings(SerializeSettings(read));
    EXPECT_EQ(again.CurrencySymbol, read.CurrencySymbol) << c.name;
    EXPECT_EQ(again.PrinterFontChoice, read.PrinterFontChoice) << c.name;
    EXPECT_EQ(again.UserName, read.UserName) << c.name;
  }
}

// short_date: system short forms with text, marks or a blank among their separators (as Qt
// reports for Bulgarian, Arabic and Danish-Norwegian style locales, and as the C library's
// Chinese form converts) showed dates the parser refused, so the first-payment date box
// would call its own text "Not a valid date". The form's own text now reads back.
TEST(ShortDateFormFuzzFindings, FormsWithLettersMarksOrBlanksReadWhatTheyShow) {
  const DayNumber march_5_2024 = 45356;  // 2024-03-05: Python's (date(2024,3,5) - date(1899,12,30)).days
  struct Case {
    const char* name;
    const char* pattern;
    const char* shown;  // written out by hand from the pattern
  };
  const Case cases[] = {
      {"YearWordAfterTheDate", "d.MM.yy '\xD0\xB3'.", "5.03.24 \xD0\xB3."},
      {"RightToLeftMarks", "d\xE2\x80\x8F/M\xE2\x80\x8F/yyyy", "5\xE2\x80\x8F/3\xE2\x80\x8F/2024"},
      {"BlankBeforeTheYear", "dd/MM yyyy", "05/03 2024"},
      {"LettersBetweenFields", "yyyy\xE5\xB9\xB4MM\xE6\x9C\x88" "dd\xE6\x97\xA5",
       "2024\xE5\xB9\xB4" "03\xE6\x9C\x88" "05\xE6\x97\xA5"},
  };
  for (const auto& c : cases) {
    const ShortDateForm form(c.pattern);
    EXPECT_EQ(form.Format(march_5_2024), c.shown) << c.name;
    EXPECT_EQ(form.Parse(c.shown), march_5_2024) << c.name;
    // Blanks around the text and around the form's own separators do not matter.
    EXPECT_EQ(form.Parse(std::string("  ") + c.shown + " "), march_5_2024) << c.name;
  }
  // Typed with the usual separators, these forms read as before.
  EXPECT_EQ(ShortDateForm("d.MM.yy '\xD0\xB3'.").Parse("5.3.24"), march_5_2024);
  EXPECT_EQ(ShortDateForm("dd/MM yyyy").Parse("5/3/2024"), march_5_2024);
  // The form's text still has to be whole: a missing word or a wrong one is refused.
  EXPECT_EQ(ShortDateForm("d.MM.yy '\xD0\xB3'.").Parse("5.03.24 \xD0\xB3"), std::nullopt);
  EXPECT_EQ(ShortDateForm("dd/MM yyyy").Parse("05/03 2024x"), std::nullopt);
}

// short_date: a century followed by the letter y rather than by %y was read as a four-digit
// year, so the form showed 2024 where strftime shows "20y"; and %C%-y shows 204 for 2004,
// no field of the program's. Only %C%y (and %C%0y) make a year.
TEST(ShortDateFormFuzzFindings, TheCenturyMakesAYearOnlyWithTheTwoDigitYear) {
  EXPECT_EQ(DateFormatToPattern(" \xBC\xFF\xFF\xFF\xFF\xFFy1y%FF%Cy1"), std::nullopt);
  EXPECT_EQ(DateFormatToPattern("%Cy.%m.%d"), std::nullopt);
  EXPECT_EQ(DateFormatToPattern("%C%-y.%m.%d"), std::nullopt);
  EXPECT_EQ(DateFormatToPattern("%C%0y.%m.%d"), (ConvertedDateFormat{"yyyy.MM.dd", true}));
}

}  // namespace
}  // namespace plenvora
