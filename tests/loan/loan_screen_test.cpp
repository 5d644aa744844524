// The loan window's rules that need no window: presets, term limits, the first payment
// day handed to Calculate, the quick-help text, the additional-payments dialog's rules and
// the first payment date box. Expected texts are worked by hand from the display patterns;
// day numbers are days since 1899-12-30 (Python: (date - date(1899, 12, 30)).days).

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loan/additional_payments.h"
#include "loan/amortization.h"
#include "loan/first_pay_date.h"
#include "loan/loan_help.h"
#include "loan/loan_screen.h"

namespace plenvora::loan {
namespace {

// The thousands separator comes first, then the decimal one: 100000 is shown as "100.000,00".
const NumberSymbols kGerman{".", ","};

// The leading blanks are part of the texts and differ between the kinds: the mortgage rate has 8
// blanks before it and the personal loan rate has 9. Compare them exactly and do not trim.
TEST(LoanPresets, OpeningTextsFollowTheSystemSeparators) {
  struct Case {
    const char* name;
    std::int16_t kind;
    NumberSymbols symbols;
    const char* principal;
    const char* rate;
    const char* term;
  };
  const Case cases[] = {
      {"MortgagePlain", kMortgage, kPlainSymbols, "   $100,000.00", "        10.125%", "            25"},
      {"PersonalPlain", kPersonalLoan, kPlainSymbols, "   $20,000.00", "         10.125%", "            48"},
      {"MortgageGerman", kMortgage, kGerman, "   $100.000,00", "        10,125%", "            25"},
  };
  for (const Case& c : cases) {
    const LoanPresets p = PresetsFor(c.kind, "$", c.symbols);
    EXPECT_EQ(p.InPrincipal, c.principal) << c.name;
    EXPECT_EQ(p.InRate, c.rate) << c.name;
    EXPECT_EQ(p.InTerm, c.term) << c.name;
  }
  const LoanPresets personal = PresetsFor(kPersonalLoan, "$", kPlainSymbols);
  // The term is kept in years for both kinds, and the display scale turns it into what the box
  // shows: 4 * 12 = 48 months.
  EXPECT_EQ(personal.term_years, Currency::FromWhole(4));
  EXPECT_EQ(personal.term_display_scale, 12);
  EXPECT_EQ(personal.results.AllPayments, " Total paid over   life of the loan.");
  // Any kind but the personal loan is the mortgage.
  EXPECT_EQ(PresetsFor(0, "$", kPlainSymbols).caption, "Mortgage Tables");
}

// The limit itself is accepted and the next whole number is refused. The kind selects the unit, so
// "480" passes as months but is far above 40 years. Blanks are dropped even between digits, which
// makes "  4 5 " read as 45.
TEST(TermLimit, OnlyANumberAboveTheLimitIsRefused) {
  struct Case {
    const char* name;
    std::int16_t kind;
    const char* text;
    const char* message;  // nullptr: within the limit
    // The text that goes into the box instead of the refused one, which is the limit itself. It is
    // compared only for the cases with a message.
    const char* replacement;
  };
  const Case cases[] = {
      {"FortyYears", kMortgage, "40", nullptr, ""},
      {"FortyOneYears", kMortgage, "41", "Wrong entry, 40 Years limit.", "40"},
      {"BlanksAroundTheNumber", kMortgage, "  4 5 ", "Wrong entry, 40 Years limit.", "40"},
      {"EmptyBox", kMortgage, "", nullptr, ""},
      {"MonthsAreNotYearsForAMortgage", kMortgage, "480", "Wrong entry, 40 Years limit.", "40"},
      {"FourHundredEightyMonths", kPersonalLoan, "480", nullptr, ""},
      {"FourHundredEightyOneMonths", kPersonalLoan, "481", "Wrong entry, 480 Month limit.", "480"},
      {"DisplayedMonths", kPersonalLoan, "             500", "Wrong entry, 480 Month limit.", "480"},
  };
  for (const Case& c : cases) {
    const std::optional<TermLimit> limit = CheckTermLimit(c.kind, c.text);
    if (!c.message) {
      EXPECT_FALSE(limit) << c.name;
      continue;
    }
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(limit) << c.name;
    EXPECT_EQ(limit->message, (Failure{c.message, "Help"})) << c.name;
    EXPECT_EQ(limit->replacement, c.replacement) << c.name;
  }
}

// The factors are compared exactly, with the table's eight decimals. Replacing them by a division
// such as 360.0 / 14 would give more decimals and fail here. Setting the index is followed by
// ApplyDaysFactor each time, since that call brings the three values in line with it.
TEST(LoanPlannerValues, DaysFactorComesFromTheTableRow) {
  LoanPlannerValues values;
  values.IRFactorIndex = 6;
  values.ApplyDaysFactor();
  EXPECT_EQ(values.DaysInYear, 360.0f);
  EXPECT_EQ(values.BiweeklyPerYear, 25.71428571);  // 360 / 14 to eight decimals
  EXPECT_EQ(values.WeeklyPerYear, 51.42857143);    // 360 / 7
  values.IRFactorIndex = 9;  // out of the table: 365 days
  values.ApplyDaysFactor();
  EXPECT_EQ(values.DaysInYear, 365.0f);
  EXPECT_EQ(values.BiweeklyPerYear, 26.07142857);
}

// The last argument stands for today's day number and comes back for empty or unreadable text.
// Passing it in keeps the test independent of the clock.
TEST(FirstPayDay, ReadsTheShortFormOrFallsBackToToday) {
  const ShortDateForm us("M/d/yyyy");
  EXPECT_EQ(FirstPayDay("3/15/2024", us, 1), 45366);
  EXPECT_EQ(FirstPayDay("", us, 1), 1);
  EXPECT_EQ(FirstPayDay("someday", us, 7), 7);
}

// Both directions are checked, so neither a lone line feed nor a lone carriage return gets
// through. The index tests keep the look at the neighbour inside the text when a break stands at
// either end.
TEST(LoanHelpText, BreaksAreCarriageReturnLineFeedPairs) {
  for (std::int16_t kind : {kMortgage, kPersonalLoan}) {
    const std::string text = BuildLoanHelpText(kind);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << kind << " at " << i;
      }
      if (text[i] == '\r') {
        EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << kind << " at " << i;
      }
    }
    // The text closes with two breaks. The subtraction is unsigned, so a text shorter than four
    // characters would make substr throw.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n") << kind;
  }
  // The example lines stand on the lines of the boxes: after the first piece and its two
  // breaks, "100,000.00"; three breaks later the rate, four later the term.
  EXPECT_NE(BuildLoanHelpText(kMortgage).find(
                "for details.\r\n\r\n100,000.00\r\n\r\n\r\n       6.125\r\n\r\n\r\n\r\n"
                "           25\r\n\r\n\r\nClick down"),
            std::string::npos);
  EXPECT_EQ(BuildLoanHelpText(0), BuildLoanHelpText(kMortgage));
  EXPECT_NE(BuildLoanHelpText(kPersonalLoan), BuildLoanHelpText(kMortgage));
}

TEST(PrePayTermYears, RoundsTheTermHalfToEven) {
  struct Case {
    const char* name;
    Currency term;
    int years;
    int grid_rows;
  };
  const Case cases[] = {
      {"TwentyFiveYears", Currency::FromWhole(25), 25, 26},
      {"ThirtyMonths", Currency::FromRaw(25000), 2, 20},      // 2.5 -> 2
      {"FortyTwoMonths", Currency::FromRaw(35000), 4, 20},    // 3.5 -> 4
      {"SevenMonths", Currency::FromRaw(5833), 1, 20},        // 0.5833 -> 1
      {"FortyYears", Currency::FromWhole(40), 40, 41},
      {"BeyondTheTable", Currency::FromWhole(100), 45, 46},
      {"NoTerm", Currency{}, 0, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrePayTermYears(c.term), c.years) << c.name;
    EXPECT_EQ(PrePayGridRows(c.years), c.grid_rows) << c.name;
  }
}

// Column 1 of the table holds the year numbers and column 2 the amounts, both indexed by year from
// 1. One amount anywhere is enough to leave the numbers untouched, and years after the term stay
// zero.
TEST(PrePayOpening, NumbersTheYearsOnlyWhileNoneHoldsAnAmount) {
  CurrencyTable table(2, 45);
  NumberPrePayYears(table, 3);
  EXPECT_EQ(table.at(1, 1), Currency::FromWhole(1));
  EXPECT_EQ(table.at(1, 3), Currency::FromWhole(3));
  EXPECT_EQ(table.at(1, 4), Currency{});

  CurrencyTable with_amount(2, 45);
  with_amount.at(2, 2) = Currency::FromWhole(10);
  NumberPrePayYears(with_amount, 3);
  EXPECT_EQ(with_amount.at(1, 1), Currency{});

  table.at(2, 2) = Currency::FromRaw(12345000);  // 1,234.50
  // The texts are indexed from 0 while the table starts at year 1, so rows[1] shows year 2. The
  // year is a plain whole number and the amount has two decimals, hence "0" for an empty year but
  // ".00" for an empty amount.
  const auto rows = PrePayGridTexts(table, 3, kPlainSymbols);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "1");
  EXPECT_EQ(rows[0][1], ".00");
  EXPECT_EQ(rows[1][1], "1,234.50");
  EXPECT_EQ(PrePayGridTexts(with_amount, 1, kPlainSymbols)[0][0], "0");  // plain whole number
}

// An empty box is not an error here: it reads as year 0, which EnterPrePayAmount then refuses when
// an amount is entered. The term's last year is still accepted.
TEST(PrePayEntry, YearBoxRefusesYearsOutsideTheTerm) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<int> year;  // nullopt: " Year number does not exist."
  };
  const Case cases[] = {{"EmptyIsYearZero", "", 0},
                        {"FirstYear", "1", 1},
                        {"LastYear", "25", 25},
                        {"AfterTheTerm", "26", std::nullopt}};
  for (const Case& c : cases) {
    const Outcome<int> year = ReadEntryYear(c.text, 25);
    if (c.year) {
      ASSERT_TRUE(year.ok()) << c.name;
      EXPECT_EQ(*year, *c.year) << c.name;
    } else {
      ASSERT_FALSE(year.ok()) << c.name;
      EXPECT_EQ(year.failure(), (Failure{" Year number does not exist.", "Help"})) << c.name;
    }
  }
}

// There are three outcomes: no entry at all for an empty amount box, an entry with a message, or a
// stored amount with its grid text. A zero is a valid amount and clears the year. Reading stops at
// a second point, so "12.5.3" is stored as 12.5, raw 125000.
TEST(PrePayEntry, AmountBoxStoresOrRefuses) {
  struct Case {
    const char* name;
    const char* year_text;
    const char* amount_text;
    int entry_year;
    bool nothing;          // no effect at all
    const char* refused;   // the message, or nullptr
    const char* shown;     // the grid cell, "##,,###.00"
    Currency stored;
  };
  const Case cases[] = {
      {"EmptyAmountBox", "5", "", 5, true, nullptr, "", {}},
      {"NoYear", "", "500", 0, false, " Must have a valid year number.", "", {}},
      {"YearZero", "0", "500", 0, false, " Must have a valid year number.", "", {}},
      {"Amount", "5", "500", 5, false, nullptr, "500.00", Currency::FromWhole(500)},
      {"SecondPointEndsIt", "5", "12.5.3", 5, false, nullptr, "12.50", Currency::FromRaw(125000)},
      {"EightDigits", "5", "12345678", 5, false, nullptr, "12,345,678.00", Currency::FromWhole(12345678)},
      {"ZeroRemovesTheAmount", "5", "0", 5, false, nullptr, ".00", Currency{}},
  };
  for (const Case& c : cases) {
    CurrencyTable table = EmptyAddPayments();
    // Year 5 starts with 77 so that a call which must leave the table alone can be told from one
    // that writes a zero.
    table.at(2, 5) = Currency::FromWhole(77);
    const std::optional<PrePayEntry> entry =
        EnterPrePayAmount(table, c.year_text, c.amount_text, c.entry_year, kPlainSymbols);
    if (c.nothing) {
      EXPECT_FALSE(entry) << c.name;
      EXPECT_EQ(table.at(2, 5), Currency::FromWhole(77)) << c.name;
      continue;
    }
    ASSERT_TRUE(entry) << c.name;
    if (c.refused) {
      ASSERT_TRUE(entry->refused) << c.name;
      EXPECT_EQ(*entry->refused, (Failure{c.refused, "Help"})) << c.name;
      EXPECT_EQ(table.at(2, 5), Currency::FromWhole(77)) << c.name;
      // The refused cases carry year 0, which is a valid index of the table, so the amount must
      // not have landed there either.
      EXPECT_EQ(table.at(2, 0), Currency{}) << c.name;
      continue;
    }
    EXPECT_FALSE(entry->refused) << c.name;
    EXPECT_EQ(entry->cell_text, c.shown) << c.name;
    EXPECT_EQ(table.at(2, 5), c.stored) << c.name;
  }
}

// Counting and erasing both stop at the term given. The 9 in year 30 is neither counted nor
// cleared for a 25-year term. EmptyAddPayments already supplies the year numbers, and erasing
// touches only the amounts.
TEST(PrePayButtons, OkCountsAndEraseAllClearsTheTermsYears) {
  CurrencyTable table = EmptyAddPayments();
  table.at(2, 3) = Currency::FromWhole(5000);
  table.at(2, 5) = Currency::FromWhole(1);
  table.at(2, 30) = Currency::FromWhole(9);  // beyond a 25-year term: not counted
  EXPECT_EQ(CountPrePayYears(table, 25), 2);
  ErasePrePayYears(table, 25);
  EXPECT_EQ(CountPrePayYears(table, 25), 0);
  EXPECT_EQ(table.at(2, 30), Currency::FromWhole(9));
  EXPECT_EQ(table.at(1, 3), Currency::FromWhole(3));  // the year numbers stay
}

TEST(TypedDate, ShortFormWithAnySeparatorOrIso) {
  struct Case {
    const char* name;
    const char* form;
    const char* text;
    std::optional<DayNumber> day;
  };
  // The form settles the order of day and month: 7/4/2025 is 4 July under M/d/yyyy, while 7.4.2025
  // is 7 April under dd.MM.yyyy. ISO dates read the same under both. Two-digit years turn at 30:
  // 29 is 2029 and 30 is 1930, as the day numbers 47477 and 10959 show.
  const Case cases[] = {
      {"UsForm", "M/d/yyyy", "7/4/2025", 45842},
      {"Dashes", "M/d/yyyy", "07-04-2025", 45842},
      {"PointsAndTwoDigitYear", "M/d/yyyy", "12.25.29", 47477},
      {"TwoDigitYearThirty", "M/d/yyyy", "1/1/30", 10959},
      {"Blanks", "M/d/yyyy", "  7/4/2025 ", 45842},
      {"Iso", "M/d/yyyy", "2026-01-31", 46053},
      {"DayFirstForm", "dd.MM.yyyy", "7.4.2025", 45754},
      {"IsoUnderDayFirstForm", "dd.MM.yyyy", "2025-07-04", 45842},
      {"NoSuchDay", "M/d/yyyy", "2/30/99", std::nullopt},
      {"NotADate", "M/d/yyyy", "soon", std::nullopt},
      {"Empty", "M/d/yyyy", "", std::nullopt},
      {"MonthThirteen", "M/d/yyyy", "13/1/2025", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadTypedDate(c.text, ShortDateForm(c.form)), c.day) << c.name;
}

// The arguments are the typed text, the last valid date and the form. An accepted date is
// rewritten in the short form for both the box and the stored text. After a refusal only the box
// is rewritten, and the stored text keeps its own spelling, "01/01/2024".
TEST(FirstPayDateBox, LeavingKeepsTheLastValidDate) {
  const ShortDateForm us("M/d/yyyy");
  const DateBoxLeft accepted = LeaveFirstPayDateBox("2024-03-15", "1/1/2024", us);
  EXPECT_EQ(accepted.box_text, "3/15/2024");
  EXPECT_EQ(accepted.FirstPayDate, "3/15/2024");
  EXPECT_FALSE(accepted.refused);

  const DateBoxLeft refused = LeaveFirstPayDateBox("2/30/99", "01/01/2024", us);
  EXPECT_EQ(refused.box_text, "1/1/2024");  // the previous date, in the short form
  EXPECT_EQ(refused.FirstPayDate, "01/01/2024");
  ASSERT_TRUE(refused.refused);
  EXPECT_EQ(*refused.refused, (Failure{"Not a valid date, try again. ", "Entry error"}));

  EXPECT_EQ(ShowFirstPayDate("03/05/2024", us), "3/5/2024");
  // Text that cannot be read as a date is shown unchanged.
  EXPECT_EQ(ShowFirstPayDate("garbled", us), "garbled");
}

}  // namespace
}  // namespace plenvora::loan
