// plenvora-calc inputs the argument fuzzer (fuzz/calc_args_fuzzer.cpp) found, kept as cases.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CalcRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CalcFuzzFindings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plenvora-cli-fuzz-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(folder_); }

  CalcRun Calc(std::vector<std::string> args) {
    args.insert(args.begin(), PLENVORA_CALC_PATH);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const fs::path out = folder_ / "stdout", err = folder_ / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    CalcRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int wait_status = 0;
      waitpid(pid, &wait_status, 0);
      run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadBytes(out);
    run.err = ReadBytes(err);
    return run;
  }

  fs::path folder_;
};

// A currency symbol or header that is not UTF-8 went into the output as it was: the json
// of a loan then was not json. Such a text is now misuse (exit 2), and nothing is written.
TEST_F(CalcFuzzFindings, TextThatIsNotUtf8IsRefusedAsMisuse) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"LoneByteSymbolInJson", {"loan", "--currency", "\xFF", "--format", "json"}},
      {"CutSequenceSymbol", {"year-amount", "--deposit", "100", "--rate", "5", "--currency=\xE2\x82"}},
      {"OverlongSlash", {"savings", "--currency", "\xC0\xAF"}},
      {"SurrogateInHeader", {"loan", "--header", "Plan \xED\xA0\x80", "--format", "report"}},
  };
  for (const auto& c : cases) {
    const CalcRun run = Calc(c.args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_NE(run.err.find("is not valid UTF-8"), std::string::npos) << c.name << ": " << run.err;
  }
  // Well-formed symbols of any script still pass, into json as they are.
  const CalcRun rupee = Calc({"year-amount", "--deposit", "100", "--rate", "5", "--currency",
                              "\xE2\x82\xB9", "--format", "json"});
  EXPECT_EQ(rupee.status, 0) << rupee.err;
  EXPECT_NE(rupee.out.find("\xE2\x82\xB9"), std::string::npos) << rupee.out;
}

}  // namespace
