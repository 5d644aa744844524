#pragma once
// The rules of the additional-payments dialog `MortPrePay`, apart from its widgets: how
// many years it offers, what its grid shows, and what the year box, the amount box and the
// two buttons do to `AddPayments` (columns 0..2, rows 0..45: column 1 the year number,
// column 2 the year's amount, 0 meaning none).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/currency.h"
#include "base/currency_table.h"
#include "base/display_pattern.h"
#include "base/outcome.h"
#include "loan/amortization.h"

namespace plenvora::loan {

inline constexpr int kAddPaymentsLastCol = 2;

// `AddPayments` as the planner creates it (columns 0..2, rows 0..45), year numbers 1..45
// in column 1, no amounts.
CurrencyTable EmptyAddPayments();

// The table's amounts as Calculate takes them: one entry for each year 1..45 whose amount
// is not 0, in year order.
std::vector<AdditionalPayment> AdditionalPaymentsOf(const CurrencyTable& AddPayments);

// `TermYears`: the term in years (as the term box stores it) rounded to a whole number,
// ties to even, kept within the table's years (0..45).
int PrePayTermYears(Currency term_years);

// The grid's row count: TermYears + 1 (the heading row), but at least 20.
int PrePayGridRows(int term_years);

// The opening: when no year 1..TermYears holds an amount, column 1 of those rows gets the
// year numbers; otherwise the table is left as it is.
void NumberPrePayYears(CurrencyTable& AddPayments, int term_years);

// Grid rows 1..TermYears as the dialog opens: the year number of column 1 as a plain
// whole number, the amount with "###,###.00" (a year without amount shows ".00").
std::vector<std::array<std::string, 2>> PrePayGridTexts(const CurrencyTable& AddPayments,
                                                        int term_years,
                                                        const NumberSymbols& symbols);

// Leaving the year box with `text`: the year number, or the message " Year number does not
// exist." titled "Help" when it lies above TermYears or below 0 (an empty box is year 0).
Outcome<int> ReadEntryYear(std::string_view text, int term_years);

// Leaving the amount box. Nothing happens for an empty box (nullopt, and no message).
// Without a year above 0 in the year box the amount is refused with " Must have a valid
// year number." titled "Help". Otherwise the amount (the leading number of `amount_text`)
// is stored in column 2 of row `entry_year` and the text its grid cell shows with
// "##,,###.00" is returned. An amount beyond the currency range is refused with "Wrong
// entry, try again" titled "Help".
struct PrePayEntry {
  std::optional<Failure> refused;
  std::string cell_text;  // grid row entry_year, column 1, when stored
};
std::optional<PrePayEntry> EnterPrePayAmount(CurrencyTable& AddPayments,
                                             std::string_view year_text,
                                             std::string_view amount_text, int entry_year,
                                             const NumberSymbols& symbols);

// "&OK": the number of years 1..TermYears whose amount is above 0.
int CountPrePayYears(const CurrencyTable& AddPayments, int term_years);
// "&Erase all": every amount of the years 1..TermYears back to 0.
void ErasePrePayYears(CurrencyTable& AddPayments, int term_years);

// The dialog's messages.
inline constexpr const char* kNoSuchYearText = " Year number does not exist.";
inline constexpr const char* kNoYearText = " Must have a valid year number.";

}  // namespace plenvora::loan
