// The printer service as the program's loadable module (platform/ui/lazy_printer_service.h):
// QtPrinterService with Qt's print support and libcups. The program's own code comes from
// the program, which exports it.

#include "platform/ui/lazy_printer_service.h"
#include "platform/ui/print_module/qt_printer_service.h"

extern "C" {

// kProgramModuleVersion (platform/ui/program_module.h).
__attribute__((visibility("default"))) extern const char plenvora_module_version[];
const char plenvora_module_version[] = PLENVORA_VERSION;

__attribute__((visibility("default"))) plenvora::ui::PrinterService* plenvora_print_make_service(
    plenvora::ui::FileDialogs& files, plenvora::ui::HeaderPromptDialog ask_header,
    QWidget* dialog_parent, plenvora::ui::Messages* messages) {
  return new plenvora::ui::QtPrinterService(files, std::move(ask_header), dialog_parent, messages);
}
}

static_assert(std::is_same_v<decltype(&plenvora_print_make_service), plenvora::ui::PrinterServiceMaker>);
