// plenvora-calc budget FILE: one run per output format and per exit status. Figures of the
// example budget divided by hand: 120.5 / 12 = 10.0417, 520 / 12 = 43.333, 640.5 / 12 = 53.375
// (a tie, to even: 53.38), 900 / 12 = 75, -259.5 / 12 = -21.625 (a tie: -21.62).

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/calc_runner.h"

namespace {

namespace fs = std::filesystem;
using plenvora::testing::CalcRun;
using plenvora::testing::ReadBytes;

// Fixture for the tests below: each test starts with its own copy of the example budget and runs
// the program through Calc, inherited from CliTest together with the directory dir_.
class BudgetCommand : public plenvora::testing::CliTest {
 protected:
  BudgetCommand() : CliTest("plenvora-budget-cli-") {}
  void SetUp() override {
    CliTest::SetUp();
    // A fatal assertion leaves only the function it is in, so a failed base SetUp still returns
    // here. Without this check Write would go on to use a directory that may not be there.
    if (HasFatalFailure()) return;
    // Salary stands before Interest, so file order differs from name order and a sort shows. The
    // comma inside the second description makes quoting matter to the reader and to csv.
    example_ = Write("example.bgt",
                     "2\r\n1,\"Salary\",520,26\r\n2,\"Interest, savings\",120.5,1\r\n"
                     "1\r\n1,\"Rent\",900,12\r\n");
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CRLF and control bytes exactly as given. The stream is a temporary, closed
    // at the end of its statement, so the bytes are in the file before a test starts the program
    // on it.
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  std::string example_;
};

// With no --sort the rows come out by name. The income total is rounded from the unrounded sum:
// adding the shown rows, 10.04 + 43.33, would give 53.37 and not 53.38.
TEST_F(BudgetCommand, TextShowsBothGridsTotalsAndNetBalance) {
  const CalcRun run = Calc({"budget", example_, "--period", "monthly", "--currency", "$"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Annual Income\n"
            " No.  Description                    Amount\n"
            "   1  Interest, savings               10.04\n"
            "   2  Salary                          43.33\n"
            " Total monthly income                $53.38\n"
            "\n"
            "Annual Expenses\n"
            " No.  Description                    Amount\n"
            "   1  Rent                            75.00\n"
            " Total monthly expense               $75.00\n"
            "\n"
            "Monthly Net Balance                 $-21.62\n");
}

// Amounts here are bare numbers with no padding or trailing zeros, so Rent gives 75 where the text
// grid gives 75.00. 520 is above 120.5, which puts Salary first, and only the description holding
// a comma is quoted.
TEST_F(BudgetCommand, CsvHoldsStoredValuesAndTheShownPeriodAmount) {
  const CalcRun run = Calc({"budget", example_, "--format", "csv", "--sort", "amounts-hilo", "--period", "monthly"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "side,number,description,annual_amount,payments_per_year,period_amount\r\n"
            "income,1,Salary,520,26,43.33\r\n"
            "income,2,\"Interest, savings\",120.5,1,10.04\r\n"
            "expenses,1,Rent,900,12,75\r\n");
}

// Period amounts are strings padded to 10 characters. The totals and the net are 12 wide, the same
// 10 plus the two letters of kr, which stand before the minus sign.
TEST_F(BudgetCommand, JsonCarriesTheScreenTexts) {
  const CalcRun run = Calc({"budget", example_, "--format", "json", "--period", "monthly", "--currency", "kr"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "{\"income\":{\"records\":["
            "{\"number\":1,\"description\":\"Interest, savings\",\"annual_amount\":\"120.5\","
            "\"payments_per_year\":\"1\",\"period_amount\":\"     10.04\"},"
            "{\"number\":2,\"description\":\"Salary\",\"annual_amount\":\"520\","
            "\"payments_per_year\":\"26\",\"period_amount\":\"     43.33\"}],"
            "\"caption\":\" Total monthly income\",\"total\":\"     kr53.38\"},"
            "\"expenses\":{\"records\":["
            "{\"number\":1,\"description\":\"Rent\",\"annual_amount\":\"900\","
            "\"payments_per_year\":\"12\",\"period_amount\":\"     75.00\"}],"
            "\"caption\":\" Total monthly expense\",\"total\":\"     kr75.00\"},"
            "\"net\":{\"caption\":\"Monthly Net Balance\",\"text\":\"    kr-21.62\",\"negative\":true}}\n");
}

// Names from Z to A put Salary first again, so the expected bytes equal the example file itself.
// With --output the result goes to the file and standard output stays empty.
TEST_F(BudgetCommand, BgtWritesTheBudgetBackInTheChosenOrderRenumbered) {
  const std::string out = (dir_ / "sorted.bgt").string();
  const CalcRun run = Calc({"budget", example_, "--format", "bgt", "--sort", "names-za", "--output", out});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadBytes(out),
            "2\r\n1,\"Salary\",520,26\r\n2,\"Interest, savings\",120.5,1\r\n"
            "1\r\n1,\"Rent\",900,12\r\n");
}

// Control characters a budget file holds (a bell, an escape starting a colour, a backspace)
// never reach the terminal: text and report show each as the replacement character, as the
// grid does; csv shows it so in a quoted field; json escapes it; bgt writes the file back
// byte for byte.
TEST_F(BudgetCommand, ControlCharactersFromTheFileNeverReachTheTerminal) {
  // A hex escape in a literal runs on through every hex digit, so the character after each one
  // here must not be a digit or a letter from a to f.
  const std::string file =
      Write("controls.bgt", "1\r\n1,\"A\x07\x1b[31mB\x08\",12,1\r\n1\r\n1,\"Tab\there\x7f\",6,1\r\n");
  // EF BF BD is U+FFFD in UTF-8, one for each control byte. The rest of the colour sequence, [31m,
  // stays as ordinary text once its escape byte is replaced.
  const std::string shown = "A\xEF\xBF\xBD\xEF\xBF\xBD[31mB\xEF\xBF\xBD";
  struct Format {
    const char* name;
    const char* holds;       // how the income record's description comes out
    const char* allowed;     // the control characters the format itself uses
  };
  // A named string, because formats keeps only a pointer into it and reads that pointer throughout
  // the loop.
  const std::string csv_field = "\"" + shown + "\"";
  const Format formats[] = {
      {"text", shown.c_str(), "\n"},
      {"report", shown.c_str(), "\n\f"},
      {"csv", csv_field.c_str(), "\r\n"},
      {"json", "\"A\\u0007\\u001b[31mB\\u0008\"", "\n"},
  };
  for (const Format& format : formats) {
    const CalcRun run = Calc({"budget", file, "--format", format.name});
    ASSERT_EQ(run.status, 0) << format.name << ": " << run.err;
    EXPECT_NE(run.out.find(format.holds), std::string::npos) << format.name << ":\n" << run.out;
    for (std::size_t i = 0; i < run.out.size(); ++i) {
      // Where char is signed, bytes from 0x80 up are negative and would pass for being below 0x20,
      // so the comparisons need the unsigned value.
      const auto byte = static_cast<unsigned char>(run.out[i]);
      // U+0080 to U+009F are control characters too, written in UTF-8 as C2 80 to C2 9F. C2 9B is
      // caught, while C2 A9, a printable sign, is not.
      const bool c1 = byte == 0xC2 && i + 1 < run.out.size() &&
                      static_cast<unsigned char>(run.out[i + 1]) < 0xA0;
      if ((byte < 0x20 || byte == 0x7F || c1) && !std::strchr(format.allowed, run.out[i]))
        ADD_FAILURE() << format.name << ": control character " << int(byte) << " at " << i;
    }
  }
  const CalcRun json = Calc({"budget", file, "--format", "json"});
  EXPECT_NE(json.out.find("\"Tab\\there\\u007f\""), std::string::npos) << json.out;
  // A tab becomes a plain space in the text grid, not the replacement character that the 0x7F
  // after it gets.
  const CalcRun text = Calc({"budget", file});
  EXPECT_NE(text.out.find("Tab here\xEF\xBF\xBD"), std::string::npos) << text.out;

  const std::string back = (dir_ / "back.bgt").string();
  ASSERT_EQ(Calc({"budget", file, "--format", "bgt", "--output", back}).status, 0);
  // One record on each side, already numbered 1, leaves sorting and renumbering nothing to change,
  // so whole files can be compared.
  EXPECT_EQ(ReadBytes(back), ReadBytes(file));
#if PLENVORA_HAVE_PDF_MODULE
  // The printed statement shows what the report shows.
  const std::string pdf = (dir_ / "controls.pdf").string();
  ASSERT_EQ(Calc({"budget", file, "--format", "pdf", "--output", pdf}).status, 0);
  // The dash makes pdftotext write the extracted text to standard output, where Spawn captures it.
  const CalcRun printed = Spawn({"pdftotext", pdf, "-"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_NE(printed.out.find(shown), std::string::npos) << printed.out;
#endif
}

TEST_F(BudgetCommand, RefusedFilesExitOneWithTheProgramsMessage) {
  struct Case { const char* name; std::string file_bytes; std::string format; const char* message; };
  // The first file announces three records and holds one, and the second has a word as its amount.
  // The third reads well, with two counts of zero, and is refused only when it is to be saved.
  const Case cases[] = {
      {"EndsEarly", "3\r\n1,\"a\",1,1\r\n", "text",
       "File not found or wrong format. Check Filename and/or Directory\n"},
      {"TextWhereNumberBelongs", "1\r\n1,\"a\",lots,1\r\n0\r\n", "json",
       "File not found or wrong format. Check Filename and/or Directory\n"},
      {"EmptyBudgetIsNotSaved", "0\r\n0\r\n", "bgt", "No Records to Save\n"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(std::string(c.name) + ".bgt", c.file_bytes);
    const std::string out = (dir_ / (std::string(c.name) + ".out")).string();
    const CalcRun run = Calc({"budget", file, "--format", c.format, "--output", out});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, c.message) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    // A refused run must not leave even an empty output file behind.
    EXPECT_FALSE(fs::exists(out)) << c.name;
  }
  const CalcRun missing = Calc({"budget", (dir_ / "none.bgt").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "File not found or wrong format. Check Filename and/or Directory\n");
  // Where the message does not say why, the system's reason follows on a line of its own.
  const CalcRun folder = Calc({"budget", dir_.string()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err,
            "File not found or wrong format. Check Filename and/or Directory\nIs a directory\n");
}

TEST_F(BudgetCommand, MisuseExitsTwo) {
  // Apart from the bare command, each case names a budget that reads well, so status 2 can come
  // only from the arguments, not from the file.
  const std::vector<std::vector<std::string>> cases = {
      {"budget"},
      {"budget", example_, "--period", "fortnightly"},
      {"budget", example_, "--sort", "random"},
      {"budget", example_, "--format", "bgt"},
      {"budget", example_, "--format", "xml"},
      {"budget", example_, example_},
      {"budget", example_, "--colour", "red"},
  };
  for (const auto& args : cases) {
    const CalcRun run = Calc(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_NE(run.err.find("usage:"), std::string::npos) << args.back();
    EXPECT_EQ(run.out, "") << args.back();
  }
}

}  // namespace
