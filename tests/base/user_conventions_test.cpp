// The user's number and date conventions: read for the locale the environment names, never
// through the process-wide C locale.

#include "base/user_conventions.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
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
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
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
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char*, const char*>> env;
    const char* decimal;
    const char* thousands;
    const char* date_pattern;
  };
  const Case cases[] = {
      {"German", {{"LANG", "de_DE.UTF-8"}}, ",", ".", "dd.MM.yyyy"},
      {"US", {{"LANG", "en_US.UTF-8"}}, ".", ",", "MM/dd/yyyy"},
      {"CLocale", {{"LANG", "C.UTF-8"}}, ".", ",", "M/d/yyyy"},
      {"Posix", {{"LANG", "POSIX"}}, ".", ",", "M/d/yyyy"},
      {"NothingSet", {}, ".", ",", "M/d/yyyy"},
      {"UnknownLocale", {{"LANG", "xx_YY.UTF-8"}}, ".", ",", "M/d/yyyy"},
      {"LcAllBeforeLang", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, ",", ".",
       "dd.MM.yyyy"},
      {"EachCategoryItsOwn",
       {{"LANG", "C.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_TIME", "en_US.UTF-8"}}, ",", ".",
       "MM/dd/yyyy"},
  };
  for (const Case& c : cases) {
    Environment environment(c.env);
    const NumberSymbols symbols = UserNumberSymbols();
    EXPECT_EQ(symbols.decimal, c.decimal) << c.name;
    EXPECT_EQ(symbols.thousands, c.thousands) << c.name;
    EXPECT_EQ(UserShortDateForm().pattern(), c.date_pattern) << c.name;
  }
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
    std::optional<std::string> pattern;
  };
  const Case cases[] = {
      {"%m/%d/%Y", "MM/dd/yyyy"}, {"%d.%m.%Y", "dd.MM.yyyy"}, {"%F", "yyyy-MM-dd"},
      {"%e/%m/%y", "d/MM/yy"},    {"%D", "MM/dd/yy"},         {"%a %d %b %Y", std::nullopt},
      {"%d.%m.%", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DateFormatToPattern(c.format), c.pattern) << c.format;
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
