#pragma once
// The yearly investment dialog's calculation: what a year of regular deposits reaches by
// its end, to become the savings planner's yearly amount.
//
// Every deposit D is made at the start of its period and earns simple interest at the
// period rate r = (R / 100) / n for the periods left in the year, its own included, so the
// year ends at D x (n + r x n x (n + 1) / 2). The interest of one deposit for one period,
// r x D, is carried in floating point (not rounded to four decimals before it is
// multiplied), so the result is that formula to the cent: D = 33.33, R = 7, monthly gives
// 415.13, where rounding r x D first would give 415.12. The deposits n x D are summed as
// currency (exact), the interest added to them exactly and the sum rounded once to four
// decimals, then to cents with halves going up.

#include <optional>
#include <string>
#include <string_view>

#include "base/currency.h"
#include "base/display_pattern.h"
#include "base/outcome.h"

namespace plenvora::savings {

enum class DepositFrequency { kMonthly, kQuarterly, kSemiannually };

// n: 12, 4 or 2 deposits a year.
int DepositsPerYear(DepositFrequency frequency);

struct YearAmountResult {
  // false when the rate is 0: nothing is computed, YearAmount stays 0 and the result label
  // keeps its text (empty after opening or typing).
  bool computed = false;
  Currency amount;  // YearAmount, in whole cents
};

// `deposit` D and `annual_rate_percent` R as the dialog's two boxes hold them.
// Fails with "Wrong entry, try again" (title "Help") when the amount leaves the currency
// range; the dialog itself has no message of its own for that.
Outcome<YearAmountResult> CalcYearAmount(Currency deposit, Currency annual_rate_percent,
                                         DepositFrequency frequency);

// The result label `ResultAnt`: RightJustify(symbol + amount as "####,,###.00", 13). The same
// text goes into the savings screen's yearly-amount box on Insert.
std::string YearAmountLabel(Currency amount, std::string_view currency_symbol,
                            const NumberSymbols& symbols);

}  // namespace plenvora::savings
