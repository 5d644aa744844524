// The user's number and date conventions: read for the locale the environment names, never
// through the process-wide C locale.

#include "base/user_conventions.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/input_protocol.h"
#include "base/text.h"

namespace plenvora {
namespace {

// Sets environment variables for one case and puts the old values back.
class Environment {
 public:
  Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LC_TIME", "LANG"}) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      unsetenv(name);
    }
    for (const auto& [name, value] : values) setenv(name, value, 1);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The test needs these locales; scripts/deps generates them.
void RequireLocale(const char* name) {
  locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  ASSERT_NE(locale, static_cast<locale_t>(nullptr)) << name << " is missing: run scripts/deps";
  freelocale(locale);
}

TEST(UserConventions, FollowTheLocaleTheEnvironmentNames) {
  RequireLocale("de_DE.UTF-8");
  RequireLocale("en_US.UTF-8");
  RequireLocale("hi_IN.UTF-8");
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char*, const char*>> env;
    const char* decimal;
    const char* thousands;
    std::vector<int> grouping;
    const char* date_pattern;
  };
  const Case cases[] = {
      {"German", {{"LANG", "de_DE.UTF-8"}}, ",", ".", {3, 3}, "dd.MM.yyyy"},
      {"US", {{"LANG", "en_US.UTF-8"}}, ".", ",", {3, 3}, "MM/dd/yyyy"},
      // Money grouped in lakhs and crores (mon_grouping 3;2, where LC_NUMERIC says 3).
      {"Hindi", {{"LANG", "hi_IN.UTF-8"}}, ".", ",", {3, 2}, "d/M/yy"},
      {"CLocale", {{"LANG", "C.UTF-8"}}, ".", ",", {3}, "M/d/yyyy"},
      {"Posix", {{"LANG", "POSIX"}}, ".", ",", {3}, "M/d/yyyy"},
      {"NothingSet", {}, ".", ",", {3}, "M/d/yyyy"},
      {"UnknownLocale", {{"LANG", "xx_YY.UTF-8"}}, ".", ",", {3}, "M/d/yyyy"},
      {"LcAllBeforeLang", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, ",", ".", {3, 3},
       "dd.MM.yyyy"},
      // The group sizes come with the separators, from the locale LC_NUMERIC names.
      {"EachCategoryItsOwn",
       {{"LANG", "C.UTF-8"}, {"LC_NUMERIC", "hi_IN.UTF-8"}, {"LC_MONETARY", "de_DE.UTF-8"},
        {"LC_TIME", "en_US.UTF-8"}},
       ".", ",", {3, 2}, "MM/dd/yyyy"},
  };
  for (const Case& c : cases) {
    Environment environment(c.env);
    const NumberSymbols symbols = UserNumberSymbols();
    EXPECT_EQ(symbols.decimal, c.decimal) << c.name;
    EXPECT_EQ(symbols.thousands, c.thousands) << c.name;
    EXPECT_EQ(symbols.grouping, c.grouping) << c.name;
    EXPECT_EQ(UserShortDateForm().pattern(), c.date_pattern) << c.name;
  }
}

TEST(UserConventions, GroupingStringsBecomeGroupSizes) {
  EXPECT_EQ(GroupSizes("\3"), (std::vector<int>{3}));
  EXPECT_EQ(GroupSizes("\3\2"), (std::vector<int>{3, 2}));
  EXPECT_EQ(GroupSizes("\3\177"), (std::vector<int>{3, -1}));
  EXPECT_EQ(GroupSizes("\177"), (std::vector<int>{}));
  EXPECT_EQ(GroupSizes(""), (std::vector<int>{}));
}

TEST(UserConventions, LeaveTheProcessLocaleAlone) {
  RequireLocale("de_DE.UTF-8");
  const std::string before = setlocale(LC_ALL, nullptr);
  Environment environment({{"LANG", "de_DE.UTF-8"}});
  ASSERT_EQ(UserNumberSymbols().decimal, ",");
  EXPECT_EQ(setlocale(LC_ALL, nullptr), before);
  EXPECT_STREQ(localeconv()->decimal_point, ".");
  EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

TEST(UserConventions, DateFormatsBecomePatterns) {
  struct Case {
    const char* format;
    std::optional<ConvertedDateFormat> converted;
  };
  const Case cases[] = {
      {"%m/%d/%Y", {{"MM/dd/yyyy", true}}},
      {"%d.%m.%Y", {{"dd.MM.yyyy", true}}},
      {"%F", {{"yyyy-MM-dd", true}}},
      {"%D", {{"MM/dd/yy", true}}},
      // The flags: "-" no padding, "_" a blank, "0" a zero; %e is %_d.
      {"%-d/%-m/%y", {{"d/M/yy", true}}},
      {"%e/%m/%y", {{"_dd/MM/yy", true}}},
      {"%_d.%_m.%_y", {{"_dd._MM._yy", true}}},
      {"%0e-%0m-%0y", {{"dd-MM-yy", true}}},
      {"%-e/%-m/%-y", {{"d/M/y", true}}},
      {"%-d.%_m.%-Y", {{"d._MM.yyyy", true}}},
      {"%d.%m.%C%y", {{"dd.MM.yyyy", true}}},
      // Literal texts, quoted where they hold letters or quotes.
      {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5",
       {{"yyyy\xE5\xB9\xB4MM\xE6\x9C\x88" "dd\xE6\x97\xA5", true}}},
      {"%d.%m.%Y.", {{"dd.MM.yyyy.", true}}},
      {"d%d y%m '%Y", {{"'d'dd' y'MM' '''yyyy", true}}},
      {"%d%%%m%%%Y", {{"dd%MM%yyyy", true}}},
      {"%d%-d.%m.%y%Y", {{"dd''d.MM.yy''yyyy", true}}},  // fields of one letter kept apart
      // What the program cannot show: the nearest form it can.
      {"%d/%m/%Ey", {{"dd/MM/yyyy", false}}},
      {"%Oy/%Om/%Od", {{"yy/MM/dd", false}}},
      {"%d %b, %Y", {{"dd/MM/yyyy", false}}},
      {"%A %d %b %Y", {{"dd/MM/yyyy", false}}},
      {"%a, %Y.eko %bren %da", {{"yyyy/MM/dd", false}}},
      {"%OC%Oy %b %Od %A", {{"yyyy/MM/dd", false}}},
      {"%e %B %Y", {{"_dd/MM/yyyy", false}}},
      // Not a date form at all.
      {"%d.%m.%", std::nullopt},
      {"%d.%m.%Y %H:%M", std::nullopt},
      {"%d.%m", std::nullopt},
      {"%-e %-y %-Y", std::nullopt},
      {"%C.%m.%d", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<ConvertedDateFormat> got = DateFormatToPattern(c.format);
    EXPECT_EQ(got, c.converted) << c.format << " gave " << (got ? got->pattern : "nothing");
  }
}

// The short date of every locale the tests generate (scripts/deps), against the C library's
// own %x for the same dates. Where the C library's form names months or weekdays the program
// shows the nearest numeric form instead; those rows say so, and that form is checked.
TEST(UserConventions, TheShortDateIsTheLocalesOwn) {
  struct Case {
    const char* locale;
    const char* fallback;  // nullptr: shown exactly as %x shows it
    const char* why;
  };
  const Case cases[] = {
      {"en_US.UTF-8", nullptr, ""}, {"en_GB.UTF-8", nullptr, ""}, {"de_DE.UTF-8", nullptr, ""},
      {"fr_FR.UTF-8", nullptr, ""}, {"de_CH.UTF-8", nullptr, ""}, {"hi_IN.UTF-8", nullptr, ""},
      {"ja_JP.UTF-8", nullptr, ""}, {"zh_CN.UTF-8", nullptr, ""}, {"sv_SE.UTF-8", nullptr, ""},
      {"pl_PL.UTF-8", nullptr, ""}, {"pt_BR.UTF-8", nullptr, ""},
      {"ar_EG.UTF-8", "dd/MM/yyyy", "its %x (\"%d %b, %Y\") names the month"},
  };
  // One-digit days and months, a year 00, and years a two-digit form reads back (1930..2029).
  const CivilDate dates[] = {{2024, 5, 3}, {1999, 12, 31}, {2000, 1, 9}, {2029, 11, 22}};
  for (const Case& c : cases) {
    RequireLocale(c.locale);
    Environment environment({{"LC_ALL", c.locale}});
    const ShortDateForm form = UserShortDateForm();
    if (c.fallback) {
      std::printf("%s: not compared with %%x, since %s; shown as %s\n", c.locale, c.why, c.fallback);
      EXPECT_EQ(form.pattern(), c.fallback) << c.locale;
      continue;
    }
    locale_t locale = newlocale(LC_ALL_MASK, c.locale, static_cast<locale_t>(nullptr));
    for (const CivilDate& date : dates) {
      std::tm tm{};
      tm.tm_year = date.year - 1900;
      tm.tm_mon = date.month - 1;
      tm.tm_mday = date.day;
      char expected[128];
      ASSERT_GT(strftime_l(expected, sizeof expected, "%x", &tm, locale), 0u) << c.locale;
      const DayNumber day = ToDayNumber(date);
      EXPECT_EQ(form.Format(day), expected) << c.locale << " form " << form.pattern();
      EXPECT_EQ(form.Parse(form.Format(day)), day) << c.locale << " " << expected;
    }
    freelocale(locale);
  }
}

TEST(UserConventions, TheDecimalKeyIsTheLocalesOneCharacter) {
  EXPECT_EQ(DecimalKey(kPlainSymbols), '.');
  EXPECT_EQ(DecimalKey(NumberSymbols{".", ","}), ',');
  EXPECT_EQ(DecimalKey(NumberSymbols{",", "\xD9\xAB"}), '.');  // Arabic decimal separator
}

}  // namespace
}  // namespace plenvora

namespace plenvora {
namespace {

const NumberSymbols kGerman{".", ","};  // thousands ".", decimal ","

TEST(UserNumberFormat, TextsInTheUsersSymbolsReadAsTheirNumbers) {
  struct Case {
    const char* text;
    NumberSymbols symbols;
    double number;
  };
  const Case cases[] = {
      {"1234,56", kGerman, 1234.56},
      {"1.234,56", kGerman, 1},       // the thousands separator ends the number
      {"12,5,3", kGerman, 12.5},      // a second decimal character ends it
      {"12.5", kGerman, 12},          // the point is no decimal character here
      {"  10,125%", kGerman, 10.125},  // an old rate display
      {"$100.000,00", kGerman, 0},    // an old amount display: the symbol ends it
      {"-,5", kGerman, -0.5},
      {"1 234,5", NumberSymbols{" ", ","}, 1234.5},  // blanks are skipped wherever they stand
      {"1\u202F234,5", NumberSymbols{"\u202F", ","}, 1},
      {"1234.56", kPlainSymbols, 1234.56},
      {"1,234.56", kPlainSymbols, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadLeadingNumber(ToPlainNumberText(c.text, c.symbols)), c.number) << c.text;
  EXPECT_EQ(ToPlainNumberText("$1,000.00 x", kPlainSymbols), "$1,000.00 x");
}

// A screen's shared values for the protocol under `symbols`.
struct Boxes {
  explicit Boxes(NumberSymbols symbols)
      : context{edit_pending, cells, symbol, std::move(symbols), {}} {}
  std::int16_t edit_pending = 0;
  std::vector<Currency> cells = std::vector<Currency>(9);
  std::string symbol = "$";
  ProtocolContext context;
};

TEST(UserNumberFormat, DecimalBoxesTakeTheUsersDecimalKey) {
  struct Case {
    NumberSymbols symbols;
    int key;
    bool passes;
  };
  const Case cases[] = {
      {kGerman, ',', true}, {kGerman, '.', false}, {kPlainSymbols, '.', true},
      {kPlainSymbols, ',', false}, {kGerman, '7', true},
  };
  for (const Case& c : cases) {
    Boxes boxes(c.symbols);
    const KeyEffect effect = BoxKeyPress(*FindBox("MortgageCalc", "InPrincipal"), c.key, boxes.context);
    EXPECT_EQ(effect.key, c.passes ? c.key : 0) << char(c.key) << " " << c.symbols.decimal;
    EXPECT_EQ(effect.beep, !c.passes) << char(c.key);
  }
  // Digit boxes take no decimal key in any locale.
  Boxes german(kGerman);
  EXPECT_EQ(BoxKeyPress(*FindBox("MortgageCalc", "InTerm"), ',', german.context).key, 0);
}

TEST(UserNumberFormat, LeavingABoxStoresWhatTheUserMeant) {
  struct Case {
    const char* screen;
    const char* box;
    const char* typed;
    Currency stored;
    std::string shown;
  };
  const Case cases[] = {
      // 1234,56 typed under a decimal comma is 1,234.56, not 123,456.
      {"MortgageCalc", "InPrincipal", "1234,56", Currency::FromRaw(12345600), "       $1.234,56"},
      {"MortgageCalc", "InRate", "6,1255", Currency::FromRaw(61255), "         6,126%"},
      {"Budget", "InIncAmt", "1234,5", Currency::FromRaw(12345000), "  1.234,50"},
      {"SavingsCalc", "InIncrRate", "-2,5", Currency::FromRaw(-25000), "         -2,50%"},
  };
  for (const Case& c : cases) {
    Boxes boxes(kGerman);
    boxes.edit_pending = 1;
    const BoxSpec& box = *FindBox(c.screen, c.box);
    const LostFocusEffect effect = BoxLostFocus(box, c.typed, boxes.context);
    EXPECT_EQ(boxes.cells[static_cast<std::size_t>(box.cell)], c.stored) << c.box;
    EXPECT_EQ(effect.text.value_or("<none>"), c.shown) << c.box;
  }
}

}  // namespace
}  // namespace plenvora
