/*
 * Builds CSV text from a budget model, passing each record's annual amount through a formatter
 * that strips padding and needless zeros.
 */
#include "budget/budget_export.h"

#include "base/csv.h"
#include "base/display_pattern.h"

namespace plenvora::budget {

std::string PlainPeriodAmount(Currency annual, int factor) {
  std::string text = FormatPattern(PeriodAmount(annual, factor), "###.00", kPlainSymbols);
  // The sign comes off first so a missing zero can go before the point: "-.50" becomes ".50",
  // "0.50", "0.5", then "-0.5".
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.erase(0, 1);
  if (text.empty() || text.front() == '.') text.insert(0, "0");
  while (text.back() == '0' && text.find('.') != std::string::npos) text.pop_back();
  if (text.back() == '.') text.pop_back();
  // An amount rounded to zero returns before the sign is restored, so "-0" never comes out.
  if (text == "0") return text;
  return negative ? "-" + text : text;
}

std::string BudgetCsv(const BudgetModel& model, Period period) {
  const int factor = CaptionsOf(period).factor;
  // Column names must keep the order of the fields written per record below.
  std::string out = CsvLine(
      {"side", "number", "description", "annual_amount", "payments_per_year", "period_amount"});
  for (const Side side : {Side::Income, Side::Expenses}) {
    for (const BudgetRecord& record : model.Records(side)) {
      out += CsvLine({side == Side::Income ? "income" : "expenses", std::to_string(record.RecordNo),
                      record.Description, record.AnnualAmount.ToPlainDecimal(),
                      record.PaymentsPerYear.ToPlainDecimal(),
                      PlainPeriodAmount(record.AnnualAmount, factor)});
    }
  }
  return out;
}

}  // namespace plenvora::budget
