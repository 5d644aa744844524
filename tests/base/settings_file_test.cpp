/*
 * Checks the one-line settings format in three ways: bytes to PersonalSettings, PersonalSettings
 * to bytes, and both through a real file. The table-driven tests work in memory and report the
 * name of the failing row. The fixture gives each disk test a fresh folder and a path in it where
 * no file exists yet, so a test that needs an older file or an obstacle puts it there first. Text
 * is UTF-8 in the struct but Windows-1252 in the file, so the same character has different bytes
 * on each side.
 */
#include "base/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace plenvora {
namespace {

struct ParseCase {
  const char* name;
  std::string bytes;
  const char* symbol;
  int font;
  const char* user;
  // True once the name field was read to its end, even if it is empty or the font was bad:
  // FontLetter expects font 0 and still true, while UnclosedNameQuote keeps F and 2 but expects
  // false.
  bool all_read;
};

// An unclosed quote spoils its own field and what follows it: UnclosedSymbolQuote gives $, 0 and
// an empty name, not F and 2.
const ParseCase kParse[] = {
    {"AsWritten", "\"$\",2,\"Jane Doe\"\r\n", "$", 2, "Jane Doe", true},
    {"LineFeedOnly", "\"$\",1,\"Jane\"\n", "$", 1, "Jane", true},
    {"NoLineEnd", "\"$\",1,\"Jane\"", "$", 1, "Jane", true},
    {"EmptyFileGivesDefaults", "", "$", 0, "", false},
    {"EmptySymbolBecomesDollar", "\"\",3,\"Jane\"\r\n", "$", 3, "Jane", true},
    {"EmptyNameIsReadButEmpty", "\"DM\",0,\"\"\r\n", "DM", 0, "", true},
    {"BlanksBeforeFields", "  \"$\",   1,  \"Jane\"\r\n", "$", 1, "Jane", true},
    {"BlanksInsideQuotesKept", "\" $\",0,\"  \"\r\n", " $", 0, "  ", true},
    {"ExtraFieldsIgnored", "\"$\",1,\"Jane\",\"extra\",7\r\n", "$", 1, "Jane", true},
    {"SecondLineIgnored", "\"$\",1,\"Jane\"\r\n\"X\",2,\"Other\"\r\n", "$", 1, "Jane", true},
    // Short files keep what was read; MyName stays hidden.
    {"SymbolOnly", "\"F\"\r\n", "F", 0, "", false},
    {"SymbolAndFont", "\"F\",2\r\n", "F", 2, "", false},
    {"SymbolFontAndComma", "\"F\",2,", "F", 2, "", false},
    {"UnclosedNameQuote", "\"F\",2,\"Jane\r\n", "F", 2, "", false},
    {"UnclosedSymbolQuote", "\"F,2,Jane\r\n", "$", 0, "", false},
    // A font field that is not a whole number 0..3 gives 0.
    {"FontFour", "\"$\",4,\"Jane\"\r\n", "$", 0, "Jane", true},
    {"FontNegative", "\"$\",-1,\"Jane\"\r\n", "$", 0, "Jane", true},
    {"FontLetter", "\"$\",x,\"Jane\"\r\n", "$", 0, "Jane", true},
    {"FontDecimal", "\"$\",2.5,\"Jane\"\r\n", "$", 0, "Jane", true},
    {"FontEmpty", "\"$\",,\"Jane\"\r\n", "$", 0, "Jane", true},
    {"FontHuge", "\"$\",99999999999,\"Jane\"\r\n", "$", 0, "Jane", true},
    {"FontTrailingBlank", "\"$\",3 ,\"Jane\"\r\n", "$", 3, "Jane", true},
    // Unquoted text fields run to the comma.
    {"UnquotedTexts", "$,1,Jane Doe  \r\n", "$", 1, "Jane Doe", true},
    // Windows-1252 bytes: 0x80 is the euro sign, 0xE9 e acute.
    {"EuroSymbol", "\"\x80\",0,\"Ren\xE9\"\r\n", "\xE2\x82\xAC", 0, "Ren\xC3\xA9", true},
    {"SymbolCutToTwo", "\"ABC\",0,\"x\"\r\n", "AB", 0, "x", true},
};

TEST(SettingsFile, ParsesTheLine) {
  for (const auto& c : kParse) {
    const PersonalSettings s = ParseSettings(c.bytes);
    EXPECT_EQ(s.CurrencySymbol, c.symbol) << c.name;
    EXPECT_EQ(s.PrinterFontChoice, c.font) << c.name;
    EXPECT_EQ(s.UserName, c.user) << c.name;
    EXPECT_EQ(s.all_fields_read, c.all_read) << c.name;
  }
}

TEST(SettingsFile, NameIsCutTo97Characters) {
  const std::string long_name(120, 'n');
  const PersonalSettings s = ParseSettings("\"$\",0,\"" + long_name + "\"\r\n");
  EXPECT_EQ(s.UserName, std::string(97, 'n'));
}

TEST(SettingsFile, SerializesOneLineInWindows1252) {
  struct Case {
    const char* name;
    PersonalSettings settings;
    std::string bytes;
  };
  // Writing does not mirror reading exactly: an empty symbol is written empty, though reading it
  // back gives $. A font outside 0 to 3 is replaced on the way out, 9 becoming 0.
  const Case cases[] = {
      {"Plain", {"$", 2, "Jane Doe", true}, "\"$\",2,\"Jane Doe\"\r\n"},
      {"EmptySymbolStaysEmpty", {"", 0, "", false}, "\"\",0,\"\"\r\n"},
      {"BlanksKept", {" $", 1, "   ", true}, "\" $\",1,\"   \"\r\n"},
      {"Euro", {"\xE2\x82\xAC", 3, "Ren\xC3\xA9", true}, "\"\x80\",3,\"Ren\xE9\"\r\n"},
      {"BadFontWrittenAsZero", {"$", 9, "x", true}, "\"$\",0,\"x\"\r\n"},
      {"QuoteLeftOut", {"$", 0, "a\"b", true}, "\"$\",0,\"ab\"\r\n"},
      {"UnheldCharacterAsQuestionMark", {"\xE2\x82\xB9", 0, "x", true}, "\"?\",0,\"x\"\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(SerializeSettings(c.settings), c.bytes) << c.name;
}

TEST(SettingsFile, RoundTripsThroughTheFileForm) {
  // Only values that the file can hold unchanged belong here: a symbol of one or two characters, a
  // font from 0 to 3, no quotes and nothing outside Windows-1252. An empty symbol would come back
  // as $ and fail.
  const PersonalSettings cases[] = {
      {"$", 0, "Jane Doe", true},
      {"\xE2\x82\xAC", 3, "Fran\xC3\xA7oise M\xC3\xBCller", true},
      {"\xC2\xA3", 1, " spaced name ", true},
      {"Fr", 2, "", true},
  };
  for (const auto& original : cases) {
    const PersonalSettings read = ParseSettings(SerializeSettings(original));
    EXPECT_EQ(read.CurrencySymbol, original.CurrencySymbol) << original.UserName;
    EXPECT_EQ(read.PrinterFontChoice, original.PrinterFontChoice) << original.UserName;
    EXPECT_EQ(read.UserName, original.UserName) << original.UserName;
    EXPECT_TRUE(read.all_fields_read) << original.UserName;
  }
}

class SettingsFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "plenvora-settings-XXXXXX");
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string and holds the
    // real folder name only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = (folder_ / kSettingsFileName).string();
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
  }
  std::string ReadBytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(SettingsFileOnDisk, MissingFileGivesDefaults) {
  const PersonalSettings s = LoadSettings(path_);
  EXPECT_EQ(s.CurrencySymbol, "$");
  EXPECT_EQ(s.PrinterFontChoice, 0);
  EXPECT_EQ(s.UserName, "");
  // This flag alone tells a missing file from a saved one that holds $, 0 and an empty name.
  EXPECT_FALSE(s.all_fields_read);
}

TEST_F(SettingsFileOnDisk, SaveThenLoad) {
  const PersonalSettings saved{"\xE2\x82\xAC", 2, "Jane", true};
  ASSERT_TRUE(SaveSettings(path_, saved));
  // The raw bytes are checked as well, because a writer and a reader that both used UTF-8 by
  // mistake would still agree with each other.
  EXPECT_EQ(ReadBytes(), "\"\x80\",2,\"Jane\"\r\n");
  const PersonalSettings loaded = LoadSettings(path_);
  EXPECT_EQ(loaded.CurrencySymbol, "\xE2\x82\xAC");
  EXPECT_EQ(loaded.PrinterFontChoice, 2);
  EXPECT_EQ(loaded.UserName, "Jane");
  EXPECT_TRUE(loaded.all_fields_read);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp")) << "no temporary left behind";
}

TEST_F(SettingsFileOnDisk, SaveReplacesAnOlderFileWithExtraFields) {
  { std::ofstream(path_, std::ios::binary) << "\"$\",1,\"Old\",\"extra\"\r\n"; }
  // Loading drops the fourth field, so the save cannot write it back. The load has finished before
  // the save touches the same path.
  ASSERT_TRUE(SaveSettings(path_, LoadSettings(path_)));
  EXPECT_EQ(ReadBytes(), "\"$\",1,\"Old\"\r\n");
}

TEST_F(SettingsFileOnDisk, FailedSaveLeavesTheOldFileWhole) {
  { std::ofstream(path_, std::ios::binary) << "\"$\",1,\"Old\"\r\n"; }
  // A file size limit below the new line's length makes the write fail, even for root.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the limit raises SIGXFSZ, which by default ends the process; when it is ignored, the
  // write returns an error instead.
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // The new line is 13 bytes long, so 4 cuts it short. Only the soft limit is lowered, so the old
  // value can be restored without privileges.
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit and the signal handler are restored, since both
  // apply to the whole process, including anything gtest writes to a file.
  const bool saved_anyway = SaveSettings(path_, {"F", 2, "New", true});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved_anyway);
  EXPECT_EQ(ReadBytes(), "\"$\",1,\"Old\"\r\n");
  // Counting entries catches a leftover under any name; the one expected is the old settings file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary left behind";
}

TEST_F(SettingsFileOnDisk, FailedRenameLeavesNoTemporary) {
  // The target is a folder that is not empty, so the rename over it fails.
  std::filesystem::create_directories(std::filesystem::path(path_) / "inside");
  EXPECT_FALSE(SaveSettings(path_, {"F", 2, "New", true}));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(SettingsFileOnDisk, SaveIntoMissingFolderFails) {
  // SaveSettings does not create the parent folder, unlike SaveSettingsMakingFolder.
  EXPECT_FALSE(SaveSettings((folder_ / "absent" / kSettingsFileName).string(), {}));
}

}  // namespace
}  // namespace plenvora
