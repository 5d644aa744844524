#pragma once
// The savings planner's shared values: its tables, the inputs as its boxes keep them in
// WorkCells and the results Calculate leaves for the graph screen (Schedule, ResultRows,
// GraphTitle). No Qt.

#include <vector>

#include "base/currency.h"
#include "base/outcome.h"
#include "platform/ui/shared_state.h"
#include "savings/savings_growth.h"

namespace plenvora::savings {

// The planner's tables while it is open: Schedule columns 0..5 and rows 0..101 (columns 1
// to 4 the result rows, column 5 the graph screen's), WorkCells 0..8.
inline constexpr int kScheduleLastColumn = 5;
inline constexpr int kScheduleLastRow = 101;
inline constexpr int kWorkCellCount = 9;
// GraphTitle after a calculation.
inline constexpr const char* kSavingsGraphTitle = "Investment value at end of each Year";

// The inputs from WorkCells 1 to 6 (the array must hold them): the lump sum, the yearly
// amount, the growth rate, the years, the inflation rate and the increase rate. The years
// are element 4 rounded to a whole number, ties to even.
SavingsInputs SavingsInputsFromWorkCells(const std::vector<Currency>& work_cells);

// Writes the rows into Schedule rows 1 to R + 1, columns 1 to 4 (the year, the amount
// invested, the growth, the value), then sets ResultRows to N and GraphTitle. Rows above
// R + 1 keep what an earlier calculation left. A Schedule that is missing or smaller than
// the savings table is created first.
void PublishSavingsGrowth(const SavingsGrowth& growth, SharedState& state);

// The engine step of Calculate: computes from `inputs` and publishes. On failure nothing is
// written and ResultRows is left as it was (Calculate has set it to 0).
Outcome<SavingsGrowth> RunSavingsCalculation(const SavingsInputs& inputs, SharedState& state);

}  // namespace plenvora::savings
