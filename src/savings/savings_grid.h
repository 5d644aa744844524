#pragma once
// The texts of the savings grid `SGrid`, shared by the screen and plenvora-calc's text
// output, so both show a result the same way.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/display_pattern.h"
#include "savings/savings_growth.h"

namespace plenvora::savings {

inline constexpr int kSavingsGridColumns = 4;
inline constexpr int kSavingsGridMinRows = 25;  // GridRows when the screen opens

using SavingsGridCells = std::array<std::string, kSavingsGridColumns>;

// Heading row 0. The blanks are part of the texts: they wrap each heading into two lines
// in the 500-twip heading row.
const SavingsGridCells& SavingsGridHeadings();

// The grid's row count (heading row included) for N years: 25 while N + 4 fits in it,
// otherwise N + 4 (heading, N years, an empty row, the totals row, one spare row).
int SavingsGridRowCount(int years);

// A year row: the year number as a plain whole number, then the amount invested, the
// growth and the end value as "####,,###.00" (no currency symbol; zero shows as ".00").
SavingsGridCells SavingsYearCells(const SavingsRow& row, const NumberSymbols& symbols);

// The totals row: "Total:", then the currency symbol and each total as "####,,##0.00"
// (zero shows as "0.00"; a negative total shows its minus after the symbol: "$-9.75").
SavingsGridCells SavingsTotalsCells(const SavingsRow& totals, std::string_view currency_symbol,
                                    const NumberSymbols& symbols);

// Grid rows 1 to R + 2 as Calculate fills them: R year rows, one empty row, the totals row.
std::vector<SavingsGridCells> SavingsGridBody(const SavingsGrowth& growth,
                                              std::string_view currency_symbol,
                                              const NumberSymbols& symbols);

}  // namespace plenvora::savings
