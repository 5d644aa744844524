#pragma once
// A PrintSink that keeps the printed pages as text lines, exactly as they are laid out on
// paper: each text at its character column (column 1 is the first character of a line).
// Used by the tests, by `plenvora-calc --format report`, and as the document the desktop
// program hands to the printer or the PDF writer.

#include <string>
#include <string_view>
#include <vector>

#include "base/print_sink.h"

namespace plenvora {

// One text as it was placed: its first column and the font it was printed in.
struct PrintedSegment {
  int column = 1;
  std::string text;  // UTF-8, without line breaks
  PrintFont font;
  friend bool operator==(const PrintedSegment&, const PrintedSegment&) = default;
};

struct PrintedLine {
  std::vector<PrintedSegment> segments;  // in printing order, columns rising
  PrintFont font;                        // the font in effect when the line was ended
  // The whole line: every segment at its column, blanks in between. Trailing blanks kept
  // (a number item ends in one); ToReportText removes them.
  std::string text;
};

struct PrintedImage {
  int after_line = 0;  // number of lines on the page before the image
  std::vector<unsigned char> png;
};

struct PrintedPage {
  std::vector<PrintedLine> lines;
  std::vector<PrintedImage> images;
};

class PageRecorder : public PrintSink {
 public:
  // `lines_per_sheet` is the physical page: when a text would land on the line after the
  // last one that fits, the recorder starts a new page by itself (empty lines ended beyond
  // the bottom are lost, as on paper), like a printer driver. 0: no limit (the default;
  // the reports break their own pages).
  explicit PageRecorder(int lines_per_sheet = 0);

  void PrintAt(int column, std::string_view text, bool end_line) override;
  // A line break inside `text` (CR LF, LF or CR) starts a new line at column 1.
  void Print(std::string_view text, bool end_line) override;
  void PrintNumberItem(long long number, bool end_line) override;
  void EndLine() override;
  int PageNumber() const override;
  void NewPage() override;
  // A page begun by NewPage and left empty is not part of the document.
  void EndDocument() override;
  bool SetFont(const PrintFont& font) override;
  void PrintImage(const std::vector<unsigned char>& png) override;

  // Tests: make SetFont refuse every font (as a printer without it would).
  void set_refuse_fonts(bool refuse) { refuse_fonts_ = refuse; }
  const PrintFont& font() const { return font_; }
  // Whether EndDocument has run since the last output.
  bool document_ended() const { return ended_; }
  // Pages automatically started because a text fell below `lines_per_sheet`.
  int overflow_breaks() const { return overflow_breaks_; }

  // Every page printed so far; the page being printed (and its unfinished line) included
  // until EndDocument drops it when it is empty.
  std::vector<PrintedPage> Pages() const;
  // The lines of each page as text, trailing blanks removed.
  std::vector<std::vector<std::string>> PageTexts() const;
  // The `--format report` form: trailing blanks removed, every line ended by LF, each
  // later page begun by a form feed directly before its first line.
  std::string ToReportText() const;

 private:
  bool CurrentLineEmpty() const;
  void StartIfEnded();
  void PlaceText(std::string_view text);
  void FinishPendingLine();

  int lines_per_sheet_;
  std::vector<PrintedPage> pages_;  // the last one is the page being printed
  PrintedLine line_;                // the line being printed
  int column_ = 1;                  // the next print position on that line
  int page_number_ = 1;
  PrintFont font_;
  bool refuse_fonts_ = false;
  bool ended_ = false;
  int overflow_breaks_ = 0;
};

// Prints recorded pages again on another sink: each text at its column in its font, each
// line ended in its font, the images where they were, a new page between pages, then the
// end of the document. How the target lays out a page (a sheet too short) is its own.
void ReplayDocument(const std::vector<PrintedPage>& pages, PrintSink& sink);

}  // namespace plenvora
