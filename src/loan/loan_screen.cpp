/*
 * Holds the planner's decisions that need no window: which days-in-year values apply, what the
 * boxes contain at opening, whether a typed term is too long and which first payment day to use.
 * Terms are stored in years for both loan kinds; only the texts and limits of a personal loan are
 * in months.
 */
#include "loan/loan_screen.h"

#include "base/text.h"
#include "loan/additional_payments.h"

namespace plenvora::loan {

void LoanPlannerValues::ApplyDaysFactor() {
  // An index outside the table is replaced for this lookup only, and IRFactorIndex itself keeps
  // its value. All three values come from one row, so they stay consistent with each other.
  const int index = IRFactorIndex >= 0 && IRFactorIndex < static_cast<int>(kDaysFactors.size())
                        ? IRFactorIndex
                        : kDefaultDaysFactorIndex;
  const DaysFactor& row = kDaysFactors[static_cast<std::size_t>(index)];
  DaysInYear = row.DaysInYear;
  BiweeklyPerYear = row.BiweeklyPerYear;
  WeeklyPerYear = row.WeeklyPerYear;
}

// The table and its count are reset together because a calculation receives both; AddPayLines is
// left alone.
void LoanPlannerValues::DiscardAddPayments() {
  AddPayments = EmptyAddPayments();
  AddPayCount = 0;
}

LoanPresets PresetsFor(std::int16_t LoanKind, std::string_view CurrencySymbol,
                       const NumberSymbols& symbols) {
  const bool personal = LoanKind == kPersonalLoan;
  LoanPresets p;
  p.results = ResultCaptions(personal ? kPersonalLoan : kMortgage);
  p.principal = Currency::FromWhole(personal ? 20000 : 100000);
  // Raw units are ten-thousandths: 101250 / 10000 = 10.125.
  p.annual_rate = Currency::FromRaw(101250);  // 10.125
  p.rate_list = {"6 ", "7 ", "8 ", "9 ", "10 "};
  // The opening texts are the window's own, not the boxes' display form: their blanks
  // differ from what leaving the box would show.
  const std::string principal = std::string(CurrencySymbol) +
                                FormatPattern(p.principal, "###,,###.00", symbols);
  const std::string rate = FormatPattern(p.annual_rate, "###.000", symbols) + "%";
  if (personal) {
    p.caption = "Personal Loan Tables";
    p.Label1 = " Principal amount of    the loan.";
    p.Label2 = " Annual interest          rate %.";
    p.Label3 = " Payback period of     the loan in months.";
    p.term_years = Currency::FromWhole(4);
    p.InPrincipal = "   " + principal;
    p.InRate = "         " + rate;
    p.InTerm = "            48";
    p.term_list = {"24", "36", "48", "60"};
    // Ties the two term values together: 4 stored years times 12 gives the 48 in the box. Changing
    // one preset means changing the other.
    p.term_display_scale = 12;
  } else {
    p.caption = "Mortgage Tables";
    p.Label1 = " Principal amount of    mortgage.";
    p.Label2 = " Annual interest          rate %";
    p.Label3 = " Amortization period    in years.";
    p.term_years = Currency::FromWhole(25);
    p.InPrincipal = "   " + principal;
    p.InRate = "        " + rate;
    p.InTerm = "            25";
    p.term_list = {"25", "30", "40"};
  }
  return p;
}

std::optional<TermLimit> CheckTermLimit(std::int16_t LoanKind, std::string_view text) {
  // Both limits are the same length, as 480 months are 40 years. The limit itself passes: 40 is
  // accepted and 41 is replaced.
  const double typed = ReadLeadingNumber(text);
  if (LoanKind == kPersonalLoan) {
    if (typed > 480) return TermLimit{{"Wrong entry, 480 Month limit.", "Help"}, "480"};
  } else if (typed > 40) {
    return TermLimit{{"Wrong entry, 40 Years limit.", "Help"}, "40"};
  }
  return std::nullopt;
}

DayNumber FirstPayDay(const std::string& FirstPayDate, const ShortDateForm& dates, DayNumber today) {
  const std::optional<DayNumber> day = dates.Parse(FirstPayDate);
  return day ? *day : today;
}

}  // namespace plenvora::loan
