/*
 * Chooses a value axis with round steps that takes in 0 and the data, then lists its ticks and
 * words their labels. NiceAxisScale supplies the range and step that AxisTicks walks through, and
 * its decimals are meant for AxisAmountLabel. Nothing is kept between calls.
 */
#include "graphs/graph_axis.h"

#include <algorithm>
#include <cmath>

namespace plenvora::graphs {
namespace {

// Cent-exact tick values, so that a label never shows a binary residue or "-0".
double ToCents(double value) {
  const double cents = std::round(value * 100) / 100;
  return cents == 0 ? 0 : cents;
}

}  // namespace

AxisScale NiceAxisScale(double min_value, double max_value, int max_intervals) {
  max_intervals = std::max(max_intervals, 1);
  double low = std::isfinite(min_value) ? std::min(0.0, min_value) : 0;
  double high = std::isfinite(max_value) ? std::max(0.0, max_value) : 0;
  if (high - low <= 0) high = low + 1;

  const double raw_step = (high - low) / max_intervals;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw_step)));
  AxisScale scale;
  // Takes the first step that fits. For 0 to 87,000 in 6 intervals the raw step is 14,500 and the
  // magnitude 10,000: steps of 10,000 need 9 intervals, steps of 20,000 need 5, up to 100,000.
  for (double multiple : {1.0, 2.0, 2.5, 5.0, 10.0, 20.0}) {
    const double step = std::max(multiple * magnitude, 0.01);
    // The 1e-9 keeps binary noise in a value lying on a tick from adding a step.
    const double scaled_low = std::floor(low / step + 1e-9) * step;
    const double scaled_high = std::ceil(high / step - 1e-9) * step;
    scale = {scaled_low, scaled_high, step, 0};
    if (std::round((scaled_high - scaled_low) / step) <= max_intervals) break;
  }
  scale.low = ToCents(scale.low);
  scale.high = ToCents(scale.high);
  scale.decimals = std::abs(scale.step - std::round(scale.step)) > 1e-9 ? 2 : 0;
  return scale;
}

std::vector<double> AxisTicks(const AxisScale& scale) {
  std::vector<double> ticks;
  if (!(scale.step > 0)) return ticks;
  const int count = static_cast<int>(std::round((scale.high - scale.low) / scale.step));
  for (int k = 0; k <= count; ++k) ticks.push_back(ToCents(scale.low + k * scale.step));
  return ticks;
}

std::string AxisAmountLabel(double value, int decimals, const std::string& currency_symbol,
                            const NumberSymbols& symbols) {
  return currency_symbol +
         FormatPattern(ToCents(value), decimals > 0 ? "###,,##0.00" : "###,,##0", symbols);
}

}  // namespace plenvora::graphs
