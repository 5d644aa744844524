/*
 * Opens the graph screen by the first way that is there: the window's own opener, an entry linked
 * into the program, or the entry of a module loaded on demand.
 */
#include "platform/ui/graph_screen.h"

#include "platform/ui/program_module.h"

namespace plenvora::ui {
namespace {

GraphModuleEntry linked_entry = nullptr;

}  // namespace

void SetLinkedGraphScreen(GraphModuleEntry entry) { linked_entry = entry; }

void SetGraphModuleFolder(const QString& folder) { SetProgramModuleFolder(folder); }

bool OpenGraphScreen(SharedState& state, Services& services, std::function<void()> on_exit) {
  if (services.open_graph_screen) {
    services.open_graph_screen(std::move(on_exit));
    return true;
  }
  if (linked_entry) {
    linked_entry(state, services, std::move(on_exit));
    return true;
  }
  const ProgramModule module = LoadProgramModule(kGraphModuleFile, kGraphModuleEntry);
  if (module.entry) {
    reinterpret_cast<GraphModuleEntry>(module.entry)(state, services, std::move(on_exit));
    return true;
  }
  // `on_exit` still holds its function here, because each branch that moves it away returns. It
  // runs before the message is shown.
  if (on_exit) on_exit();
  services.messages.Show(QString::fromLatin1(kGraphModuleMissingText).arg(module.error).toStdString(),
                         kGraphModuleMissingTitle);
  return false;
}

}  // namespace plenvora::ui
