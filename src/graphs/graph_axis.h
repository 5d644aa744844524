#pragma once
// The value axis of the graphs: a range with round steps and amounts shown with the
// currency symbol, the same for the two- and three-dimensional kinds and the printout.

#include <string>
#include <vector>

#include "base/display_pattern.h"

namespace plenvora::graphs {

struct AxisScale {
  double low = 0;   // a multiple of step, at most min(0, the smallest value)
  double high = 1;  // a multiple of step, at least max(0, the largest value)
  double step = 1;  // 1, 2, 2.5 or 5 times a power of ten
  int decimals = 0; // decimals the labels need to tell the steps apart (0 or 2)
};

// A scale that takes in 0 and every value with at most `max_intervals` steps (at least 1).
// Only zeros (or no finite value) give the scale of 0 to 1.
AxisScale NiceAxisScale(double min_value, double max_value, int max_intervals = 6);

// The tick values from low to high inclusive.
std::vector<double> AxisTicks(const AxisScale& scale);

// A value-axis label: the currency symbol followed by the amount with thousands separators
// ("$100,000", "$0", "$2.50" with decimals 2, "$-5,000"), as the amount labels write it.
std::string AxisAmountLabel(double value, int decimals, const std::string& currency_symbol,
                            const NumberSymbols& symbols);

}  // namespace plenvora::graphs
