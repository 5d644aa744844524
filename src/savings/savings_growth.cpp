#include "savings/savings_growth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace plenvora::savings {

namespace {

Failure RangeFailure() { return Failure{kWrongEntryText, kWrongEntryTitle}; }

// Nearest whole number of numerator / 10000, ties to even (the divisor is positive).
__int128 DivideScaleHalfEven(__int128 numerator) {
  constexpr __int128 kDivisor = Currency::kScale;
  __int128 quotient = numerator / kDivisor;
  __int128 remainder = numerator % kDivisor;
  // Truncation went towards zero; step the quotient down for negatives so the remainder
  // is in 0..9999 and "nearest" is judged on one side.
  if (remainder < 0) {
    remainder += kDivisor;
    quotient -= 1;
  }
  if (remainder * 2 > kDivisor || (remainder * 2 == kDivisor && quotient % 2 != 0)) quotient += 1;
  return quotient;
}

std::optional<Currency> FromWide(__int128 raw) {
  if (raw < std::numeric_limits<std::int64_t>::min() || raw > std::numeric_limits<std::int64_t>::max())
    return std::nullopt;
  return Currency::FromRaw(static_cast<std::int64_t>(raw));
}

// The three rate products of one calculation, under the chosen reading.
class RateProducts {
 public:
  RateProducts(const SavingsInputs& inputs, ProductReading reading) : reading_(reading) {
    growth_ = static_cast<float>(inputs.growth_rate_percent.ToDouble() / 100.0);
    inflation_ = inputs.inflation_rate_percent.ToDouble() / 100.0;
    increase_ = inputs.increase_rate_percent.ToDouble() / 100.0;
    // Fractions of rates inside the currency range are always inside it themselves.
    growth4_ = Currency::FromDouble(static_cast<double>(growth_)).value_or(Currency{});
    inflation4_ = Currency::FromDouble(inflation_).value_or(Currency{});
    increase4_ = Currency::FromDouble(increase_).value_or(Currency{});
  }

  // amount x g, rounded to four decimals.
  std::optional<Currency> Growth(Currency amount) const {
    if (reading_ == ProductReading::kFixedPoint) return Product(amount, growth4_);
    return Currency::FromDouble(amount.ToDouble() * static_cast<double>(growth_));
  }

  // W - W x f: the year-end value after the inflation adjustment.
  std::optional<Currency> AfterInflation(Currency value) const {
    if (reading_ == ProductReading::kFixedPoint) {
      const std::optional<Currency> adjustment = Product(value, inflation4_);
      if (!adjustment) return std::nullopt;
      return value.Minus(*adjustment);
    }
    const double w = value.ToDouble();
    return Currency::FromDouble(w - w * inflation_);
  }

  // a + a x c, rounded to four decimals: next year's amount.
  std::optional<Currency> Increased(Currency amount) const {
    if (reading_ == ProductReading::kFixedPoint) {
      const std::optional<Currency> raise = Product(amount, increase4_);
      if (!raise) return std::nullopt;
      return amount.Plus(*raise);
    }
    const double a = amount.ToDouble();
    return Currency::FromDouble(a + a * increase_);
  }

 private:
  // Exact product of two four-decimal values (eight decimals in 128 bits, which cannot
  // overflow), rounded to four decimals, ties to even.
  static std::optional<Currency> Product(Currency amount, Currency fraction) {
    return FromWide(DivideScaleHalfEven(static_cast<__int128>(amount.raw()) * fraction.raw()));
  }

  ProductReading reading_;
  float growth_ = 0;
  double inflation_ = 0;
  double increase_ = 0;
  Currency growth4_;
  Currency inflation4_;
  Currency increase4_;
};

}  // namespace

Outcome<SavingsGrowth> ComputeSavingsGrowth(const SavingsInputs& inputs, ProductReading reading) {
  if (inputs.years > kMaxSavingsYears) return Failure{kYearsLimitText, kSavingsCaption};
  // The Time box takes digits only; a negative count can come only from a caller's fault.
  if (inputs.years < 0) return RangeFailure();

  const RateProducts rates(inputs, reading);
  SavingsGrowth result;
  result.inputs = inputs;
  const int year_rows = std::max(inputs.years, 1);
  result.years.reserve(static_cast<std::size_t>(year_rows));

  // Year 1: the lump sum and the first yearly amount are invested together at its start.
  const std::optional<Currency> first_invested = inputs.lump_sum.Plus(inputs.yearly_amount);
  if (!first_invested) return RangeFailure();
  const std::optional<Currency> first_growth = rates.Growth(*first_invested);
  if (!first_growth) return RangeFailure();
  const std::optional<Currency> first_end = first_invested->Plus(*first_growth);
  if (!first_end) return RangeFailure();
  const std::optional<Currency> first_value = rates.AfterInflation(*first_end);
  if (!first_value) return RangeFailure();
  result.years.push_back(SavingsRow{1, *first_invested, *first_growth, *first_value});

  Currency total_invested = *first_invested;
  Currency amount = inputs.yearly_amount;
  Currency value = *first_value;
  for (int year = 2; year <= inputs.years; ++year) {
    const std::optional<Currency> increased = rates.Increased(amount);
    if (!increased) return RangeFailure();
    amount = *increased;
    const std::optional<Currency> start = value.Plus(amount);
    if (!start) return RangeFailure();
    const std::optional<Currency> growth = rates.Growth(*start);
    if (!growth) return RangeFailure();
    const std::optional<Currency> end = start->Plus(*growth);
    if (!end) return RangeFailure();
    const std::optional<Currency> adjusted = rates.AfterInflation(*end);
    if (!adjusted) return RangeFailure();
    value = *adjusted;
    const std::optional<Currency> total = total_invested.Plus(amount);
    if (!total) return RangeFailure();
    total_invested = *total;
    result.years.push_back(SavingsRow{year, amount, *growth, value});
  }

  const std::optional<Currency> total_growth = value.Minus(total_invested);
  if (!total_growth) return RangeFailure();
  result.totals = SavingsRow{year_rows, total_invested, *total_growth, value};
  result.result_rows = inputs.years;
  return result;
}

SavingsInputs SavingsPresetInputs() {
  SavingsInputs inputs;
  inputs.yearly_amount = Currency::FromWhole(1000);
  inputs.growth_rate_percent = Currency::FromWhole(20);
  inputs.years = 25;
  return inputs;
}

}  // namespace plenvora::savings
