// plenvora-calc called in process through RunCalc, the function its main() is: every misuse
// gives exactly its message, then the usage text, and exit status 2; and a run in process
// gives the same bytes as the program started as a process.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/calc_runner.h"

namespace {

// The status starts at -1, which is none of the exit statuses these tests expect.
struct InProcessRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Takes the arguments without a program name, so an empty list is the bare command. Io works on
// the two local streams, which therefore have to outlive the call. They are new for each run, so
// no text carries over from an earlier one.
InProcessRun RunInProcess(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  plenvora::cli::Io io{out, err};
  InProcessRun run;
  run.status = plenvora::cli::RunCalc(std::move(args), io);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(CommandLine, EveryMisuseGivesItsMessageAndTheUsage) {
  // With no arguments the program prints the usage alone, with no message before it. That text
  // becomes the reference for all the rows below.
  const InProcessRun bare = RunInProcess({});
  ASSERT_EQ(bare.status, 2);
  const std::string usage = bare.err;
  // rfind with position 0 can match only at the start, so this is a test for a prefix. If a
  // message came before the usage here, it would slip into every expected text below.
  ASSERT_EQ(usage.rfind("usage: plenvora-calc loan [options]\n", 0), 0u) << usage;

  struct Row {
    std::vector<std::string> args;
    const char* message;
  };
  // A row holds one misuse and its message without the program name. The value in --output= is
  // empty and the x after it is not taken in its place. C0 AF is an overlong form that UTF-8
  // forbids. The budget rows name files this test never creates, yet expect status 2 and not the 1
  // of an unreadable file, so the arguments are judged before the file is read.
  const Row rows[] = {
      // Options every command reads.
      {{"loan", "--format", "bgt"}, "--format: 'bgt' is not one of text, csv, json, report, pdf"},
      {{"loan", "--format", "pdf"}, "--format pdf needs --output FILE"},
      {{"loan", "--output", ""}, "--output: empty file name"},
      {{"loan", "--output=", "x"}, "--output: empty file name"},
      {{"loan", "--currency", "EUR"}, "--currency: 'EUR' is longer than 2 characters"},
      {{"loan", "--currency", "\xff"}, "--currency: the text is not valid UTF-8"},
      {{"loan", "--header", "a\xc0\xafz"}, "--header: the text is not valid UTF-8"},
      {{"loan", "--font", "4"}, "--font: '4' is not from 0 to 3"},
      {{"budget", "a.bgt", "--font", "x"}, "--font: 'x' is not a whole number"},
      // The reader.
      {{"loan", "--rate"}, "--rate needs a value"},
      {{"loan", "--dates=yes"}, "--dates takes no value"},
      {{"loan", "foo"}, "unexpected argument 'foo'"},
      {{"loan", "--"}, "unexpected argument '--'"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      // loan
      {{"loan", "--colour", "red"}, "unknown option --colour"},
      {{"loan", "--principal", "1e5"}, "--principal: '1e5' is not a plain decimal number"},
      {{"loan", "--principal", "100,000"}, "--principal: '100,000' is not a plain decimal number"},
      {{"loan", "--principal", ""}, "--principal: '' is not a plain decimal number"},
      {{"loan", "--principal", "99999999999999999999"},
       "--principal: '99999999999999999999' is out of range"},
      {{"loan", "--rate", "-"}, "--rate: '-' is not a plain decimal number"},
      {{"loan", "--term", "abc"}, "--term: 'abc' is not a whole number"},
      {{"loan", "--term", "-1"}, "--term: '-1' is not from 0 to 999999999"},
      {{"loan", "--term", "9999999999"}, "--term: '9999999999' is not from 0 to 999999999"},
      {{"loan", "--kind", "x"}, "--kind: 'x' is not one of mortgage, personal"},
      {{"loan", "--compounding", "daily"},
       "--compounding: 'daily' is not one of monthly, bimonthly, quarterly, semiannual, annual"},
      {{"loan", "--frequency", "daily"},
       "--frequency: 'daily' is not one of monthly, semimonthly, 2-weeks, 1-week, biweekly-acc, "
       "weekly-acc"},
      {{"loan", "--view", "x"}, "--view: 'x' is not one of all, annual"},
      {{"loan", "--days", "366"}, "--days: '366' is not one of 365.25, 365, 364, 363, 362, 361, 360"},
      {{"loan", "--first-date", "2024-02-30"}, "--first-date: '2024-02-30' is not a date YYYY-MM-DD"},
      {{"loan", "--extra", "3"}, "--extra: '3' is not YEAR=AMOUNT"},
      {{"loan", "--extra", "x=5"}, "--extra: 'x' is not a whole number"},
      {{"loan", "--extra", "3=-5"}, "--extra: '3=-5' has a negative amount"},
      {{"loan", "--extra", "3=abc"}, "--extra: 'abc' is not a plain decimal number"},
      // savings
      {{"savings", "--colour"}, "unknown option --colour for savings"},
      {{"savings", "--lump", "-1"}, "--lump: '-1' must not be negative"},
      {{"savings", "--invest", "-0.5"}, "--invest: '-0.5' must not be negative"},
      {{"savings", "--rate", "-1"}, "--rate: '-1' must not be negative"},
      {{"savings", "--increase", "x"}, "--increase: 'x' is not a plain decimal number"},
      {{"savings", "--inflation", "1e2"}, "--inflation: '1e2' is not a plain decimal number"},
      {{"savings", "--years", "x"}, "--years: 'x' is not a whole number"},
      {{"savings", "--years", "-1"}, "--years: '-1' is not from 0 to 50"},
      {{"savings", "--format", "pdf"}, "--format pdf needs --output FILE"},
      {{"savings", "x"}, "unexpected argument 'x'"},
      // year-amount
      {{"year-amount", "--colour", "1"}, "unknown option --colour for year-amount"},
      {{"year-amount", "--deposit", "-1"}, "--deposit: '-1' must not be negative"},
      {{"year-amount", "--rate", "-2"}, "--rate: '-2' must not be negative"},
      {{"year-amount", "--per", "weekly"},
       "--per: 'weekly' is not one of monthly, quarterly, semiannually"},
      {{"year-amount", "--format", "report"}, "--format: 'report' is not one of text, csv, json"},
      {{"year-amount", "--deposit"}, "--deposit needs a value"},
      // budget
      {{"budget"}, "missing FILE"},
      {{"budget", "--period", "monthly"}, "missing FILE"},
      {{"budget", "a.bgt", "b.bgt"}, "budget takes one FILE"},
      {{"budget", "a.bgt", "--colour"}, "unknown option --colour"},
      {{"budget", "a.bgt", "--period", "daily"},
       "--period: 'daily' is not one of weekly, 2-weeks, semi-monthly, monthly, quarterly, "
       "semi-annual, annual"},
      {{"budget", "a.bgt", "--sort", "x"},
       "--sort: 'x' is not one of names-az, names-za, amounts-hilo, amounts-lohi"},
      {{"budget", "a.bgt", "--format", "bgt"}, "--format bgt needs --output FILE"},
      {{"budget", "a.bgt", "--format", "xml"},
       "--format: 'xml' is not one of text, csv, json, bgt, report, pdf"},
  };
  for (const Row& row : rows) {
    std::string shown;
    for (const std::string& arg : row.args) shown += " " + arg;
    const InProcessRun run = RunInProcess(row.args);
    EXPECT_EQ(run.status, 2) << shown;
    // The whole error text is compared, so a second message or a usage text that differs between
    // commands fails as well.
    EXPECT_EQ(run.err, "plenvora-calc: " + std::string(row.message) + "\n" + usage) << shown;
    EXPECT_EQ(run.out, "") << shown;
  }
}

// The help is made from the option rows: each command's section lists every option of the
// contract, each with a description, and no line runs past 79 columns.
TEST(CommandLine, HelpDescribesEveryOptionOfEachCommand) {
  const InProcessRun run = RunInProcess({"--help"});
  ASSERT_EQ(run.status, 0);
  // The options stand in the order in which the help prints them, since the lists are compared
  // element by element.
  const struct {
    const char* section;
    std::vector<std::string> options;
  } sections[] = {
      {"Common options:", {"format", "output", "currency", "font", "header"}},
      {"loan [options]:",
       {"kind", "principal", "rate", "term", "compounding", "frequency", "view", "days", "dates",
        "first-date", "extra"}},
      {"savings [options]:", {"lump", "invest", "increase", "rate", "inflation", "years"}},
      {"year-amount [options]:", {"deposit", "rate", "per"}},
      {"budget FILE [options]:", {"period", "sort"}},
  };
  for (const auto& section : sections) {
    // The newline in front ties the title to the start of a line, so the same words inside another
    // line do not match. start is the position of that newline, hence the + 1 further down.
    const std::size_t start = run.out.find(std::string("\n") + section.section + "\n");
    ASSERT_NE(start, std::string::npos) << section.section;
    // A section ends at the first blank line. If the last one has none after it, end is npos, the
    // length becomes huge, and substr cuts it to what is left.
    const std::size_t end = run.out.find("\n\n", start + 1);
    std::istringstream lines(run.out.substr(start + 1, end - start));
    std::vector<std::string> listed;
    std::string line;
    while (std::getline(lines, line)) {
      EXPECT_LE(line.size(), 79u) << line;
      // Lines that do not begin an option, such as the title or a continued description, are
      // checked for width only.
      if (line.rfind("  --", 0) != 0) continue;
      // The name starts after two spaces and two dashes, at index 4. For a line starting "  --rate
      // " the next space is at 8, so substr(4, 4) gives rate. With no space after the name, the
      // rest of the line is taken.
      const std::size_t name_end = line.find(' ', 4);
      listed.push_back(line.substr(4, name_end - 4));
      // The description follows on the same line or the next one.
      const bool described = line.size() > 26 && line.find_first_not_of(' ', 26) != std::string::npos;
      std::string next;
      // The position is kept before the look ahead, so that the line read there can be given back.
      const std::streampos after = lines.tellg();
      // Descriptions begin at index 26. The next line is read only when this one has nothing
      // there, and it counts only if it reaches past that column and is not an option itself.
      EXPECT_TRUE(described || (std::getline(lines, next) && next.size() > 26 &&
                                next.rfind("  --", 0) != 0))
          << section.section << " --" << listed.back();
      // Going back lets the outer loop read the continuation line too and check its width.
      if (!described) lines.seekg(after);
    }
    // A missing, added, repeated or moved option makes the lists differ.
    EXPECT_EQ(listed, section.options) << section.section;
  }
}

// Derives from CliTest for its Calc, which starts the program as a process of its own.
class InProcessAndSpawned : public plenvora::testing::CliTest {
 protected:
  InProcessAndSpawned() : CliTest("plenvora-in-process-") {}
};

// The same arguments give the same status and bytes both ways; a run in process leaves
// nothing behind that changes the next one.
TEST_F(InProcessAndSpawned, GiveTheSameResult) {
  // Successful runs in several formats are mixed with refused ones: 51 years is past the limit of
  // 50, and 1e5 is not a plain decimal number. So the error text and a status other than 0 are
  // compared as well.
  const std::vector<std::vector<std::string>> cases = {
      {"loan", "--currency", "$", "--kind", "personal", "--term", "36", "--view", "all",
       "--frequency", "2-weeks", "--days", "360", "--extra", "2=150.5", "--format", "json"},
      {"loan", "--currency", "$", "--first-date=2025-01-31", "--compounding", "quarterly",
       "--format", "csv"},
      {"loan", "--currency", "$", "--term", "41"},
      {"savings", "--currency", "Fr", "--lump", "500", "--invest=1200", "--increase", "-2",
       "--rate", "6.5", "--inflation", "3", "--years", "12"},
      {"savings", "--currency", "$", "--years", "51"},
      {"year-amount", "--currency", "$", "--deposit", "250", "--rate", "4.25", "--per",
       "quarterly", "--format", "csv"},
      {"loan", "--principal", "1e5"},
      {"--version"},
  };
  for (const std::vector<std::string>& args : cases) {
    std::string shown;
    for (const std::string& arg : args) shown += " " + arg;
    // All these runs share the test's own process, while each Calc starts a fresh one. Anything an
    // earlier case left behind would show as a difference in a later case, which is why the cases
    // run one after another in a single test.
    const InProcessRun in_process = RunInProcess(args);
    const plenvora::testing::ProcessRun spawned = Calc(args);
    EXPECT_EQ(in_process.status, spawned.status) << shown;
    EXPECT_EQ(in_process.out, spawned.out) << shown;
    EXPECT_EQ(in_process.err, spawned.err) << shown;
  }
}

}  // namespace
