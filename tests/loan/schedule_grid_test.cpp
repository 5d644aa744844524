// The schedule grid's texts, positions worked by hand from the grid's layout: rows 1..N the
// schedule, N + 2 the totals, N + 4 the applied list's heading, N + 6 on its years; at
// least 23 rows. Amounts are those of loan_reference.py (MonthlyMonthlyHasNoSavings).

#include <string>

#include <gtest/gtest.h>

#include "loan/schedule_grid.h"

namespace plenvora::loan {
namespace {

// Gives the 25-year, 100,000 at 10.125% loan that the tests start from. The loan kind, payment
// frequency and additional payments stay at the defaults of LoanInputs, so a test sets only what
// it varies. Changing a number here moves nearly every figure expected below.
LoanInputs Mortgage(ScheduleView view) {
  LoanInputs in;
  in.principal = *Currency::FromDouble(100000);
  in.annual_rate = *Currency::FromDouble(10.125);
  in.term_years = Currency::FromWhole(25);
  in.view = view;
  return in;
}

// Calculates and lays out in one step. The symbol, the separators and the date form are passed in
// explicitly, so the expected texts do not depend on the regional settings of the machine.
LoanGridText Grid(const LoanInputs& in) {
  const LoanOutcome outcome = ComputeLoanSchedule(in);
  EXPECT_TRUE(outcome.ok());
  return FillLoanGrid(*outcome.result, "$", kPlainSymbols, ShortDateForm("M/d/yyyy"));
}

TEST(FillLoanGrid, AnnualViewOfATwentyFiveYearMortgage) {
  const LoanGridText grid = Grid(Mortgage(ScheduleView::kAnnual));
  EXPECT_EQ(grid.rows.size(), 29u);  // 25 + 4
  // Row 0 is the heading, so year n stands in row n. 25 year rows put the totals in row 25 + 2 =
  // 27, with the empty rows 26 and 28 around them.
  EXPECT_EQ(grid.total_row, 27);
  EXPECT_EQ(grid.rows[0], (GridRow{" Payment  Year", "Interest Payment", "Principal Payment",
                                   "Remaining Balance", "Cumulative Interest",
                                   "Cumulative Principal"}));
  EXPECT_EQ(grid.rows[1], (GridRow{"   1", "10,082.74", "927.59", "99,072.41", "10,082.74", "927.59"}));
  // The balance has to end at exactly zero, which the pattern shows as ".00" without a leading
  // digit, and the principal paid has to add up to the 100,000 borrowed.
  EXPECT_EQ(grid.rows[25], (GridRow{"  25", "580.85", "10,429.94", ".00", "175,258.56", "100,000.00"}));
  EXPECT_EQ(grid.rows[26], GridRow{});
  EXPECT_EQ(grid.rows[27], (GridRow{"Total:", "", "", "$.00", "$175,258.56", "$100,000.00"}));
  EXPECT_EQ(grid.rows[28], GridRow{});
}

TEST(FillLoanGrid, AllViewShowsPaymentAndPlanYear) {
  const LoanGridText grid = Grid(Mortgage(ScheduleView::kAll));
  EXPECT_EQ(grid.rows[0][0], "  Payment   No.  Year");
  // With twelve payments a year, payment 13 opens year 2: (13 - 1) / 12 + 1 = 2. Payment 300 is
  // the last one of year 25 in the same way.
  EXPECT_EQ(grid.rows[13][0], "  13       2");
  EXPECT_EQ(grid.rows[300][0], " 300      25");
  EXPECT_EQ(grid.total_row, 302);
  EXPECT_EQ(grid.rows[302][0], "Total:");
  EXPECT_EQ(grid.rows.size(), 304u);
}

TEST(FillLoanGrid, DatesReplaceTheNumbersInEitherView) {
  LoanInputs in = Mortgage(ScheduleView::kAll);
  in.show_pay_dates = true;
  // The 31st is chosen because many months lack it. February 2024 gives the 29th, yet payment 300,
  // 299 months on, is back on the 31st. Each date therefore has to be counted from the first date;
  // counting from the previous one would stay on the 29th.
  in.first_pay_date = *ParseIsoDate("2024-01-31");
  LoanGridText grid = Grid(in);
  EXPECT_EQ(grid.rows[0][0], " Payment  Date");
  EXPECT_EQ(grid.rows[1][0], "1/31/2024");
  EXPECT_EQ(grid.rows[2][0], "2/29/2024");
  // The days themselves, one a schedule row: the last payment of 25 years on 2048-12-31.
  ASSERT_EQ(grid.days.size(), 300u);
  EXPECT_EQ(grid.days[0], *ParseIsoDate("2024-01-31"));
  EXPECT_EQ(grid.days[299], *ParseIsoDate("2048-12-31"));
  in.view = ScheduleView::kAnnual;
  grid = Grid(in);
  EXPECT_EQ(grid.rows[0][0], " Payment  Year");  // the heading stays while cells show dates
  EXPECT_EQ(grid.rows[2][0], "1/31/2025");
  EXPECT_EQ(grid.days[1], *ParseIsoDate("2025-01-31"));
  EXPECT_TRUE(Grid(Mortgage(ScheduleView::kAll)).days.empty());  // no dates shown
}

TEST(FillLoanGrid, ShortScheduleStillHasTwentyThreeRows) {
  LoanInputs in = Mortgage(ScheduleView::kAll);
  in.loan_kind = kPersonalLoan;
  // Ten rows would need only 10 + 4 = 14 grid rows, so this case reaches the lower limit of 23
  // while the totals still follow the schedule at 10 + 2.
  in.term_years = *Currency::FromDouble(10.0 / 12);  // 0.8333: ten monthly payments
  const LoanGridText grid = Grid(in);
  EXPECT_EQ(grid.total_row, 12);
  EXPECT_EQ(grid.rows.size(), 23u);
}

TEST(FillLoanGrid, AppliedPaymentsListedUnderTheTotals) {
  LoanInputs in = Mortgage(ScheduleView::kAnnual);
  in.additional_payments = {{3, Currency::FromWhole(2500)}, {5, Currency::FromWhole(1000)}};
  in.add_pay_count = 2;
  const LoanOutcome outcome = ComputeLoanSchedule(in);
  ASSERT_TRUE(outcome.ok());
  // The extra payments shorten the schedule, so the positions are taken from the result's own row
  // count instead of 25. Two applied payments add 2 + 4 rows to the usual n + 4, which makes n +
  // 10.
  const int n = outcome.result->ResultRows();
  const LoanGridText grid = FillLoanGrid(*outcome.result, "$", kPlainSymbols, ShortDateForm());
  EXPECT_EQ(grid.rows.size(), static_cast<std::size_t>(n + 10));
  const auto row = [&](int i) { return grid.rows[static_cast<std::size_t>(i)]; };
  EXPECT_EQ(row(n + 4), (GridRow{"Additional ", "Payments  ", "Applied  ", "", "", ""}));
  EXPECT_EQ(row(n + 5), GridRow{});
  EXPECT_EQ(row(n + 6), (GridRow{"Year    3", "", "2,500.00", "", "", ""}));
  EXPECT_EQ(row(n + 7), (GridRow{"Year    5", "", "1,000.00", "", "", ""}));
}

TEST(FillLoanGrid, NoListWhenNothingWasApplied) {
  LoanInputs in = Mortgage(ScheduleView::kAnnual);
  in.additional_payments = {{1, Currency::FromWhole(100000)}};  // the whole balance: refused
  in.add_pay_count = 1;
  const LoanGridText grid = Grid(in);
  EXPECT_EQ(grid.rows.size(), 34u);  // 25 + 4 + (1 + 4): the rows stay, empty
  // Starts just under the totals in row 27, so it covers row 29, where the heading of an applied
  // list would stand.
  for (std::size_t i = 28; i < grid.rows.size(); ++i) EXPECT_EQ(grid.rows[i], GridRow{}) << "row " << i;
}

// These are the headings before a calculation, when only the loan kind decides the first column.
// FillLoanGrid chooses that text again from the view and the dates.
TEST(SetupLoanGridHeadings, FirstColumnByLoanKind) {
  EXPECT_EQ(SetupLoanGridHeadings(kMortgage)[0], "  Payment   No.  Year");
  EXPECT_EQ(SetupLoanGridHeadings(kPersonalLoan)[0], " Year Number");
  EXPECT_EQ(SetupLoanGridHeadings(kPersonalLoan)[5], "Cumulative Principal");
}

}  // namespace
}  // namespace plenvora::loan
