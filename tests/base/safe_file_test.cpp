// The safe-write routine itself (temporaries, failure paths, a kill at any moment) and the
// readers of the settings and budget files on things that are not regular files. The table
// of target kinds against the three writers is in tests/cli/safe_save_test.cpp.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/safe_file.h"
#include "base/settings_file.h"
#include "budget/budget_file.h"
#include "support/calc_runner.h"

extern char** environ;

namespace plenvora {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class SafeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plenvora-safe-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

// Runs `read` in a thread of its own and gives up after a few seconds, so that a reader
// that waits on a pipe fails the test instead of hanging it. The pipe is then opened for
// writing once, which releases the stuck reader.
template <typename T>
std::optional<T> WithinSeconds(std::function<T()> read, const fs::path& fifo) {
  std::packaged_task<T()> task(std::move(read));
  std::future<T> result = task.get_future();
  std::thread(std::move(task)).detach();
  if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return result.get();
  const int release = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (release >= 0) ::close(release);
  result.wait();
  return std::nullopt;
}

TEST_F(SafeFile, ReadersRefuseWhatIsNotARegularFileAtOnce) {
  const fs::path fifo = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(folder_ / "folder");
  fs::create_symlink("pipe", folder_ / "link to pipe");
  for (const fs::path& path : {fifo, folder_ / "link to pipe", folder_ / "folder",
                               fs::path("/dev/zero"), fs::path("/dev/null")}) {
    const auto settings = WithinSeconds<PersonalSettings>(
        [&] { return LoadSettings(path.string()); }, fifo);
    ASSERT_TRUE(settings) << path << ": the settings reader waited";
    EXPECT_EQ(settings->CurrencySymbol, "$") << path;
    EXPECT_FALSE(settings->all_fields_read) << path;

    const auto opened = WithinSeconds<bool>(
        [&] { return budget::LoadBudgetFile(path.string()).ok(); }, fifo);
    ASSERT_TRUE(opened) << path << ": the budget reader waited";
    EXPECT_FALSE(*opened) << path;

    EXPECT_EQ(ReadRegularFile(path.string(), 100).status, ReadStatus::kNotRegular) << path;
  }
  EXPECT_EQ(ReadRegularFile((folder_ / "absent").string(), 100).status, ReadStatus::kMissing);
}

TEST_F(SafeFile, ReadRegularFileTellsAFileOverTheLimit) {
  const fs::path path = folder_ / "f";
  WriteBytes(path, "0123456789");
  const FileRead exact = ReadRegularFile(path.string(), 10);
  EXPECT_EQ(exact.status, ReadStatus::kRead);
  EXPECT_EQ(exact.bytes, "0123456789");
  const FileRead cut = ReadRegularFile(path.string(), 4);
  EXPECT_EQ(cut.status, ReadStatus::kTooLarge);
  EXPECT_EQ(cut.bytes, "0123");
}

TEST_F(SafeFile, ControlCharactersInTheSettingsFileAreDropped) {
  struct Row {
    const char* name;
    std::string file;
    const char* symbol;
    const char* user_name;
  };
  const Row rows[] = {
      {"NulSymbol", std::string("\"\0\",0,\"Ann\"\r\n", 12), "$", "Ann"},
      {"NulInsideSymbol", std::string("\"\0E\",0,\"Ann\"\r\n", 13), "E", "Ann"},
      {"EscapeAndBellInName", "\"$\",0,\"\x1b[2JA\x07nn\"\r\n", "$", "[2JAnn"},
      {"DeleteAndC1", "\"\x7f\x81\",0,\"A\x9d" "b\"\r\n", "$", "Ab"},
      {"TabIsABlank", "\"$\",0,\"Ann\tLee\"\r\n", "$", "Ann Lee"},
  };
  for (const Row& row : rows) {
    const PersonalSettings s = ParseSettings(row.file);
    EXPECT_EQ(s.CurrencySymbol, row.symbol) << row.name;
    EXPECT_EQ(s.UserName, row.user_name) << row.name;
  }
}

// Saves 1000 bytes to `path` under a file size limit of 16 bytes, which fails the write
// halfway as a full disk does.
std::optional<std::string> SaveOfAThousandBytesFailingAfterSixteen(const fs::path& path) {
  struct rlimit saved {};
  EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto failure = WriteFileSafely(path.string(), std::string(1000, 'x'), NonRegularTarget::kRefuse);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  return failure;
}

TEST_F(SafeFile, FailedSavesLeaveNoTemporary) {
  const fs::path path = folder_ / "home.bgt";
  WriteBytes(path, "old");
  const auto failure = SaveOfAThousandBytesFailingAfterSixteen(path);
  ASSERT_TRUE(failure);
  EXPECT_EQ(*failure, "File too large");
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"home.bgt"});

  // Refusals before any temporary exists say why.
  EXPECT_EQ(WriteFileSafely("", "x", NonRegularTarget::kRefuse), "No such file or directory");
  EXPECT_EQ(WriteFileSafely((folder_ / "none" / "f").string(), "x", NonRegularTarget::kRefuse),
            "No such file or directory");
  fs::create_symlink("absent", folder_ / "dangling");
  EXPECT_EQ(WriteFileSafely((folder_ / "dangling").string(), "x", NonRegularTarget::kRefuse),
            "The symbolic link names no file");
  fs::create_symlink("loop", folder_ / "loop");
  EXPECT_EQ(WriteFileSafely((folder_ / "loop").string(), "x", NonRegularTarget::kRefuse),
            "Too many levels of symbolic links");
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"dangling", "home.bgt", "loop"}));
}

// A file with another name (a hard link) is written over in place, behind a backup of its
// old contents: a write that fails midway puts them back and says why, and a backup name
// already taken (an older backup of the user's) is left alone.
TEST_F(SafeFile, AnInPlaceWriteThatFailsMidwayPutsTheOldContentsBack) {
  const fs::path path = folder_ / "home.bgt";
  WriteBytes(path, "old");
  fs::create_hard_link(path, folder_ / "other.bgt");
  WriteBytes(folder_ / "home (backup).bgt", "the user's own");
  const auto failure = SaveOfAThousandBytesFailingAfterSixteen(path);
  EXPECT_EQ(failure, "File too large");
  EXPECT_EQ(ReadBytes(folder_ / "other.bgt"), "old");
  EXPECT_EQ(ReadBytes(folder_ / "home (backup).bgt"), "the user's own");
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"home (backup).bgt", "home.bgt", "other.bgt"}));

  EXPECT_EQ(WriteFileSafely(path.string(), "new", NonRegularTarget::kRefuse), std::nullopt);
  EXPECT_EQ(ReadBytes(folder_ / "other.bgt"), "new");
  EXPECT_EQ(ReadBytes(folder_ / "home (backup).bgt"), "the user's own");
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"home (backup).bgt", "home.bgt", "other.bgt"}));
}

// The backup's name is the file's with " (backup)" before its type, cut where the longest
// name a folder holds would be passed, never in the middle of a character.
TEST_F(SafeFile, TheLongestNamesAreWrittenInPlaceToo) {
  for (const std::string& name : {std::string(251, 'n') + ".bgt",
                                  "\xc3\xa9" + std::string(247, 'e') + "\xc3\xa9.bgt",
                                  std::string(255, 'x')}) {
    const fs::path path = folder_ / name;
    WriteBytes(path, "old");
    fs::create_hard_link(path, folder_ / "other");
    EXPECT_EQ(WriteFileSafely(path.string(), "new", NonRegularTarget::kRefuse), std::nullopt)
        << name.size();
    EXPECT_EQ(ReadBytes(folder_ / "other"), "new") << name.size();
    std::vector<std::string> both{name, "other"};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(Names(folder_), both) << name.size();
    fs::remove(path);
    fs::remove(folder_ / "other");
  }
}

// Whether process `pid` holds a temporary file of a save into `folder`: an unnamed one shows
// in /proc as "<folder>/#<inode> (deleted)", a named one as "<folder>/.plv...".
bool HoldsATemporary(pid_t pid, const fs::path& folder) {
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string target = fs::read_symlink(fd.path(), error).string();
    if (target.rfind((folder / "#").string(), 0) == 0 ||
        target.rfind((folder / ".plv").string(), 0) == 0)
      return true;
  }
  return false;
}

// The folder's names once no save is finishing in it: a kill during the naming step leaves
// it to a child of the saver, which ends by itself at once.
std::vector<std::string> SettledNames(const fs::path& folder, const std::string& kept) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::vector<std::string> names = Names(folder);
  while (names != std::vector<std::string>{kept} && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    names = Names(folder);
  }
  return names;
}

// Starts save_probe saving `bytes` bytes to `path` over and over, lets it run for 2 to 22 ms,
// stops it (so that what it holds can be looked at: `stopped` gets its pid) and kills it.
void KillASaverMidway(const fs::path& path, std::size_t bytes, std::mt19937& random,
                      const std::function<void(pid_t)>& stopped) {
  const std::string size = std::to_string(bytes);
  const char* argv[] = {PLENVORA_SAVE_PROBE_PATH, "loop", path.c_str(), size.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
  int status = 0;
  ::kill(pid, SIGSTOP);
  ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the saving loop stopped by itself";
  stopped(pid);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

// Kills a process that saves a 2 MiB file over and over at random moments, on the tests' own
// file system and on tmpfs; after every kill the file must be one whole version (2 MiB of one
// letter) and no temporary may be left. The saver is stopped before each kill, so a kill that
// lands while it holds its temporary file (in the middle of a save) is known as one.
TEST_F(SafeFile, AKillAtAnyMomentLeavesTheOldFileOrTheNewOneWholeAndNoTemporary) {
  constexpr std::size_t kBytes = 2 << 20;
  std::vector<fs::path> folders{folder_};
  struct statfs shm {};
  if (::statfs("/dev/shm", &shm) == 0 && shm.f_type == TMPFS_MAGIC) {
    std::string pattern = "/dev/shm/plenvora-kill-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folders.emplace_back(pattern);
  }
  std::mt19937 random(20261220);
  for (const fs::path& folder : folders) {
    const fs::path path = folder / "home.bgt";
    WriteBytes(path, std::string(kBytes, 'Z'));
    int kills = 0;
    int mid_write = 0;
    int left = 0;
    for (; kills < 200 && (kills < 40 || mid_write < 20); ++kills) {
      KillASaverMidway(path, kBytes, random, [&](pid_t pid) {
        if (HoldsATemporary(pid, folder)) ++mid_write;
      });
      if (HasFatalFailure()) return;

      for (const std::string& name : SettledNames(folder, "home.bgt")) {
        if (name == "home.bgt") continue;
        ADD_FAILURE() << folder << " after kill " << kills << ": " << name << " was left";
        ++left;
        fs::remove(folder / name);
      }
      const std::string bytes = ReadBytes(path);
      ASSERT_EQ(bytes.size(), kBytes) << folder << " after kill " << kills;
      ASSERT_EQ(std::count(bytes.begin(), bytes.end(), bytes[0]), static_cast<long>(kBytes))
          << folder << " after kill " << kills << ": a mixed file";
    }
    const bool tmpfs = folder != folder_;
    std::cout << "[ figures  ] " << (tmpfs ? "tmpfs: " : "test folder: ") << kills << " kills, "
              << mid_write << " in the middle of a save, " << left << " temporaries left\n";
    RecordProperty(tmpfs ? "tmpfs_kills_mid_write" : "kills_mid_write", mid_write);
    EXPECT_GT(mid_write, 0) << folder << ": no kill landed during a save: the loop proves nothing";
    if (tmpfs) fs::remove_all(folder);
  }
}

// A kill while a file with another name is written over in place leaves, at worst, the file
// torn and its backup ("home (backup).bgt") whole beside it, holding the version before:
// nothing is lost. Once a save has ended, no backup stays.
TEST_F(SafeFile, AKillDuringAnInPlaceWriteLeavesAWholeBackup) {
  constexpr std::size_t kBytes = 2 << 20;
  const fs::path path = folder_ / "home.bgt";
  const fs::path backup = folder_ / "home (backup).bgt";
  WriteBytes(path, std::string(kBytes, 'Z'));
  fs::create_hard_link(path, folder_ / "other.bgt");
  std::mt19937 random(20261221);
  int kills = 0;
  int mid_write = 0;
  int torn = 0;
  for (; kills < 200 && (kills < 40 || mid_write < 10); ++kills) {
    KillASaverMidway(path, kBytes, random, [](pid_t) {});
    if (HasFatalFailure()) return;

    const std::string bytes = ReadBytes(path);
    const bool whole = bytes.size() == kBytes &&
                       std::count(bytes.begin(), bytes.end(), bytes[0]) == static_cast<long>(kBytes);
    if (fs::exists(backup)) {
      ++mid_write;
      const std::string kept = ReadBytes(backup);
      ASSERT_EQ(kept.size(), kBytes) << "after kill " << kills;
      ASSERT_EQ(std::count(kept.begin(), kept.end(), kept[0]), static_cast<long>(kBytes))
          << "after kill " << kills << ": a mixed backup";
      if (!whole) {
        ++torn;
        WriteBytes(folder_ / "restore", kept);  // the user puts the backup back
        ASSERT_EQ(::rename((folder_ / "restore").c_str(), path.c_str()), 0);
        fs::remove(folder_ / "other.bgt");
        fs::create_hard_link(path, folder_ / "other.bgt");
      }
      fs::remove(backup);
    } else {
      ASSERT_TRUE(whole) << "after kill " << kills << ": torn without a backup";
    }
    ASSERT_EQ(Names(folder_), (std::vector<std::string>{"home.bgt", "other.bgt"}))
        << "after kill " << kills;
  }
  std::cout << "[ figures  ] in place: " << kills << " kills, " << mid_write
            << " while a backup was kept, " << torn << " of them with the file torn\n";
  EXPECT_GT(mid_write, 0) << "no kill landed during a save: the loop proves nothing";
}

}  // namespace
}  // namespace plenvora
