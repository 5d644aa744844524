// plenvora-calc --format report and pdf: the printed reports as text and as PDF, and Qt
// loaded only for a PDF. The PDF is read back with poppler's pdftotext and pdfinfo.

#include <gtest/gtest.h>
#include <locale.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/calc_runner.h"

namespace {

using plenvora::testing::ProcessRun;

class PrintReportCli : public plenvora::testing::CliTest {
 protected:
  PrintReportCli() : CliTest("plenvora-print-cli-") {}

  ProcessRun Calc(std::vector<std::string> args, const std::vector<std::string>& extra_env = {}) {
    args.insert(args.begin(), PLENVORA_CALC_PATH);
    args.insert(args.begin() + 2, {"--currency", "$", "--font", "0"});
    return Spawn(std::move(args), extra_env);
  }
};

// The non-empty lines of each page (pages split at form feeds), trailing blanks removed.
std::vector<std::vector<std::string>> PageLines(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  const auto finish = [&] {
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) pages.back().push_back(line);
    line.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      finish();
    } else if (c == '\f') {
      finish();
      pages.emplace_back();
    } else {
      line += c;
    }
  }
  finish();
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

int PdfPages(const std::string& info) {
  std::smatch match;
  return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
}

// The PDF module is built with the desktop program (PLENVORA_WITH_QT); a build without Qt
// has none, and a build with it must never pass these by lacking it.
#if PLENVORA_HAVE_PDF_MODULE
TEST_F(PrintReportCli, PdfHoldsTheReportsTextAndPages) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int pages;
  };
  const Case cases[] = {
      // 50 years with the standard font: 28 year lines on page 1, 22 on page 2.
      {"SavingsFiftyYears", {"savings", "--years", "50", "--header", "Two pages"}, 2},
      {"LoanAllViewWithDates",
       {"loan", "--view", "all", "--term", "3", "--first-date", "2025-01-31", "--header", "x"},
       2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> report_args = c.args;
    report_args.insert(report_args.end(), {"--format", "report"});
    const ProcessRun report = Calc(report_args);
    ASSERT_EQ(report.status, 0) << c.name << ": " << report.err;
    const std::string pdf = (dir_ / "report.pdf").string();
    std::vector<std::string> pdf_args = c.args;
    pdf_args.insert(pdf_args.end(), {"--format", "pdf", "--output", pdf});
    const ProcessRun written = Calc(pdf_args);
    ASSERT_EQ(written.status, 0) << c.name << ": " << written.err;
    EXPECT_EQ(written.out, "") << c.name;

    const ProcessRun info = Spawn({"pdfinfo", pdf});
    EXPECT_EQ(PdfPages(info.out), c.pages) << c.name;
    // One text column per character of Liberation Mono 10: 1229 / 2048 x 10 pt.
    const ProcessRun text = Spawn({"pdftotext", "-fixed", "6.0009", pdf, "-"});
    ASSERT_EQ(text.status, 0) << c.name;
    const auto expected = PageLines(report.out);
    auto printed = PageLines(text.out);
    ASSERT_EQ(printed.size(), expected.size()) << c.name;
    for (std::size_t p = 0; p < expected.size(); ++p) {
      // pdftotext counts columns from the sheet's edge: the 18 pt margin is 3 of them.
      for (std::string& line : printed[p]) {
        ASSERT_EQ(line.substr(0, 3), "   ") << c.name << ": " << line;
        line.erase(0, 3);
      }
      EXPECT_EQ(printed[p], expected[p]) << c.name << " page " << p + 1;
    }
  }
}

TEST_F(PrintReportCli, ReportTextIsThePaperLayout) {
  const ProcessRun run = Calc({"savings", "--years", "28", "--header", "Ann", "--format", "report"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Line 1 is the set-up's empty line, the header at column 2, a form feed directly
  // before the first line of page 2.
  EXPECT_EQ(run.out.substr(0, 6), "\n Ann\n");
  const std::size_t feed = run.out.find('\f');
  ASSERT_NE(feed, std::string::npos);
  EXPECT_EQ(run.out.substr(feed - 7, 9), "Page 1\n\f\n") << "footer, then page 2's empty line";
  EXPECT_EQ(run.out.back(), '\n');
}

TEST_F(PrintReportCli, HeaderOneIsCancelAndPrintsNothing) {
  for (const char* format : {"report", "pdf"}) {
    const std::string output = (dir_ / "cancelled").string();
    const ProcessRun run = Calc({"loan", "--header", "1", "--format", format, "--output", output});
    EXPECT_EQ(run.status, 0) << format << ": " << run.err;
    EXPECT_EQ(run.out, "") << format;
    EXPECT_FALSE(std::filesystem::exists(output)) << format;
  }
}

TEST_F(PrintReportCli, OnlyAPdfLoadsQt) {
  // The dynamic loader lists every library it opens.
  const ProcessRun report = Calc({"loan", "--format", "report"}, {"LD_DEBUG=files"});
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.err.find("libQt6"), std::string::npos) << "report loaded Qt";
  const ProcessRun pdf = Calc({"loan", "--format", "pdf", "--output", (dir_ / "l.pdf").string()},
                       {"LD_DEBUG=files"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_NE(pdf.err.find("libQt6Gui"), std::string::npos);
}
// The paper is the user's: the locale's LC_PAPER (LC_ALL and LANG take part as the C library
// has them), A4 where the locale names none or is not installed.
TEST_F(PrintReportCli, PdfIsOnTheUsersPaper) {
  std::vector<std::string> base = {"LC_ALL=", "LC_PAPER=", "LANG=C.UTF-8"};
  locale_t us = newlocale(LC_PAPER_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
  if (us != static_cast<locale_t>(0)) {
    freelocale(us);
  } else {
    // Not installed here: compiled into the test's folder from the C library's sources.
    const std::string folder = (dir_ / "locales").string();
    std::filesystem::create_directories(folder);
    ASSERT_EQ(Spawn({"localedef", "-i", "en_US", "-f", "UTF-8", folder + "/en_US.UTF-8"}).status,
              0);
    base.push_back("LOCPATH=" + folder);
  }
  struct Case {
    std::vector<std::string> env;
    const char* size;
  };
  const Case cases[] = {
      {{"LC_PAPER=en_US.UTF-8"}, "612 x 792"},
      {{"LANG=en_US.UTF-8"}, "612 x 792"},
      {{"LC_ALL=en_US.UTF-8", "LC_PAPER=C"}, "612 x 792"},
      {{"LANG=en_US.UTF-8", "LC_PAPER=C"}, "595 x 842"},
      {{}, "595 x 842"},
      {{"LC_PAPER=xx_XX.UTF-8"}, "595 x 842"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> env = c.env;
    env.insert(env.end(), base.begin(), base.end());
    const std::string pdf = (dir_ / "paper.pdf").string();
    const ProcessRun run = Calc({"savings", "--format", "pdf", "--output", pdf}, env);
    ASSERT_EQ(run.status, 0) << run.err;
    const ProcessRun info = Spawn({"pdfinfo", pdf});
    EXPECT_NE(info.out.find(std::string("Page size:       ") + c.size), std::string::npos)
        << (c.env.empty() ? "no locale" : c.env[0]) << "\n" << info.out;
  }
}
#else
TEST_F(PrintReportCli, PdfWithoutTheModuleIsRefusedAndWritesNothing) {
  const std::string output = (dir_ / "l.pdf").string();
  const ProcessRun run = Calc({"loan", "--format", "pdf", "--output", output});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("plenvora-calc: PDF output is not available: ", 0), 0u) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(output));
}
#endif

TEST_F(PrintReportCli, BudgetStatementOfAFile) {
  const std::filesystem::path file = dir_ / "Home.bgt";
  std::ofstream(file, std::ios::binary) << "2\r\n1,\"Pay\",600,12\r\n2,\"Gift\",0,1\r\n"
                                        << "1\r\n1,\"Rent\",370,12\r\n";
  const ProcessRun run = Calc({"budget", file.string(), "--period", "monthly", "--sort",
                               "names-az", "--header", "May", "--format", "report"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Names A - Z puts Gift before Pay; 600 / 12 = 50.00, 370 / 12 = 30.83, net 19.17.
  EXPECT_EQ(run.out,
            "\n"
            " May\n"
            "\n"
            "                               BUDGET STATEMENT\n"
            "\n"
            " INCOME                                  EXPENSES\n"
            " ______                                  ________\n"
            "\n"
            " Description of the         Amount of    Description of the             Amount\n"
            " source of income           payment      purpose for the expense        to pay\n"
            " _____________________________________________________________________________\n"
            "\n"
            " Gift                             .00    Rent                            30.83\n"
            " Pay                            50.00                                      .00\n"
            " _____________________________________________________________________________\n"
            "\n"
            " Total monthly income          $50.00    Total monthly expense          $30.83\n"
            "\n"
            "\n"
            "                  Monthly Net Balance:     $19.17\n");
}

TEST_F(PrintReportCli, EmptyBudgetHasNothingToPrint) {
  const std::filesystem::path file = dir_ / "Empty.bgt";
  std::ofstream(file, std::ios::binary) << "0\r\n0\r\n";
  const ProcessRun run = Calc({"budget", file.string(), "--format", "report"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "No data to print.\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(PrintReportCli, SavingsWithNothingToPrintGivesItsMessage) {
  const ProcessRun run = Calc({"savings", "--years", "0", "--format", "report"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "No data to print. Calculate.\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
