#pragma once
// The schedule as plain values, for plenvora-calc's csv and json and the planner's "Save as
// CSV...": the shown rows (payments, or years in the "Annual" view) with each amount in plain
// decimal form (no separators, a point, at most four decimals: the stored value exactly) and
// dates as YYYY-MM-DD, whatever the user's conventions.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "loan/amortization.h"

namespace plenvora::loan {

struct PlainScheduleRow {
  long long number = 0;
  std::optional<long long> plan_year;  // the "All " view without dates only
  std::optional<std::string> date;     // when the dates are shown
  std::array<std::string, 5> amounts;  // interest, principal, balance, cum_interest, cum_principal
};

std::vector<PlainScheduleRow> PlainScheduleRows(const LoanResult& result);

// One header line "number,plan_year,date,interest,principal,balance,cum_interest,
// cum_principal", then a line a shown row, CR LF ended (base/csv.h); empty where the view has
// no such value.
std::string ScheduleCsv(const LoanResult& result);

}  // namespace plenvora::loan
