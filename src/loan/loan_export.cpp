/*
 * Turns the shown rows of a calculation into plain text values and writes those same values out as
 * CSV lines. ScheduleCsv builds on PlainScheduleRows, so both forms agree on which optional
 * columns are filled.
 */
#include "loan/loan_export.h"

#include "base/csv.h"
#include "base/dates.h"

namespace plenvora::loan {

std::vector<PlainScheduleRow> PlainScheduleRows(const LoanResult& result) {
  std::vector<PlainScheduleRow> rows;
  rows.reserve(result.shown_rows().size());
  for (const ScheduleRow& s : result.shown_rows()) {
    PlainScheduleRow row;
    row.number = s.number;
    // The date wins: with dates on, plan_year stays unset even in the all view.
    if (result.show_pay_dates) {
      row.date = FormatIsoDate(s.date);
    } else if (result.all_view()) {
      row.plan_year = s.plan_year;
    }
    row.amounts = {s.interest.ToPlainDecimal(), s.principal.ToPlainDecimal(),
                   s.balance.ToPlainDecimal(), s.cum_interest.ToPlainDecimal(),
                   s.cum_principal.ToPlainDecimal()};
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string ScheduleCsv(const LoanResult& result) {
  std::string out =
      CsvLine({"number", "plan_year", "date", "interest", "principal", "balance", "cum_interest",
               "cum_principal"});
  for (const PlainScheduleRow& row : PlainScheduleRows(result)) {
    // An unset plan_year or date becomes an empty field, not a dropped one, so the later fields
    // keep their places under the header.
    out += CsvLine({std::to_string(row.number),
                    row.plan_year ? std::to_string(*row.plan_year) : std::string(),
                    row.date.value_or(""), row.amounts[0], row.amounts[1], row.amounts[2],
                    row.amounts[3], row.amounts[4]});
  }
  return out;
}

}  // namespace plenvora::loan
