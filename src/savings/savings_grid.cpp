/*
 * Turns a computed savings result into rows of four finished texts. SavingsGridBody formats the
 * year rows, then adds an empty row and the totals; headings and row count are asked for
 * separately, so the body belongs below heading row 0.
 */
#include "savings/savings_grid.h"

#include <string>

namespace plenvora::savings {

namespace {

constexpr std::string_view kYearAmountPattern = "####,,###.00";
constexpr std::string_view kTotalPattern = "####,,##0.00";

}  // namespace

const SavingsGridCells& SavingsGridHeadings() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const SavingsGridCells headings{
      " Year Number",
      "     Annual       Investment",
      " Interest/Growth  Compounded",
      "        Current          Value",
  };
  return headings;
}

int SavingsGridRowCount(int years) {
  // 21 years still give 25 rows; 22 give 26, which keeps one spare row below the totals.
  return years + 4 <= kSavingsGridMinRows ? kSavingsGridMinRows : years + 4;
}

SavingsGridCells SavingsYearCells(const SavingsRow& row, const NumberSymbols& symbols) {
  return {
      std::to_string(row.year),
      FormatPattern(row.invested, kYearAmountPattern, symbols),
      FormatPattern(row.growth, kYearAmountPattern, symbols),
      FormatPattern(row.value, kYearAmountPattern, symbols),
  };
}

SavingsGridCells SavingsTotalsCells(const SavingsRow& totals, std::string_view currency_symbol,
                                    const NumberSymbols& symbols) {
  const std::string symbol(currency_symbol);
  return {
      "Total:",
      symbol + FormatPattern(totals.invested, kTotalPattern, symbols),
      symbol + FormatPattern(totals.growth, kTotalPattern, symbols),
      symbol + FormatPattern(totals.value, kTotalPattern, symbols),
  };
}

std::vector<SavingsGridCells> SavingsGridBody(const SavingsGrowth& growth,
                                              std::string_view currency_symbol,
                                              const NumberSymbols& symbols) {
  std::vector<SavingsGridCells> body;
  body.reserve(growth.years.size() + 2);
  for (const SavingsRow& row : growth.years) body.push_back(SavingsYearCells(row, symbols));
  // Value-initialised, so its four cells are empty strings; this row and the totals are the 2
  // added in the reserve.
  body.push_back(SavingsGridCells{});
  body.push_back(SavingsTotalsCells(growth.totals, currency_symbol, symbols));
  return body;
}

}  // namespace plenvora::savings
