#pragma once
// The PrintSink on paper: paints the reports on a QPagedPaintDevice (a QPrinter for the
// default printer, a QPdfWriter for a PDF file).
//
// Column c starts at (c - 1) x the current font's average character width from the left
// edge of the printable area; a line is the current font's line spacing high. The
// standard font (font choice 0, an empty PrintFont name) is Liberation Mono 10 point, a
// fixed-pitch font, so the columns of every report line up; "Courier New" resolves through
// fontconfig (Liberation Mono where the real one is not installed). Like a printer driver
// the sink starts a new page by itself when a text would fall below the printable area.
//
// Depends on Qt Gui only (no widgets), so the command line's PDF module can use it.

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/print_sink.h"

class QPagedPaintDevice;
class QPdfWriter;

namespace plenvora::ui {

class QtPrintSink : public PrintSink {
 public:
  // Paints on `device`, which must outlive the sink. Painting begins with the first
  // output (an EndLine counts) and ends with EndDocument or the destructor. Everything is
  // drawn `scale` times its size (below 1 where a printer's wide margins leave fewer lines
  // than a report's page holds), the page holding 1 / `scale` times as much.
  explicit QtPrintSink(QPagedPaintDevice& device, double scale = 1.0);
  ~QtPrintSink() override;
  QtPrintSink(const QtPrintSink&) = delete;
  QtPrintSink& operator=(const QtPrintSink&) = delete;

  void PrintAt(int column, std::string_view text, bool end_line) override;
  void Print(std::string_view text, bool end_line) override;
  void PrintNumberItem(long long number, bool end_line) override;
  void EndLine() override;
  int PageNumber() const override;
  // The new page is started on the device only when something is printed on it, so that
  // ending the document right after a new page adds no empty sheet.
  void NewPage() override;
  void EndDocument() override;
  // false (the font stays) when no fixed-pitch font can be found for the name.
  bool SetFont(const PrintFont& font) override;
  // The image scaled, keeping its proportions, into the rest of the page.
  void PrintImage(const std::vector<unsigned char>& png) override;

  // The device refused to start the document or a new page; what follows is not painted.
  bool failed() const { return failed_; }
  // Pages started by the sink itself because a text fell below the printable area.
  int overflow_breaks() const { return overflow_breaks_; }

  // The Qt font for a PrintFont (the standard font for an empty name).
  static QFont FontFor(const PrintFont& font);
  // How many lines of `font` fit on one page of `device`'s printable area.
  static int LinesPerPage(const PrintFont& font, QPagedPaintDevice& device);

 private:
  bool EnsureStarted();
  void PlaceText(const QString& text);
  // A sheet the sink feeds itself (a text or a picture below the printable area); false
  // when the device refused it.
  bool FeedSheet();
  void MeasureFont();
  // The texts of a line are collected as glyphs at their columns and drawn as one glyph
  // run when the line ends, the font changes or the page does: a fixed-pitch line needs
  // no shaping, and its blanks need no glyphs. false: `text` needs the text engine
  // (a character the font lacks, a combining mark, a control character).
  bool AppendGlyphs(const QString& text, double x, double baseline);
  void DrawLine();
  quint32 GlyphFor(char32_t character);

  // The printable area in the painter's units.
  double PageWidth() const;
  double PageHeight() const;

  QPagedPaintDevice& device_;
  double scale_;
  QPainter painter_;
  QFont font_;
  // The current font's metrics on the device, measured once per font.
  double line_spacing_ = 0;
  double ascent_ = 0;
  double column_width_ = 0;
  // The current font as loaded for the device, with the glyphs of the characters below
  // 256 looked up once (0: not yet; the font's missing glyph is 0 as well, looked up again).
  QRawFont raw_font_;
  std::array<quint32, 256> latin1_glyphs_{};
  QList<quint32> line_glyphs_;
  QList<QPointF> line_positions_;
  int column_ = 1;
  double top_ = 0;  // top of the current line, device pixels from the printable area's top
  int page_number_ = 1;
  bool started_ = false;
  bool ended_ = false;
  bool page_pending_ = false;
  bool failed_ = false;
  int overflow_breaks_ = 0;
};

// The resolution the pages are painted at, on paper and in a PDF alike: the font sizes used
// (10, 11, 12 point) are whole pixel sizes at it. Qt renders text at whole pixel sizes, so at
// another resolution a 10 point text would come out a little larger or smaller.
inline constexpr int kPageResolution = 720;

// The page set-up of every printout: margins of a quarter inch where the printer allows
// it. SetUpUserPage adds the user's paper (UserPaper: the locale's LC_PAPER, A4 where none
// is known); SetUpPdfPage is that at kPageResolution, the PDF writer's whole set-up.
void SetUpPage(QPagedPaintDevice& device);
void SetUpUserPage(QPagedPaintDevice& device);
void SetUpPdfPage(QPdfWriter& writer);

}  // namespace plenvora::ui
