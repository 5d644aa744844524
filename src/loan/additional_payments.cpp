/*
 * Works on an AddPayments table passed in by the caller and keeps no state of its own.
 * PrePayTermYears turns the term into the year count that bounds numbering, grid texts, counting
 * and erasing. ReadEntryYear checks the year box, EnterPrePayAmount stores an amount in that
 * year's row, and AdditionalPaymentsOf turns the table into the list for the schedule calculation.
 */
#include "loan/additional_payments.h"

#include <algorithm>

#include "base/text.h"
#include "base/user_conventions.h"

namespace plenvora::loan {
namespace {

// Guards access to a caller's table: row 0 is the heading, not a year, and a table that is too
// short or lacks column 2 reads as zeros and takes no writes.
bool InTable(const CurrencyTable& table, int year) {
  return year >= 1 && year < table.rows() && table.cols() > 2;
}

}  // namespace

CurrencyTable EmptyAddPayments() {
  CurrencyTable table(kAddPaymentsLastCol, kYearTableLastRow);
  for (int y = 1; y <= kYearTableLastRow; ++y) table.at(1, y) = Currency::FromWhole(y);
  return table;
}

std::vector<AdditionalPayment> AdditionalPaymentsOf(const CurrencyTable& AddPayments) {
  std::vector<AdditionalPayment> payments;
  for (int y = 1; y <= kYearTableLastRow; ++y)
    if (InTable(AddPayments, y) && AddPayments.at(2, y) != Currency{})
      payments.push_back({y, AddPayments.at(2, y)});
  return payments;
}

int PrePayTermYears(Currency term_years) {
  // Ties go to the even year: 6.5 gives 6 and 7.5 gives 8. A term of 60 is cut to 45, and one that
  // cannot be rounded counts as 0.
  const std::optional<std::int64_t> whole = RoundHalfEven(term_years.ToDouble());
  if (!whole) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(*whole, 0, kYearTableLastRow));
}

int PrePayGridRows(int term_years) { return std::max(term_years + 1, 20); }

void NumberPrePayYears(CurrencyTable& AddPayments, int term_years) {
  // One nonzero amount within the term is enough to leave column 1 untouched, so this check must
  // finish before any row is numbered.
  for (int y = 1; y <= term_years; ++y)
    if (InTable(AddPayments, y) && AddPayments.at(2, y) != Currency{}) return;
  for (int y = 1; y <= term_years; ++y)
    if (InTable(AddPayments, y)) AddPayments.at(1, y) = Currency::FromWhole(y);
}

std::vector<std::array<std::string, 2>> PrePayGridTexts(const CurrencyTable& AddPayments,
                                                        int term_years,
                                                        const NumberSymbols& symbols) {
  std::vector<std::array<std::string, 2>> rows;
  for (int y = 1; y <= term_years; ++y) {
    const Currency year = InTable(AddPayments, y) ? AddPayments.at(1, y) : Currency{};
    const Currency amount = InTable(AddPayments, y) ? AddPayments.at(2, y) : Currency{};
    // A plain whole number: 0 shows as "0", unlike the "###" pattern.
    const std::optional<std::int64_t> whole = RoundHalfEven(year.ToDouble());
    rows.push_back({std::to_string(whole.value_or(0)),
                    FormatPattern(amount, "###,###.00", symbols)});
  }
  return rows;
}

Outcome<int> ReadEntryYear(std::string_view text, int term_years) {
  const double year = ReadLeadingNumber(text);
  // With a term of 30, 31 and -1 are refused while 0 passes; EnterPrePayAmount is what turns year
  // 0 away.
  if (year > term_years || year < 0) return Failure{kNoSuchYearText, "Help"};
  return static_cast<int>(year);  // digits only: a whole number
}

std::optional<PrePayEntry> EnterPrePayAmount(CurrencyTable& AddPayments,
                                             std::string_view year_text,
                                             std::string_view amount_text, int entry_year,
                                             const NumberSymbols& symbols) {
  if (amount_text.empty()) return std::nullopt;
  // Row 0 is the grid's heading row: an amount never goes there.
  if (ReadLeadingNumber(year_text) <= 0 || entry_year < 1)
    return PrePayEntry{Failure{kNoYearText, "Help"}, {}};
  // The text is converted from the user's number symbols before parsing. A failed parse returns
  // before the table is touched, so the old amount stays.
  const std::optional<Currency> amount = ReadLeadingAmount(ToPlainNumberText(amount_text, symbols));
  if (!amount) return PrePayEntry{Failure{"Wrong entry, try again", "Help"}, {}};
  if (InTable(AddPayments, entry_year)) AddPayments.at(2, entry_year) = *amount;
  return PrePayEntry{std::nullopt, FormatPattern(*amount, "##,,###.00", symbols)};
}

int CountPrePayYears(const CurrencyTable& AddPayments, int term_years) {
  int count = 0;
  for (int y = 1; y <= term_years; ++y)
    if (InTable(AddPayments, y) && AddPayments.at(2, y) > Currency{}) ++count;
  return count;
}

// Clears column 2 only: the year numbers stay, and so do amounts in rows above term_years.
void ErasePrePayYears(CurrencyTable& AddPayments, int term_years) {
  for (int y = 1; y <= term_years; ++y)
    if (InTable(AddPayments, y)) AddPayments.at(2, y) = Currency{};
}

}  // namespace plenvora::loan
