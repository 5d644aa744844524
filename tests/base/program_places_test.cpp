// Where the settings file, the manual and the sample budget are found, run from a build
// folder (everything next to the program) or installed (data in ../share/plenvora, settings
// saved in the user's configuration folder, whoever runs it).

#include "base/program_places.h"

#include "support/calc_runner.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace plenvora {
namespace {

namespace fs = std::filesystem;

// The rule itself, written out by hand for every combination.
struct PlaceCase {
  const char* name;
  bool installed;
  const char* config_folder;
  bool config_file_exists;
  const char* read_path;
  const char* save_path;
};

const PlaceCase kPlaces[] = {
    {"BuildFolderKeepsItNextToTheProgram", false, "/home/u/.config/Plenvora", false,
     "/opt/pv/Personal.pvs", "/opt/pv/Personal.pvs"},
    // Run from its folder, the file beside it wins even over one in the config folder.
    {"BuildFolderIgnoresTheConfigFolder", false, "/home/u/.config/Plenvora", true,
     "/opt/pv/Personal.pvs", "/opt/pv/Personal.pvs"},
    // Installed and never saved: a default next to the program is read, the save goes to
    // the config folder.
    {"InstalledFirstRunReadsBesideSavesToConfig", true, "/home/u/.config/Plenvora", false,
     "/opt/pv/Personal.pvs", "/home/u/.config/Plenvora/Personal.pvs"},
    // Once saved, the user's own file is the one read.
    {"InstalledReadsTheUsersSavedFile", true, "/home/u/.config/Plenvora", true,
     "/home/u/.config/Plenvora/Personal.pvs", "/home/u/.config/Plenvora/Personal.pvs"},
    // No home: the default is read, and nothing is ever written beside the program.
    {"InstalledWithoutHomeSavesNowhere", true, "", false, "/opt/pv/Personal.pvs", ""},
    {"TrailingSlashOfTheConfigFolder", true, "/cfg/", true, "/cfg/Personal.pvs",
     "/cfg/Personal.pvs"},
};

TEST(SettingsPlace, ChoosesByWhereTheProgramStands) {
  for (const PlaceCase& c : kPlaces) {
    const SettingsPlace place =
        ChooseSettingsPlace("/opt/pv", c.installed, c.config_folder, c.config_file_exists);
    EXPECT_EQ(place.read_path, c.read_path) << c.name;
    EXPECT_EQ(place.save_path, c.save_path) << c.name;
  }
}

TEST(SettingsPlace, InstalledMeansSharedDataBesideOrASystemFolder) {
  struct Case {
    const char* name;
    const char* folder;
    bool has_installed_data;
    bool installed;
  };
  const Case cases[] = {
      {"PrefixWithItsData", "/home/u/.local/bin", true, true},
      {"BuildFolder", "/home/u/plenvora/build/release", false, false},
      {"UsrBin", "/usr/bin", false, true},
      {"UsrLocalBin", "/usr/local/bin", false, true},
      {"Bin", "/bin", false, true},
      {"OptPrefix", "/opt/plenvora/bin", false, true},
      {"OnlyANameLikeASystemFolder", "/usrlocal/bin", false, false},
      {"OptLikeName", "/optional/bin", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunsInstalled(c.folder, c.has_installed_data), c.installed) << c.name;
}

class ProgramPlacesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pv-places-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // Give back the rights a test took away, so the folder can be removed.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root_, ignored))
      if (entry.is_directory(ignored)) fs::permissions(entry.path(), fs::perms::owner_all, ignored);
    fs::permissions(root_, fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }
  std::string Make(const std::string& relative) {
    const fs::path path = root_ / relative;
    fs::create_directories(path);
    return path.string();
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // Scoped environment variable; nullptr unsets it.
  class Env {
   public:
    Env(const char* name, const char* value) : name_(name) {
      if (const char* old = std::getenv(name)) old_ = old;
      if (value) ::setenv(name, value, 1);
      else ::unsetenv(name);
    }
    ~Env() {
      if (old_) ::setenv(name_, old_->c_str(), 1);
      else ::unsetenv(name_);
    }

   private:
    const char* name_;
    std::optional<std::string> old_;
  };

  fs::path root_;
};

TEST_F(ProgramPlacesOnDisk, WritableProgramFolderKeepsTheFileBesideIt) {
  const std::string bin = Make("unpacked");
  const std::string config = Make("config/Plenvora");
  Write(config + "/Personal.pvs", "\"F\",1,\"Other\"\r\n");
  const SettingsPlace place = FindSettingsPlace(bin, config);
  EXPECT_EQ(place.read_path, bin + "/Personal.pvs");
  EXPECT_EQ(place.save_path, bin + "/Personal.pvs");
}

TEST_F(ProgramPlacesOnDisk, MissingProgramFolderIsNotInstalled) {
  const std::string bin = (root_ / "gone").string();
  const std::string config = (root_ / "config/Plenvora").string();
  EXPECT_FALSE(RunsInstalled(bin));
  const SettingsPlace place = FindSettingsPlace(bin, config);
  EXPECT_EQ(place.read_path, bin + "/Personal.pvs");
  EXPECT_EQ(place.save_path, bin + "/Personal.pvs");
}

// Installed in a prefix the process may write (the superuser's case, or a user's own
// ~/.local): the settings still go to the config folder, never beside the program.
TEST_F(ProgramPlacesOnDisk, WritableInstalledPrefixStillSavesToTheConfigFolder) {
  const std::string bin = Make("prefix/bin");
  Make("prefix/share/plenvora");
  Write(bin + "/Personal.pvs", "\"DM\",2,\"Site default\"\r\n");
  const std::string config = (root_ / "home/.config/Plenvora").string();
  ASSERT_TRUE(RunsInstalled(bin));
  // Through a symbolic link to the program's folder, as a packaged launcher may be.
  fs::create_directory_symlink(bin, root_ / "linked");
  ASSERT_TRUE(RunsInstalled((root_ / "linked").string()));

  SettingsPlace place = FindSettingsPlace(bin, config);
  EXPECT_EQ(place.read_path, bin + "/Personal.pvs");
  EXPECT_EQ(LoadSettings(place.read_path).UserName, "Site default");
  EXPECT_EQ(place.save_path, config + "/Personal.pvs");
  ASSERT_TRUE(SaveSettingsMakingFolder(place.save_path, {"Fr", 3, "Ann", true}));
  place = FindSettingsPlace(bin, config);
  EXPECT_EQ(place.read_path, config + "/Personal.pvs");
  EXPECT_EQ(LoadSettings(place.read_path).UserName, "Ann");
  EXPECT_EQ(Read(bin + "/Personal.pvs"), "\"DM\",2,\"Site default\"\r\n");
  // Nothing but the default lies beside the program.
  std::set<std::string> beside;
  for (const auto& entry : fs::directory_iterator(bin)) beside.insert(entry.path().filename());
  EXPECT_EQ(beside, std::set<std::string>{"Personal.pvs"});
}

// The installed case for real: a prefix whose bin/ the user may not write, run by a user
// without rights (permissions do not bind the superuser, as in CI: there the scenario runs
// as nobody, in a copy of save_probe).
TEST_F(ProgramPlacesOnDisk, ReadOnlyProgramFolderUsesTheConfigFolder) {
  const std::string bin = Make("usr/bin");
  Make("usr/share/plenvora");
  Write(bin + "/Personal.pvs", "\"DM\",2,\"Site default\"\r\n");
  const std::string home = Make("home");
  const std::string config = home + "/.config/Plenvora";

  std::string seen;
  if (::geteuid() == 0) {
    const std::string programs = Make("programs");
    const std::string probe = programs + "/save_probe";
    fs::copy_file(PLENVORA_SAVE_PROBE_PATH, probe);
    for (const std::string& p : {root_.string(), (root_ / "usr").string(), programs, probe})
      ASSERT_EQ(::chmod(p.c_str(), 0755), 0) << p;
    ASSERT_EQ(::chmod(bin.c_str(), 0555), 0);
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(home.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const auto run = plenvora::testing::RunProgram(
        {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", probe, "places",
         bin, config},
        programs, {"PATH=/usr/bin:/bin"});
    ASSERT_EQ(run.status, 0) << run.err;
    seen = run.out;
  } else {
    ::chmod(bin.c_str(), 0555);
    ASSERT_NE(::access(bin.c_str(), W_OK), 0);
    SettingsPlace place = FindSettingsPlace(bin, config);
    seen = place.read_path + "\n" + LoadSettings(place.read_path).UserName + "\n" +
           place.save_path + "\n";
    PersonalSettings mine;
    mine.CurrencySymbol = "Fr";
    mine.PrinterFontChoice = 3;
    mine.UserName = "Ann";
    ASSERT_TRUE(SaveSettingsMakingFolder(place.save_path, mine));
    place = FindSettingsPlace(bin, config);
    seen += place.read_path + "\n" + LoadSettings(place.read_path).UserName + "\n";
  }
  // First start: the default beside the program is read, the save goes to the config
  // folder; the next start reads the user's file, and the default is untouched.
  EXPECT_EQ(seen, bin + "/Personal.pvs\nSite default\n" + config + "/Personal.pvs\n" +
                      config + "/Personal.pvs\nAnn\n");
  EXPECT_EQ(Read(bin + "/Personal.pvs"), "\"DM\",2,\"Site default\"\r\n");
}

TEST_F(ProgramPlacesOnDisk, SavingMakesTheConfigFolderPrivate) {
  const std::string config = (root_ / "home/.config/Plenvora").string();
  PersonalSettings settings;
  settings.UserName = "Kim";
  ASSERT_TRUE(SaveSettingsMakingFolder(config + "/Personal.pvs", settings));
  EXPECT_EQ(Read(config + "/Personal.pvs"), "\"$\",0,\"Kim\"\r\n");
  for (const fs::path& made : {root_ / "home", root_ / "home/.config", fs::path(config)}) {
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
}

TEST_F(ProgramPlacesOnDisk, SavingFailsWhereNoFolderCanBeMade) {
  const std::string file = Make("plain") + "/file";
  Write(file, "x");
  // A regular file stands where a folder would have to be.
  EXPECT_FALSE(SaveSettingsMakingFolder(file + "/Plenvora/Personal.pvs", PersonalSettings{}));
}

TEST_F(ProgramPlacesOnDisk, ConfigFolderFollowsXdgConfigHomeThenHome) {
  struct Case {
    const char* name;
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    const char* expected;
  };
  // The XDG base-directory rules: an absolute XDG_CONFIG_HOME, else $HOME/.config.
  const Case cases[] = {
      {"XdgConfigHome", "/x/conf", "/home/ann", "/x/conf/Plenvora"},
      {"XdgTrailingSlash", "/x/conf/", "/home/ann", "/x/conf/Plenvora"},
      {"EmptyXdgFallsBackToHome", "", "/home/ann", "/home/ann/.config/Plenvora"},
      {"RelativeXdgIsIgnored", "conf", "/home/ann", "/home/ann/.config/Plenvora"},
      {"UnsetXdg", nullptr, "/home/ann", "/home/ann/.config/Plenvora"},
  };
  for (const Case& c : cases) {
    Env xdg("XDG_CONFIG_HOME", c.xdg);
    Env home("HOME", c.home);
    EXPECT_EQ(UserConfigFolder(kAppName), c.expected) << c.name;
  }
}

TEST_F(ProgramPlacesOnDisk, DataIsLookedForBesideTheProgramThenInShare) {
  // A fake file system: the set of files that exist.
  struct Case {
    const char* name;
    std::set<std::string> files;
    const char* expected;
  };
  const Case cases[] = {
      {"BuildFolder", {"/b/help/index.html"}, "/b/help/index.html"},
      {"Installed", {"/b/../share/plenvora/help/index.html"},
       "/b/../share/plenvora/help/index.html"},
      {"BothPreferBeside",
       {"/b/help/index.html", "/b/../share/plenvora/help/index.html"},
       "/b/help/index.html"},
      {"Neither", {}, ""},
  };
  for (const Case& c : cases) {
    const auto exists = [&c](const std::string& path) { return c.files.count(path) > 0; };
    EXPECT_EQ(FindProgramData("/b", kManualPage, exists), c.expected) << c.name;
  }

  // And on disk, laid out as `cmake --install` does.
  const std::string bin = Make("prefix/bin");
  Make("prefix/share/plenvora");
  Write((root_ / "prefix/share/plenvora/Sample.BGT").string(), "0\r\n0\r\n");
  const std::string found = FindProgramData(bin, kSampleBudgetName);
  EXPECT_EQ(fs::canonical(found), fs::canonical(root_ / "prefix/share/plenvora/Sample.BGT"));
  // A folder of that name is not the file.
  Make("prefix/bin/help/index.html");
  EXPECT_EQ(FindProgramData(bin, kManualPage), "");
}

}  // namespace
}  // namespace plenvora
