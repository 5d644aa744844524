#include "platform/ui/graph_screen.h"

#include "platform/ui/program_module.h"

namespace plenvora::ui {
namespace {

GraphScreenOpener linked_opener = nullptr;

}  // namespace

void SetGraphScreenOpener(GraphScreenOpener opener) { linked_opener = opener; }

void SetGraphModuleFolder(const QString& folder) { SetProgramModuleFolder(folder); }

bool OpenGraphScreen(SharedState& state, Services& services, std::function<void()> on_exit) {
  if (linked_opener) {
    linked_opener(state, services, std::move(on_exit));
    return true;
  }
  const ProgramModule module = LoadProgramModule(kGraphModuleFile, kGraphModuleEntry);
  if (module.entry) {
    reinterpret_cast<GraphScreenOpener>(module.entry)(state, services, std::move(on_exit));
    return true;
  }
  if (on_exit) on_exit();
  services.messages.Show(QString::fromLatin1(kGraphModuleMissingText).arg(module.error).toStdString(),
                         kGraphModuleMissingTitle);
  return false;
}

}  // namespace plenvora::ui
