/*
 * Keeps the two sides of a budget as gapless, numbered rows and carries out the edits on them. An
 * edit runs its checks first, such as those on the row number, the description and the multiplied
 * amount, and touches the tables only once they have passed, so a refusal needs no undoing.
 * Changing a record takes two calls: LoadRecordForChange notes the row in pending_row_, and
 * ReplaceRecord writes to that row. Deleting and sorting move rows, so both move the noted row
 * along, and replacing the tables clears it.
 */
#include "budget/budget_model.h"

#include <utility>

#include "base/cp1252.h"
#include "budget/budget_texts.h"

namespace plenvora::budget {

namespace {

constexpr const char* kEntryErrorTitle = "Entry Error";

Failure EntryError(std::string reason) { return Failure{"Wrong entry: " + reason, kEntryErrorTitle}; }

const char* SideWord(Side side) { return side == Side::Income ? "income" : "expense"; }

// Next code point of UTF-8 text (descriptions are checked on the way in); a stray byte
// counts as itself so a comparison always moves on.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const int extra = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : 0;
  // A sequence cut off by the end of the text is read as its lead byte alone, which keeps text[at
  // + k] below within bounds.
  if (extra == 0 || at + extra >= text.size()) {
    ++at;
    return lead;
  }
  // The mask keeps the lead byte's own bits, 0x1F when one byte follows: C3 A9 gives 3, then 3 *
  // 64 + 0x29 = 0xE9, which is é.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return lead;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  at += extra + 1;
  return cp;
}

char32_t UpperCase(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
  switch (c) {
    // Subtracting 0x20 here would give 0xDF, which is ß; the capitals of these four letters lie
    // outside Latin-1.
    case 0xFF: return 0x178;    // ÿ
    case 0x161: return 0x160;   // š
    case 0x153: return 0x152;   // œ
    case 0x17E: return 0x17D;   // ž
    default: return c;
  }
}

bool InOrder(const BudgetRecord& earlier, const BudgetRecord& later, SortKey key) {
  switch (key) {
    case SortKey::NamesAZ: return CompareDescriptions(earlier.Description, later.Description) <= 0;
    case SortKey::NamesZA: return CompareDescriptions(earlier.Description, later.Description) >= 0;
    case SortKey::AmountsHiLo: return earlier.AnnualAmount >= later.AnnualAmount;
    case SortKey::AmountsLoHi: return earlier.AnnualAmount <= later.AnnualAmount;
  }
  return true;
}

}  // namespace

// Both raw values count ten-thousandths, so their product is divided by kScale once. 128 bits hold
// the product of any two 64-bit values, which lets the range check wait until after rounding. Ties
// go to even: 0.0003 x 0.5 is raw 3 x 5000 = 15000, quotient 1 and remainder 5000, rounded to 2;
// 0.0001 x 0.5 has quotient 0, which is even and stays.
std::optional<Currency> MultiplyCurrency(Currency amount, Currency payments) {
  const __int128 product = static_cast<__int128>(amount.raw()) * payments.raw();
  __int128 quotient = product / Currency::kScale;
  const __int128 remainder = product % Currency::kScale;
  // Round the dropped ten-thousandths of a ten-thousandth half to even.
  const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  // The direction comes from the product, since a small negative product has quotient 0 and so no
  // sign: raw -1 x 6000 gives 0, then -1.
  if (twice > Currency::kScale || (twice == Currency::kScale && (quotient % 2) != 0))
    quotient += product < 0 ? -1 : 1;
  if (quotient > INT64_MAX || quotient < INT64_MIN) return std::nullopt;
  return Currency::FromRaw(static_cast<std::int64_t>(quotient));
}

int CompareDescriptions(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t ca = UpperCase(NextCodePoint(a, i));
    const char32_t cb = UpperCase(NextCodePoint(b, j));
    // The order is that of the code points, so É (0xC9) comes after Z (0x5A).
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When one text begins with the other, the shorter comes first: "Rent" before "Rent 2".
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

BudgetModel::BudgetModel(BudgetTables tables) { ReplaceTables(std::move(tables)); }

BudgetRecord BudgetModel::RecordAt(Side side, int n) const {
  const auto& rows = tables_.Of(side);
  // A free row gives a default record, recognizable by RecordNo 0, which no stored record has.
  if (n < 1 || n > static_cast<int>(rows.size())) return {};
  return rows[n - 1];
}

// Keeps out what a budget file could not give back: a double quote would end the quoted field
// early, and a quoted field must close on the line it began on.
std::optional<Failure> BudgetModel::CheckDescription(std::string_view description) {
  if (description.find('"') != std::string_view::npos)
    return EntryError("a description cannot hold a double quote.");
  if (description.find_first_of("\r\n") != std::string_view::npos)
    return EntryError("a description cannot hold a line end.");
  if (!Utf8ToCp1252(description))
    return EntryError("the description holds a character that a budget file cannot hold.");
  return std::nullopt;
}

std::optional<Failure> BudgetModel::AppendRecord(Side side, std::string description,
                                                 Currency amount, Currency payments) {
  auto& rows = tables_.Of(side);
  if (static_cast<int>(rows.size()) >= kMaxRecords)
    return EntryError(std::string("the ") + SideWord(side) +
                      " side already holds 500 records, the most a side can hold.");
  if (auto bad = CheckDescription(description)) return bad;
  const auto annual = MultiplyCurrency(amount, payments);
  if (!annual) return EntryError("the amount times the payments per year is too large.");
  BudgetRecord record;
  // The limit of 500 checked above keeps this number within 16 bits.
  record.RecordNo = static_cast<std::int16_t>(rows.size() + 1);
  record.Description = std::move(description);
  record.AnnualAmount = *annual;
  record.PaymentsPerYear = payments;
  rows.push_back(std::move(record));
  return std::nullopt;
}

Outcome<LoadedRecord> BudgetModel::LoadRecordForChange(Side side, int n) {
  const auto& rows = tables_.Of(side);
  if (n < 1 || n > static_cast<int>(rows.size())) return kNoSuchRecord;
  const BudgetRecord& record = rows[n - 1];
  if (record.PaymentsPerYear.raw() == 0)
    return EntryError("the record has 0 payments a year, so the amount of one payment "
                      "cannot be worked out.");
  // The platform divides currency by currency in double precision, then stores the
  // quotient as currency: 1,000 paid 3 times loads as 333.3333.
  const auto amount =
      Currency::FromDouble(record.AnnualAmount.ToDouble() / record.PaymentsPerYear.ToDouble());
  if (!amount) return EntryError("the amount of one payment is too large.");
  // Set only after the last check, so a refused load leaves an earlier mark of this side in place.
  pending_row_[Index(side)] = n;
  return LoadedRecord{record.Description, *amount, record.PaymentsPerYear};
}

std::optional<Failure> BudgetModel::ReplaceRecord(Side side, std::string description,
                                                  Currency amount, Currency payments) {
  // A row other than 0 lies inside the table without a further check, because DeleteRecord and
  // SortRecords keep it up to date and ReplaceTables resets it.
  const int row = pending_row_[Index(side)];
  if (row == 0) return EntryError("no record has been chosen for change.");
  if (auto bad = CheckDescription(description)) return bad;
  const auto annual = MultiplyCurrency(amount, payments);
  if (!annual) return EntryError("the amount times the payments per year is too large.");
  BudgetRecord& record = tables_.Of(side)[row - 1];
  record.Description = std::move(description);
  record.AnnualAmount = *annual;
  record.PaymentsPerYear = payments;
  // Cleared last, so after a refusal the entry can be corrected and stored for the same record.
  pending_row_[Index(side)] = 0;
  return std::nullopt;
}

std::optional<Failure> BudgetModel::DeleteRecord(Side side, int n) {
  auto& rows = tables_.Of(side);
  const int count = static_cast<int>(rows.size());
  if (n < 1 || n > count) return kNoSuchRecord;
  int& pending = pending_row_[Index(side)];
  // Without this refusal the mark would outlive its record, and ReplaceRecord would overwrite
  // whichever record moved into the row.
  if (pending == n)
    return EntryError("record " + std::to_string(n) +
                      " is being changed; store the change with Add Changed Record first.");
  // Mark, then compact the live rows upwards in their order; the last row falls free.
  rows[n - 1] = BudgetRecord{};
  // j reads and k writes. Deleting record 2 of 4 skips j = 2, moves row 3 to 2 and row 4 to 3, and
  // ends with k = 3 as the new size.
  int k = 0;
  for (int j = 1; j <= count; ++j) {
    if (rows[j - 1].RecordNo == 0) continue;
    ++k;
    if (k != j) rows[k - 1] = std::move(rows[j - 1]);
    rows[k - 1].RecordNo = static_cast<std::int16_t>(k);
    // k never exceeds j, so a mark moved here is not met again by a later j.
    if (pending == j) pending = k;
  }
  rows.resize(k);
  return std::nullopt;
}

void BudgetModel::SortRecords(Side side, SortKey key) {
  auto& rows = tables_.Of(side);
  const int n = static_cast<int>(rows.size());
  int& pending = pending_row_[Index(side)];
  // Rows are counted from 1 here: rows b and d stand at b - 1 and d - 1.
  for (int gap = n / 2; gap > 0; gap /= 2) {
    // The record at index i moves up in steps of the gap until the one above it is in order; the
    // last pass has gap 1 and completes the order. With amounts 5a, 5b, 3, 9 sorted low to high,
    // gap 2 exchanges 5a and 3, and gap 1 then leaves 3, 5b, 5a, 9.
    for (int i = gap; i <= n - 1; ++i) {
      for (int b = i - gap + 1; b > 0; b -= gap) {
        const int d = b + gap;
        if (InOrder(rows[b - 1], rows[d - 1], key)) break;
        std::swap(rows[b - 1], rows[d - 1]);
        // The else is needed: two separate tests would move the mark from b to d and straight
        // back.
        if (pending == b) pending = d;
        else if (pending == d) pending = b;
      }
    }
  }
  // The swaps carried the old numbers along with the records.
  Renumber(side);
}

void BudgetModel::ReplaceTables(BudgetTables tables) {
  tables_ = std::move(tables);
  Renumber(Side::Income);
  Renumber(Side::Expenses);
  // The marks are row numbers in the tables just replaced.
  pending_row_[0] = pending_row_[1] = 0;
}

void BudgetModel::Renumber(Side side) {
  auto& rows = tables_.Of(side);
  for (std::size_t j = 0; j < rows.size(); ++j) rows[j].RecordNo = static_cast<std::int16_t>(j + 1);
}

}  // namespace plenvora::budget
