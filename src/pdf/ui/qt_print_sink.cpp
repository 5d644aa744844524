#include "pdf/ui/qt_print_sink.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <cmath>

#include "pdf/ui/user_paper.h"

namespace plenvora::ui {
namespace {

constexpr double kStandardPoints = 10;
// A quarter inch, about what printers cannot print on anyway.
constexpr double kMarginPoints = 18;

int CharacterCount(const QString& text) {
  int count = 0;
  for (const QChar c : text) count += c.isLowSurrogate() ? 0 : 1;
  return count;
}

// The width of one column. For a fixed-pitch font that is every character's advance, which
// the text itself is drawn with; Qt's averageCharWidth() comes from rounded metrics and
// would let the columns drift from the text by a point across a line.
double ColumnWidth(const QFont& font, const QPaintDevice* device) {
  const QFontMetricsF metrics(font, device);
  if (QFontInfo(font).fixedPitch()) return metrics.horizontalAdvance(QString(100, '0')) / 100;
  return metrics.averageCharWidth();
}

}  // namespace

QtPrintSink::QtPrintSink(QPagedPaintDevice& device, double scale)
    : device_(device), scale_(scale > 0 ? scale : 1.0), font_(FontFor(PrintFont{})) {
  MeasureFont();
}

void QtPrintSink::MeasureFont() {
  const QFontMetricsF metrics(font_, &device_);
  line_spacing_ = metrics.lineSpacing();
  ascent_ = metrics.ascent();
  column_width_ = ColumnWidth(font_, &device_);
  // At the device's resolution, as the painter resolves the font.
  raw_font_ = QRawFont::fromFont(QFont(font_, &device_));
  latin1_glyphs_.fill(0);
}

quint32 QtPrintSink::GlyphFor(char32_t character) {
  if (character < latin1_glyphs_.size()) {
    quint32& glyph = latin1_glyphs_[character];
    if (glyph == 0) glyph = raw_font_.glyphIndexesForString(QString(QChar(character))).value(0);
    return glyph;
  }
  return raw_font_.glyphIndexesForString(QString::fromUcs4(&character, 1)).value(0);
}

bool QtPrintSink::AppendGlyphs(const QString& text, double x, double baseline) {
  if (!raw_font_.isValid()) return false;
  const qsizetype start = line_glyphs_.size();
  const auto undo = [&] {
    line_glyphs_.resize(start);
    line_positions_.resize(start);
    return false;
  };
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    if (code < 0x20 || (code >= 0x7F && code < 0xA0) ||
        (code >= 0x300 && (c.isSurrogate() || c.isMark())))
      return undo();
    if (code != u' ') {
      const quint32 glyph = GlyphFor(code);
      if (glyph == 0) return undo();  // the text engine would take it from another font
      line_glyphs_.append(glyph);
      line_positions_.append(QPointF(x, baseline));
    }
    x += column_width_;
  }
  return true;
}

void QtPrintSink::DrawLine() {
  if (line_glyphs_.isEmpty()) return;
  if (painter_.isActive()) {
    QGlyphRun run;
    run.setRawFont(raw_font_);
    run.setGlyphIndexes(line_glyphs_);
    run.setPositions(line_positions_);
    painter_.drawGlyphRun(QPointF(0, 0), run);
  }
  line_glyphs_.clear();
  line_positions_.clear();
}

double QtPrintSink::PageWidth() const { return device_.width() / scale_; }
double QtPrintSink::PageHeight() const { return device_.height() / scale_; }

QtPrintSink::~QtPrintSink() {
  DrawLine();
  if (painter_.isActive()) painter_.end();
}

QFont QtPrintSink::FontFor(const PrintFont& font) {
  QFont qt_font;
  QStringList families;
  if (!font.name.empty()) families << QString::fromStdString(font.name);
  families << "Liberation Mono" << "DejaVu Sans Mono";
  qt_font.setFamilies(families);
  qt_font.setStyleHint(QFont::TypeWriter);
  qt_font.setFixedPitch(true);
  qt_font.setPointSizeF(font.name.empty() || font.point_size <= 0 ? kStandardPoints
                                                                  : font.point_size);
  qt_font.setBold(!font.name.empty() && font.bold);
  // Unhinted outlines keep the advance widths those of the font, so columns stay exact.
  qt_font.setHintingPreference(QFont::PreferNoHinting);
  qt_font.setKerning(false);
  return qt_font;
}

int QtPrintSink::LinesPerPage(const PrintFont& font, QPagedPaintDevice& device) {
  const QFontMetricsF metrics(FontFor(font), &device);
  return static_cast<int>(std::floor(device.height() / metrics.lineSpacing() + 1e-9));
}

bool QtPrintSink::EnsureStarted() {
  if (failed_) return false;
  if (ended_) {
    // Output after the end of a document starts the next one.
    ended_ = false;
    started_ = false;
    page_pending_ = false;
    page_number_ = 1;
  }
  if (!started_) {
    if (!painter_.begin(&device_)) {
      failed_ = true;
      return false;
    }
    started_ = true;
    painter_.scale(scale_, scale_);
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    top_ = 0;
  }
  if (page_pending_) {
    DrawLine();
    page_pending_ = false;
    if (!device_.newPage()) {
      failed_ = true;
      return false;
    }
    top_ = 0;
  }
  return true;
}

bool QtPrintSink::FeedSheet() {
  if (!device_.newPage()) {
    failed_ = true;
    return false;
  }
  ++page_number_;
  ++overflow_breaks_;
  top_ = 0;
  return true;
}

void QtPrintSink::PlaceText(const QString& text) {
  if (text.isEmpty() || !EnsureStarted()) return;
  if (top_ > 0 && top_ + line_spacing_ > PageHeight() + 1e-6) {
    // Below the printable area: feed the next sheet and print on its first line.
    DrawLine();
    if (!FeedSheet()) return;
  }
  const QPointF at((column_ - 1) * column_width_, top_ + ascent_);
  if (!AppendGlyphs(text, at.x(), at.y())) {
    DrawLine();  // what came before stays beneath it, as when each text was drawn at once
    painter_.drawText(at, text);
  }
  column_ += CharacterCount(text);
}

void QtPrintSink::PrintAt(int column, std::string_view text, bool end_line) {
  if (column < 1) column = 1;
  if (column_ > column) EndLine();
  column_ = column;
  Print(text, end_line);
}

void QtPrintSink::Print(std::string_view text, bool end_line) {
  std::size_t start = 0;
  while (true) {
    const std::size_t brk = text.find_first_of("\r\n", start);
    const std::string_view piece =
        text.substr(start, brk == std::string_view::npos ? std::string_view::npos : brk - start);
    PlaceText(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
    if (brk == std::string_view::npos) break;
    EndLine();
    start = brk + 1;
    if (text[brk] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  if (end_line) EndLine();
}

void QtPrintSink::PrintNumberItem(long long number, bool end_line) {
  Print(" " + std::to_string(number) + " ", end_line);
}

void QtPrintSink::EndLine() {
  if (!EnsureStarted()) return;
  DrawLine();
  top_ += line_spacing_;
  column_ = 1;
}

int QtPrintSink::PageNumber() const { return page_number_; }

void QtPrintSink::NewPage() {
  if (!EnsureStarted()) return;
  page_pending_ = true;
  ++page_number_;
  column_ = 1;
}

void QtPrintSink::EndDocument() {
  DrawLine();
  if (started_ && !ended_ && painter_.isActive()) painter_.end();
  if (started_) ended_ = true;
}

bool QtPrintSink::SetFont(const PrintFont& font) {
  const QFont qt_font = FontFor(font);
  if (!QFontInfo(qt_font).fixedPitch()) return false;
  if (qt_font == font_) return true;  // measured and loaded already
  DrawLine();
  font_ = qt_font;
  MeasureFont();
  if (painter_.isActive()) painter_.setFont(font_);
  return true;
}

void QtPrintSink::PrintImage(const std::vector<unsigned char>& png) {
  QImage image;
  if (!image.loadFromData(png.data(), static_cast<int>(png.size())) || !EnsureStarted()) return;
  if (column_ > 1) EndLine();
  DrawLine();
  QSizeF room(PageWidth(), PageHeight() - top_);
  if (room.height() < PageHeight() / 4.0) {
    // Too little left for a picture: it gets a page of its own.
    if (!FeedSheet()) return;
    room.setHeight(PageHeight());
  }
  const QSizeF size = QSizeF(image.size()).scaled(room, Qt::KeepAspectRatio);
  painter_.drawImage(QRectF(QPointF(0, top_), size), image);
  top_ += size.height();
}

void SetUpPage(QPagedPaintDevice& device) {
  // Refused where the printer needs wider margins; its own then stay.
  device.setPageMargins(QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints),
                        QPageLayout::Point);
}

void SetUpUserPage(QPagedPaintDevice& device) {
  // Fuzzy: the locale's whole millimetres (216 x 279) stand for Letter.
  const PaperSize paper = UserPaper();
  device.setPageSize(QPageSize(QSizeF(paper.width_mm, paper.height_mm), QPageSize::Millimeter,
                               QString(), QPageSize::FuzzyMatch));
  SetUpPage(device);
}

void SetUpPdfPage(QPdfWriter& writer) {
  writer.setResolution(kPageResolution);
  SetUpUserPage(writer);
}

}  // namespace plenvora::ui
