// The budget file reader on arbitrary bytes. A file that reads must write back and read
// again to the same records, the written bytes must be a fixed point, and the refresh must
// show what was read (every sort a reordering of the records, every total in range or the
// program's message). An input that begins with the byte 0x01 is an amount instead: its
// text up to the end of the field stands as the annual amount of a one-record file, which
// reads exactly as its digits say (ties to even at the fifth decimal, every later digit
// deciding) or, where it is no plain decimal or beyond the range, not at all.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "budget/budget_file.h"
#include "budget/budget_model.h"
#include "budget/budget_view.h"
#include "fuzz_check.h"

using namespace plenvora;
using namespace plenvora::budget;

namespace {

std::string Describe(const BudgetTables& tables) {
  std::string out;
  for (const auto* side : {&tables.income, &tables.expenses}) {
    out += std::to_string(side->size()) + " records:";
    for (const BudgetRecord& r : *side)
      out += " [" + std::to_string(r.RecordNo) + " " + fuzz::Shown(r.Description) + " " +
             r.AnnualAmount.ToPlainDecimal() + " " + r.PaymentsPerYear.ToPlainDecimal() + "]";
    out += "\n";
  }
  return out;
}

bool NumberedInOrder(const std::vector<BudgetRecord>& side) {
  for (std::size_t i = 0; i < side.size(); ++i)
    if (side[i].RecordNo != static_cast<int>(i + 1)) return false;
  return true;
}

// The same records, numbers aside, in any order.
bool SameRecordsInAnyOrder(std::vector<BudgetRecord> a, std::vector<BudgetRecord> b) {
  const auto key = [](const BudgetRecord& r) { return std::tie(r.Description, r.AnnualAmount, r.PaymentsPerYear); };
  const auto less = [&](const BudgetRecord& x, const BudgetRecord& y) { return key(x) < key(y); };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](const BudgetRecord& x, const BudgetRecord& y) { return key(x) == key(y); });
}

}  // namespace

namespace {

void CheckAmountField(std::string_view text) {
  text = text.substr(0, text.find_first_of(std::string_view(",\r\n\"\x1A", 5)));
  const std::string file = "1\r\n1,\"x\"," + std::string(text) + ",1\r\n0\r\n";
  const Outcome<BudgetTables> read = ParseBudget(file);
  // Blanks around a field are not part of it.
  std::string_view field = text;
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  const fuzz::ExactAmount expected = fuzz::ReadExactAmount(field);
  if (expected.kind != fuzz::ExactAmount::Kind::kAmount) {
    FUZZ_CHECK(!read.ok(), "amount " + fuzz::Shown(text) + " read as " + Describe(*read));
    return;
  }
  FUZZ_CHECK(read.ok() && read->income.size() == 1, "amount " + fuzz::Shown(text) + " refused");
  FUZZ_CHECK(read->income[0].AnnualAmount.raw() == expected.raw,
             "amount " + fuzz::Shown(text) + " read as " + read->income[0].AnnualAmount.ToPlainDecimal());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] == 0x01) {
    CheckAmountField(bytes.substr(1));
    return 0;
  }
  const Outcome<BudgetTables> read = ParseBudget(bytes);
  if (!read) {
    FUZZ_CHECK(read.failure() == kLoadFileFailure, read.failure().text);
    return 0;
  }
  const BudgetTables& tables = *read;
  FUZZ_CHECK(tables.income.size() <= kMaxRecords && tables.expenses.size() <= kMaxRecords,
             Describe(tables));
  FUZZ_CHECK(NumberedInOrder(tables.income) && NumberedInOrder(tables.expenses), Describe(tables));

  // Whatever reads can be saved: its descriptions came from the file's own bytes.
  const Outcome<std::string> written = SerializeBudget(tables);
  FUZZ_CHECK(written.ok(), "read but cannot be written:\n" + Describe(tables));
  const Outcome<BudgetTables> reread = ParseBudget(*written);
  FUZZ_CHECK(reread.ok(), "written file does not read: " + fuzz::Shown(*written));
  FUZZ_CHECK(*reread == tables, "read:\n" + Describe(tables) + "read again:\n" + Describe(*reread));
  const Outcome<std::string> rewritten = SerializeBudget(*reread);
  FUZZ_CHECK(rewritten.ok() && *rewritten == *written, fuzz::Shown(*written));

  // The refresh over what was read, with a sort and period picked by the input's length.
  BudgetModel model(tables);
  const ViewChoice choice{static_cast<SortKey>(1 + size % 4),
                          static_cast<Period>((size / 4) % kPeriodCount)};
  const BudgetView view = RefreshBudget(model, choice, "$", kPlainSymbols);
  for (const Side side : {Side::Income, Side::Expenses}) {
    const std::vector<BudgetRecord>& before = tables.Of(side);
    const std::vector<BudgetRecord>& after = model.Tables().Of(side);
    FUZZ_CHECK(NumberedInOrder(after), Describe(model.Tables()));
    FUZZ_CHECK(SameRecordsInAnyOrder(before, after),
               "before the sort:\n" + Describe(tables) + "after:\n" + Describe(model.Tables()));
    const SideView& shown = view.Of(side);
    FUZZ_CHECK(shown.rows.size() == after.size(), Describe(model.Tables()));
    FUZZ_CHECK(shown.total.has_value() == SideTotal(after).has_value(), Describe(model.Tables()));
    FUZZ_CHECK(shown.total.has_value() == shown.total_text.has_value(), Describe(model.Tables()));
  }
  FUZZ_CHECK(view.failures.size() <= 2, Describe(model.Tables()));
  // What If? on the first and the last record of each side: a record with no payments is
  // refused, any other gives the boxes' texts.
  for (const Side side : {Side::Income, Side::Expenses}) {
    for (const int n : {1, model.Count(side)}) {
      if (n < 1) continue;
      const Outcome<LoadedRecord> loaded = model.LoadRecordForChange(side, n);
      if (model.RecordAt(side, n).PaymentsPerYear == Currency{})
        FUZZ_CHECK(!loaded.ok(), Describe(model.Tables()));
      if (loaded) (void)LoadedEntryTexts(*loaded, kPlainSymbols);
    }
  }
  FUZZ_CHECK(view.net.text.has_value() == view.failures.empty(), Describe(model.Tables()));
  return 0;
}
