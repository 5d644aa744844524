#include "savings/year_amount.h"

#include <cstdint>
#include <string>

#include "base/text.h"
#include "savings/savings_growth.h"

namespace plenvora::savings {

int DepositsPerYear(DepositFrequency frequency) {
  switch (frequency) {
    case DepositFrequency::kMonthly: return 12;
    case DepositFrequency::kQuarterly: return 4;
    case DepositFrequency::kSemiannually: return 2;
  }
  return 12;
}

Outcome<YearAmountResult> CalcYearAmount(Currency deposit, Currency annual_rate_percent,
                                         DepositFrequency frequency) {
  if (annual_rate_percent.raw() == 0) return YearAmountResult{};
  const int n = DepositsPerYear(frequency);
  const double d = deposit.ToDouble();
  const double period_rate = (annual_rate_percent.ToDouble() / 100.0) / n;
  const double one_period_interest = period_rate * d;
  double interest = 0;
  for (int i = 1; i <= n; ++i) interest += i * one_period_interest;
  // n x D is currency, exact; the interest is added to it exactly and the sum rounded once
  // to four decimals, which takes the binary noise off (7.800000000000001) so that the
  // halves-up step below sees the four decimals a hand calculation gives. (n x D in double
  // would already be rounded above 2^53 ten-thousandths, some cents off for deposits of a
  // trillion and more.)
  const std::optional<Currency> deposits = deposit.Times(n);
  const std::optional<Currency> year_end = deposits ? deposits->PlusExactly(interest) : std::nullopt;
  if (!year_end) return Failure{kWrongEntryText, kWrongEntryTitle};
  // Whole part of (amount x 100 + 0.5), over 100: halves go up, also below zero. In 128 bits
  // so that the carry of the most negative amount cannot overflow.
  const __int128 raw = year_end->raw();
  __int128 hundredths = raw / 100;
  if (raw % 100 < 0) --hundredths;  // floor, not truncation
  const __int128 cents = hundredths + (raw - hundredths * 100 >= 50 ? 1 : 0);
  const __int128 rounded = cents * 100;
  if (rounded < INT64_MIN || rounded > INT64_MAX) return Failure{kWrongEntryText, kWrongEntryTitle};
  return YearAmountResult{true, Currency::FromRaw(static_cast<std::int64_t>(rounded))};
}

std::string YearAmountLabel(Currency amount, std::string_view currency_symbol,
                            const NumberSymbols& symbols) {
  return RightJustify(std::string(currency_symbol) + FormatPattern(amount, "####,,###.00", symbols), 13);
}

}  // namespace plenvora::savings
