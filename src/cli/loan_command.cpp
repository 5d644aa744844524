// Placeholder until the planner's command lands.
#include "cli/cli.h"

namespace plenvora::cli {

int RunLoan(const std::vector<std::string>&, Io&) { throw UsageError("command not available yet"); }

}  // namespace plenvora::cli
