#pragma once
// The budget's records as plain values, for plenvora-calc's csv and the planner's "Save as
// CSV...": amounts in plain decimal form (no separators, a point), whatever the user's
// conventions.

#include <string>

#include "base/currency.h"
#include "budget/budget_model.h"
#include "budget/budget_view.h"

namespace plenvora::budget {

// The period figure as the grid rounds it (two decimals), in plain decimal form: "30.83",
// "1000", "0.5", "-4.2". `factor`: the period's payments a year.
std::string PlainPeriodAmount(Currency annual, int factor);

// "side,number,description,annual_amount,payments_per_year,period_amount", then the income
// records and the expense records in the model's order; CR LF ended (base/csv.h).
std::string BudgetCsv(const BudgetModel& model, Period period);

}  // namespace plenvora::budget
