// The PDF module: the recorded pages painted through QtPrintSink on a QPdfWriter.

#include "pdf/pdf_module.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "pdf/ui/qt_print_sink.h"

namespace {

// A null name becomes the empty one, for which the sink uses its standard 10 point font, ignoring
// size and bold.
plenvora::PrintFont ToFont(const PlenvoraPdfFont& font) {
  return plenvora::PrintFont{font.name ? font.name : "", font.point_size, font.bold != 0};
}

// Qt's warnings (platform plugin chatter) are not the command's output.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void Paint(const PlenvoraPdfDocument& document, plenvora::PrintSink& sink) {
  bool have_font = false;
  plenvora::PrintFont font;
  const auto use_font = [&](const plenvora::PrintFont& wanted) {
    // A wanted font counts as set even if the sink refused it, so following texts in it don't ask
    // again.
    if (have_font && wanted == font) return;
    sink.SetFont(wanted);
    font = wanted;
    have_font = true;
  };
  for (std::size_t p = 0; p < document.page_count; ++p) {
    // The sink opens the first page itself, so three pages take two calls.
    if (p > 0) sink.NewPage();
    const PlenvoraPdfPage& page = document.pages[p];
    for (std::size_t l = 0; l < page.line_count; ++l) {
      const PlenvoraPdfLine& line = page.lines[l];
      for (std::size_t s = 0; s < line.segment_count; ++s) {
        const PlenvoraPdfSegment& segment = line.segments[s];
        use_font(ToFont(segment.font));
        // Columns must ascend within a line: PrintAt ends the line first when the column is
        // already passed.
        sink.PrintAt(segment.column, std::string_view(segment.text, segment.length), false);
      }
      // Set before EndLine, which moves down by the current font's spacing: 10 point text ending
      // in 12 point takes a 12 point line.
      use_font(ToFont(line.font));
      sink.EndLine();
    }
  }
  sink.EndDocument();
}

}  // namespace

extern "C" int plenvora_pdf_render(const PlenvoraPdfDocument* document, unsigned char** pdf,
                                   size_t* pdf_length) {
  if (!document || !pdf || !pdf_length || document->abi != PLENVORA_PDF_ABI) return 1;
  const QtMessageHandler previous = qInstallMessageHandler(Quiet);
  // The command line has no display: fonts and painting need only the offscreen platform.
  static int argc = 3;
  static char arg0[] = "plenvora-calc", arg1[] = "-platform", arg2[] = "offscreen";
  // QGuiApplication keeps references to argc and argv, hence the static storage.
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  std::unique_ptr<QGuiApplication> app;
  // Qt allows one application object per process, so an existing one is used and left alone.
  if (!QCoreApplication::instance()) app = std::make_unique<QGuiApplication>(argc, argv);

  QByteArray bytes;
  bool painted = false;
  {
    // Declaration order matters: the sink is destroyed before the writer it paints on, and the
    // writer before its buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator("Plenvora");
    writer.setTitle(QString::fromUtf8(document->title ? document->title : ""));
    plenvora::ui::SetUpPdfPage(writer);
    plenvora::ui::QtPrintSink sink(writer);
    Paint(*document, sink);
    painted = !sink.failed();
  }
  // Reset before the handler is restored, so messages from Qt's shutdown stay quiet too.
  app.reset();
  qInstallMessageHandler(previous);
  if (!painted || bytes.isEmpty()) return 2;
  // malloc, because plenvora_pdf_free releases it with free.
  auto* out = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(bytes.size())));
  if (!out) return 2;
  std::memcpy(out, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  *pdf = out;
  *pdf_length = static_cast<std::size_t>(bytes.size());
  return 0;
}

extern "C" void plenvora_pdf_free(unsigned char* pdf) { std::free(pdf); }
