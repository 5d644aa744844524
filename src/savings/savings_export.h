#pragma once
// The savings table as plain values, for plenvora-calc's csv and the planner's "Save as
// CSV...": amounts in plain decimal form (no separators, a point, at most four decimals: the
// stored value exactly), whatever the user's conventions.

#include <string>

#include "savings/savings_growth.h"

namespace plenvora::savings {

// "year,invested,growth,value", a line a year, then "total,..." for the totals row; CR LF
// ended (base/csv.h).
std::string SavingsCsv(const SavingsGrowth& growth);

}  // namespace plenvora::savings
