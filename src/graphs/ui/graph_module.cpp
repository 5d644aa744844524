// The graph screen as the program's loadable module (platform/ui/graph_screen.h): its entry
// opens GraphsAll. The program's own code (windows, services, engines) comes from the
// program, which exports it.

#include "graphs/ui/graphs_all.h"
#include "platform/ui/graph_screen.h"

extern "C" {

// kProgramModuleVersion (platform/ui/program_module.h).
__attribute__((visibility("default"))) extern const char plenvora_module_version[];
const char plenvora_module_version[] = PLENVORA_VERSION;

__attribute__((visibility("default"))) void plenvora_graphs_open(
    plenvora::SharedState& state, plenvora::ui::Services& services, std::function<void()> on_exit) {
  plenvora::ui::GraphsAll::Open(state, services, std::move(on_exit));
}
}

// The entry has the type the program calls it through.
static_assert(std::is_same_v<decltype(&plenvora_graphs_open), plenvora::ui::GraphModuleEntry>);
