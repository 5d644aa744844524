#pragma once
// The texts of the schedule grid `MGrid` (six columns, row 0 the headings) for one
// calculation: what the screen writes into each cell, and what plenvora-calc's text output
// shows. No widget is touched here.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/dates.h"
#include "base/display_pattern.h"
#include "loan/amortization.h"

namespace plenvora::loan {

inline constexpr int kGridCols = 6;
using GridRow = std::array<std::string, kGridCols>;

// Row 0 as `SetupLoanGrid` writes it when the window opens, by loan kind.
GridRow SetupLoanGridHeadings(std::int16_t LoanKind);

// The grid's row count after `ClearLoanGrid` (row 0 included): `GridRows` + 4, plus
// `AddPayCount` + 4 when additional payments were entered, but at least 23.
int ClearedLoanGridRows(int grid_rows, int add_pay_count);

struct LoanGridText {
  // Every row of the grid, row 0 (the headings after filling) to the last: rows 1..N the
  // schedule, N + 2 the totals line, and when a payment was applied, N + 4 the heading of
  // the applied list and N + 6 on its years. Unwritten cells are empty.
  std::vector<GridRow> rows;
  int total_row = 0;  // N + 2
  // When dates are shown, the day each schedule row's column 0 shows (rows 1..N, from
  // index 0); its text alone, with a two-digit year, leaves the century open.
  std::vector<DayNumber> days;
};

// The filling of Calculate: column 0 the payment and plan-year numbers, the year number or
// the date (in `dates`, the system's short form); columns 1..5 the amounts with
// "####,,###.00"; the totals with `CurrencySymbol` in front; the applied years with their
// amounts. The list appears only when at least one additional payment was applied.
LoanGridText FillLoanGrid(const LoanResult& result, const std::string& CurrencySymbol,
                          const NumberSymbols& symbols, const ShortDateForm& dates);

}  // namespace plenvora::loan
