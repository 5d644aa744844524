/*
 * Lays out one calculation as a grid of texts, without touching a widget. FillLoanGrid first works
 * out how many rows are needed, then writes headings, schedule rows, totals and, if there are any,
 * the applied payments, at positions counted from the number of shown rows. Everything it indexes
 * later depends on that first sizing.
 */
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
  // A grid of 12 rows without additional payments needs 16 and is raised to 23; 300 rows with 2
  // payment years need 300 + 4 + 6 = 310.
  const int extra = add_pay_count > 0 ? add_pay_count + 4 : 0;
  return std::max(grid_rows + 4 + extra, 23);
}

LoanGridText FillLoanGrid(const LoanResult& result, const std::string& CurrencySymbol,
                          const NumberSymbols& symbols, const ShortDateForm& dates) {
  const std::vector<ScheduleRow>& shown = result.shown_rows();
  const int n = static_cast<int>(shown.size());
  const bool dates_shown = result.show_pay_dates;
  const bool listed = result.add_pay_count > 0 && !result.applied.empty();
  // The applied list starts at row n + 6, so its last entry is at n + 5 plus its length; without a
  // list the totals row is the last one written.
  const int last_written = listed ? n + 5 + static_cast<int>(result.applied.size()) : n + 2;

  LoanGridText grid;
  // The cleared size counts years with an entered amount, which can be fewer than the applied
  // entries. With 25 rows, a count of 1 and 4 applied entries it gives 34, but the last entry is
  // at row 34 and needs 35 rows.
  grid.rows.resize(static_cast<std::size_t>(
      std::max(ClearedLoanGridRows(n, result.add_pay_count), last_written + 1)));
  grid.total_row = n + 2;

  GridRow& headings = grid.rows[0];
  headings = SetupLoanGridHeadings(result.loan_kind);
  // The opening heading depends on the loan kind; once filled, column 0 is headed by the view
  // instead.
  headings[0] = !result.all_view() ? " Payment  Year"
                : dates_shown      ? " Payment  Date"
                                   : "  Payment   No.  Year";

  const auto whole = [&](int value, const char* pattern, int width) {
    return RightJustify(FormatPattern(Currency::FromWhole(value), pattern, symbols), width);
  };
  for (int i = 1; i <= n; ++i) {
    const ScheduleRow& s = shown[static_cast<std::size_t>(i - 1)];
    GridRow& row = grid.rows[static_cast<std::size_t>(i)];
    if (dates_shown) {
      row[0] = FormatPattern(Currency::FromWhole(s.date), "Short Date", symbols, dates);
      grid.days.push_back(s.date);
    } else if (!result.all_view()) {
      row[0] = whole(s.number, "####", 4);
    } else {
      row[0] = whole(s.number, "####", 4) + whole(s.plan_year, "###", 8);
    }
    const Currency amounts[] = {s.interest, s.principal, s.balance, s.cum_interest,
                                s.cum_principal};
    for (int col = 1; col <= 5; ++col)
      row[col] = FormatPattern(amounts[col - 1], kAmountPattern, symbols);
  }

  // The balance and the cumulative values of the last row.
  GridRow& totals = grid.rows[static_cast<std::size_t>(n + 2)];
  // Row n + 1 stays empty as a gap, and so do columns 1 and 2 of this row, since only the last
  // balance and the running totals are shown.
  totals[0] = "Total:";
  const ScheduleRow last = n > 0 ? shown.back() : ScheduleRow{};
  const Currency last_values[] = {last.balance, last.cum_interest, last.cum_principal};
  for (int col = 3; col <= 5; ++col)
    totals[col] = CurrencySymbol + FormatPattern(last_values[col - 3], kAmountPattern, symbols);

  if (listed) {
    // One phrase is spread over three cells, which is why the entries below fill columns 0 and 2
    // and leave column 1 empty.
    GridRow& heading = grid.rows[static_cast<std::size_t>(n + 4)];
    heading[0] = "Additional ";
    heading[1] = "Payments  ";
    heading[2] = "Applied  ";
    int row = n + 6;
    for (const AppliedPayment& payment : result.applied) {
      GridRow& line = grid.rows[static_cast<std::size_t>(row++)];
      line[0] = "Year  " + whole(payment.year, "###", 3);
      line[2] = FormatPattern(payment.amount, "###,,###.00", symbols);
    }
  }
  return grid;
}

}  // namespace plenvora::loan
