#pragma once
// The budget's record model: two sides (1 income, 2 expenses) of at most 500 yearly records.
//
// Invariant, held after every operation: the records of a side stand in rows 1..count with no
// gaps and record n has RecordNo n. Amounts are currency (four decimals); no operation
// leaves a side half changed: a refused operation changes nothing and returns its message.
//
// A change is a two-step command (What If? loads, Add Changed Record stores). Between the
// two steps the other side may be edited, a sort may reorder the side, or a file may be
// opened. The model therefore keeps, per side, the record being changed and follows it
// through every reorder, so the store replaces exactly the record that was loaded:
//  - a sort or a deletion on that side carries the mark with the record;
//  - the other side never touches it;
//  - opening a budget (ReplaceTables) or clearing it ends both pending changes, because the
//    loaded record is gone; ReplaceRecord then refuses with a message.
// The screen shows a side in change mode exactly while ChangePending(side) holds.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/currency.h"
#include "base/outcome.h"

namespace plenvora::budget {

enum class Side { Income = 1, Expenses = 2 };

inline constexpr int kMaxRecords = 500;

struct BudgetRecord {
  std::int16_t RecordNo = 0;       // its row, 1-based
  std::string Description;         // UTF-8; never holds a double quote
  Currency AnnualAmount;           // one payment x PaymentsPerYear
  Currency PaymentsPerYear;        // whole number >= 1 when typed; a file may hold others
  friend bool operator==(const BudgetRecord&, const BudgetRecord&) = default;
};

// Both sides as plain tables, in table order (index 0 is record 1). What a budget file
// holds and what an open hands over.
struct BudgetTables {
  std::vector<BudgetRecord> income;
  std::vector<BudgetRecord> expenses;
  std::vector<BudgetRecord>& Of(Side side) { return side == Side::Income ? income : expenses; }
  const std::vector<BudgetRecord>& Of(Side side) const {
    return side == Side::Income ? income : expenses;
  }
  friend bool operator==(const BudgetTables&, const BudgetTables&) = default;
};

enum class SortKey { NamesAZ = 1, NamesZA = 2, AmountsHiLo = 3, AmountsLoHi = 4 };

// What LoadRecordForChange gives back for a side's three boxes.
struct LoadedRecord {
  std::string description;
  Currency amount;    // AnnualAmount / PaymentsPerYear in double, to currency (ties to even)
  Currency payments;  // PaymentsPerYear
};

// amount x payments as the platform multiplies currency: the exact product rounded to four
// decimals, ties to even; nullopt beyond the currency range.
std::optional<Currency> MultiplyCurrency(Currency amount, Currency payments);

// Upper-cased comparison of two descriptions, code point by code point, as the name sorts
// see them: negative, zero or positive. Upper-casing covers the letters Windows-1252 holds
// (a-z, the accented Latin-1 letters, š œ ž ÿ); "ß" and "µ" stay as they are.
int CompareDescriptions(std::string_view a, std::string_view b);

class BudgetModel {
 public:
  BudgetModel() = default;
  explicit BudgetModel(BudgetTables tables);  // as ReplaceTables

  int Count(Side side) const { return static_cast<int>(tables_.Of(side).size()); }
  bool Empty() const { return tables_.income.empty() && tables_.expenses.empty(); }
  // Record n (1-based); a free row (n outside 1..count) reads as an empty record.
  BudgetRecord RecordAt(Side side, int n) const;
  std::span<const BudgetRecord> Records(Side side) const { return tables_.Of(side); }
  const BudgetTables& Tables() const { return tables_; }

  // Adds a record at the end of the side: AnnualAmount = amount x payments. Refused with
  // "Wrong entry: ..." / "Entry Error" when the side already holds 500 records, when the
  // product is beyond the currency range, or when the description holds a double quote or
  // a character a budget file cannot hold. The description is stored unchanged.
  std::optional<Failure> AppendRecord(Side side, std::string description, Currency amount,
                                      Currency payments);

  // Gives record n for change and marks it as the side's pending change (replacing any
  // earlier mark of that side). " Record Number does not exist." / "Help" when n is outside
  // 1..count; "Wrong entry: ..." / "Entry Error" when the record's payments are 0.
  Outcome<LoadedRecord> LoadRecordForChange(Side side, int n);

  // Overwrites the record marked by LoadRecordForChange, wherever sorts have moved it, and
  // ends the pending change. Its place and number stay. Refused, with the mark kept, on the
  // same grounds as AppendRecord (except the count), or when no change is pending.
  std::optional<Failure> ReplaceRecord(Side side, std::string description, Currency amount,
                                       Currency payments);

  // Ends the side's pending change without storing anything (a change that was refused).
  void EndChange(Side side) { pending_row_[Index(side)] = 0; }

  bool ChangePending(Side side) const { return pending_row_[Index(side)] != 0; }
  // The current number of the record being changed; 0 when none.
  int PendingRecordNo(Side side) const { return pending_row_[Index(side)]; }

  // Removes record n, closes the gap and renumbers (the order is kept). Refused with
  // " Record Number does not exist." / "Help" for n outside 1..count, and with
  // "Wrong entry: ..." / "Entry Error" for the record being changed.
  std::optional<Failure> DeleteRecord(Side side, int n);

  // Shell sort with halving gaps, which decides where records with equal keys end: equal
  // keys count as in order, so such records are never exchanged with each other but can
  // pass each other at a larger gap (not stable). A sorted side is left as it is. Renumbers.
  void SortRecords(Side side, SortKey key);

  // Opening a budget: takes the tables whole (renumbered in their order) and ends both
  // pending changes. Each side holds at most 500 records (as ParseBudget guarantees).
  void ReplaceTables(BudgetTables tables);
  void Clear() { ReplaceTables({}); }

 private:
  static int Index(Side side) { return side == Side::Income ? 0 : 1; }
  static std::optional<Failure> CheckDescription(std::string_view description);
  void Renumber(Side side);

  BudgetTables tables_;
  int pending_row_[2] = {0, 0};  // row of the record being changed, 0 when none
};

}  // namespace plenvora::budget
