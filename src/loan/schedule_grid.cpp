#include "loan/schedule_grid.h"

#include <algorithm>

#include "base/text.h"

namespace plenvora::loan {
namespace {

constexpr const char* kAmountPattern = "####,,###.00";

}  // namespace

GridRow SetupLoanGridHeadings(std::int16_t LoanKind) {
  return {LoanKind == kPersonalLoan ? " Year Number" : "  Payment   No.  Year",
          "Interest Payment",
          "Principal Payment",
          "Remaining Balance",
          "Cumulative Interest",
          "Cumulative Principal"};
}

int ClearedLoanGridRows(int grid_rows, int add_pay_count) {
  const int extra = add_pay_count > 0 ? add_pay_count + 4 : 0;
  return std::max(grid_rows + 4 + extra, 23);
}

LoanGridText FillLoanGrid(const LoanResult& result, const std::string& CurrencySymbol,
                          const NumberSymbols& symbols, const ShortDateForm& dates) {
  const int n = result.ResultRows;
  const bool dates_shown = result.ShowPayDates == 1;
  const bool listed = result.AddPayCount > 0 && !result.applied.empty();
  const int last_written = listed ? n + 5 + static_cast<int>(result.applied.size()) : n + 2;

  LoanGridText grid;
  grid.rows.resize(static_cast<std::size_t>(
      std::max(ClearedLoanGridRows(n, result.AddPayCount), last_written + 1)));
  grid.total_row = n + 2;

  GridRow& headings = grid.rows[0];
  headings = SetupLoanGridHeadings(result.LoanKind);
  headings[0] = !result.all_view() ? " Payment  Year"
                : dates_shown      ? " Payment  Date"
                                   : "  Payment   No.  Year";

  const CurrencyTable& s = result.Schedule;
  for (int i = 1; i <= n; ++i) {
    GridRow& row = grid.rows[static_cast<std::size_t>(i)];
    if (dates_shown) {
      row[0] = FormatPattern(s.at(7, i), "Short Date", symbols, dates);
      grid.days.push_back(ShortDateDay(s.at(7, i)));
    } else if (!result.all_view()) {
      row[0] = RightJustify(FormatPattern(s.at(1, i), "####", symbols), 4);
    } else {
      row[0] = RightJustify(FormatPattern(s.at(1, i), "####", symbols), 4) +
               RightJustify(FormatPattern(s.at(0, i), "###", symbols), 8);
    }
    for (int col = 1; col <= 5; ++col) row[col] = FormatPattern(s.at(col + 1, i), kAmountPattern, symbols);
  }

  GridRow& totals = grid.rows[static_cast<std::size_t>(n + 2)];
  totals[0] = "Total:";
  for (int col = 3; col <= 5; ++col)
    totals[col] = CurrencySymbol + FormatPattern(s.at(col + 1, n), kAmountPattern, symbols);

  if (listed) {
    GridRow& heading = grid.rows[static_cast<std::size_t>(n + 4)];
    heading[0] = "Additional ";
    heading[1] = "Payments  ";
    heading[2] = "Applied  ";
    int row = n + 6;
    for (const AppliedPayment& payment : result.applied) {
      GridRow& line = grid.rows[static_cast<std::size_t>(row++)];
      line[0] = "Year  " + RightJustify(FormatPattern(payment.year_number, "###", symbols), 3);
      line[2] = FormatPattern(payment.amount, "###,,###.00", symbols);
    }
  }
  return grid;
}

}  // namespace plenvora::loan
