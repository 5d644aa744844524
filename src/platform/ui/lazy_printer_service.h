#pragma once
// The printer service of the program, loaded on the first printout: the Qt print support
// and libcups (with the TLS, Kerberos and service-discovery libraries it brings) live in
// plenvora_print.so beside the program or in ../lib/plenvora, so the program starts
// without them. The module holds QtPrinterService (qt_printer_service.h); its calls into
// the program's own code are resolved from the program, which exports it.

#include <QString>
#include <QWidget>
#include <memory>

#include "platform/ui/services.h"

namespace plenvora::ui {

class LazyPrinterService : public PrinterService {
 public:
  // `ask_header` is the header prompt, also asked when the module cannot be loaded;
  // `messages` shows what goes wrong inside the preview (null: Qt's own boxes).
  LazyPrinterService(FileDialogs& files, HeaderPromptDialog ask_header,
                     QWidget* dialog_parent = nullptr, Messages* messages = nullptr);
  ~LazyPrinterService() override;

  // nullptr, as without a printer, when the module cannot be loaded.
  std::unique_ptr<PrintSink> BeginDocument() override;
  std::string AskPrintHeader() override;
  // The module that cannot be loaded is the one message, naming why.
  std::optional<Failure> PrintDocument(const PageRecorder& document,
                                       const std::string& title) override;
  std::optional<Failure> PreviewDocument(const PageRecorder& document,
                                         const std::string& title) override;
  std::optional<Failure> SaveDocumentAsPdf(const PageRecorder& document,
                                           const std::string& title) override;

 private:
  PrinterService* Loaded();
  Failure NotAvailable() const;

  FileDialogs& files_;
  HeaderPromptDialog ask_header_;
  QWidget* dialog_parent_;
  Messages* messages_;
  std::unique_ptr<PrinterService> loaded_;
  QString error_;
};

// The module's entry: a new QtPrinterService, owned by the caller.
using PrinterServiceMaker = PrinterService* (*)(FileDialogs& files, HeaderPromptDialog ask_header,
                                                QWidget* dialog_parent, Messages* messages);
inline constexpr const char* kPrintModuleFile = "plenvora_print.so";
inline constexpr const char* kPrintModuleEntry = "plenvora_print_make_service";

}  // namespace plenvora::ui
