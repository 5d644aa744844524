#pragma once
// The printer as the reports see it: text at character columns, lines, pages, a font.
// Report builders write only to a PrintSink; PageRecorder keeps the pages as text lines,
// the desktop program paints them on a printer or into a PDF.

#include <string>
#include <string_view>
#include <vector>

namespace plenvora {

struct PrintFont {
  std::string name;  // empty: the printer's standard font
  int point_size = 0;
  bool bold = false;
  friend bool operator==(const PrintFont&, const PrintFont&) = default;
};

class PrintSink {
 public:
  virtual ~PrintSink() = default;
  // Move to column `column` (1-based; on the next line when already past it), print.
  virtual void PrintAt(int column, std::string_view text, bool end_line) = 0;
  // Print at the current position.
  virtual void Print(std::string_view text, bool end_line) = 0;
  // A number printed as an item: one blank before it and one after.
  virtual void PrintNumberItem(long long number, bool end_line) = 0;
  virtual void EndLine() = 0;
  virtual int PageNumber() const = 0;
  virtual void NewPage() = 0;
  virtual void EndDocument() = 0;
  // false when the printer refuses the font.
  virtual bool SetFont(const PrintFont& font) = 0;
  // The image of a window, as PNG bytes, filling the rest of the page.
  virtual void PrintImage(const std::vector<unsigned char>& png) = 0;
};

}  // namespace plenvora
