/*
 * Records print output in memory as pages of positioned text segments and images, and can replay
 * such pages into another PrintSink. Text gathers in line_ until EndLine moves it to the last
 * entry of pages_; a new page, an image or the end of the document first flushes a pending line.
 * Output after EndDocument begins another document in the same page list, with numbering back at
 * 1.
 */
#include "base/page_recorder.h"

#include <utility>

#include "base/text.h"

namespace plenvora {

namespace {

std::string TrimTrailingBlanks(std::string text) {
  const auto end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

bool PageEmpty(const PrintedPage& page) { return page.lines.empty() && page.images.empty(); }

}  // namespace

// Zero or a negative count means a sheet without end. One page exists from the start, so
// pages_.back() is valid.
PageRecorder::PageRecorder(int lines_per_sheet)
    : lines_per_sheet_(lines_per_sheet > 0 ? lines_per_sheet : 0), pages_(1) {}

// A position moved without text counts as content, so PrintAt(5, "") still leaves a line to
// finish.
bool PageRecorder::CurrentLineEmpty() const { return line_.segments.empty() && column_ == 1; }

void PageRecorder::PrintAt(int column, std::string_view text, bool end_line) {
  StartIfEnded();
  if (column < 1) column = 1;
  // Printing cannot move left on a line: from column 10, a request for column 4 lands on the next
  // line.
  if (column_ > column) EndLine();
  column_ = column;
  Print(text, end_line);
}

void PageRecorder::StartIfEnded() {
  if (!ended_) return;
  // Output after the end of a document starts the next one.
  ended_ = false;
  page_number_ = 1;
  if (!PageEmpty(pages_.back())) pages_.emplace_back();
}

void PageRecorder::Print(std::string_view text, bool end_line) {
  StartIfEnded();
  std::size_t start = 0;
  while (true) {
    const std::size_t brk = text.find_first_of("\r\n", start);
    PlaceText(text.substr(start, brk == std::string_view::npos ? std::string_view::npos : brk - start));
    if (brk == std::string_view::npos) break;
    EndLine();
    start = brk + 1;
    // Takes "\r\n" as one break, while "\n\n" still leaves an empty line between its texts.
    if (text[brk] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  if (end_line) EndLine();
}

void PageRecorder::PlaceText(std::string_view text) {
  if (text.empty()) return;
  // Checked when text arrives, not when its line ends, so PageNumber is already right while the
  // line is pending. The new page is empty, so later segments of the same line do not break again.
  if (lines_per_sheet_ > 0 && static_cast<int>(pages_.back().lines.size()) >= lines_per_sheet_) {
    // The line would fall below the sheet: the driver feeds a new one and prints it on top.
    pages_.emplace_back();
    ++page_number_;
    ++overflow_breaks_;
  }
  // Columns count characters, not bytes. With "ab" in the line and column_ at 6, three blanks fill
  // the gap; the segment keeps its own column and needs no padding.
  const int text_column = CharCount(line_.text) + 1;
  if (text_column < column_) line_.text.append(static_cast<std::size_t>(column_ - text_column), ' ');
  line_.text += text;
  line_.segments.push_back({column_, std::string(text), font_});
  column_ += CharCount(text);
}

void PageRecorder::PrintNumberItem(long long number, bool end_line) {
  Print(" " + std::to_string(number) + " ", end_line);
}

void PageRecorder::EndLine() {
  StartIfEnded();
  // The line takes the font in force at its end, while its segments keep the fonts they were
  // printed in.
  line_.font = font_;
  const bool below_sheet =
      lines_per_sheet_ > 0 && static_cast<int>(pages_.back().lines.size()) >= lines_per_sheet_;
  // An empty line that falls below the sheet is lost, as paper has no room for it.
  if (!(below_sheet && line_.segments.empty())) pages_.back().lines.push_back(std::move(line_));
  line_ = PrintedLine{};
  column_ = 1;
}

void PageRecorder::FinishPendingLine() {
  if (!CurrentLineEmpty()) EndLine();
}

int PageRecorder::PageNumber() const { return page_number_; }

void PageRecorder::NewPage() {
  StartIfEnded();
  // Must come before the new page is added, or the pending text would land on it.
  FinishPendingLine();
  pages_.emplace_back();
  ++page_number_;
}

void PageRecorder::EndDocument() {
  if (ended_) return;
  FinishPendingLine();
  // A page feed just before the end leaves no blank sheet, but one page always remains.
  if (pages_.size() > 1 && PageEmpty(pages_.back())) pages_.pop_back();
  ended_ = true;
}

bool PageRecorder::SetFont(const PrintFont& font) {
  if (refuse_fonts_) return false;
  font_ = font;
  return true;
}

void PageRecorder::PrintImage(const std::vector<unsigned char>& png) {
  StartIfEnded();
  FinishPendingLine();
  // Stores how many lines stand above the image, which ReplayDocument uses to put it back in
  // place.
  pages_.back().images.push_back({static_cast<int>(pages_.back().lines.size()), png});
}

std::vector<PrintedPage> PageRecorder::Pages() const {
  // Works on a copy, so reading in the middle of a line does not end that line. A recorder with no
  // output yields no pages.
  std::vector<PrintedPage> pages = pages_;
  if (!ended_ && !CurrentLineEmpty()) {
    PrintedLine pending = line_;
    pending.font = font_;
    pages.back().lines.push_back(std::move(pending));
  }
  if (!pages.empty() && PageEmpty(pages.back())) pages.pop_back();
  return pages;
}

std::vector<std::vector<std::string>> PageRecorder::PageTexts() const {
  std::vector<std::vector<std::string>> texts;
  for (const PrintedPage& page : Pages()) {
    auto& lines = texts.emplace_back();
    for (const PrintedLine& line : page.lines) lines.push_back(TrimTrailingBlanks(line.text));
  }
  return texts;
}

std::string PageRecorder::ToReportText() const {
  std::string out;
  bool first_page = true;
  for (const auto& page : PageTexts()) {
    // The form feed stands between pages only; none follows the last.
    if (!first_page) out += '\f';
    first_page = false;
    for (const std::string& line : page) {
      out += line;
      out += '\n';
    }
  }
  return out;
}

void ReplayDocument(const std::vector<PrintedPage>& pages, PrintSink& sink) {
  bool have_font = false;
  PrintFont font;
  const auto use_font = [&](const PrintFont& wanted) {
    // The have_font test makes sure the first font is sent even if it equals a default PrintFont.
    if (have_font && wanted == font) return;
    sink.SetFont(wanted);
    font = wanted;
    have_font = true;
  };
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) sink.NewPage();
    const PrintedPage& page = pages[p];
    std::size_t next_image = 0;
    // Relies on images being in order of after_line, as the recorder appends them. An image with
    // after_line 2 comes out before the line at index 2.
    const auto images_up_to = [&](std::size_t line) {
      while (next_image < page.images.size() &&
             static_cast<std::size_t>(page.images[next_image].after_line) <= line)
        sink.PrintImage(page.images[next_image++].png);
    };
    for (std::size_t l = 0; l < page.lines.size(); ++l) {
      images_up_to(l);
      for (const PrintedSegment& segment : page.lines[l].segments) {
        use_font(segment.font);
        sink.PrintAt(segment.column, segment.text, false);
      }
      // Set before EndLine because a sink such as PageRecorder takes the line's font at that
      // moment.
      use_font(page.lines[l].font);
      sink.EndLine();
    }
    // Prints the images that stand below the last line, or on a page without lines.
    images_up_to(page.lines.size());
  }
  sink.EndDocument();
}

}  // namespace plenvora
