/*
 * Turns recorded report pages into output, on paper where a printer is installed and otherwise in
 * a PDF the user names. PrintDocument picks the route, and both routes end in PaintDocument, which
 * replays the pages into a QtPrintSink and asks it whether the device failed. BeginDocument is the
 * other way in: a live sink that the caller prints to directly, or null without a printer.
 * Failures come back as a message to show; an empty optional means success or a cancelled save.
 */
#include "shell/ui/qt_printer_service.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "shell/ui/printer_header_input.h"
#include "shell/ui/qt_print_sink.h"

namespace plenvora::ui {
namespace {

// The pointer shape the user answers a dialog with, even while a report shows the busy one.
class NormalPointerWhileAsking {
 public:
  // Qt keeps override cursors on a stack, so the arrow is pushed only over an existing one, and
  // popping it uncovers the busy pointer again.
  NormalPointerWhileAsking() : active_(QApplication::overrideCursor() != nullptr) {
    if (active_) QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  }
  ~NormalPointerWhileAsking() {
    if (active_) QApplication::restoreOverrideCursor();
  }

 private:
  bool active_;
};

// A sink that owns the printer it paints on.
class PrinterDocument : public PrintSink {
 public:
  // The comma expression sets up the page before sink_ is constructed on the printer, so the sink
  // starts with the final page layout.
  PrinterDocument() : printer_(QPrinter::HighResolution), sink_((SetUpPage(printer_), printer_)) {}
  void PrintAt(int column, std::string_view text, bool end_line) override {
    sink_.PrintAt(column, text, end_line);
  }
  void Print(std::string_view text, bool end_line) override { sink_.Print(text, end_line); }
  void PrintNumberItem(long long number, bool end_line) override {
    sink_.PrintNumberItem(number, end_line);
  }
  void EndLine() override { sink_.EndLine(); }
  int PageNumber() const override { return sink_.PageNumber(); }
  void NewPage() override { sink_.NewPage(); }
  void EndDocument() override { sink_.EndDocument(); }
  bool SetFont(const PrintFont& font) override { return sink_.SetFont(font); }
  void PrintImage(const std::vector<unsigned char>& png) override { sink_.PrintImage(png); }

 private:
  // Must stay above sink_: members are built in this order and destroyed in reverse, so the
  // printer exists before the sink and outlives it.
  QPrinter printer_;
  QtPrintSink sink_;
};

}  // namespace

bool PaintDocument(const PageRecorder& document, QPagedPaintDevice& device) {
  QtPrintSink sink(device);
  ReplayDocument(document.Pages(), sink);
  return !sink.failed();
}

bool WritePdfFile(const PageRecorder& document, const QString& path, const QString& title) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  bool painted = false;
  {
    // The block ends the writer's life before the file is committed or cancelled, so nothing
    // paints into it by then.
    QPdfWriter writer(&file);
    writer.setCreator("Plenvora");
    writer.setTitle(title);
    SetUpPdfPage(writer);
    painted = PaintDocument(document, writer);
  }
  if (!painted) {
    file.cancelWriting();
    return false;
  }
  // commit() also returns false when an earlier write to the file failed, for example on a full
  // disk, even if painting reported no error.
  return file.commit();
}

Failure PrintFailedMessage() {
  return {" The printer reported an error. The report was not printed completely.", "Printer"};
}

Failure PdfFailedMessage(const std::string& path) {
  return {" The report could not be saved as " + path + ".", "Printer"};
}

QtPrinterService::QtPrinterService(FileDialogs& files, QWidget* dialog_parent)
    : files_(files), dialog_parent_(dialog_parent) {}

bool QtPrinterService::HavePrinter() {
  // The second test finds printers on a system where none is marked as the default.
  return !QPrinterInfo::defaultPrinter().isNull() ||
         !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::unique_ptr<PrintSink> QtPrinterService::BeginDocument() {
  if (!HavePrinter()) return nullptr;
  return std::make_unique<PrinterDocument>();
}

std::string QtPrinterService::AskPrintHeader() {
  NormalPointerWhileAsking pointer;
  return PrinterHeaderInput::Ask(dialog_parent_);
}

std::optional<Failure> QtPrinterService::PrintDocument(const PageRecorder& document,
                                                       const std::string& title) {
  if (!HavePrinter()) {
    FileDialogRequest request;
    request.title = "Save the report as PDF";
    request.filter = "PDF document (*.pdf)|*.pdf";
    request.preset_name = title + ".pdf";
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                         .toStdString();
    if (request.folder.empty()) request.folder = QDir::homePath().toStdString();
    std::optional<std::string> path;
    {
      // The block restores the busy pointer as soon as the dialog closes, before the PDF is
      // written.
      NormalPointerWhileAsking pointer;
      path = files_.SaveFile(request);
    }
    if (!path) return std::nullopt;
    if (!WritePdfFile(document, QString::fromStdString(*path), QString::fromStdString(title)))
      return PdfFailedMessage(*path);
    return std::nullopt;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(title));
  SetUpPage(printer);
  const bool painted = PaintDocument(document, printer);
  // Both checks count: the sink may have replayed every page while the printer itself ends in an
  // error state.
  if (!painted || printer.printerState() == QPrinter::Error) return PrintFailedMessage();
  return std::nullopt;
}

}  // namespace plenvora::ui
