/*
 * Carries values between the shared state and the calculation in both directions. GatherLoanInputs
 * reads the stored cells, list positions and planner values into one LoanInputs without changing
 * them; ApplyLoanResult writes the schedule and summary values of a finished calculation back for
 * other screens to read.
 */
#include "loan/ui/loan_state.h"

#include <algorithm>

#include "loan/additional_payments.h"

namespace plenvora::loan {

LoanInputs GatherLoanInputs(const SharedState& state, const LoanPlannerValues& planner,
                            int compounding_index, int frequency_index, DayNumber first_pay_day,
                            const NumberSymbols& symbols) {
  LoanInputs in;
  // A missing cell reads as zero, so a short WorkCells is not indexed past its end.
  const auto cell = [&state](std::size_t i) {
    return i < state.WorkCells.size() ? state.WorkCells[i] : Currency{};
  };
  in.principal = cell(1);
  in.annual_rate = cell(2);
  in.term_years = cell(3);
  in.loan_kind = state.LoanKind;
  const bool listed = compounding_index >= 0 &&
                      compounding_index < static_cast<int>(kCompoundingPeriods.size());
  in.compounding_periods_per_year =
      listed ? kCompoundingPeriods[static_cast<std::size_t>(compounding_index)] : 0;
  // The list position is used directly as the enum value, so the order of the list and of
  // PaymentFrequency must match. It is not range-checked here.
  in.frequency = static_cast<PaymentFrequency>(frequency_index);
  in.view = state.ViewMode == kViewAll ? ScheduleView::kAll : ScheduleView::kAnnual;
  in.show_pay_dates = planner.ShowPayDates == 1;
  in.first_pay_date = first_pay_day;
  in.days_in_year = planner.DaysInYear;
  in.biweekly_per_year = planner.BiweeklyPerYear;
  in.weekly_per_year = planner.WeeklyPerYear;
  in.additional_payments = AdditionalPaymentsOf(planner.AddPayments);
  in.add_pay_count = planner.AddPayCount;
  in.currency_symbol = state.CurrencySymbol;
  in.symbols = symbols;
  return in;
}

void ApplyLoanResult(const LoanResult& result, SharedState& state) {
  const int payment_rows = result.payment_rows();
  CurrencyTable& schedule = state.Schedule;
  // Row 0 is not used for payments, so the table needs one row more than there are payments: with
  // 300 payments, 300 rows are too few. A table that is too small is replaced, not extended.
  if (schedule.cols() <= kScheduleLastCol || schedule.rows() <= payment_rows) {
    schedule = CurrencyTable(kScheduleLastCol, std::max(kScheduleLastRow, payment_rows));
  }
  // Rows past the year rows keep their payment rows, which nothing reads.
  const std::size_t year_rows = result.all_view() ? 0 : result.years.size();
  for (int row = 1; row <= payment_rows; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    // In the year view of a 25-year loan with 300 payments, rows 1 to 25 hold the years and rows
    // 26 to 300 hold payments 26 to 300. In the all view year_rows is 0, so each row is a payment.
    const ScheduleRow& r = i < year_rows ? result.years[i] : result.payments[i];
    schedule.at(0, row) = Currency::FromWhole(r.plan_year);
    schedule.at(1, row) = Currency::FromWhole(r.number);
    schedule.at(2, row) = r.interest;
    schedule.at(3, row) = r.principal;
    schedule.at(4, row) = r.balance;
    schedule.at(5, row) = r.cum_interest;
    schedule.at(6, row) = r.cum_principal;
    // The table holds Currency values only, so the day number, like the year and row numbers, is
    // stored as a whole amount.
    schedule.at(7, row) = Currency::FromWhole(r.date);
  }
  state.PeriodsPerYear = result.PeriodsPerYear;
  state.YearsToPayoff = result.YearsToPayoff;
  state.GridRows = result.ResultRows();
  state.ResultRows = result.ResultRows();
  state.GraphTitle = result.GraphTitle;
  state.ReportNotes[1] = result.ReportNote;
}

}  // namespace plenvora::loan
