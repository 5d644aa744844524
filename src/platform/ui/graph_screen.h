#pragma once
// How the planners open the graph screen (graphs/ui/graphs_all.h). It lives in a module of
// its own, plenvora_graphs.so, loaded on the first "&Show Graph", so that the program starts
// without Qt Charts, Qt Data Visualization and the Qt Quick and Qml libraries these bring.
// The module is looked for beside the program (a build folder) and in ../lib/plenvora
// (installed). It resolves the program's own code from the program, which exports it.

#include <QString>
#include <functional>

#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

namespace plenvora::ui {

// GraphsAll::Open, or the window's own `services.open_graph_screen` where it has one. When
// the module cannot be loaded, `on_exit` runs at once (the planner shows again), the user is
// told why, and false is returned.
bool OpenGraphScreen(SharedState& state, Services& services, std::function<void()> on_exit);

// The module's entry, named kGraphModuleEntry; the same function as OpenGraphScreen. The
// module is loaded as platform/ui/program_module.h says.
using GraphModuleEntry = void (*)(SharedState& state, Services& services,
                                  std::function<void()> on_exit);
inline constexpr const char* kGraphModuleFile = "plenvora_graphs.so";
inline constexpr const char* kGraphModuleEntry = "plenvora_graphs_open";

// A program that links the graph screen in (the screen tests) opens it directly.
void SetLinkedGraphScreen(GraphModuleEntry entry);
// Looks for the modules only in `folder` (tests).
void SetGraphModuleFolder(const QString& folder);

// The message box of a graph screen that cannot be loaded ("%1": the reason).
inline constexpr const char* kGraphModuleMissingText =
    "The graph screen could not be loaded: %1";
inline constexpr const char* kGraphModuleMissingTitle = "Graphs";

}  // namespace plenvora::ui
