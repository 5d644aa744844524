// Running a built program the way a user does, for the command-line tests: exit status and
// both output streams caught, each test in a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace plenvora::testing {

// One finished run. `status` is the exit status, or -1 when the program could not be started
// or did not exit on its own (a signal).
struct ProcessRun {
  int status = -1;
  std::string out;
  std::string err;
};
using CalcRun = ProcessRun;

// The whole file as bytes; "" when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// A program's output as its lines (without their line feeds), and a line as its words
// (what is left once the aligning blanks go).
std::vector<std::string> Lines(const std::string& text);
std::vector<std::string> Words(const std::string& line);

// Runs `argv` (argv[0] searched on PATH unless it holds a slash) with exactly the environment
// `env` ("NAME=value" entries). Standard output and error go to the files "stdout" and
// "stderr" in `folder`, replacing them, and are read back once the program has ended.
ProcessRun RunProgram(std::vector<std::string> argv, const std::filesystem::path& folder,
                      std::vector<std::string> env);

// This process's environment, with `extra` ("NAME=value") placed before it so that its
// entries are the ones getenv finds.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra);

// A fixture with a fresh folder `dir_` under the system's temporary directory, named
// `prefix` plus six random characters, removed with its contents after the test.
class CliTest : public ::testing::Test {
 protected:
  explicit CliTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override;
  void TearDown() override;

  // Runs `argv` in this process's environment plus `extra_env`.
  ProcessRun Spawn(std::vector<std::string> argv, const std::vector<std::string>& extra_env = {});
  // Runs the built plenvora-calc with `args`, in this process's environment.
  ProcessRun Calc(std::vector<std::string> args);

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};

}  // namespace plenvora::testing
