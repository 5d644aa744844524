#pragma once
// The savings growth engine: what a lump sum plus a yearly investment is worth at the end of
// each year, with a growth rate, a yearly increase of the investment and an inflation
// adjustment, for up to 50 years.
//
// Amounts are currency (four decimals). Rates are percents held as currency (20 means 20%).
//
// Products with the three rates. The growth fraction g = G / 100 is a single-precision value,
// the inflation and increase fractions f = F / 100 and c = C / 100 are doubles. Each fraction
// is converted to currency (four decimals, ties to even) and every product of an amount with
// it is formed exactly in fixed point and then rounded to four decimals, ties to even. So a
// rate typed with up to two decimals (20, 17.5, 6.25) is applied exactly and the table agrees
// with a hand calculation to the cent; forming the product in binary floating point instead
// would carry the single-precision error of g (0.2 is held as 0.2000000030) into every year
// and moves the cents of long schedules: 1,000.00 a year at 20% for 25 years ends at
// 566,377.30 here (the closed form gives 566,377.30) and at 566,377.32 in floating point.
// A rate with a third or fourth decimal (6.125) is applied rounded to two decimals of a
// percent. The floating-point reading stays available for comparison (ProductReading).

#include <cstdint>
#include <string>
#include <vector>

#include "base/currency.h"
#include "base/outcome.h"

namespace plenvora::savings {

inline constexpr int kMaxSavingsYears = 50;
inline constexpr const char* kSavingsCaption = "Investment Growth Calculations";
// The Time box's limit, checked when the box is left (title "Help"); the first message a
// user meets for more than 50 years, so plenvora-calc gives it too.
inline constexpr const char* kYearsBoxLimitText = "Wrong entry, 50 year limit.";
inline constexpr const char* kYearsBoxLimitTitle = "Help";
// The engine's own guard against more than 50 years (the window's caption is its title).
inline constexpr const char* kYearsLimitText = "Wrong entry, 50 Years limit.";
// A calculation that leaves the currency range.
inline constexpr const char* kWrongEntryText = "Wrong entry, try again";
inline constexpr const char* kWrongEntryTitle = "Help";

// The six inputs of the savings screen's boxes.
struct SavingsInputs {
  Currency lump_sum;               // L
  Currency yearly_amount;          // A: invested in the first year
  Currency growth_rate_percent;    // G
  int years = 0;                   // N: 0 to 50
  Currency inflation_rate_percent; // F; may be negative
  Currency increase_rate_percent;  // C; may be negative
  friend bool operator==(const SavingsInputs&, const SavingsInputs&) = default;
};

// One row of the result table.
struct SavingsRow {
  int year = 0;       // year rows: the year number; totals row: R, the number of year rows
  Currency invested;  // the amount invested in that year; totals: L plus every yearly amount
  Currency growth;    // growth earned in that year; totals: final value minus total invested
  Currency value;     // value at the end of the year after inflation; totals: the final value
  friend bool operator==(const SavingsRow&, const SavingsRow&) = default;
};

struct SavingsGrowth {
  SavingsInputs inputs;          // as given, for the report's inputs block
  std::vector<SavingsRow> years; // R rows, R = N or 1 when N is 0; years[k - 1] is year k
  SavingsRow totals;             // the totals row, after the year rows
  // N, the rows there are to show: 0 when N is 0, although year 1 and a totals row were
  // computed, so that graph and printer find nothing to show.
  int result_rows = 0;
};

// The values the screen's boxes hold when it opens: no lump sum, 1,000.00 a year, 20%
// growth, 25 years, no inflation, no increase.
SavingsInputs SavingsPresetInputs();

enum class ProductReading {
  kFixedPoint,     // the program's: fraction to four decimals, exact product, rounded
  kBinaryFloat,    // the product in double from the (single) fraction, then to currency
};

// Computes the table. Year 1 invests L + A; every later year raises the yearly amount by C
// percent (rounded to four decimals, compounding), adds it to the previous year's value,
// earns G percent on the sum (rounded to four decimals) and takes F percent off the result.
// Fails with "Wrong entry, 50 Years limit." (title "Investment Growth Calculations") when N
// is over 50 and with "Wrong entry, try again" (title "Help") when N is negative or any
// amount of any year leaves the currency range; a failure carries no partial table.
Outcome<SavingsGrowth> ComputeSavingsGrowth(const SavingsInputs& inputs,
                                            ProductReading reading = ProductReading::kFixedPoint);

}  // namespace plenvora::savings
