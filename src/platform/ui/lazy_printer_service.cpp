/*
 * Stands in for the real printer service and loads the module that holds it when a call first
 * needs it. The printing calls go through Loaded(), which returns the service or null, and on null
 * each takes its own way out: no sink, the header prompt asked directly, or a Failure that carries
 * the load error. Making the object loads nothing.
 */
#include "platform/ui/lazy_printer_service.h"

#include "platform/ui/program_module.h"

namespace plenvora::ui {

LazyPrinterService::LazyPrinterService(FileDialogs& files, HeaderPromptDialog ask_header,
                                       QWidget* dialog_parent, Messages* messages)
    : files_(files),
      ask_header_(std::move(ask_header)),
      dialog_parent_(dialog_parent),
      messages_(messages) {}

LazyPrinterService::~LazyPrinterService() = default;

// Makes the service once and keeps it in loaded_. A failed load is not remembered: loaded_ stays
// null, so the next call tries again and error_ then holds the reason of that latest attempt.
PrinterService* LazyPrinterService::Loaded() {
  if (!loaded_) {
    const ProgramModule module = LoadProgramModule(kPrintModuleFile, kPrintModuleEntry);
    error_ = module.error;
    if (module.entry)
      loaded_.reset(
          reinterpret_cast<PrinterServiceMaker>(module.entry)(files_, ask_header_, dialog_parent_,
                                                              messages_));
  }
  return loaded_.get();
}

std::unique_ptr<PrintSink> LazyPrinterService::BeginDocument() {
  PrinterService* service = Loaded();
  return service ? service->BeginDocument() : nullptr;
}

std::string LazyPrinterService::AskPrintHeader() {
  PrinterService* service = Loaded();
  return service ? service->AskPrintHeader() : ask_header_(dialog_parent_);
}

std::optional<Failure> LazyPrinterService::PrintDocument(const PageRecorder& document,
                                                         const std::string& title) {
  if (PrinterService* service = Loaded()) return service->PrintDocument(document, title);
  return NotAvailable();
}

std::optional<Failure> LazyPrinterService::PreviewDocument(const PageRecorder& document,
                                                           const std::string& title) {
  if (PrinterService* service = Loaded()) return service->PreviewDocument(document, title);
  return NotAvailable();
}

std::optional<Failure> LazyPrinterService::SaveDocumentAsPdf(const PageRecorder& document,
                                                             const std::string& title) {
  if (PrinterService* service = Loaded()) return service->SaveDocumentAsPdf(document, title);
  return NotAvailable();
}

// Reads error_, so it has a meaning only after Loaded() has returned null.
Failure LazyPrinterService::NotAvailable() const {
  return {" Printing is not available: " + error_.toStdString(), "Printer"};
}

}  // namespace plenvora::ui
