/*
 * Starts a program as a child process, waits for it to end and collects its exit status and
 * output. Calc puts the program's path in front of the arguments and calls Spawn, which adds the
 * environment and hands over to RunProgram. The output goes through files in the test's folder, so
 * a child that writes a lot cannot block on a full pipe. Runs that share a folder must follow one
 * another, because they use the same two files.
 */
#include "calc_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace plenvora::testing {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  // Empty lines inside the text are kept, but a final line feed adds none: "a\n\nb\n" gives "a",
  // "" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::stringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

ProcessRun RunProgram(std::vector<std::string> argv, const fs::path& folder,
                      std::vector<std::string> env) {
  // The spawn call wants null-terminated arrays of pointers. These point into the strings of argv
  // and env, which must stay unchanged until the call returns.
  std::vector<char*> argv_ptrs;
  for (std::string& arg : argv) argv_ptrs.push_back(arg.data());
  argv_ptrs.push_back(nullptr);
  std::vector<char*> env_ptrs;
  for (std::string& entry : env) env_ptrs.push_back(entry.data());
  env_ptrs.push_back(nullptr);
  const std::string out_path = (folder / "stdout").string();
  const std::string err_path = (folder / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ProcessRun run;
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv_ptrs[0], &actions, nullptr, argv_ptrs.data(), env_ptrs.data()) == 0) {
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    // The exit code has a meaning only after a normal exit; a child ended by a signal gives -1.
    run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = ReadBytes(out_path);
  run.err = ReadBytes(err_path);
  return run;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env(extra);
  for (char** entry = environ; *entry; ++entry) env.emplace_back(*entry);
  return env;
}

void CliTest::SetUp() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string, which
  // afterwards holds the real name.
  std::string pattern = (fs::temp_directory_path() / (prefix_ + "XXXXXX")).string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
  dir_ = pattern;
}

void CliTest::TearDown() {
  // The folder name is still empty when SetUp failed, as TearDown runs even then.
  if (!dir_.empty()) fs::remove_all(dir_);
}

ProcessRun CliTest::Spawn(std::vector<std::string> argv, const std::vector<std::string>& extra_env) {
  return RunProgram(std::move(argv), dir_, EnvironmentWith(extra_env));
}

ProcessRun CliTest::Calc(std::vector<std::string> args) {
  args.insert(args.begin(), PLENVORA_CALC_PATH);
  return Spawn(std::move(args));
}

}  // namespace plenvora::testing
