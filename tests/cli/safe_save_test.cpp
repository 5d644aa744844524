// Every writer of the program against every kind of target: the budget save, the settings
// save and plenvora-calc --output. Each case runs all three and names the writer in its
// failures. Cases that need a user without rights run the save as nobody (setpriv) when
// the tests run as root, as CI does.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "base/settings_file.h"
#include "budget/budget_file.h"
#include "support/calc_runner.h"

namespace {

namespace fs = std::filesystem;
using plenvora::PersonalSettings;
using plenvora::testing::ProcessRun;
using plenvora::testing::ReadBytes;

enum class Writer { kBudget, kSettings, kOutput };
constexpr Writer kWriters[] = {Writer::kBudget, Writer::kSettings, Writer::kOutput};

const char* Name(Writer writer) {
  switch (writer) {
    case Writer::kBudget: return "budget save";
    case Writer::kSettings: return "settings save";
    case Writer::kOutput: return "--output";
  }
  return "";
}

plenvora::budget::BudgetTables Budget() {
  return *plenvora::budget::ParseBudget("1\r\n1,\"Salary\",520,26\r\n0\r\n");
}
const PersonalSettings kSettings{"E", 1, "Ann", true};

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The umask of a test, put back afterwards.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

class SafeSave : public plenvora::testing::CliTest {
 protected:
  SafeSave() : CliTest("plenvora-save-") {}
  void SetUp() override {
    CliTest::SetUp();
    folder_ = dir_ / "files";
    fs::create_directory(folder_);
  }

  struct Result {
    bool saved = false;
    std::string message;  // what the user is told
  };

  Result Save(Writer writer, const fs::path& path) {
    switch (writer) {
      case Writer::kBudget: {
        const auto failure = plenvora::budget::SaveBudgetFile(path, Budget());
        return {!failure, failure ? failure->text : ""};
      }
      case Writer::kSettings:
        return {plenvora::SaveSettings(path, kSettings), ""};
      case Writer::kOutput: {
        const ProcessRun run = Calc({"loan", "--format", "csv", "--output", path});
        EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << run.err;
        EXPECT_EQ(run.out, "");
        return {run.status == 0, run.err};
      }
    }
    return {};
  }

  std::string Bytes(Writer writer) {
    switch (writer) {
      case Writer::kBudget: return *plenvora::budget::SerializeBudget(Budget());
      case Writer::kSettings: return plenvora::SerializeSettings(kSettings);
      case Writer::kOutput:
        if (csv_.empty()) csv_ = Calc({"loan", "--format", "csv"}).out;
        return csv_;
    }
    return "";
  }

  // A refused save tells the user as each writer does, with the reason `why`: the budget
  // screen's message with the reason on its next line, a line naming the file and the
  // reason on plenvora-calc's standard error, nothing from the settings.
  void ExpectRefused(Writer writer, const Result& result, const fs::path& path,
                     const std::string& why) {
    EXPECT_FALSE(result.saved) << Name(writer);
    if (writer == Writer::kBudget) {
      EXPECT_EQ(result.message, " Bad filename, must be in the form MYFILE.BGT\r\n" + why);
    }
    if (writer == Writer::kOutput) {
      EXPECT_EQ(result.message, "plenvora-calc: cannot write " + path.string() + ": " + why + "\n");
    }
  }

  // Saves `path` in a process of its own, as the superuser's tests need for saves by nobody
  // (setpriv): the budget and settings saves in save_probe, --output in plenvora-calc, both
  // copied to a folder anyone may reach.
  ProcessRun SaveInAProcess(Writer writer, const fs::path& path, bool as_nobody,
                            const std::vector<std::string>& env) {
    const fs::path programs = dir_ / "programs";
    if (!fs::exists(programs)) {
      fs::create_directory(programs);
      fs::copy_file(PLENVORA_SAVE_PROBE_PATH, programs / "save_probe");
      fs::copy_file(PLENVORA_CALC_PATH, programs / "plenvora-calc");
      for (const fs::path& p : {dir_, programs, programs / "save_probe", programs / "plenvora-calc"})
        EXPECT_EQ(::chmod(p.c_str(), 0755), 0) << p;
    }
    std::vector<std::string> argv;
    if (as_nobody) argv = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    if (writer == Writer::kOutput) {
      argv.insert(argv.end(), {(programs / "plenvora-calc").string(), "loan", "--format", "csv",
                               "--output", path.string()});
    } else {
      argv.insert(argv.end(), {(programs / "save_probe").string(),
                               writer == Writer::kBudget ? "budget" : "settings", path.string()});
    }
    return Spawn(argv, env);
  }

  fs::path folder_;
  std::string csv_;
};

TEST_F(SafeSave, AnExistingFileIsReplacedWholeAndKeepsItsMode) {
  const Umask mask(022);
  for (const Writer writer : kWriters) {
    for (const mode_t mode : {0644, 0600, 0640, 0660, 0604}) {
      const fs::path path = folder_ / "home.bgt";
      WriteBytes(path, "old contents");
      ASSERT_EQ(::chmod(path.c_str(), mode), 0);
      const Result result = Save(writer, path);
      EXPECT_TRUE(result.saved) << Name(writer) << " " << result.message;
      EXPECT_EQ(ReadBytes(path), Bytes(writer)) << Name(writer);
      EXPECT_EQ(ModeOf(path) & 07777, mode) << Name(writer) << " mode " << std::oct << mode;
      EXPECT_EQ(Names(folder_), std::vector<std::string>{"home.bgt"}) << Name(writer);
    }
  }
}

TEST_F(SafeSave, ANewFileGetsTheModeTheUmaskLeaves) {
  for (const Writer writer : kWriters) {
    for (const mode_t mask : {022, 002, 077, 027}) {
      const Umask umask(mask);
      const fs::path path = folder_ / "new.bgt";
      fs::remove(path);
      EXPECT_TRUE(Save(writer, path).saved) << Name(writer);
      EXPECT_EQ(ModeOf(path) & 07777, 0666 & ~mask) << Name(writer) << " umask " << std::oct << mask;
    }
  }
}

TEST_F(SafeSave, AnExistingFileKeepsItsOwnerAndGroup) {
  // The superuser can give the file back to its owner; anyone can keep a group they are in.
  uid_t owner = ::geteuid();
  gid_t group = ::getegid();
  if (owner == 0) {
    owner = 65534;  // nobody / nogroup
    group = 65534;
  } else {
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    ::getgroups(static_cast<int>(groups.size()), groups.data());
    for (const gid_t g : groups) if (g != group) { group = g; break; }
  }
  for (const Writer writer : kWriters) {
    const fs::path path = folder_ / "shared.bgt";
    WriteBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    EXPECT_TRUE(Save(writer, path).saved) << Name(writer);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner) << Name(writer);
    EXPECT_EQ(status.st_gid, group) << Name(writer);
    EXPECT_EQ(status.st_mode & 07777, 0660u) << Name(writer);
  }
}

TEST_F(SafeSave, AReadOnlyFileIsRefusedAndLeftByteForByte) {
  // Refused even for the superuser, who could write it: the mode says it is not to change.
  for (const Writer writer : kWriters) {
    const fs::path path = folder_ / "locked.bgt";
    fs::remove(path);
    WriteBytes(path, "old contents");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const Result result = Save(writer, path);
    ExpectRefused(writer, result, path, "Permission denied");
    EXPECT_EQ(ReadBytes(path), "old contents") << Name(writer);
    EXPECT_EQ(ModeOf(path) & 07777, 0444u) << Name(writer);
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"locked.bgt"}) << Name(writer);
  }
}

// The saves of a user without rights: a file someone else owns (read-only when the test
// itself is that user) in a folder anyone may write, and a read-only file in a folder the
// user may not write either. The budget and settings saves run in save_probe, --output in a
// copy of plenvora-calc (SaveInAProcess).
TEST_F(SafeSave, AFileTheUserMayNotWriteIsRefused) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    mode_t folder_mode;
    mode_t file_mode;
  };
  const Case cases[] = {
      {"FileOfAnotherUser", 0777, static_cast<mode_t>(root ? 0644 : 0444)},
      {"ReadOnlyFileInAReadOnlyFolder", 0555, 0444},
  };
  for (const Case& c : cases) {
    for (const Writer writer : kWriters) {
      const std::string label = std::string(c.name) + ", " + Name(writer);
      const fs::path folder = dir_ / c.name;
      fs::create_directory(folder);
      const fs::path path = folder / "home.bgt";
      WriteBytes(path, "old contents");
      ASSERT_EQ(::chmod(path.c_str(), c.file_mode), 0);
      ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
      const ProcessRun run = SaveInAProcess(writer, path, root, {"HOME=/nonexistent"});
      EXPECT_EQ(run.status, 1) << label << ": " << run.err;
      if (writer == Writer::kOutput) {
        EXPECT_EQ(run.err, "plenvora-calc: cannot write " + path.string() + ": Permission denied\n")
            << label;
      }
      EXPECT_EQ(ReadBytes(path), "old contents") << label;
      EXPECT_EQ(ModeOf(path) & 07777, c.file_mode) << label;
      EXPECT_EQ(Names(folder), std::vector<std::string>{"home.bgt"}) << label;
      ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
      fs::remove_all(folder);
    }
  }
}

// Everything a file is that a save must keep: its bytes aside, the whole status (mode and
// type, owner, group, link count, inode) and every extended attribute, the ACL among them.
struct FileState {
  struct stat status {};
  std::map<std::string, std::string> attributes;
};

FileState StateOf(const fs::path& path) {
  FileState state;
  EXPECT_EQ(::lstat(path.c_str(), &state.status), 0) << path;
  std::string names(65536, '\0');
  const ssize_t size = ::llistxattr(path.c_str(), names.data(), names.size());
  names.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  for (std::size_t start = 0; start < names.size(); start = names.find('\0', start) + 1) {
    const std::string name = names.c_str() + start;
    std::string value(65536, '\0');
    const ssize_t length = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (length >= 0) state.attributes[name] = value.substr(0, static_cast<std::size_t>(length));
  }
  return state;
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr const char* kAccessAcl = "system.posix_acl_access";

void SetAttribute(const fs::path& path, const char* name, const std::string& value) {
  ASSERT_EQ(::lsetxattr(path.c_str(), name, value.data(), value.size(), 0), 0)
      << path << " " << name << ": " << std::strerror(errno);
}

// Every kind of target whose identity a save must keep, against every writer: what each
// keeps and which way it was written (replaced: a new inode renamed into place; in place:
// the same inode, behind a backup that is gone afterwards). The rows that need a user
// without rights save as nobody (setpriv); the superuser sets the targets up, so this runs
// whole only as the superuser, as CI does.
TEST_F(SafeSave, EveryTargetKeepsWhatItWas) {
  if (::geteuid() != 0) {
    std::cout << "[ skipped  ] the targets need the superuser to set them up\n";
    return;
  }
  const fs::path state_home = dir_ / "state";
  fs::create_directory(state_home);
  ASSERT_EQ(::chown(state_home.c_str(), kNobody, kNogroup), 0);
  const fs::path backups = state_home / "Plenvora" / "backups";

  struct Target {
    const char* name;
    bool as_nobody;  // saved by nobody, else by the superuser
    bool in_place;   // written over in place, else replaced
    // Fills the folder (owned by nobody, 0755 unless the row changes it) with home.bgt,
    // holding "old contents".
    std::function<void(const fs::path& folder, const fs::path& file)> make;
    std::vector<std::string> lost;  // attributes the writer may not set
  };
  const auto acl = [this](const fs::path& file, const char* entries) {
    const ProcessRun run = Spawn({"setfacl", "-m", entries, file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
  };
  const Target targets[] = {
      {"AclOfNamedUsersAndGroups", false, false,
       [&](const fs::path&, const fs::path& file) {
         ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
         acl(file, "u:1:rw-,g:4:r--");  // the mask becomes rw-, the owning group keeps r--
       },
       {}},
      {"AclOfTheUsersOwnFile", true, false,
       [&](const fs::path&, const fs::path& file) {
         ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
         ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
         acl(file, "u:1:r--");
       },
       {}},
      {"NoAclInAFolderWithADefaultAcl", false, false,
       [&](const fs::path& folder, const fs::path&) {
         // A new file there would get the default; the replaced one must not.
         const ProcessRun run = Spawn({"setfacl", "-d", "-m", "u:1:rwx", folder.string()});
         ASSERT_EQ(run.status, 0) << run.err;
       },
       {}},
      {"Attributes", false, false,
       [](const fs::path&, const fs::path& file) {
         SetAttribute(file, "user.tag", "blue");
         SetAttribute(file, "trusted.tag", "green");
         SetAttribute(file, "security.plenvora", "red");
       },
       {}},
      {"AttributesTheUserMayNotSet", true, false,
       [](const fs::path&, const fs::path& file) {
         ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
         SetAttribute(file, "user.tag", "blue");
         SetAttribute(file, "security.plenvora", "red");
       },
       {"security.plenvora"}},
      {"HardLink", false, true,
       [](const fs::path& folder, const fs::path& file) {
         fs::create_hard_link(file, folder / "other name.bgt");
       },
       {}},
      {"HardLinkOfTheUser", true, true,
       [](const fs::path& folder, const fs::path& file) {
         ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
         fs::create_hard_link(file, folder / "other name.bgt");
       },
       {}},
      {"AnotherUsersFileInTheUsersFolder", true, true,
       [](const fs::path&, const fs::path& file) {
         ASSERT_EQ(::chmod(file.c_str(), 0666), 0);  // the superuser's
       },
       {}},
      {"AGroupTheUserIsNotIn", true, true,
       [](const fs::path&, const fs::path& file) {
         ASSERT_EQ(::chown(file.c_str(), kNobody, 0), 0);
         ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
       },
       {}},
      {"WritableFileInAReadOnlyFolder", true, true,
       [](const fs::path& folder, const fs::path& file) {
         ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
         ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
       },
       {}},
      {"AnotherUsersFileInAStickyFolder", true, true,
       [](const fs::path& folder, const fs::path& file) {
         ASSERT_EQ(::chown(folder.c_str(), 0, 0), 0);
         ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
         ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
       },
       {}},
      {"AUsersFileInAStickyFolderSavedByTheSuperuser", false, false,
       [](const fs::path& folder, const fs::path& file) {
         ASSERT_EQ(::chown(folder.c_str(), 0, 0), 0);
         ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
         ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
       },
       {}},
  };
  for (const Target& target : targets) {
    for (const Writer writer : kWriters) {
      const std::string label = std::string(target.name) + ", " + Name(writer);
      const fs::path folder = dir_ / target.name;
      fs::create_directory(folder);
      ASSERT_EQ(::chown(folder.c_str(), kNobody, kNogroup), 0);
      ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
      const fs::path file = folder / "home.bgt";
      WriteBytes(file, "old contents");
      ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
      target.make(folder, file);
      const FileState before = StateOf(file);
      const std::vector<std::string> names = Names(folder);

      const ProcessRun run = SaveInAProcess(writer, file, target.as_nobody,
                                            {"XDG_STATE_HOME=" + state_home.string()});
      ASSERT_EQ(run.status, 0) << label << ": " << run.err;
      const FileState after = StateOf(file);
      std::map<std::string, std::string> kept = before.attributes;
      for (const std::string& name : target.lost) kept.erase(name);
      EXPECT_EQ(ReadBytes(file), Bytes(writer)) << label;
      EXPECT_EQ(after.status.st_mode, before.status.st_mode) << label;
      EXPECT_EQ(after.status.st_uid, before.status.st_uid) << label;
      EXPECT_EQ(after.status.st_gid, before.status.st_gid) << label;
      EXPECT_EQ(after.status.st_nlink, before.status.st_nlink) << label;
      EXPECT_EQ(after.attributes.count(kAccessAcl), before.attributes.count(kAccessAcl)) << label;
      if (before.attributes.count(kAccessAcl)) {
        EXPECT_EQ(after.attributes.at(kAccessAcl), before.attributes.at(kAccessAcl))
            << label << ": the ACL changed";
      }
      EXPECT_EQ(after.attributes, kept) << label;
      EXPECT_EQ(after.status.st_ino == before.status.st_ino, target.in_place)
          << label << (target.in_place ? ": replaced" : ": written in place");
      if (before.status.st_nlink > 1) {
        EXPECT_EQ(ReadBytes(folder / "other name.bgt"), Bytes(writer)) << label;
      }
      EXPECT_EQ(Names(folder), names) << label << ": a backup or a temporary stayed";
      EXPECT_TRUE(!fs::exists(backups) || fs::is_empty(backups)) << label;
      std::cout << "[ kept     ] " << label << ": " << (target.in_place ? "in place" : "replaced")
                << "; mode " << std::oct << (after.status.st_mode & 07777) << std::dec
                << ", owner " << after.status.st_uid << ", group " << after.status.st_gid
                << (after.attributes.count(kAccessAcl) ? ", ACL" : "") << ", "
                << after.attributes.size() - after.attributes.count(kAccessAcl)
                << " other attributes, " << after.status.st_nlink << " link(s)\n";

      ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
      fs::remove_all(folder);
    }
  }
}

TEST_F(SafeSave, ALinkIsFollowedAndStaysALink) {
  fs::create_directory(folder_ / "sub");
  struct Case {
    const char* name;
    std::string link_text;
    fs::path link;
  };
  const Case cases[] = {
      {"Relative", "real.bgt", folder_ / "link.bgt"},
      {"Absolute", (folder_ / "real.bgt").string(), folder_ / "link.bgt"},
      {"FromAnotherFolder", "../real.bgt", folder_ / "sub" / "link.bgt"},
      {"ThroughALinkToALink", "link2.bgt", folder_ / "link.bgt"},
  };
  for (const Case& c : cases) {
    for (const Writer writer : kWriters) {
      const std::string label = std::string(c.name) + ", " + Name(writer);
      const fs::path real = folder_ / "real.bgt";
      WriteBytes(real, "old");
      ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
      fs::remove(folder_ / "link2.bgt");
      if (c.link_text == "link2.bgt") fs::create_symlink("real.bgt", folder_ / "link2.bgt");
      fs::remove(c.link);
      fs::create_symlink(c.link_text, c.link);
      EXPECT_TRUE(Save(writer, c.link).saved) << label;
      EXPECT_TRUE(fs::is_symlink(c.link)) << label;
      EXPECT_EQ(fs::read_symlink(c.link), c.link_text) << label;
      EXPECT_EQ(ReadBytes(real), Bytes(writer)) << label;
      EXPECT_EQ(ModeOf(real) & 07777, 0600u) << label;
    }
  }
  EXPECT_EQ(Names(folder_ / "sub"), std::vector<std::string>{"link.bgt"});
}

TEST_F(SafeSave, ADanglingLinkIsRefusedAndCreatesNothing) {
  for (const Writer writer : kWriters) {
    const fs::path link = folder_ / "link.bgt";
    fs::remove(link);
    fs::create_symlink("absent.bgt", link);
    const Result result = Save(writer, link);
    ExpectRefused(writer, result, link, "The symbolic link names no file");
    EXPECT_FALSE(fs::exists(folder_ / "absent.bgt")) << Name(writer);
    EXPECT_EQ(fs::read_symlink(link), "absent.bgt") << Name(writer);
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"link.bgt"}) << Name(writer);
  }
}

TEST_F(SafeSave, AFolderNamedLikeTheFileIsRefused) {
  fs::create_directory(folder_ / "home.bgt");
  fs::create_directories(folder_ / "full.bgt" / "inside");
  for (const Writer writer : kWriters) {
    for (const char* name : {"home.bgt", "full.bgt", "home.bgt/"}) {
      const fs::path path = folder_ / name;
      ExpectRefused(writer, Save(writer, path), path, "Is a directory");
      EXPECT_TRUE(fs::is_directory(path)) << Name(writer) << " " << name;
    }
    EXPECT_TRUE(fs::is_empty(folder_ / "home.bgt")) << Name(writer);
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{"full.bgt", "home.bgt"})) << Name(writer);
  }
}

TEST_F(SafeSave, ALongestLegalNameWorks) {
  for (const Writer writer : kWriters) {
    const std::string name = std::string(251, 'n') + ".bgt";  // 255 bytes, the limit
    const fs::path path = folder_ / name;
    WriteBytes(path, "old");
    EXPECT_TRUE(Save(writer, path).saved) << Name(writer);
    EXPECT_EQ(ReadBytes(path), Bytes(writer)) << Name(writer);
    fs::remove(path);
    EXPECT_TRUE(Save(writer, path).saved) << Name(writer) << " (new)";
    EXPECT_EQ(Names(folder_), std::vector<std::string>{name}) << Name(writer);
    fs::remove(path);
  }
}

// A link planted where a writer might put its temporary file (the name the settings save
// once used, and the usual suffixes) is never written through.
TEST_F(SafeSave, APlantedLinkAtATemporaryNameIsNotFollowed) {
  const fs::path victim = dir_ / "victim";
  for (const Writer writer : kWriters) {
    WriteBytes(victim, "precious");
    const fs::path path = folder_ / plenvora::kSettingsFileName;
    for (const char* suffix : {".tmp", ".new", "~"})
      fs::create_symlink(victim, path.string() + suffix);
    EXPECT_TRUE(Save(writer, path).saved) << Name(writer);
    EXPECT_EQ(ReadBytes(victim), "precious") << Name(writer);
    EXPECT_EQ(Names(folder_).size(), 4u) << Name(writer);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
  }
}

// A device node of its own where the superuser may make one (so a faulty writer replaces a
// test file, not the machine's /dev/null), else the real /dev/null, which no test runner
// but the superuser could replace.
fs::path NullDevice(const fs::path& folder) {
  const fs::path node = folder / "null";
  if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    // A file system mounted nodev refuses to open it; then the real one is used.
    if (std::ofstream(node)) return node;
    fs::remove(node);
  }
  return "/dev/null";
}

TEST_F(SafeSave, ADeviceIsWrittenThroughByOutputAndRefusedByTheSaves) {
  const fs::path device = NullDevice(dir_);
  for (const Writer writer : kWriters) {
    const Result result = Save(writer, device);
    if (writer == Writer::kOutput) {
      EXPECT_TRUE(result.saved) << result.message;
    } else {
      ExpectRefused(writer, result, device, "The file is a pipe or a device");
    }
    EXPECT_TRUE(S_ISCHR(ModeOf(device))) << Name(writer) << " replaced " << device;
  }
  // A device that refuses the bytes is a failed --output, not a success.
  if (fs::exists("/dev/full")) {
    const Result result = Save(Writer::kOutput, "/dev/full");
    ExpectRefused(Writer::kOutput, result, "/dev/full", "No space left on device");
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/full")));
  }
}

TEST_F(SafeSave, OutputToStandardOutputGoesThroughItsDescriptor) {
  const ProcessRun run = Calc({"loan", "--format", "csv", "--output", "/dev/stdout"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Bytes(Writer::kOutput));
  EXPECT_EQ(plenvora::budget::SaveBudgetFile("/dev/stdout", Budget()),
            plenvora::WithReason(plenvora::budget::kSavingFailure, "The file is a pipe or a device"));
}

// Reads a pipe or a socket to its end in a thread of its own; the bytes once it is done.
// A writer that never comes (it replaced the pipe instead) is given up on after a while:
// `release` then wakes the waiting thread.
class Reader {
 public:
  Reader(std::function<std::string()> read, std::function<void()> release)
      : result_(std::async(std::launch::async, std::move(read))), release_(std::move(release)) {}
  std::string Bytes() {
    if (result_.wait_for(std::chrono::seconds(10)) != std::future_status::ready) release_();
    return result_.get();
  }

 private:
  std::future<std::string> result_;
  std::function<void()> release_;
};

std::string ReadAll(int fd) {
  std::string bytes;
  if (fd < 0) return bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  ::close(fd);
  return bytes;
}

TEST_F(SafeSave, APipeIsWrittenThroughByOutputAndRefusedAtOnceByTheSaves) {
  const fs::path fifo = folder_ / "pipe.bgt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const Writer writer : {Writer::kBudget, Writer::kSettings}) {
    // No reader: a save that opened the pipe would wait here for ever.
    ExpectRefused(writer, Save(writer, fifo), fifo, "The file is a pipe or a device");
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo))) << Name(writer);
  }
  Reader reader([&] { return ReadAll(::open(fifo.c_str(), O_RDONLY)); },
                [&] { ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)); });
  EXPECT_TRUE(Save(Writer::kOutput, fifo).saved);
  EXPECT_EQ(reader.Bytes(), Bytes(Writer::kOutput));
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"pipe.bgt"});
}

TEST_F(SafeSave, ASocketIsWrittenThroughByOutputAndRefusedByTheSaves) {
  const fs::path path = folder_ / "sock";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  for (const Writer writer : {Writer::kBudget, Writer::kSettings}) {
    ExpectRefused(writer, Save(writer, path), path, "The file is a pipe or a device");
    EXPECT_TRUE(S_ISSOCK(ModeOf(path))) << Name(writer);
  }
  Reader reader([&] { return ReadAll(::accept(listener, nullptr, nullptr)); },
                [&] { ::shutdown(listener, SHUT_RDWR); });
  EXPECT_TRUE(Save(Writer::kOutput, path).saved);
  EXPECT_EQ(reader.Bytes(), Bytes(Writer::kOutput));
  EXPECT_TRUE(S_ISSOCK(ModeOf(path)));
  ::close(listener);
}

// Control characters in the settings file never reach plenvora-calc's output: the currency
// symbol of a damaged file is NUL and escape, which leave nothing, so the default "$" shows.
TEST_F(SafeSave, ControlCharactersFromTheSettingsFileNeverReachTheOutput) {
  const fs::path program = dir_ / "plenvora-calc";
  fs::copy_file(PLENVORA_CALC_PATH, program);
  WriteBytes(dir_ / "Personal.pvs", std::string("\"\0\x1b\",0,\"A\x07nn\"\r\n", 15));
  const ProcessRun run = Spawn({program.string(), "loan"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(" Principal+Interest  payment.              $917.53\n"), std::string::npos)
      << run.out.substr(0, 400);
  EXPECT_EQ(std::count_if(run.out.begin(), run.out.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; }),
            0);
}

}  // namespace
