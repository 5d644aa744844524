// PageRecorder: texts land at their character columns, lines and pages as on paper.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/page_recorder.h"

namespace plenvora {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// One page layout: the calls to make on an empty recorder and the lines that must come out, page
// by page.
struct LayoutCase {
  const char* name;
  std::function<void(PageRecorder&)> print;
  Pages pages;  // written by hand from the column rules: column 1 is the first character
};

// The last argument of PrintAt, Print and PrintNumberItem tells whether the line ends after the
// text; with false, the next text can go on in the same line.
const LayoutCase kLayouts[] = {
    {"PrintAtPadsWithBlanksToTheColumn",
     [](PageRecorder& p) {
       // "ab" fills columns 5 and 6, so the next position is 7 and three blanks lead to column 10.
       p.PrintAt(5, "ab", false);
       p.PrintAt(10, "cd", true);
     },
     {{"    ab   cd"}}},
    {"PrintAtTheCurrentColumnStaysOnTheLine",
     [](PageRecorder& p) {
       p.PrintAt(1, "abcd", false);  // next position is column 5
       p.PrintAt(5, "e", true);
     },
     {{"abcde"}}},
    {"PrintAtPastTheColumnMovesToThatColumnOfTheNextLine",
     [](PageRecorder& p) {
       p.PrintAt(2, "abcdef", false);  // next position is column 8
       // Column 5 already lies behind the current position. Printed text is not overwritten: the
       // line ends, and x goes to column 5 of the next one.
       p.PrintAt(5, "x", true);
     },
     {{" abcdef", "    x"}}},
    {"PrintContinuesAtTheCurrentPosition",
     [](PageRecorder& p) {
       p.PrintAt(3, "ab", false);
       p.Print("cd", false);
       p.Print("e", true);
       p.Print("f", true);
     },
     {{"  abcde", "f"}}},
    {"NumberItemHasABlankEachSide",
     [](PageRecorder& p) {
       p.PrintAt(40, "Page", false);
       // "Page" fills columns 40 to 43, the item's own blanks go to 44 and 47 with 12 between
       // them, and the bar lands in column 48.
       p.PrintNumberItem(12, false);
       p.Print("|", true);
     },
     {{std::string(39, ' ') + "Page 12 |"}}},
    {"EndLineOnAnEmptyLineGivesAnEmptyLine",
     [](PageRecorder& p) {
       // With nothing on the line, EndLine gives an empty line. After a text printed with true, it
       // does not end that same line twice but adds a new empty one, hence two empty lines between
       // a and b.
       p.EndLine();
       p.PrintAt(2, "a", true);
       p.EndLine();
       p.EndLine();
       p.PrintAt(2, "b", true);
     },
     {{"", " a", "", "", " b"}}},
    {"LineBreaksInsideATextStartAtTheLeftMargin",
     [](PageRecorder& p) {
       // The starting column holds for the first line of the text alone. The blank before each
       // "Year" is part of the text itself.
       p.PrintAt(2, "Title\r\n\r\n Year 1\r\n Year 2\r\n", true);
     },
     // The text's last break leaves an empty line that the print then ends.
     {{" Title", "", " Year 1", " Year 2", ""}}},
    {"LoneLfAndCrAlsoBreak",
     [](PageRecorder& p) { p.PrintAt(1, "a\nb\rc", true); },
     {{"a", "b", "c"}}},
    {"ColumnsCountCharactersNotBytes",
     [](PageRecorder& p) {
       // Three characters from column 2 leave the position at 5, so x in column 6 needs one blank.
       // Counted in bytes the position would be 7, and x would move to the next line.
       p.PrintAt(2, "\xC3\xA9t\xC3\xA9", false);  // "été": three characters, five bytes
       p.PrintAt(6, "x", true);
     },
     {{" \xC3\xA9t\xC3\xA9 x"}}},
    {"ColumnBelowOneIsColumnOne",
     [](PageRecorder& p) { p.PrintAt(0, "a", true); },
     {{"a"}}},
    {"NewPageEndsAnUnfinishedLine",
     [](PageRecorder& p) {
       p.PrintAt(3, "x", false);
       // The open line is ended and kept on its page, so the x is not lost and does not run into
       // the y.
       p.NewPage();
       p.PrintAt(1, "y", true);
       p.EndDocument();
     },
     {{"  x"}, {"y"}}},
    {"EndDocumentAfterNewPageAddsNoEmptyPage",
     [](PageRecorder& p) {
       p.PrintAt(1, "one", true);
       p.NewPage();
       p.PrintAt(1, "two", true);
       // NewPage moves the position but does not create a page yet; a page comes into being with
       // its first content. A report may therefore end each page with NewPage, the last one
       // included.
       p.NewPage();
       p.EndDocument();
     },
     {{"one"}, {"two"}}},
    {"TrailingBlanksAreNotPartOfTheLineText",
     [](PageRecorder& p) { p.PrintAt(5, "a   ", true); },
     {{"    a"}}},
};

TEST(PageRecorder, PlacesTextsAtTheirColumns) {
  for (const auto& c : kLayouts) {
    PageRecorder recorder;
    // Each case gets a new recorder, so no position, font or page carries over.
    c.print(recorder);
    EXPECT_EQ(recorder.PageTexts(), c.pages) << c.name;
  }
}

TEST(PageRecorder, PageNumberCountsNewPagesAndRestartsWithTheNextDocument) {
  PageRecorder recorder;
  // The number is 1 even before anything is printed, when there are no pages yet.
  EXPECT_EQ(recorder.PageNumber(), 1);
  recorder.PrintAt(1, "a", true);
  recorder.NewPage();
  EXPECT_EQ(recorder.PageNumber(), 2);
  recorder.PrintAt(1, "b", true);
  recorder.NewPage();
  recorder.EndDocument();
  EXPECT_TRUE(recorder.document_ended());
  // Printing after EndDocument opens the next document without a further call. The numbering
  // starts again, but PageTexts still returns the pages of both documents.
  recorder.PrintAt(1, "c", true);
  EXPECT_EQ(recorder.PageNumber(), 1);
  EXPECT_EQ(recorder.PageTexts(), (Pages{{"a"}, {"b"}, {"c"}}));
}

TEST(PageRecorder, ReportTextEndsLinesWithLfAndStartsLaterPagesWithAFormFeed) {
  PageRecorder recorder;
  recorder.EndLine();
  recorder.PrintAt(2, "head  ", true);
  recorder.NewPage();
  recorder.EndLine();
  recorder.PrintAt(3, "x", true);
  recorder.NewPage();
  recorder.EndDocument();
  // The form feed stands before the second page and not after the first, so the NewPage that
  // closes the last page leaves none at the end. The blanks after "head" are dropped as well.
  EXPECT_EQ(recorder.ToReportText(), "\n head\n\f\n  x\n");
}

TEST(PageRecorder, NothingPrintedGivesNoPagesAndAnEmptyReport) {
  PageRecorder recorder;
  EXPECT_TRUE(recorder.Pages().empty());
  EXPECT_EQ(recorder.ToReportText(), "");
}

// A change of font affects what is printed afterwards and leaves earlier lines as they were. An
// empty line has no segments, so its font has to be kept on the line itself.
TEST(PageRecorder, KeepsTheFontOfEachTextAndLine) {
  PageRecorder recorder;
  const PrintFont courier{"Courier New", 12, true};
  recorder.EndLine();  // in the standard font
  ASSERT_TRUE(recorder.SetFont(courier));
  recorder.PrintAt(2, "abc", true);
  const auto pages = recorder.Pages();
  // The sizes are asserted first because the checks below index into the lists.
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].lines.size(), 2u);
  EXPECT_EQ(pages[0].lines[0].font, PrintFont{});
  EXPECT_EQ(pages[0].lines[1].font, courier);
  ASSERT_EQ(pages[0].lines[1].segments.size(), 1u);
  EXPECT_EQ(pages[0].lines[1].segments[0], (PrintedSegment{2, "abc", courier}));
}

TEST(PageRecorder, RefusedFontLeavesTheCurrentFont) {
  PageRecorder recorder;
  // Makes the recorder act like a printer without the wanted font: SetFont returns false and
  // changes nothing.
  recorder.set_refuse_fonts(true);
  EXPECT_FALSE(recorder.SetFont({"Courier New", 10, true}));
  EXPECT_EQ(recorder.font(), PrintFont{});
}

TEST(PageRecorder, TextBelowTheSheetStartsANewPageByItself) {
  // The argument is the number of lines on a sheet. The fourth text does not fit on three lines,
  // so it opens page 2 by itself.
  PageRecorder recorder(3);
  for (const char* text : {"1", "2", "3", "4"}) recorder.PrintAt(1, text, true);
  EXPECT_EQ(recorder.PageNumber(), 2);
  // Counts the automatic page changes; NewPage does not add to it, as the next test shows with 0.
  EXPECT_EQ(recorder.overflow_breaks(), 1);
  recorder.NewPage();
  recorder.EndDocument();
  EXPECT_EQ(recorder.PageTexts(), (Pages{{"1", "2", "3"}, {"4"}}));
}

TEST(PageRecorder, EmptyLinesBelowTheSheetAreLost) {
  PageRecorder recorder(2);
  recorder.PrintAt(1, "a", true);
  recorder.PrintAt(1, "b", true);
  // The sheet of two lines is full here. Unlike a text, an empty line does not open a new page, so
  // these two leave no trace in the page or in the count.
  recorder.EndLine();
  recorder.EndLine();
  recorder.NewPage();
  recorder.EndDocument();
  EXPECT_EQ(recorder.PageTexts(), (Pages{{"a", "b"}}));
  EXPECT_EQ(recorder.overflow_breaks(), 0);
}

TEST(PageRecorder, KeepsImagesWhereTheyWerePrinted) {
  PageRecorder recorder;
  recorder.PrintAt(1, "title", true);
  recorder.PrintImage({0x89, 'P', 'N', 'G'});
  recorder.NewPage();
  recorder.EndDocument();
  const auto pages = recorder.Pages();
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].images.size(), 1u);
  // The number of lines printed on the page before the image; the image itself takes up no line.
  EXPECT_EQ(pages[0].images[0].after_line, 1);
  EXPECT_EQ(pages[0].images[0].png.size(), 4u);
}

}  // namespace
}  // namespace plenvora

namespace plenvora {
namespace {

// ReplayDocument turns recorded pages back into print calls. The original mixes two fonts on one
// page, two texts on one line, an image and a second page, so that a detail lost on the way shows
// up in the copy.
TEST(ReplayDocument, GivesTheSamePagesFontsAndImagesOnAnotherSink) {
  PageRecorder original;
  const PrintFont courier{"Courier New", 11, true};
  // Printed before SetFont, so the first line is in another font than the rest and the replay has
  // to switch fonts within the page.
  original.EndLine();
  original.SetFont(courier);
  original.PrintAt(2, "head", false);
  original.PrintAt(20, "x", true);
  original.PrintImage({1, 2, 3});
  original.NewPage();
  original.EndLine();
  original.PrintAt(40, "Page", false);
  original.PrintNumberItem(2, true);
  original.NewPage();
  original.EndDocument();

  PageRecorder copy;
  ReplayDocument(original.Pages(), copy);
  // The copy gets no EndDocument from this test; the replay has to end the document itself.
  EXPECT_TRUE(copy.document_ended());
  EXPECT_EQ(copy.ToReportText(), original.ToReportText());
  const auto a = original.Pages();
  const auto b = copy.Pages();
  // Equal sizes are asserted at each level because the loops index both lists with the same
  // counter.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t p = 0; p < a.size(); ++p) {
    ASSERT_EQ(a[p].lines.size(), b[p].lines.size()) << "page " << p;
    for (std::size_t l = 0; l < a[p].lines.size(); ++l) {
      EXPECT_EQ(a[p].lines[l].font, b[p].lines[l].font) << "page " << p << " line " << l;
      // Segments hold column and font of each piece. Comparing them also finds a line replayed as
      // one padded text, which would look the same in the report text.
      EXPECT_EQ(a[p].lines[l].segments, b[p].lines[l].segments) << "page " << p << " line " << l;
      EXPECT_EQ(a[p].lines[l].text, b[p].lines[l].text) << "page " << p << " line " << l;
    }
    ASSERT_EQ(a[p].images.size(), b[p].images.size()) << "page " << p;
  }
  // The image follows the empty line and the "head" line of its page.
  EXPECT_EQ(b[0].images[0].after_line, 2);
}

}  // namespace
}  // namespace plenvora
