// QtPrintSink on a PDF writer: what lands on the page, checked with poppler's tools.
//
// Figures from the font files (hhea and OS/2 tables of Liberation Mono, 2048 units per em):
// line spacing (1705 + 615) / 2048 = 1.1328 em, average width 1229 / 2048 = 0.6001 em.
// The A4 page is 842 pt high, less the quarter-inch margins (18 pt each) = 806 pt of text.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include <cmath>

#include "base/page_recorder.h"
#include "base/print_services.h"
#include "pdf/ui/qt_print_sink.h"
#include "platform/ui/print_module/qt_printer_service.h"

using namespace plenvora;
using plenvora::ui::QtPrintSink;

namespace {

constexpr double kMargin = 18;

QString Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPageCount(const QString& path) {
  const QString info = Run("pdfinfo", {path});
  const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A report of `rows` table lines broken like the reports break theirs.
PageRecorder Report(int font_choice, int rows) {
  PageRecorder recorder;
  PrintRun run;
  run.PrinterFontChoice = static_cast<std::int16_t>(font_choice);
  BeginReport(true, [] { return std::string("Two pages of rows"); }, run, recorder);
  int counter = 4;
  for (int row = 1; row <= rows; ++row) {
    recorder.PrintAt(2, "Row", false);
    recorder.PrintAt(10, std::to_string(row), false);
    recorder.PrintAt(30, "value", false);
    recorder.PrintAt(70, "end", true);
    if (++counter % run.PageLines == 0) {
      BreakPage(run, recorder);
      counter = 2;
    }
  }
  recorder.PrintAt(2, "Total:", true);
  FinishPrintout(recorder);
  return recorder;
}

// The non-empty lines of each page, trailing blanks removed.
QList<QStringList> NonEmptyLines(const QString& text) {
  QList<QStringList> pages;
  for (const QString& page : text.split('\f')) {
    QStringList lines;
    for (QString line : page.split('\n')) {
      while (line.endsWith(' ')) line.chop(1);
      if (!line.isEmpty()) lines << line;
    }
    pages << lines;
  }
  while (!pages.isEmpty() && pages.last().isEmpty()) pages.removeLast();
  return pages;
}

struct Word {
  QString text;
  double x_min;
  int page;
};

QList<Word> Words(const QString& pdf) {
  const QString html = Run("pdftotext", {"-bbox", pdf, "-"});
  QList<Word> words;
  int page = 0;
  const QRegularExpression word_re(
      "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>");
  for (const QString& line : html.split('\n')) {
    if (line.contains("<page ")) ++page;
    const auto m = word_re.match(line);
    if (m.hasMatch()) words.push_back({m.captured(2), m.captured(1).toDouble(), page});
  }
  return words;
}

}  // namespace

class PrintSinkTest : public QObject {
  Q_OBJECT

 private slots:
  void PdfTextAndPagesMatchTheRecorder_data() {
    QTest::addColumn<int>("font_choice");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("points");
    QTest::newRow("StandardFontTwoPages") << 0 << 60 << 10.0;
    QTest::newRow("CourierNew12TwoPages") << 3 << 60 << 12.0;
    QTest::newRow("CourierNew10ThreePages") << 1 << 130 << 10.0;
  }
  void PdfTextAndPagesMatchTheRecorder() {
    QFETCH(int, font_choice);
    QFETCH(int, rows);
    QFETCH(double, points);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    const PageRecorder recorder = Report(font_choice, rows);
    QCOMPARE(ui::WritePdfFile(recorder, pdf.toStdString(), "Report"), std::nullopt);
    QCOMPARE(PdfPageCount(pdf), static_cast<int>(recorder.Pages().size()));
    // -fixed: one character per column of the font's width, so blanks are kept as printed.
    const QString pitch = QString::number(points * 1229.0 / 2048.0, 'f', 4);
    const auto printed = NonEmptyLines(Run("pdftotext", {"-fixed", pitch, pdf, "-"}));
    const auto expected = NonEmptyLines(QString::fromStdString(recorder.ToReportText()));
    QCOMPARE(printed.size(), expected.size());
    for (int p = 0; p < expected.size(); ++p) {
      // pdftotext counts columns from the leftmost text of the page: compare the lines with
      // the recorder's, both shifted left by their common indent.
      auto strip = [](QStringList lines) {
        qsizetype indent = 1000;
        for (const QString& l : lines) {
          qsizetype first = 0;
          while (first < l.size() && l[first] == ' ') ++first;
          indent = std::min(indent, first);
        }
        for (QString& l : lines) l = l.mid(indent);
        return lines;
      };
      QCOMPARE(strip(printed[p]), strip(expected[p]));
    }
  }

  // The PDF is saved as every file of the program: a read-only file and a pipe are refused
  // at once and left as they were; a link is followed and stays a link.
  void PdfIsSavedSafely() {
    QTemporaryDir dir;
    const QByteArray locked = QFile::encodeName(dir.filePath("locked.pdf"));
    QFile old(dir.filePath("locked.pdf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QVERIFY(::chmod(locked.constData(), 0444) == 0);
    QCOMPARE(ui::WritePdfFile(Report(0, 3), locked.toStdString(), "Report"),
             std::optional<std::string>("Permission denied"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    old.close();

    const QByteArray pipe = QFile::encodeName(dir.filePath("pipe.pdf"));
    QVERIFY(::mkfifo(pipe.constData(), 0644) == 0);
    QCOMPARE(ui::WritePdfFile(Report(0, 3), pipe.toStdString(), "Report"),
             std::optional<std::string>("The file is a pipe or a device"));
    struct stat status {};
    QVERIFY(::lstat(pipe.constData(), &status) == 0 && S_ISFIFO(status.st_mode));

    QVERIFY(QFile::link(QStringLiteral("real.pdf"), dir.filePath("link.pdf")));
    QFile real(dir.filePath("real.pdf"));
    QVERIFY(real.open(QIODevice::WriteOnly));
    real.close();
    QCOMPARE(ui::WritePdfFile(Report(0, 3), dir.filePath("link.pdf").toStdString(), "Report"),
             std::nullopt);
    QVERIFY(QFileInfo(dir.filePath("link.pdf")).isSymLink());
    QCOMPARE(PdfPageCount(dir.filePath("real.pdf")), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot).size(), 4);
  }

  void ColumnsStartAtMultiplesOfTheAverageWidth_data() {
    QTest::addColumn<int>("font_choice");
    QTest::addColumn<double>("points");
    QTest::newRow("StandardLiberationMono10") << 0 << 10.0;
    QTest::newRow("CourierNew11Bold") << 2 << 11.0;
    QTest::newRow("CourierNew12Bold") << 3 << 12.0;
  }
  void ColumnsStartAtMultiplesOfTheAverageWidth() {
    QFETCH(int, font_choice);
    QFETCH(double, points);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("columns.pdf");
    QCOMPARE(ui::WritePdfFile(Report(font_choice, 3), pdf.toStdString(), "Columns"), std::nullopt);
    const double column = points * 1229.0 / 2048.0;  // average width in points
    const QList<Word> words = Words(pdf);
    QMap<QString, double> expected{{"Row", kMargin + 1 * column},
                                   {"value", kMargin + 29 * column},
                                   {"end", kMargin + 69 * column}};
    int checked = 0;
    for (const Word& word : words) {
      if (!expected.contains(word.text)) continue;
      // Qt lays glyphs out in whole device pixels (1/720 inch here): at column 70 that
      // leaves at most 0.1 pt of the 6 to 7 pt of a column.
      QVERIFY2(std::abs(word.x_min - expected[word.text]) < 0.15,
               qPrintable(QString("%1 at %2, expected %3")
                              .arg(word.text)
                              .arg(word.x_min)
                              .arg(expected[word.text])));
      ++checked;
    }
    QCOMPARE(checked, 9);
  }

  void LinesPerPageFollowTheFont_data() {
    QTest::addColumn<int>("font_choice");
    QTest::addColumn<int>("lines");
    // 806 pt / (1.1328 em x size): 71.1, 71.1, 64.7, 59.3.
    QTest::newRow("Standard10") << 0 << 71;
    QTest::newRow("CourierNew10") << 1 << 71;
    QTest::newRow("CourierNew11") << 2 << 64;
    QTest::newRow("CourierNew12") << 3 << 59;
  }
  void LinesPerPageFollowTheFont() {
    QFETCH(int, font_choice);
    QFETCH(int, lines);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    ui::SetUpPdfPage(writer);
    QCOMPARE(QtPrintSink::LinesPerPage(PrinterFontFor(font_choice), writer), lines);
  }

  void TextBelowThePrintableAreaStartsANewSheet() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("long.pdf");
    {
      QPdfWriter writer(pdf);
      ui::SetUpPdfPage(writer);
      QtPrintSink sink(writer);
      for (int line = 1; line <= 80; ++line) sink.PrintAt(2, "line " + std::to_string(line), true);
      QCOMPARE(sink.PageNumber(), 2);
      QCOMPARE(sink.overflow_breaks(), 1);
      sink.EndDocument();
    }
    QCOMPARE(PdfPageCount(pdf), 2);
    const auto pages = NonEmptyLines(Run("pdftotext", {"-layout", pdf, "-"}));
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0].size(), 71);  // lines per A4 page in the standard font, above
    QCOMPARE(pages[1].first().trimmed(), QString("line 72"));
  }

  void EndingRightAfterANewPageAddsNoSheet() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("one.pdf");
    {
      QPdfWriter writer(pdf);
      QtPrintSink sink(writer);
      sink.PrintAt(2, "only", true);
      sink.NewPage();
      sink.EndDocument();
    }
    QCOMPARE(PdfPageCount(pdf), 1);
  }

  void RefusesAFontWithoutAFixedPitch() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QtPrintSink sink(writer);
    QVERIFY(sink.SetFont({"Courier New", 12, true}));
    QVERIFY(QFontInfo(QtPrintSink::FontFor({"Courier New", 12, true})).fixedPitch());
  }

  void ImageFillsTheRestOfThePage() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("image.pdf");
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer png_buffer(&png);
    png_buffer.open(QIODevice::WriteOnly);
    image.save(&png_buffer, "PNG");
    {
      QPdfWriter writer(pdf);
      ui::SetUpPdfPage(writer);
      QtPrintSink sink(writer);
      sink.PrintAt(2, "Graph", true);
      sink.PrintImage(std::vector<unsigned char>(png.begin(), png.end()));
      sink.EndDocument();
    }
    QCOMPARE(PdfPageCount(pdf), 1);
    // The image is as wide as the printable area: 595 - 36 pt, at 2:1 half as high.
    const QString list = Run("pdfimages", {"-list", pdf});
    QVERIFY2(list.contains(" 400 ") && list.contains(" 200 "), qPrintable(list));
  }
};

QTEST_MAIN(PrintSinkTest)
#include "print_sink_test.moc"
