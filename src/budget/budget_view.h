#pragma once
// The budget's period view: periods and sort orders, totals and net balance, and every text
// the refresh writes (grid cells, total captions and totals, net-balance caption and text).
// The screen and plenvora-calc both show these texts as they are.
//
// Period amounts divide the fixed-point annual amount, converted to double, by the period's
// factor and show it with two decimals ("###,,###.00"); totals and the net for the year are
// exact fixed-point sums. A total or net beyond the currency range is a failure of the refresh
// ("Wrong entry" / "Entry error"); see BudgetView.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/currency.h"
#include "base/display_pattern.h"
#include "base/outcome.h"
#include "budget/budget_model.h"

namespace plenvora::budget {

// The periods a budget is shown for, shortest first (the order the screen lists them in).
enum class Period { kWeekly, kTwoWeeks, kSemiMonthly, kMonthly, kQuarterly, kSemiAnnual, kAnnual };
inline constexpr int kPeriodCount = 7;

// What a period divides by and the captions the view and the statement show for it.
struct PeriodCaptions {
  int factor;                   // PeriodFactor: such periods in a year
  const char* income_caption;   // " Total monthly income"
  const char* expense_caption;  // " Total monthly expense"
  const char* word;             // "Monthly"
};
const PeriodCaptions& CaptionsOf(Period period);

// What a refresh is asked for: the records' order and the period the amounts are shown for.
struct ViewChoice {
  SortKey sort = SortKey::NamesAZ;
  Period period = Period::kAnnual;
};

// Grid headings of row 0, and the rows the grid has beyond the records.
inline constexpr std::array<const char*, 3> kGridHeadings = {"No.", "Description", "Amount"};
inline constexpr int kEmptyGridRowsBelow = 10;

// The side's total for the year: the exact sum of its annual amounts; nullopt on overflow.
std::optional<Currency> SideTotal(std::span<const BudgetRecord> records);
// An annual figure for a period: annual / factor in double precision.
double PeriodAmount(Currency annual, int factor);
// Net for the year: income - expenses, exact; nullopt on overflow. Negative when below zero;
// exactly zero is not negative.
std::optional<Currency> NetForYear(Currency income_total, Currency expense_total);

// Cell texts of one record row: column 0 the number, column 1 the description as it may be
// shown (VisibleText: a control character a file held as U+FFFD), column 2
// the period amount with "###,,###.00" right-justified in 10 (a longer text keeps its
// leftmost characters, so ten million or more loses its last characters).
std::array<std::string, 3> GridRowTexts(const BudgetRecord& record, int factor,
                                        const NumberSymbols& symbols);
// The total and net-balance labels: the currency symbol and the period figure with
// "###,,###.00", right-justified in 12 ("$-19.17" for a negative figure).
std::string TotalLabelText(double period_figure, std::string_view currency_symbol,
                           const NumberSymbols& symbols);
// The three boxes of a side after What If? loaded a record: the description as stored, the
// amount of one payment with "###,,###.00" right-justified in 10, the payments with "###"
// right-justified in 12.
struct EntryBoxTexts {
  std::string description;
  std::string amount;
  std::string payments;
};
EntryBoxTexts LoadedEntryTexts(const LoadedRecord& loaded, const NumberSymbols& symbols);

// "Monthly Net Balance".
std::string NetBalanceCaption(Period period);

struct SideView {
  std::vector<std::array<std::string, 3>> rows;  // one per record, grid rows 1..count
  int grid_rows = 0;                             // count + 11 (headings, records, 10 empty)
  std::string caption;                           // Label3 / Label4
  std::optional<std::string> total_text;         // TotInc / TotExp; nullopt when it failed
  std::optional<Currency> total;                 // for the year
};

struct NetView {
  std::string caption;                    // Label7
  std::optional<std::string> text;        // NetBalance; nullopt when a total or the net failed
  bool negative = false;                  // red when true
};

// What one refresh shows. A side whose total leaves the currency range still shows all its
// rows and its caption, but no total; the net balance is then not shown either (rather
// than a figure that would be wrong). `failures` lists the messages in the order the refresh
// meets them: at most one per side ("Wrong entry" / "Entry error").
struct BudgetView {
  SideView income;
  SideView expenses;
  NetView net;
  std::vector<Failure> failures;
  const SideView& Of(Side side) const { return side == Side::Income ? income : expenses; }
};

// Forms the view of the model as it stands (no sorting).
BudgetView FormBudgetView(const BudgetModel& model, Period period,
                          std::string_view currency_symbol, const NumberSymbols& symbols);

// The refresh's engine half: sorts both sides by the choice's order (income first), then
// forms the view for its period.
BudgetView RefreshBudget(BudgetModel& model, const ViewChoice& choice,
                         std::string_view currency_symbol, const NumberSymbols& symbols);

}  // namespace plenvora::budget
