// The safe-write routine itself (temporaries, failure paths, a kill at any moment) and the
// readers of the settings and budget files on things that are not regular files. The table
// of target kinds against the three writers is in tests/cli/safe_save_test.cpp.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

#include "budget/budget_file.h"
#include "shell/safe_file.h"
#include "shell/settings_file.h"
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

TEST_F(SafeFile, FailedSavesLeaveNoTemporary) {
  const fs::path path = folder_ / "home.bgt";
  WriteBytes(path, "old");
  // A file size limit fails the write halfway, as a full disk does.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto failure = WriteFileSafely(path.string(), std::string(1000, 'x'),
                                       NonRegularTarget::kRefuse);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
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
            "the symbolic link names no file");
  fs::create_symlink("loop", folder_ / "loop");
  EXPECT_EQ(WriteFileSafely((folder_ / "loop").string(), "x", NonRegularTarget::kRefuse),
            "Too many levels of symbolic links");
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"dangling", "home.bgt", "loop"}));
}

// Kills a process that saves a 2 MiB file over and over at random moments; after every kill
// the file must be one whole version (2 MiB of one letter). A kill that left a temporary
// behind landed in the middle of a save, before its rename.
TEST_F(SafeFile, AKillAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
  constexpr std::size_t kBytes = 2 << 20;
  const fs::path path = folder_ / "home.bgt";
  WriteBytes(path, std::string(kBytes, 'Z'));
  std::mt19937 random(20261220);
  int kills = 0;
  int mid_write = 0;
  int versions_seen = 0;
  char last = 'Z';
  for (; kills < 400 && (kills < 60 || mid_write < 20); ++kills) {
    const std::string size = std::to_string(kBytes);
    const char* argv[] = {PLENVORA_SAVE_PROBE_PATH, "loop", path.c_str(), size.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving loop stopped by itself";

    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kBytes) << "after kill " << kills;
    ASSERT_EQ(std::count(bytes.begin(), bytes.end(), bytes[0]), static_cast<long>(kBytes))
        << "after kill " << kills << ": a mixed file";
    if (bytes[0] != last) ++versions_seen;
    last = bytes[0];
    bool left = false;
    for (const std::string& name : Names(folder_)) {
      if (name == "home.bgt") continue;
      EXPECT_EQ(name.rfind(".plv", 0), 0u) << name;
      left = true;
      fs::remove(folder_ / name);
    }
    if (left) ++mid_write;
  }
  std::cout << "[ figures  ] " << kills << " kills, " << mid_write
            << " in the middle of a save, the file whole after every one; " << versions_seen
            << " times a newer version was in place\n";
  RecordProperty("kills", kills);
  RecordProperty("kills_mid_write", mid_write);
  EXPECT_GT(mid_write, 0) << "no kill landed during a save: the loop proves nothing";
}

}  // namespace
}  // namespace plenvora
