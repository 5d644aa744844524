/*
 * Copies the last loan or savings result out of the shared state into plain inputs, has them
 * turned into graph points and stores points back in the state. ReadGraphInput comes first and
 * only reads; PrepareGraphPoints then takes its result and writes GraphValues for a loan or
 * Schedule column 5 for savings. Row 0 of the tables is skipped, so table row r matches vector
 * index r - 1.
 */
#include "graphs/ui/graph_state.h"

#include <algorithm>

namespace plenvora::graphs {
namespace {

constexpr int kGraphValuesLastCol = 6;
constexpr int kGraphValuesLastRow = 45;
constexpr int kYearCol = 1;
constexpr int kBalanceCol = 4;  // Schedule: balance after the row, savings value at year end
constexpr int kValueCol = 5;    // GraphValues, and the savings Schedule's graph column

Currency CellOrZero(const CurrencyTable& table, int col, int row) {
  if (col < 0 || col >= table.cols() || row < 0 || row >= table.rows()) return Currency{};
  return table.at(col, row);
}

int WholeYear(Currency year) { return static_cast<int>(year.raw() / Currency::kScale); }

void WriteLoanValues(const std::vector<GraphPoint>& years, CurrencyTable& values) {
  // The table constructor takes last indexes, not sizes: 41 points keep the last row at 45, while
  // 50 points need row 50. A table already big enough is cleared instead, so nothing of an
  // earlier, longer loan survives.
  const int last_row_needed = std::max(kGraphValuesLastRow, static_cast<int>(years.size()));
  if (values.cols() <= kGraphValuesLastCol || values.rows() <= last_row_needed) {
    values = CurrencyTable(kGraphValuesLastCol, last_row_needed);
  } else {
    values.Clear();
  }
  int row = 1;
  for (const GraphPoint& point : years) {
    values.at(kYearCol, row) = Currency::FromWhole(point.year);
    values.at(kValueCol, row) = point.value;
    ++row;
  }
}

void WriteSavingsValues(const std::vector<GraphPoint>& drawn, int result_rows,
                        CurrencyTable& schedule) {
  if (schedule.cols() <= kValueCol) return;
  // The smallest bound wins: 10 result rows, a table of rows 0..7 and 11 drawn points write rows 1
  // to 7.
  const int last = std::min({result_rows, schedule.rows() - 1, static_cast<int>(drawn.size())});
  for (int row = 1; row <= last; ++row) schedule.at(kValueCol, row) = drawn[row - 1].value;
}

}  // namespace

LoanGraphInput ReadLoanGraphInput(const SharedState& state) {
  LoanGraphInput input;
  input.principal = state.WorkCells.size() > 1 ? state.WorkCells[1] : Currency{};
  input.rows_are_payments = state.ViewMode == 2;
  input.periods_per_year = state.PeriodsPerYear;
  input.shown_rows = state.ResultRows;
  input.years_to_payoff = state.YearsToPayoff;
  const CurrencyTable& schedule = state.Schedule;
  // Starts as zeros, which stay when the table has no column 4. The max keeps an empty table from
  // turning -1 into a huge unsigned size.
  input.balances.assign(static_cast<std::size_t>(std::max(schedule.rows() - 1, 0)), Currency{});
  if (schedule.cols() > kBalanceCol) {
    for (int row = 1; row < schedule.rows(); ++row)
      input.balances[static_cast<std::size_t>(row - 1)] = schedule.at(kBalanceCol, row);
  }
  return input;
}

SavingsGraphInput ReadSavingsGraphInput(const SharedState& state) {
  const CurrencyTable& schedule = state.Schedule;
  const int rows = std::max<int>(state.ResultRows, 0);
  // The values are drawn from the graph's own column, so a table without one draws zeros.
  const bool has_value_col = schedule.cols() > kValueCol;
  SavingsGraphInput input;
  input.years.reserve(static_cast<std::size_t>(rows));
  for (int row = 1; row <= rows; ++row) {
    const bool in_table = row < schedule.rows();
    input.years.push_back({WholeYear(CellOrZero(schedule, kYearCol, row)),
                           has_value_col && in_table ? schedule.at(kBalanceCol, row) : Currency{}});
  }
  // The totals row follows the last year: with 10 result rows it is row 11. CellOrZero gives 0
  // when the table ends before it.
  input.final_value = CellOrZero(schedule, kBalanceCol, rows + 1);
  return input;
}

GraphInput ReadGraphInput(const SharedState& state) {
  GraphInput input;
  input.source = state.GraphSource;
  input.title = state.GraphTitle;
  if (input.source == kLoanGraphSource) input.loan = ReadLoanGraphInput(state);
  if (input.source == kSavingsGraphSource) input.savings = ReadSavingsGraphInput(state);
  return input;
}

std::vector<GraphPoint> PrepareGraphPoints(const GraphInput& input, SharedState& state) {
  if (input.source == kLoanGraphSource) {
    LoanGraph graph = BuildLoanGraphPoints(input.loan);
    WriteLoanValues(graph.years, state.GraphValues);
    // The vector is a member of a local, so without std::move the return would copy it.
    return std::move(graph.drawn);
  }
  if (input.source == kSavingsGraphSource) {
    std::vector<GraphPoint> drawn = SavingsGraphPoints(input.savings);
    WriteSavingsValues(drawn, static_cast<int>(input.savings.years.size()), state.Schedule);
    return drawn;
  }
  return {};
}

}  // namespace plenvora::graphs
