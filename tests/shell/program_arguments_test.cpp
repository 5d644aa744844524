// The desktop program's command line, as read before and after the window system takes its
// own options.

#include "shell/program_arguments.h"

#include <gtest/gtest.h>

namespace plenvora {
namespace {

using Kind = ProgramCommand::Kind;

// ReadProgramArguments turns the argument list into one command: run, with or without a file, show
// help or the version, or report a usage error. Each case checks the kind, the file and the error
// together, so a mistake must also leave the file empty, as with two files, where the first is not
// kept.
TEST(ProgramArguments, ReadsFilesOptionsAndMistakes) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // While this is true, an unknown option with one dash is left for Qt, so "-reverse" passes and
    // "a.bgt" is still found. Once it is false, "-x" is an error. An unknown option with two
    // dashes is an error even while it is true.
    bool qt_options_pending;
    Kind kind;
    std::string file;
    std::string error;
  };
  const Case cases[] = {
      {"Nothing", {}, false, Kind::kRun, "", ""},
      {"OneFile", {"HOME.BGT"}, false, Kind::kRun, "HOME.BGT", ""},
      {"Help", {"--help"}, false, Kind::kHelp, "", ""},
      {"ShortHelp", {"-h"}, true, Kind::kHelp, "", ""},
      {"Version", {"--version"}, false, Kind::kVersion, "", ""},
      {"HelpWinsOverAMistake", {"--frobnicate", "--help"}, false, Kind::kHelp, "", ""},
      {"VersionWithAFile", {"a.bgt", "--version"}, false, Kind::kVersion, "", ""},
      {"UnknownLongOption", {"--open", "a.bgt"}, true, Kind::kUsageError, "",
       "unknown option --open"},
      {"UnknownShortOptionOnceQtHasTakenItsOwn", {"-x"}, false, Kind::kUsageError, "",
       "unknown option -x"},
      {"QtOptionsLeftForQt", {"-reverse", "a.bgt"}, true, Kind::kRun, "a.bgt", ""},
      {"TwoFiles", {"a.bgt", "b.bgt"}, false, Kind::kUsageError, "",
       "only one budget file can be opened at a time"},
      {"DashDashEndsOptions", {"--", "-odd name.bgt"}, false, Kind::kRun, "-odd name.bgt", ""},
      {"ALoneDashIsAFileName", {"-"}, false, Kind::kRun, "-", ""},
  };
  for (const Case& c : cases) {
    const ProgramCommand command = ReadProgramArguments(c.args, c.qt_options_pending);
    EXPECT_EQ(command.kind, c.kind) << c.name;
    EXPECT_EQ(command.file, c.file) << c.name;
    EXPECT_EQ(command.error, c.error) << c.name;
  }
}

// Looks for fragments only, so the rest of the usage text can be reworded freely.
TEST(ProgramArguments, UsageNamesTheFileAndBothOptions) {
  const std::string usage = ProgramUsage();
  for (const char* word : {"usage: plenvora [FILE]", "--help", "--version", ".bgt"})
    EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace plenvora
