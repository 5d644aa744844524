#pragma once
// Expected figures written as decimal text in a test ("10.125", "-3", "0.0001",
// "566377.301") as currency, exactly: read from their digits, never through binary floating
// point nor through the program's own readers, so that a test's figures do not come from the
// code it tests. At most four decimals; any other text is a mistake of the test (a failure).

#include <string_view>

#include "base/currency.h"

namespace plenvora::testing {

Currency ExactAmount(std::string_view text);

}  // namespace plenvora::testing
