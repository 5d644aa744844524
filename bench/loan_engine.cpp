// The amortization engine's Calculate: the worst schedule the planner can ask for and the
// common one. Aim: the worst case under 50 microseconds.

#include <benchmark/benchmark.h>

#include "loan/amortization.h"

namespace {

using plenvora::Currency;
using namespace plenvora::loan;

LoanInputs Common() {
  LoanInputs in;
  in.principal = Currency::FromWhole(100000);
  in.annual_rate = Currency::FromRaw(101250);
  in.term_years = Currency::FromWhole(25);
  in.view = ScheduleView::kAnnual;
  return in;
}

// 40 years of weekly payments at 360 days a year, every payment shown with its date,
// additional payments in ten years: the schedule runs to the limit of 2,080 rows.
LoanInputs Worst() {
  LoanInputs in = Common();
  in.principal = Currency::FromWhole(400000);
  in.annual_rate = Currency::FromWhole(1);
  in.term_years = Currency::FromWhole(40);
  in.frequency = PaymentFrequency::kOneWeek;
  // 51.43 payments a year of the 52-week payment: it is not paid off within the limit.
  in.days_in_year = kDaysFactors[6].DaysInYear;
  in.biweekly_per_year = kDaysFactors[6].BiweeklyPerYear;
  in.weekly_per_year = kDaysFactors[6].WeeklyPerYear;
  in.view = ScheduleView::kAll;
  in.show_pay_dates = true;
  in.first_pay_date = 46000;
  for (int year = 3; year <= 39; year += 4) in.additional_payments.push_back({year, Currency::FromWhole(100)});
  in.add_pay_count = 10;
  return in;
}

void BM_LoanWorstCase(benchmark::State& state) {
  const LoanInputs in = Worst();
  int rows = 0;
  for (auto _ : state) {
    LoanOutcome outcome = ComputeLoanSchedule(in);
    rows = outcome.result->payment_rows();
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["payment_rows"] = rows;
}
BENCHMARK(BM_LoanWorstCase)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_LoanCommonCase(benchmark::State& state) {
  const LoanInputs in = Common();
  for (auto _ : state) {
    LoanOutcome outcome = ComputeLoanSchedule(in);
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_LoanCommonCase)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
