#include "graphs/graph_points.h"

#include <algorithm>
#include <cmath>

namespace plenvora::graphs {
namespace {

const Currency kPaidOffLimit = Currency::FromWhole(1);

// The graph always has at least two points. (Only 1 can arise from a real calculation; 0 is
// lifted too, so the graph never collapses.)
int DrawnCount(int years) { return std::max(years, 2); }

// The first `count` of `points`, a point beyond them reading year 0, 0.
std::vector<GraphPoint> FirstPoints(const std::vector<GraphPoint>& points, int count) {
  std::vector<GraphPoint> drawn(points.begin(),
                                points.begin() + std::min<std::size_t>(points.size(), count));
  drawn.resize(static_cast<std::size_t>(count));
  return drawn;
}

}  // namespace

int LoanGraphYears(float years_to_payoff) {
  const double years = static_cast<double>(years_to_payoff);
  if (!std::isfinite(years) || years < 0) return 0;
  const auto rounded = RoundHalfEven(years + 0.49);
  return rounded ? static_cast<int>(*rounded) : 0;
}

LoanGraph BuildLoanGraphPoints(const LoanGraphInput& input) {
  const int years = LoanGraphYears(input.years_to_payoff);
  const std::vector<Currency>& balances = input.balances;
  const auto balance = [&](int row) {
    return row >= 1 && row <= static_cast<int>(balances.size()) ? balances[row - 1] : Currency{};
  };

  LoanGraph graph;
  graph.years.reserve(static_cast<std::size_t>(years) + 1);
  graph.years.push_back({1, input.principal});
  if (input.rows_are_payments) {
    const int per_year = input.periods_per_year;
    // The payment rows that exist: rows past them are empty or left by an earlier run.
    const int last_payment_row = std::min<int>(input.shown_rows, static_cast<int>(balances.size()));
    Currency remembered = input.principal;
    int row = 1;
    int block_end = per_year;
    for (int year = 1; year <= years; ++year) {
      while (row >= 1 && row <= block_end && row <= last_payment_row) {
        remembered = balance(row);
        ++row;
        if (remembered <= kPaidOffLimit) break;
      }
      graph.years.push_back({year + 1, remembered});
      block_end += per_year;
      row = block_end - per_year;  // the next scan starts on this year's last row
    }
  } else {
    for (int year = 1; year <= years; ++year) graph.years.push_back({year + 1, balance(year)});
  }
  graph.drawn = FirstPoints(graph.years, DrawnCount(years));
  return graph;
}

std::vector<GraphPoint> SavingsGraphPoints(const SavingsGraphInput& input) {
  // One year: its value, then the totals row's (whose year count reads 1).
  if (input.years.size() == 1) return {{1, input.years.front().value}, {1, input.final_value}};
  return FirstPoints(input.years, DrawnCount(static_cast<int>(input.years.size())));
}

}  // namespace plenvora::graphs
