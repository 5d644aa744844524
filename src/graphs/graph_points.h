#pragma once
// The points of the graph screen: one value per year of the last loan or savings
// calculation, built from the shared tables without any window.
//
// Loan: the balance still owed at the start of each year (the principal first).
// Savings: the value of the investment at the end of each year.

#include <vector>

#include "base/currency.h"
#include "base/shared_state.h"

namespace plenvora::graphs {

inline constexpr int kLoanGraphSource = 4;
inline constexpr int kSavingsGraphSource = 1;

// One drawn point: the year number shown along the horizontal axis and its value.
struct GraphPoint {
  int year = 0;
  Currency value;
  friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

// Number of loan years to draw: `years_to_payoff` + 0.49 rounded to a whole number, ties to
// even (the sum is formed in double precision). 0 for a negative or non-finite value.
int LoanGraphYears(float years_to_payoff);

// Fills `GraphValues` (column 1 the year number, column 5 the balance, rows 1 to N + 1) from
// `Schedule` column 4 and returns N = LoanGraphYears(YearsToPayoff).
//  - Row 1 is the principal, `WorkCells` element 1 (0 when the cell does not exist).
//  - `ViewMode` 2 (rows are payments, `PeriodsPerYear` to a year): row i + 1 is the balance
//    after the last payment of year i, or the first balance of 1 or less met in that year.
//    Each year's scan starts again at the last row of the year before. The scan never reads
//    past the last payment row (`ResultRows`): a schedule that stopped at its row limit
//    inside a year with a balance left gives that balance, never the empty or stale rows
//    after it.
//  - Any other `ViewMode` (rows are years): row i + 1 is year row i.
// `GraphValues` is emptied first, and created (columns 0..6, rows 0..45, or larger when N
// needs it) when it is missing or too small. Nothing else in `state` changes.
int BuildLoanGraphPoints(SharedState& state);

// The savings copy step: `Schedule` column 4 into column 5 for rows 1 to `ResultRows` (rows
// beyond the table are skipped). Returns `ResultRows` (0 when negative).
int CopySavingsGraphValues(SharedState& state);

// The preparation the graph screen runs when it opens: by `GraphSource` (4 loan, 1 savings)
// the loan points or the savings copy step, then at least two points. Returns GraphPoints;
// 0 for any other source (nothing written).
int PrepareGraphPoints(SharedState& state);

// The points as the screen draws them, after PrepareGraphPoints: for i = 1 to
// `graph_points`, the year number in column 1 and the value in column 5 of `GraphValues`
// (loan) or `Schedule` (savings), rows missing from the table reading as 0.
// A one-year savings result needs a second point: it is the totals row (row 2 of
// `Schedule`), whose year reads 1 and whose final value is year 1's value, so the graph
// shows that value twice; column 5 of row 2 (possibly left by an older result) is never read.
std::vector<GraphPoint> GraphPointList(const SharedState& state, int graph_points);

// For plenvora-calc's `graph_points`: PrepareGraphPoints with the given source set in
// `state.GraphSource`, then GraphPointList. Writes exactly what the screen writes
// (GraphValues, or Schedule column 5) and `GraphSource`.
std::vector<GraphPoint> LoanGraphPointList(SharedState& state);
std::vector<GraphPoint> SavingsGraphPointList(SharedState& state);

}  // namespace plenvora::graphs
