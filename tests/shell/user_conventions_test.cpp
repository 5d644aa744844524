// The user's number and date conventions: read for the locale the environment names, never
// through the process-wide C locale.

#include "shell/user_conventions.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace plenvora {
namespace {

// Sets environment variables for one case and puts the old values back.
class Environment {
 public:
  // Clears all four variables before setting the case's own, so that the locale of the machine
  // running the tests cannot leak in. Pass only these four names, since no others are saved. The
  // names are kept as pointers and must outlive the object, as string literals do.
  Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
      const char* old = std::getenv(name);
      // The old value is copied because a later setenv or unsetenv may invalidate getenv's
      // pointer. nullopt keeps "not set" apart from "set but empty".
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
  // newlocale only builds a locale object and does not install it, so the check leaves the process
  // locale as it was.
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
  // The C locale itself has no thousands separator, so the "," and "M/d/yyyy" of the four cases
  // without a usable locale are the program's own defaults. In EachCategoryItsOwn the numbers come
  // from German, the date from US English, and LANG decides neither.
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
    // Lives for one pass of the loop, so the old environment is back before the next case saves it
    // again.
    Environment environment(c.env);
    const NumberSymbols symbols = UserNumberSymbols();
    EXPECT_EQ(symbols.decimal, c.decimal) << c.name;
    EXPECT_EQ(symbols.thousands, c.thousands) << c.name;
    EXPECT_EQ(UserShortDateForm().pattern(), c.date_pattern) << c.name;
  }
}

TEST(UserConventions, LeaveTheProcessLocaleAlone) {
  RequireLocale("de_DE.UTF-8");
  // With a null locale setlocale only asks. The answer is copied because a later call may
  // overwrite its buffer.
  const std::string before = setlocale(LC_ALL, nullptr);
  Environment environment({{"LANG", "de_DE.UTF-8"}});
  // Shows that the German locale really was read; without this the checks below could pass because
  // nothing had happened.
  ASSERT_EQ(UserNumberSymbols().decimal, ",");
  EXPECT_EQ(setlocale(LC_ALL, nullptr), before);
  EXPECT_STREQ(localeconv()->decimal_point, ".");
  // Under a German process locale strtod would stop at the point and give 1.
  EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

TEST(UserConventions, DateFormatsBecomePatterns) {
  struct Case {
    const char* format;
    std::optional<std::string> pattern;
  };
  // %e, the day without a leading zero, becomes a single d. Weekday and month names have no
  // pattern, nor has a format that ends in a lone percent sign.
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
  // The second value is the decimal symbol. This one takes two bytes in UTF-8 and cannot be a
  // single char, so the key falls back to the point.
  EXPECT_EQ(DecimalKey(NumberSymbols{",", "\xD9\xAB"}), '.');  // Arabic decimal separator
}

}  // namespace
}  // namespace plenvora
