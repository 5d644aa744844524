/*
 * Moves data between the planner's shared values and the growth engine: work cells become engine
 * inputs, and the engine's rows become currency cells in the schedule table. The engine runs first
 * and its result is published after it succeeds, so the graph screen cannot pick up a half-written
 * table.
 */
#include "savings/ui/savings_state.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace plenvora::savings {

SavingsInputs SavingsInputsFromWorkCells(const std::vector<Currency>& work_cells) {
  SavingsInputs inputs;
  inputs.lump_sum = work_cells.at(1);
  inputs.yearly_amount = work_cells.at(2);
  inputs.growth_rate_percent = work_cells.at(3);
  // Any count beyond int is "more than 50" to the guard.
  const std::int64_t years =
      RoundHalfEven(work_cells.at(4).ToDouble()).value_or(std::numeric_limits<std::int64_t>::max());
  // A count of 3,000,000,000 becomes the largest int here; a plain cast could turn it into a small
  // or negative number.
  inputs.years = static_cast<int>(std::clamp<std::int64_t>(
      years, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  inputs.inflation_rate_percent = work_cells.at(5);
  inputs.increase_rate_percent = work_cells.at(6);
  return inputs;
}

void PublishSavingsGrowth(const SavingsGrowth& growth, SharedState& state) {
  CurrencyTable& schedule = state.Schedule;
  // With 50 year rows the totals go to row 51, so at least 52 rows are needed, row 0 included.
  if (schedule.cols() <= 4 || schedule.rows() <= static_cast<int>(growth.years.size()) + 1)
    schedule = CurrencyTable(kScheduleLastColumn, kScheduleLastRow);
  const auto write = [&schedule](int row, const SavingsRow& cells) {
    schedule.at(1, row) = Currency::FromWhole(cells.year);
    schedule.at(2, row) = cells.invested;
    schedule.at(3, row) = cells.growth;
    schedule.at(4, row) = cells.value;
  };
  int row = 1;
  for (const SavingsRow& year : growth.years) write(row++, year);
  write(row, growth.totals);
  state.ResultRows = static_cast<std::int16_t>(growth.result_rows);
  state.GraphTitle = kSavingsGraphTitle;
}

Outcome<SavingsGrowth> RunSavingsCalculation(const SavingsInputs& inputs, SharedState& state) {
  Outcome<SavingsGrowth> growth = ComputeSavingsGrowth(inputs);
  if (growth) PublishSavingsGrowth(*growth, state);
  return growth;
}

}  // namespace plenvora::savings
