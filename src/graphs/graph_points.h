#pragma once
// The points of the graph screen: one value per year of the last loan or savings
// calculation, from plain values of that calculation.
//
// Loan: the balance still owed at the start of each year (the principal first).
// Savings: the value of the investment at the end of each year.
// The graph always draws at least two points, so that it never collapses.

#include <vector>

#include "base/currency.h"

namespace plenvora::graphs {

// One drawn point: the year number shown along the horizontal axis and its value.
struct GraphPoint {
  int year = 0;
  Currency value;
  friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

// A loan schedule as the graph reads it.
struct LoanGraphInput {
  Currency principal;              // the first point
  bool rows_are_payments = false;  // true: payment rows, periods_per_year to a year; else years
  int periods_per_year = 0;
  int shown_rows = 0;              // the rows the calculation wrote
  float years_to_payoff = 0;
  std::vector<Currency> balances;  // the balance after each row; balances[k - 1] is row k
};

struct LoanGraph {
  // The principal as year 1, then for i = 1 to N the balance at the end of year i as year
  // i + 1: N + 1 points, N = LoanGraphYears(years_to_payoff).
  std::vector<GraphPoint> years;
  // What the graph draws: the first max(N, 2) of them; a point beyond them is year 0, 0.
  std::vector<GraphPoint> drawn;
};

// Number of loan years to draw: `years_to_payoff` + 0.49 rounded to a whole number, ties to
// even (the sum is formed in double precision). 0 for a negative or non-finite value.
int LoanGraphYears(float years_to_payoff);

// The loan's points. Rows past `balances` read as 0.
//  - Rows are payments: the end of year i is the balance after the last payment of year i,
//    or the first balance of 1 or less met in that year. Each year's scan starts again at
//    the last row of the year before. The scan never reads past the last payment row
//    (`shown_rows`): a schedule that stopped at its row limit inside a year with a balance
//    left gives that balance, never the empty or stale rows after it. A year whose scan
//    finds no row keeps the balance after the last payment read.
//  - Rows are years: the end of year i is row i.
LoanGraph BuildLoanGraphPoints(const LoanGraphInput& input);

// A savings result as the graph reads it.
struct SavingsGraphInput {
  // The year rows 1 to R (R = the result's year count, 0 when nothing was computed): the
  // year number and the value at the end of that year.
  std::vector<GraphPoint> years;
  Currency final_value;  // the totals row's value
};

// The drawn savings points: the R years, and at least two points (beyond the years a point
// is year 0, 0). A one-year result needs a second point: it is the totals row, whose year
// reads 1 and whose final value is year 1's value, so the graph shows that value twice.
std::vector<GraphPoint> SavingsGraphPoints(const SavingsGraphInput& input);

}  // namespace plenvora::graphs
