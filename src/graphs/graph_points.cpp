#include "graphs/graph_points.h"

#include <algorithm>
#include <cmath>

namespace plenvora::graphs {
namespace {

constexpr int kGraphValuesLastCol = 6;
constexpr int kGraphValuesLastRow = 45;
constexpr int kYearCol = 1;
constexpr int kBalanceCol = 4;  // Schedule: balance after the row, savings value at year end
constexpr int kValueCol = 5;
const Currency kPaidOffLimit = Currency::FromWhole(1);

// Schedule column 4 of `row`, 0 outside the table.
Currency ScheduleBalance(const CurrencyTable& schedule, int row) {
  if (row < 0 || row >= schedule.rows() || kBalanceCol >= schedule.cols()) return Currency{};
  return schedule.at(kBalanceCol, row);
}

Currency CellOrZero(const CurrencyTable& table, int col, int row) {
  if (col < 0 || col >= table.cols() || row < 0 || row >= table.rows()) return Currency{};
  return table.at(col, row);
}

void SetPoint(CurrencyTable& values, int row, int year, Currency value) {
  values.at(kYearCol, row) = Currency::FromWhole(year);
  values.at(kValueCol, row) = value;
}

}  // namespace

int LoanGraphYears(float years_to_payoff) {
  const double years = static_cast<double>(years_to_payoff);
  if (!std::isfinite(years) || years < 0) return 0;
  const auto rounded = RoundHalfEven(years + 0.49);
  return rounded ? static_cast<int>(*rounded) : 0;
}

int BuildLoanGraphPoints(SharedState& state) {
  const int years = LoanGraphYears(state.YearsToPayoff);
  CurrencyTable& values = state.GraphValues;
  const int last_row_needed = std::max(kGraphValuesLastRow, years + 1);
  if (values.cols() <= kGraphValuesLastCol || values.rows() <= last_row_needed) {
    values = CurrencyTable(kGraphValuesLastCol, last_row_needed);
  } else {
    values.Clear();
  }

  const CurrencyTable& schedule = state.Schedule;
  const Currency principal =
      state.WorkCells.size() > 1 ? state.WorkCells[1] : Currency{};

  if (state.ViewMode == 2) {
    const int per_year = state.PeriodsPerYear;
    // The payment rows that exist: rows past them are empty or left by an earlier run.
    const int last_payment_row =
        std::min<int>(state.ResultRows, schedule.rows() - 1);
    Currency remembered = principal;
    int row = 1;
    int block_end = per_year;
    for (int year = 1; year <= years; ++year) {
      // A year whose scan finds no row keeps the balance after the last payment read.
      SetPoint(values, year + 1, year + 1, remembered);
      while (row >= 1 && row <= block_end && row <= last_payment_row) {
        remembered = ScheduleBalance(schedule, row);
        SetPoint(values, year + 1, year + 1, remembered);
        ++row;
        if (remembered <= kPaidOffLimit) break;
      }
      block_end += per_year;
      row = block_end - per_year;  // the next scan starts on this year's last row
    }
  } else {
    for (int year = 1; year <= years; ++year) {
      SetPoint(values, year + 1, year + 1, ScheduleBalance(schedule, year));
    }
  }

  SetPoint(values, 1, 1, principal);
  return years;
}

int CopySavingsGraphValues(SharedState& state) {
  const int rows = std::max<int>(state.ResultRows, 0);
  CurrencyTable& schedule = state.Schedule;
  if (schedule.cols() > kValueCol) {
    const int last = std::min(rows, schedule.rows() - 1);
    for (int row = 1; row <= last; ++row) {
      schedule.at(kValueCol, row) = schedule.at(kBalanceCol, row);
    }
  }
  return rows;
}

int PrepareGraphPoints(SharedState& state) {
  int points = 0;
  if (state.GraphSource == kLoanGraphSource) {
    points = BuildLoanGraphPoints(state);
  } else if (state.GraphSource == kSavingsGraphSource) {
    points = CopySavingsGraphValues(state);
  } else {
    return 0;
  }
  // The graph always has at least two points. (Only 1 can arise from a real calculation;
  // 0 is lifted too, so the graph never collapses.)
  return std::max(points, 2);
}

std::vector<GraphPoint> GraphPointList(const SharedState& state, int graph_points) {
  std::vector<GraphPoint> points;
  if (graph_points <= 0) return points;
  const bool savings = state.GraphSource == kSavingsGraphSource;
  if (savings && state.ResultRows == 1) {
    // Row 2 is the totals row: its year column reads 1 and its final value is year 1's, so
    // the second point is the same value again rather than column 5 of an older result.
    points.push_back({1, CellOrZero(state.Schedule, kValueCol, 1)});
    points.push_back({1, CellOrZero(state.Schedule, kBalanceCol, 2)});
    return points;
  }
  const CurrencyTable& table = savings ? state.Schedule : state.GraphValues;
  points.reserve(static_cast<std::size_t>(graph_points));
  for (int i = 1; i <= graph_points; ++i) {
    const Currency year = CellOrZero(table, kYearCol, i);
    points.push_back({static_cast<int>(year.raw() / Currency::kScale),
                      CellOrZero(table, kValueCol, i)});
  }
  return points;
}

std::vector<GraphPoint> LoanGraphPointList(SharedState& state) {
  state.GraphSource = kLoanGraphSource;
  return GraphPointList(state, PrepareGraphPoints(state));
}

std::vector<GraphPoint> SavingsGraphPointList(SharedState& state) {
  state.GraphSource = kSavingsGraphSource;
  return GraphPointList(state, PrepareGraphPoints(state));
}

}  // namespace plenvora::graphs
