#pragma once
// What the graph screen reads from the shared values and leaves in them: the last loan or
// savings calculation as its planner left it (graphs/graph_points.h turns it into points),
// and the points written back where the planners' graph data lives. No Qt.

#include <cstdint>
#include <string>
#include <vector>

#include "graphs/graph_points.h"
#include "platform/ui/shared_state.h"

namespace plenvora::graphs {

// GraphSource: the planner whose result is drawn.
inline constexpr std::int16_t kLoanGraphSource = 4;
inline constexpr std::int16_t kSavingsGraphSource = 1;

struct GraphInput {
  std::int16_t source = 0;    // GraphSource; another value draws nothing
  std::string title;          // GraphTitle
  LoanGraphInput loan;        // for kLoanGraphSource
  SavingsGraphInput savings;  // for kSavingsGraphSource
};

// The loan's schedule: Schedule column 4 of every row after row 0 (0 where the table has no
// column 4), WorkCells element 1 as the principal (0 when the cell does not exist),
// ViewMode 2 as payment rows, PeriodsPerYear, ResultRows and YearsToPayoff.
LoanGraphInput ReadLoanGraphInput(const SharedState& state);

// The savings result: Schedule rows 1 to ResultRows, the year number from column 1 (whole
// part) and the value from column 4 (0 where the table has no column 5 to copy it to;
// rows missing from the table read year 0, 0), and column 4 of the totals row ResultRows + 1.
SavingsGraphInput ReadSavingsGraphInput(const SharedState& state);

// The source, the title and the source's input.
GraphInput ReadGraphInput(const SharedState& state);

// The preparation the graph screen runs when it opens: the points of `input`, written where
// the screen keeps them. Loan: GraphValues rows 1 to N + 1 (column 1 the year number,
// column 5 the balance), the table emptied first, or created (columns 0..6, rows 0..45, or
// more when N needs them) when it is missing or too small. Savings: Schedule column 5 of
// rows 1 to ResultRows takes the drawn values (rows beyond the table are skipped).
// Nothing else in `state` changes. Returns the drawn points; none for another source.
std::vector<GraphPoint> PrepareGraphPoints(const GraphInput& input, SharedState& state);

}  // namespace plenvora::graphs
