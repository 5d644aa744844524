#pragma once
// The printer the program uses: the system's default printer through Qt's print support
// (CUPS), and a PDF file where no printer is installed.

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "shell/page_recorder.h"
#include "shell/ui/services.h"

class QPagedPaintDevice;

namespace plenvora::ui {

// Paints recorded pages on `device` through a QtPrintSink and ends the document.
// false when the device failed.
bool PaintDocument(const PageRecorder& document, QPagedPaintDevice& device);

// Writes recorded pages as a PDF at `path` (A4, or Letter in the US), the file replaced
// only once it is complete. false when it cannot be written; nothing is left behind then.
bool WritePdfFile(const PageRecorder& document, const QString& path, const QString& title);

// The message for a printout that failed (title "Printer").
Failure PrintFailedMessage();
Failure PdfFailedMessage(const std::string& path);

class QtPrinterService : public PrinterService {
 public:
  // `files` asks where to save the PDF when there is no printer; `dialog_parent` owns the
  // modal prompts (may be null).
  explicit QtPrinterService(FileDialogs& files, QWidget* dialog_parent = nullptr);

  std::unique_ptr<PrintSink> BeginDocument() override;
  std::string AskPrintHeader() override;
  std::optional<Failure> PrintDocument(const PageRecorder& document,
                                       const std::string& title) override;

  // Whether a printer is installed (the default one, or any).
  static bool HavePrinter();

 private:
  FileDialogs& files_;
  QWidget* dialog_parent_;
};

}  // namespace plenvora::ui
