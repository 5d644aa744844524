// A grid cell as it goes to the clipboard: amounts and dates recognised in the forms the
// screens write them in, their values plain, their LibreOffice number formats, and the
// thousands separators of the text as a spreadsheet of the locale reads them.
//
// The symbols are those the C library gives the locales named (locale thousands_sep,
// decimal_point, mon_grouping); the values are the cells' texts read by hand.

#include "base/copied_cell.h"

#include <gtest/gtest.h>

#include <string>

namespace plenvora {
namespace {

const NumberSymbols kUnitedStates{",", ".", {3, 3}};
const NumberSymbols kGerman{".", ",", {3, 3}};
const NumberSymbols kFrench{"\xE2\x80\xAF", ",", {3}};       // narrow no-break space
const NumberSymbols kSwiss{"\xE2\x80\x99", ".", {3, 3}};     // right single quotation mark
const NumberSymbols kHindi{",", ".", {3, 2}};

TEST(CopiedCell, AmountsAndDatesCarryTheirValues) {
  using Kind = CopiedCell::Kind;
  struct Case {
    const char* name;
    const char* shown;
    CellForms forms;
    Kind kind;
    const char* value;
    const char* number_format;
    const char* text;
    const char* html_text;  // nullptr: the same as text
  };
  const Case cases[] = {
      {"UsAmount", "99,072.41", {kUnitedStates, ShortDateForm("MM/dd/yyyy"), "$"}, Kind::kNumber,
       "99072.41", "#,##0.00", "99,072.41", nullptr},
      {"BelowOneWithoutADigitBeforeThePoint", ".50", {kUnitedStates, {}, "$"}, Kind::kNumber, "0.50",
       "#,##0.00", ".50", nullptr},
      {"NegativeZeroIsZero", "-.00", {kUnitedStates, {}, "$"}, Kind::kNumber, "0.00", "#,##0.00", "-.00",
       nullptr},
      {"Negative", "-1,234.50", {kUnitedStates, {}, "$"}, Kind::kNumber, "-1234.50", "#,##0.00",
       "-1,234.50", nullptr},
      {"TotalWithTheCurrencySymbol", "$175,258.56", {kUnitedStates, {}, "$"}, Kind::kNumber,
       "175258.56", "#,##0.00", "$175,258.56", nullptr},
      {"GermanAmount", "99.072,41", {kGerman, ShortDateForm("dd.MM.yyyy"), "$"}, Kind::kNumber,
       "99072.41", "#,##0.00", "99.072,41", nullptr},
      // The plain text gets the separators a spreadsheet of the locale reads; the HTML keeps
      // the C library's, which Gnumeric reads.
      {"FrenchAmount", "99\xE2\x80\xAF" "072,41", {kFrench, ShortDateForm("dd/MM/yyyy"), "\xE2\x82\xAC"},
       Kind::kNumber, "99072.41", "#,##0.00", "99\xC2\xA0" "072,41", "99\xE2\x80\xAF" "072,41"},
      {"FrenchTotal", "\xE2\x82\xAC" "1\xE2\x80\xAF" "175\xE2\x80\xAF" "258,56",
       {kFrench, {}, "\xE2\x82\xAC"}, Kind::kNumber, "1175258.56", "#,##0.00",
       "\xE2\x82\xAC" "1\xC2\xA0" "175\xC2\xA0" "258,56", "\xE2\x82\xAC" "1\xE2\x80\xAF" "175\xE2\x80\xAF" "258,56"},
      {"SwissAmount", "99\xE2\x80\x99" "072.41", {kSwiss, ShortDateForm("dd.MM.yyyy"), "CHF"}, Kind::kNumber,
       "99072.41", "#,##0.00", "99'072.41", "99\xE2\x80\x99" "072.41"},
      // Lakhs on the screen and in the text; threes in the HTML, the only groups Gnumeric reads.
      {"LakhAmount", "1,03,349.72", {kHindi, ShortDateForm("d/M/yy"), "$"}, Kind::kNumber, "103349.72",
       "#,##0.00", "1,03,349.72", "103,349.72"},
      {"LakhTotal", "$-12,34,567.00", {kHindi, {}, "$"}, Kind::kNumber, "-1234567.00", "#,##0.00",
       "$-12,34,567.00", "$-1,234,567.00"},
      // Dates as day numbers (2024-05-03 is day 45415), in the short date LibreOffice
      // converts to its own locale's; the HTML text with the year in four digits, or in ISO
      // 8601 where the form has characters Gnumeric does not read.
      {"UsDate", "05/03/2024", {kUnitedStates, ShortDateForm("MM/dd/yyyy"), "$"}, Kind::kDate, "45415",
       "MM/DD/YYYY", "05/03/2024", nullptr},
      {"GermanDate", "03.05.2024", {kGerman, ShortDateForm("dd.MM.yyyy"), "$"}, Kind::kDate, "45415",
       "MM/DD/YYYY", "03.05.2024", nullptr},
      {"HindiDateHasItsCenturyInTheHtml", "3/5/24", {kHindi, ShortDateForm("d/M/yy"), "$"}, Kind::kDate,
       "45415", "MM/DD/YYYY", "3/5/24", "3/5/2024"},
      {"BlankPaddedDateWithoutItsBlank", "3.05.2024", {kGerman, ShortDateForm("_dd.MM.yyyy"), "$"},
       Kind::kDate, "45415", "MM/DD/YYYY", "3.05.2024", nullptr},
      {"JapaneseDate", "2024\xE5\xB9\xB4" "05\xE6\x9C\x88" "03\xE6\x97\xA5",
       {kUnitedStates, ShortDateForm("yyyy\xE5\xB9\xB4MM\xE6\x9C\x88" "dd\xE6\x97\xA5"), "$"}, Kind::kDate,
       "45415", "MM/DD/YYYY", "2024\xE5\xB9\xB4" "05\xE6\x9C\x88" "03\xE6\x97\xA5", "2024-05-03"},
      // Text stays text, whatever digits it holds.
      {"YearNumberReadsAsANumberAnyway", "25", {kUnitedStates, {}, "$"}, Kind::kText, "", "", "25", nullptr},
      {"PaymentAndYearInOneCell", "1       1", {kUnitedStates, {}, "$"}, Kind::kText, "", "", "1       1",
       nullptr},
      {"Words", "Total:", {kUnitedStates, {}, "$"}, Kind::kText, "", "", "Total:", nullptr},
      {"SeparatorsInTheWrongPlaces", "9,9072.41", {kUnitedStates, {}, "$"}, Kind::kText, "", "",
       "9,9072.41", nullptr},
      {"ThreesWhereTheLocaleGroupsLakhs", "103,349.72", {kHindi, {}, "$"}, Kind::kText, "", "",
       "103,349.72", nullptr},
      {"AQuoteInAWordIsLeftAlone", "Mary\xE2\x80\x99s", {kSwiss, {}, "$"}, Kind::kText, "", "",
       "Mary\xE2\x80\x99s", nullptr},
      {"NotADayOfTheCalendar", "02/30/2024", {kUnitedStates, ShortDateForm("MM/dd/yyyy"), "$"},
       Kind::kText, "", "", "02/30/2024", nullptr},
      {"ADateInAnotherForm", "3/5/2024", {kUnitedStates, ShortDateForm("MM/dd/yyyy"), "$"}, Kind::kText,
       "", "", "3/5/2024", nullptr},
  };
  for (const Case& c : cases) {
    const CopiedCell cell = ReadCopiedCell(c.shown, c.forms);
    EXPECT_EQ(cell.kind, c.kind) << c.name;
    EXPECT_EQ(cell.value, c.value) << c.name;
    EXPECT_EQ(cell.number_format, c.number_format) << c.name;
    EXPECT_EQ(cell.text, c.text) << c.name;
    EXPECT_EQ(cell.html_text, c.html_text ? c.html_text : c.text) << c.name;
  }
}

// 3/5/51 reads as 1951 (the two digits' window is 1930..2029); where the grid knows the day
// it shows, 2051-05-03 (day 55276), that day goes to the clipboard, its year in full in the
// HTML.
TEST(CopiedCell, AKnownDaySettlesTheCenturyOfATwoDigitYear) {
  const CellForms hindi{kHindi, ShortDateForm("d/M/yy"), "$"};
  EXPECT_EQ(ReadCopiedCell("3/5/51", hindi).value, "18751");
  const CopiedCell known = ReadCopiedCell("3/5/51", hindi, 55276);
  EXPECT_EQ(known.kind, CopiedCell::Kind::kDate);
  EXPECT_EQ(known.value, "55276");
  EXPECT_EQ(known.html_text, "3/5/2051");
  EXPECT_EQ(known.text, "3/5/51");
  // A day the text does not show is not taken.
  EXPECT_EQ(ReadCopiedCell("3/5/51", hindi, 55277).value, "18751");
}

TEST(CopiedCell, SeparatorsAsSpreadsheetsOfTheLocaleReadThem) {
  EXPECT_EQ(SpreadsheetSeparator("\xE2\x80\xAF"), "\xC2\xA0");
  EXPECT_EQ(SpreadsheetSeparator("\xE2\x80\x99"), "'");
  for (const char* kept : {",", ".", "\xC2\xA0", "'", "", "\xD9\xAC"})
    EXPECT_EQ(SpreadsheetSeparator(kept), kept) << kept;
}

}  // namespace
}  // namespace plenvora
