// The print preview (platform/ui/print_module/print_preview.h): its pages are the pages To
// Printer prints, on the paper of the printer chosen, its printers and papers are the print
// server's, Print and Save as PDF answer as To Printer and the PDF save do, and a keyboard
// alone walks it.

#include <cups/cups.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <set>

#include "platform/ui/accessibility.h"
#include "platform/ui/file_export.h"
#include "platform/ui/print_module/print_preview.h"
#include "platform/ui/print_module/qt_printer_service.h"
#include "support/ui/drivers.h"
#include "support/ui/fake_services.h"
#include "support/ui/print_server.h"
#include "support/ui/report_pages.h"

using namespace plenvora;
using plenvora::ui::NotAcceptedMessage;
using plenvora::ui::PrintPreview;
using plenvora::ui::QtPrinterService;
using plenvora::ui::testing::Child;
using plenvora::ui::testing::FakeServices;
using plenvora::ui::testing::MortgageReport;
using plenvora::ui::testing::PrintServer;
using plenvora::ui::testing::WhenModalOpens;

namespace {

using Queues = QList<PrintServer::Queue>;

// Pages are compared at this resolution: the report's 10 point text about 13 pixels high.
constexpr int kCompareDpi = 96;

// The pages of a PDF as pdftoppm draws them at kCompareDpi, in grey.
QList<QImage> PdfPages(const QString& pdf) {
  QTemporaryDir dir;
  QProcess draw;
  draw.start("pdftoppm", {"-r", QString::number(kCompareDpi), "-gray", "-png", pdf,
                          dir.filePath("page")});
  if (!draw.waitForFinished(60000) || draw.exitCode() != 0) return {};
  QStringList files = QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
  QList<QImage> pages;
  for (const QString& file : files)
    pages << QImage(dir.filePath(file)).convertToFormat(QImage::Format_Grayscale8);
  return pages;
}

// The pages the preview widget shows, each drawn from its scene at `size` pixels (the
// sheet, without the shadow around it), in grey.
QList<QImage> PreviewPages(PrintPreview* preview, QSize size) {
  auto* view = preview->pages()->findChild<QGraphicsView*>();
  if (!view) return {};
  QList<QGraphicsItem*> items = view->scene()->items();
  std::sort(items.begin(), items.end(),
            [](QGraphicsItem* a, QGraphicsItem* b) { return a->pos().y() < b->pos().y(); });
  QPrinter* printer = preview->page_printer();
  const QSizeF sheet = printer->pageLayout().fullRectPixels(printer->resolution()).size();
  QList<QImage> pages;
  for (QGraphicsItem* item : items) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    view->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)),
                          QRectF(item->pos(), sheet), Qt::IgnoreAspectRatio);
    painter.end();
    pages << image.convertToFormat(QImage::Format_Grayscale8);
  }
  return pages;
}

// The box around the ink of a page (the pixels darker than mid-grey).
constexpr int kInk = 128;

QRect Ink(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x)
      if (line[x] < kInk) box |= QRect(x, y, 1, 1);
  }
  return box;
}

// The share of `a`'s ink pixels with nothing drawn in `b` at most a pixel away. Two
// rasterizers draw the same text a little bolder or lighter, never a pixel elsewhere.
constexpr int kDrawn = 224;

double Unmatched(const QImage& a, const QImage& b) {
  qint64 ink = 0, unmatched = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* line = a.constScanLine(y);
    for (int x = 0; x < a.width(); ++x) {
      if (line[x] >= kInk) continue;
      ++ink;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        if (y + dy < 0 || y + dy >= b.height()) continue;
        const uchar* other = b.constScanLine(y + dy);
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = x + dx >= 0 && x + dx < b.width() && other[x + dx] < kDrawn;
      }
      if (!near) ++unmatched;
    }
  }
  return ink ? double(unmatched) / ink : 0;
}

// Whether two sets of pages are the same pages: as many, each of the same size, with the
// ink in the same place to a pixel and hardly a pixel far apart. `why` says what differs.
bool SamePages(const QList<QImage>& a, const QList<QImage>& b, QString* why) {
  if (a.size() != b.size() || a.isEmpty()) {
    *why = QString("%1 pages against %2").arg(a.size()).arg(b.size());
    return false;
  }
  double worst = 0;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const QRect ink_a = Ink(a[i]), ink_b = Ink(b[i]);
    const double far = a[i].size() == b[i].size()
                           ? std::max(Unmatched(a[i], b[i]), Unmatched(b[i], a[i]))
                           : 1;
    worst = std::max(worst, far);
    const auto near = [](int x, int y) { return std::abs(x - y) <= 1; };
    if (a[i].size() != b[i].size() || !near(ink_a.left(), ink_b.left()) ||
        !near(ink_a.top(), ink_b.top()) || !near(ink_a.right(), ink_b.right()) ||
        !near(ink_a.bottom(), ink_b.bottom()) || far > 0.001) {
      *why = QString("page %1 differs: ink at %2,%3 %4x%5 and %6,%7 %8x%9, %10 of it unmatched")
                 .arg(i + 1)
                 .arg(ink_a.x()).arg(ink_a.y()).arg(ink_a.width()).arg(ink_a.height())
                 .arg(ink_b.x()).arg(ink_b.y()).arg(ink_b.width()).arg(ink_b.height())
                 .arg(far);
      return false;
    }
  }
  qInfo("%lld pages alike, at most %.5f of a page's ink unmatched",
        static_cast<long long>(a.size()), worst);
  return true;
}

// What a screen reader names a control by: its own name, else what Qt's accessibility gives
// (a button its caption). On Linux a list's name is read from its label (the buddy).
QString Text(QWidget* widget) {
  if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

QStringList Items(QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// A PDF's bytes without the time it was written, the one thing two PDFs of the same pages
// differ in.
QByteArray Undated(QByteArray pdf) {
  static const QRegularExpression made(R"(/CreationDate \(D:[0-9Z+\-']*\))");
  return QString::fromLatin1(pdf).replace(made, QString()).toLatin1();
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PrintPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // No lpoptions of the user running the tests picks another default printer, and the
    // documents folder is the test's own. No print server unless a test starts its own: a
    // print server of this machine must not take the reports.
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toUtf8());
    qputenv("CUPS_SERVER", home_.filePath("no-server.sock").toUtf8());
    cupsSetServer(nullptr);
  }

  void ThePreviewShowsThePagesToPrinterPrints_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("media");
    QTest::newRow("Letter") << "Letter" << "na_letter_8.5x11in";
    QTest::newRow("A4") << "A4" << "iso_a4_210x297mm";
  }
  void ThePreviewShowsThePagesToPrinterPrints() {
    QFETCH(QString, paper);
    QFETCH(QString, media);
    const QString other = paper == "A4" ? "Letter" : "A4";
    PrintServer server(Queues{{"office", paper}, {"upstairs", other}});
    QVERIFY2(server.started(), qPrintable(server.log()));
    const PageRecorder report = MortgageReport();
    QCOMPARE(report.Pages().size(), std::size_t{7});
    FakeServices fakes;
    QtPrinterService printer(fakes.files, {}, nullptr, &fakes.messages);

    // To Printer, on the default printer and its paper.
    QCOMPARE(printer.PrintDocument(report, "Mortgage Table"), std::nullopt);
    QVERIFY2(server.WaitUntilIdle(), qPrintable(server.log()));
    const QList<QImage> printed = PdfPages(server.OutputOf("office"));
    QCOMPARE(printed.size(), 7);

    const QByteArray printed_pdf = Bytes(server.OutputOf("office"));
    QList<QImage> shown;
    WhenModalOpens([&](QDialog* dialog) {
      auto* preview = qobject_cast<PrintPreview*>(dialog);
      QVERIFY(preview);
      QCOMPARE(preview->printer_name(), std::string("office"));
      QVERIFY(preview->paper());
      QCOMPARE(preview->paper()->media, media.toStdString());
      QCOMPARE(preview->pages()->pageCount(), 7);
      shown = PreviewPages(preview, printed[0].size());
      // Print sends the same pages to the same printer on the same paper, and the preview
      // ends.
      QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
      QTRY_VERIFY(!dialog->isVisible());
    });
    QCOMPARE(printer.PreviewDocument(report, "Mortgage Table"), std::nullopt);
    QVERIFY(fakes.messages.calls.empty());
    QVERIFY(fakes.files.calls.empty());
    QString why;
    QVERIFY2(SamePages(shown, printed, &why), qPrintable(why));

    QVERIFY2(server.WaitUntilIdle(), qPrintable(server.log()));
    QCOMPARE(server.JobAttribute(2, "media"), QStringList(media));
    QCOMPARE(Undated(Bytes(server.OutputOf("office"))), Undated(printed_pdf));

    // The comparison tells the same pages on the other paper apart.
    PrintServer elsewhere(Queues{{"office", other}});
    QVERIFY2(elsewhere.started(), qPrintable(elsewhere.log()));
    QCOMPARE(printer.PrintDocument(report, "Mortgage Table"), std::nullopt);
    QVERIFY2(elsewhere.WaitUntilIdle(), qPrintable(elsewhere.log()));
    const QList<QImage> on_other = PdfPages(elsewhere.OutputOf("office"));
    QList<QImage> resized;
    for (const QImage& page : on_other)
      resized << page.scaled(printed[0].size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(!SamePages(resized, printed, &why));
  }

  // The printers are the server's, its default chosen; the papers are the chosen printer's
  // own, as the server lists them for it, with its default chosen, and the pages follow.
  void ThePrintersAndPapersAreThePrintServers() {
    PrintServer server(Queues{{"upstairs", "A4"}, {"office", "Letter"}});
    QVERIFY2(server.started(), qPrintable(server.log()));
    // The media each queue offers, as the server reports them.
    QStringList offered = server.PrinterAttribute("office", "media-supported");
    offered.sort();
    QVERIFY2(offered.size() >= 2, qPrintable(offered.join(' ')));
    QCOMPARE(server.PrinterAttribute("upstairs", "media-supported").size(), offered.size());

    FakeServices fakes;
    QtPrinterService printer(fakes.files, {}, nullptr, &fakes.messages);
    WhenModalOpens([&](QDialog* dialog) {
      auto* preview = qobject_cast<PrintPreview*>(dialog);
      auto* printers = Child<QComboBox>(dialog, "PreviewPrinter");
      auto* papers = Child<QComboBox>(dialog, "PreviewPaper");
      QCOMPARE(Items(printers), QStringList({"office", "upstairs"}));
      QCOMPARE(printers->currentText(), QString("upstairs"));
      const auto listed = [&] {
        QStringList media;
        const int shown = papers->currentIndex();
        for (int i = 0; i < papers->count(); ++i) {
          papers->setCurrentIndex(i);
          media << QString::fromStdString(preview->paper()->media);
        }
        papers->setCurrentIndex(shown);
        media.sort();
        return media;
      };
      QCOMPARE(listed(), offered);
      QCOMPARE(papers->currentText(), QString("A4"));
      const auto sheet = [preview] {
        return preview->page_printer()->pageLayout().fullRectPoints().size();
      };
      QCOMPARE(sheet(), QSize(595, 842));
      // The printer's margins where they are wider than ours: 36 pt at top and bottom.
      QCOMPARE(preview->page_printer()->pageLayout().margins(QPageLayout::Point).top(), 36.0);

      printers->setCurrentIndex(printers->findText("office"));
      QCOMPARE(papers->currentText(), QString("Letter"));
      QCOMPARE(listed(), offered);
      QCOMPARE(preview->printer_name(), std::string("office"));
      QCOMPARE(preview->paper()->media, std::string("na_letter_8.5x11in"));
      QCOMPARE(sheet(), QSize(612, 792));
      papers->setCurrentIndex(papers->findText("A4"));
      QCOMPARE(sheet(), QSize(595, 842));
      QCOMPARE(preview->pages()->pageCount(), 7);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QCOMPARE(printer.PreviewDocument(MortgageReport(), "Mortgage Table"), std::nullopt);
    QVERIFY(fakes.messages.calls.empty());
  }

  // Print answers as To Printer does: a printer that refuses jobs gets the one message and
  // the preview stays; a paused queue holds the job and the preview ends.
  void PrintAnswersAsToPrinterDoes() {
    PrintServer server(Queues{{"office", "Letter"}});
    QVERIFY2(server.started(), qPrintable(server.log()));
    FakeServices fakes;
    QtPrinterService printer(fakes.files, {}, nullptr, &fakes.messages);
    WhenModalOpens([&](QDialog* dialog) {
      // It stopped taking jobs after the preview opened.
      QVERIFY(!server.Run("cupsreject", {"office"}).isNull());
      QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
      QTRY_COMPARE(fakes.messages.calls.size(), std::size_t{1});
      QCOMPARE(fakes.messages.calls[0].text, NotAcceptedMessage().text);
      QCOMPARE(fakes.messages.calls[0].title, std::string("Printer"));
      QVERIFY(dialog->isVisible());
      QVERIFY(!server.Run("cupsaccept", {"office"}).isNull());
      QVERIFY(!server.Run("cupsdisable", {"office"}).isNull());
      QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
      QTRY_VERIFY(!dialog->isVisible());
    });
    QCOMPARE(printer.PreviewDocument(MortgageReport(), "Mortgage Table"), std::nullopt);
    QCOMPARE(fakes.messages.calls.size(), std::size_t{1});
    QCOMPARE(server.JobAttribute(1, "job-state"), QStringList("pending"));
  }

  // A print server that has stopped answering holds the preview a few seconds, and Qt's
  // print support, which would wait on it without end, is never asked.
  void AServerThatStopsAnsweringDoesNotHoldThePreview() {
    PrintServer server(Queues{{"office", "Letter"}});
    QVERIFY2(server.started(), qPrintable(server.log()));
    server.Pause();
    FakeServices fakes;
    QtPrinterService printer(fakes.files, {}, nullptr, &fakes.messages);
    QElapsedTimer clock;
    clock.start();
    qint64 opened = -1;
    WhenModalOpens([&](QDialog* dialog) {
      opened = clock.elapsed();
      QCOMPARE(Child<QComboBox>(dialog, "PreviewPrinter")->currentText(),
               QString("No printer is available"));
      QVERIFY(!Child<QPushButton>(dialog, "PreviewPrint")->isEnabled());
      QCOMPARE(qobject_cast<PrintPreview*>(dialog)->pages()->pageCount(), 7);
      QTest::keyClick(dialog, Qt::Key_Escape);
    }, ui::testing::Activation::ByTest, 30000);
    QCOMPARE(printer.PreviewDocument(MortgageReport(), "Mortgage Table"), std::nullopt);
    server.Resume();
    qInfo("a stopped print server held the preview %lld ms", opened);
    // Far from a wait without end, and from what a loaded machine adds to the 5 s.
    QVERIFY2(opened >= 0 && opened < 15000, qPrintable(QString::number(opened)));
  }

  void AKeyboardAloneWalksThePreview() {
    FakeServices fakes;
    QtPrinterService printer(fakes.files, {}, nullptr, &fakes.messages);
    WhenModalOpens([&](QDialog* dialog) {
      auto* preview = qobject_cast<PrintPreview*>(dialog);
      QWidget* pages = preview->pages()->focusProxy();
      QCOMPARE(QApplication::focusWidget(), pages);
      const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
      };
      auto* number = Child<QLabel>(dialog, "PreviewPageNumber");
      QCOMPARE(number->text(), QString("Page 1 of 7"));

      struct Step {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;
      };
      const Step turns[] = {
          {"PageDownTurnsAPage", Qt::Key_PageDown, Qt::NoModifier, 2},
          {"AndAnother", Qt::Key_PageDown, Qt::NoModifier, 3},
          {"EndGoesToTheLast", Qt::Key_End, Qt::NoModifier, 7},
          {"PageDownStopsThere", Qt::Key_PageDown, Qt::NoModifier, 7},
          {"PageUpTurnsBack", Qt::Key_PageUp, Qt::NoModifier, 6},
          {"HomeGoesToTheFirst", Qt::Key_Home, Qt::NoModifier, 1},
          {"PageUpStopsThere", Qt::Key_PageUp, Qt::NoModifier, 1},
          {"AltNIsNextPage", Qt::Key_N, Qt::AltModifier, 2},
          {"AltLIsLastPage", Qt::Key_L, Qt::AltModifier, 7},
          {"AltVIsPreviousPage", Qt::Key_V, Qt::AltModifier, 6},
          {"AltFIsFirstPage", Qt::Key_F, Qt::AltModifier, 1},
      };
      for (const Step& step : turns) {
        pages->setFocus();
        press(step.key, step.modifiers);
        // A button's access key clicks it from the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(preview->pages()->currentPage(), step.page, 5000);
        QVERIFY2(number->text() == QString("Page %1 of 7").arg(step.page), step.name);
      }

      // The page keys act from the lists too, and leave their choice alone.
      auto* paper = Child<QComboBox>(dialog, "PreviewPaper");
      paper->setFocus();
      press(Qt::Key_End);
      QCOMPARE(preview->pages()->currentPage(), 7);
      press(Qt::Key_Home);
      QCOMPARE(preview->pages()->currentPage(), 1);
      QCOMPARE(paper->currentIndex(), 0);

      pages->setFocus();
      const double fit = preview->pages()->zoomFactor();
      press(Qt::Key_Plus, Qt::ControlModifier);
      const double larger = preview->pages()->zoomFactor();
      QVERIFY2(larger > fit * 1.2, qPrintable(QString("%1 %2").arg(fit).arg(larger)));
      press(Qt::Key_Equal, Qt::ControlModifier);  // Ctrl+plus without Shift
      QVERIFY(preview->pages()->zoomFactor() > larger * 1.2);
      press(Qt::Key_Minus, Qt::ControlModifier);
      press(Qt::Key_Minus, Qt::ControlModifier);
      QVERIFY(qAbs(preview->pages()->zoomFactor() - fit) < 1e-6);
      press(Qt::Key_Minus, Qt::ControlModifier);
      QCOMPARE(preview->pages()->zoomMode(), QPrintPreviewWidget::CustomZoom);
      press(Qt::Key_W, Qt::AltModifier);
      QTRY_COMPARE(preview->pages()->zoomMode(), QPrintPreviewWidget::FitToWidth);

      // Tab goes through every control once, each named for a screen reader; Print waits
      // for a printer.
      QVERIFY(!Child<QPushButton>(dialog, "PreviewPrint")->isEnabled());
      pages->setFocus();
      QStringList names;
      for (int i = 0; i < 12; ++i) {
        names << Text(QApplication::focusWidget());
        press(Qt::Key_Tab);
      }
      QCOMPARE(QApplication::focusWidget(), pages);
      QCOMPARE(names, QStringList({"Pages of the report", "First page", "Previous page",
                                   "Next page", "Last page", "Zoom in", "Zoom out", "Fit width",
                                   "Printer", "Paper", "Save as PDF...", "Close"}));
      std::set<QChar> keys;
      const auto used = ui::AccessKeysIn(dialog);
      for (const ui::AccessKeyUse& use : used) keys.insert(use.key);
      QCOMPARE(keys.size(), used.size());
      QCOMPARE(used.size(), std::size_t{12});

      press(Qt::Key_Escape);
      QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(printer.PreviewDocument(MortgageReport(), "Mortgage Table"), std::nullopt);
    QVERIFY(fakes.files.calls.empty());
    QVERIFY(fakes.messages.calls.empty());
  }

  // Save as PDF, from a planner or from the preview, writes the very PDF To Printer saves
  // where there is no printer; a file that cannot be written gets the one message with its
  // reason, and Cancel writes nothing.
  void SavingAsPdfGivesTheNoPrinterPdf() {
    QTemporaryDir dir;
    FakeServices fakes;
    QtPrinterService printer(fakes.files, {}, nullptr, &fakes.messages);
    const PageRecorder report = MortgageReport();
    const QString no_printer = dir.filePath("no printer.pdf");
    fakes.files.Script(no_printer.toStdString());
    QCOMPARE(printer.PrintDocument(report, "Mortgage Table"), std::nullopt);

    const QString saved = dir.filePath("saved.pdf");
    fakes.files.Script(saved.toStdString());
    const QString day_before = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(printer.SaveDocumentAsPdf(report, "Mortgage Table"), std::nullopt);
    const QString day_after = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(fakes.files.calls.size(), std::size_t{2});
    const ui::FileDialogRequest& request = fakes.files.calls[1].request;
    QVERIFY(fakes.files.calls[1].save);
    QCOMPARE(request.title, std::string("Save the report as a PDF file"));
    QCOMPARE(request.filter, std::string("PDF document (*.pdf)|*.pdf"));
    QCOMPARE(request.folder, ui::DocumentsFolder());
    const QString proposed = QString::fromStdString(request.preset_name);
    QVERIFY2(proposed == "Mortgage Table " + day_before + ".pdf" ||
                 proposed == "Mortgage Table " + day_after + ".pdf",
             qPrintable(proposed));
    QVERIFY(!Bytes(saved).isEmpty());
    QCOMPARE(Undated(Bytes(saved)), Undated(Bytes(no_printer)));

    const QString previewed = dir.filePath("previewed.pdf");
    const QString unwritable = dir.filePath("missing folder/report.pdf");
    fakes.files.Script(unwritable.toStdString());
    fakes.files.Script(std::nullopt);
    fakes.files.Script(previewed.toStdString());
    WhenModalOpens([&](QDialog* dialog) {
      QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
      QTRY_COMPARE(fakes.messages.calls.size(), std::size_t{1});
      QCOMPARE(fakes.messages.calls[0].text,
               " The report could not be saved as " + unwritable.toStdString() +
                   ".\r\nNo such file or directory");
      QCOMPARE(fakes.messages.calls[0].title, std::string("Printer"));
      QVERIFY(dialog->isVisible());
      QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);  // cancelled: the preview stays
      QTRY_COMPARE(fakes.files.calls.size(), std::size_t{4});
      QVERIFY(dialog->isVisible());
      QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
      QTRY_VERIFY(!dialog->isVisible());
    });
    QCOMPARE(printer.PreviewDocument(report, "Mortgage Table"), std::nullopt);
    QCOMPARE(fakes.files.calls.size(), std::size_t{5});
    QCOMPARE(fakes.files.calls[4].request.title, std::string("Save the report as a PDF file"));
    QCOMPARE(Undated(Bytes(previewed)), Undated(Bytes(no_printer)));
    QVERIFY(!QFile::exists(unwritable));

    fakes.files.Script(unwritable.toStdString());
    const std::optional<Failure> failure = printer.SaveDocumentAsPdf(report, "Mortgage Table");
    QVERIFY(failure);
    QCOMPARE(failure->text, fakes.messages.calls[0].text);
  }

 private:
  QTemporaryDir home_;
};

QTEST_MAIN(PrintPreviewTest)
#include "print_preview_test.moc"
