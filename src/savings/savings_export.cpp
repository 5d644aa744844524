/*
 * Turns a SavingsGrowth into one CSV string, leaving line layout to CsvLine and the form of the
 * amounts to ToPlainDecimal.
 */
#include "savings/savings_export.h"

#include "base/csv.h"

namespace plenvora::savings {

std::string SavingsCsv(const SavingsGrowth& growth) {
  std::string out = CsvLine({"year", "invested", "growth", "value"});
  for (const SavingsRow& row : growth.years) {
    out += CsvLine({std::to_string(row.year), row.invested.ToPlainDecimal(),
                    row.growth.ToPlainDecimal(), row.value.ToPlainDecimal()});
  }
  const SavingsRow& totals = growth.totals;
  // Taken from growth.totals, not summed here, and written even when there are no years.
  out += CsvLine({"total", totals.invested.ToPlainDecimal(), totals.growth.ToPlainDecimal(),
                  totals.value.ToPlainDecimal()});
  return out;
}

}  // namespace plenvora::savings
