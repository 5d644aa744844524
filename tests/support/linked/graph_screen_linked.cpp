// Linked into the screen tests: "&Show Graph" opens the graph screen linked into the test
// (plenvora_graphs_ui) instead of loading the program's module, so the tests reach its
// widgets with their own types.

#include "graphs/ui/graphs_all.h"
#include "platform/ui/graph_screen.h"

namespace {

void OpenLinked(plenvora::SharedState& state, plenvora::ui::Services& services,
                std::function<void()> on_exit) {
  plenvora::ui::GraphsAll::Open(state, services, std::move(on_exit));
}

const bool kLinked = (plenvora::ui::SetLinkedGraphScreen(&OpenLinked), true);

}  // namespace
