// SetupPrinter, BreakPage, FinishPrintout and the common start of every report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/page_recorder.h"
#include "base/print_services.h"

namespace plenvora {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// The fonts behind the choices 1, 2 and 3; the third value matches the fonts the reports are
// expected to set, so it has to be equal too.
const PrintFont kCourier10{"Courier New", 10, true};
const PrintFont kCourier11{"Courier New", 11, true};
const PrintFont kCourier12{"Courier New", 12, true};

// One printer font choice and what SetupPrinter must leave behind in the run and in the recorder.
struct SetupCase {
  const char* name;
  int font_choice;
  bool printer_refuses_fonts;
  // The smaller the font, the more lines fit: 63, 56 and 51 for sizes 10, 11 and 12. The standard
  // font has 53, which is also used when the choice is unknown or the printer refuses the font.
  int page_lines;
  PrintFont font_after;
};

// The page lengths and fonts of the printer font choices, as the settings window lists them.
const SetupCase kSetups[] = {
    {"StandardFontSetsNothing", 0, false, 53, PrintFont{}},
    {"CourierNew10", 1, false, 63, kCourier10},
    {"CourierNew11", 2, false, 56, kCourier11},
    {"CourierNew12", 3, false, 51, kCourier12},
    {"RefusedFontFallsBackToTheStandardLength", 3, true, 53, PrintFont{}},
    {"ChoiceOutOfRangeIsTheStandardFont", 7, false, 53, PrintFont{}},
};

TEST(SetupPrinter, SetsFontAndPageLinesByFontChoice) {
  for (const auto& c : kSetups) {
    PageRecorder recorder;
    recorder.set_refuse_fonts(c.printer_refuses_fonts);
    PrintRun run;
    // The choice in PrintRun is a 16-bit field, while the table uses int; the cast makes the
    // narrowing explicit.
    run.PrinterFontChoice = static_cast<std::int16_t>(c.font_choice);
    SetupPrinter(run, recorder);
    EXPECT_EQ(run.PageLines, c.page_lines) << c.name;
    EXPECT_EQ(recorder.font(), c.font_after) << c.name;
    EXPECT_EQ(recorder.PageTexts(), (Pages{{""}})) << c.name << ": one empty line";
  }
}

TEST(SetupPrinter, ItsEmptyLineIsInTheFontInEffectBeforeTheCall) {
  PageRecorder recorder;
  ASSERT_TRUE(recorder.SetFont(kCourier10));
  PrintRun run;
  run.PrinterFontChoice = 3;
  SetupPrinter(run, recorder);
  recorder.PrintAt(2, "x", true);
  const auto pages = recorder.Pages();
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].lines.size(), 2u);
  EXPECT_EQ(pages[0].lines[0].font, kCourier10);
  EXPECT_EQ(pages[0].lines[1].font, kCourier12);
}

// One start of a report: what the user answers, and what must be printed and returned.
struct StartCase {
  const char* name;
  bool has_data;
  // The text the prompt returns. Exactly "1" means cancel, so a header of that one character
  // cannot be printed.
  const char* typed_header;
  ReportStart start;
  bool prompt_shown;
  // A started report opens with three lines: the empty one from the set-up, the header from column
  // 2 and another empty one.
  Pages pages;
};

const StartCase kStarts[] = {
    {"NothingToPrintAsksNothing", false, "x", ReportStart::kNothingToPrint, false, {}},
    // Cancel answers "1"; not even the set-up's empty line is printed.
    {"CancelPrintsNothing", true, "1", ReportStart::kCancelled, true, {}},
    {"EmptyHeaderPrintsAnEmptyHeaderLine", true, "", ReportStart::kStarted, true,
     {{"", "", ""}}},
    {"HeaderAtColumnTwo", true, "Smith family", ReportStart::kStarted, true,
     {{"", " Smith family", ""}}},
    {"OnlyTheSingleCharacterOneCancels", true, "11", ReportStart::kStarted, true,
     {{"", " 11", ""}}},
};

TEST(BeginReport, AsksTheHeaderAndPrintsTheOpeningLines) {
  for (const auto& c : kStarts) {
    PageRecorder recorder;
    PrintRun run;
    bool asked = false;
    // The header prompt is passed in as a function, so the test can answer it and see whether it
    // was called. It must not run without data, and it has to run before the set-up, or a
    // cancelled report would leave an empty line.
    const ReportStart start = BeginReport(
        c.has_data,
        [&] {
          asked = true;
          return std::string(c.typed_header);
        },
        run, recorder);
    EXPECT_EQ(start, c.start) << c.name;
    EXPECT_EQ(asked, c.prompt_shown) << c.name;
    EXPECT_EQ(recorder.PageTexts(), c.pages) << c.name;
    // The answer is stored in the run even on a cancel, where PrintHeader then holds "1".
    if (c.prompt_shown) {
      EXPECT_EQ(run.PrintHeader, c.typed_header) << c.name;
    }
  }
}

TEST(BeginReport, SetsPageLinesFromTheFontChoice) {
  PageRecorder recorder;
  PrintRun run;
  run.PrinterFontChoice = 2;
  ASSERT_EQ(BeginReport(true, [] { return std::string("h"); }, run, recorder),
            ReportStart::kStarted);
  EXPECT_EQ(run.PageLines, 56);
}

// Each break adds two empty lines and the footer, starts a page and runs the set-up again, which
// gives the next page its empty first line. The header is not repeated, and the last page has no
// footer because FinishPrintout prints none.
TEST(BreakPage, PrintsTheFooterAtColumnFortyAndSetsUpTheNextPage) {
  PageRecorder recorder;
  PrintRun run;
  run.PrinterFontChoice = 1;
  BeginReport(true, [] { return std::string("H"); }, run, recorder);
  recorder.PrintAt(2, "row", true);
  BreakPage(run, recorder);
  EXPECT_EQ(recorder.PageNumber(), 2);
  recorder.PrintAt(2, "next", true);
  BreakPage(run, recorder);
  recorder.PrintAt(2, "last", true);
  FinishPrintout(recorder);
  // "Page" starts in column 40, then the number as an item: blank, number, blank.
  const std::string footer1 = std::string(39, ' ') + "Page 1";
  const std::string footer2 = std::string(39, ' ') + "Page 2";
  EXPECT_EQ(recorder.PageTexts(), (Pages{{"", " H", "", " row", "", "", footer1},
                                         {"", " next", "", "", footer2},
                                         {"", " last"}}));
  const auto pages = recorder.Pages();
  ASSERT_EQ(pages.size(), 3u);
  // PageTexts drops trailing blanks, so the blank after the number can be seen only in the line's
  // own text.
  EXPECT_EQ(pages[0].lines[6].text, footer1 + " ");
  EXPECT_EQ(pages[1].lines[1].font, kCourier10) << "each page gets the font again";
  EXPECT_EQ(pages[2].lines[1].font, kCourier10);
  EXPECT_TRUE(recorder.document_ended());
}

TEST(FinishPrintout, AOnePageReportHasNoPageNumber) {
  PageRecorder recorder;
  PrintRun run;
  BeginReport(true, [] { return std::string("H"); }, run, recorder);
  for (int row = 1; row <= 25; ++row) recorder.PrintAt(2, std::to_string(row), true);
  FinishPrintout(recorder);
  const auto pages = recorder.PageTexts();
  ASSERT_EQ(pages.size(), 1u);
  // Three opening lines and 25 rows make 28; FinishPrintout adds no line of its own.
  EXPECT_EQ(pages[0].size(), 28u);
  for (const auto& line : pages[0]) EXPECT_EQ(line.find("Page"), std::string::npos) << line;
}

}  // namespace
}  // namespace plenvora
