// The Delete key in the value boxes. The planner boxes run their start-editing step and
// delete as usual (the box is then read again when it is left). The boxes without such a
// step would otherwise show an edited display while their cell kept the old value, so in an
// untouched box Delete marks the box changed: it still deletes one character, and leaving
// the box rereads what it shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/input_protocol.h"
#include "support/boxes_under_test.h"

namespace plenvora {
namespace {

using testing::BoxesUnderTest;

TEST(DeleteKey, WhatItDoesInEachKindOfBox) {
  struct Case {
    const char* name;
    const char* screen;
    const char* box;
    std::int16_t edit_pending;  // before the key
    std::int16_t edit_pending_after;
    int steps;
  };
  const Case cases[] = {
      {"PlannerBoxRunsItsStepAndDeletes", "MortgageCalc", "InPrincipal", 0, 1, 1},
      {"PlannerBoxAlsoWhileTyping", "SavingsCalc", "InTerm", 1, 1, 1},
      {"BudgetAmountCountsAsChanged", "Budget", "InIncAmt", 0, 1, 1},
      {"BudgetPaymentsCountAsChanged", "Budget", "InExpFreq", 0, 1, 1},
      {"YearlyDepositCountsAsChanged", "YearSaveCalc", "inDeposit", 0, 1, 1},
      {"YearlyRateCountsAsChanged", "YearSaveCalc", "inRate", 0, 1, 1},
      {"WhileTypingItDeletes", "Budget", "InExpAmt", 1, 1, 0},
      {"DescriptionDeletes", "Budget", "InIncDesc", 0, 0, 0},
      {"CurrencySymbolDeletes", "ChangeFnt", "InCurrency", 0, 0, 0},
  };
  for (const Case& c : cases) {
    BoxesUnderTest s;
    s.edit_pending = c.edit_pending;
    const BoxSpec* box = FindBox(c.screen, c.box);
    ASSERT_NE(box, nullptr) << c.name;
    BoxKeyDown(*box, kKeyCodeDelete, s.context);
    EXPECT_EQ(s.steps, c.steps) << c.name;
    EXPECT_EQ(s.edit_pending, c.edit_pending_after) << c.name;
    BoxKeyDown(*box, 37, s.context);
    EXPECT_EQ(s.steps, c.steps) << c.name << ": another key";
  }
}

TEST(DeleteKey, TheEditedDisplayIsWhatTheBoxStores) {
  struct Case {
    const char* name;
    const char* box;
    const char* edited;  // the display after Delete took one character
    std::string shown;
    std::int64_t raw;
  };
  const Case cases[] = {
      // "    500.00" with its second digit deleted.
      {"AmountLosesADigit", "InIncAmt", "    50.00", "     50.00", 500000},
      // "  1,200.00" with its first digit deleted: the separator now leads and ends the number.
      {"SeparatorFirstReadsAsZero", "InIncAmt", "  ,200.00", "       .00", 0},
      {"PaymentsLoseADigit", "InExpFreq", "           1", std::string(11, ' ') + "1", 10000},
  };
  for (const Case& c : cases) {
    BoxesUnderTest s;
    const BoxSpec* box = FindBox("Budget", c.box);
    ASSERT_NE(box, nullptr) << c.name;
    s.cells[static_cast<std::size_t>(box->cell)] = Currency::FromWhole(500);
    BoxKeyDown(*box, kKeyCodeDelete, s.context);
    const LostFocusEffect effect = BoxLostFocus(*box, c.edited, s.context);
    EXPECT_EQ(effect.text, c.shown) << c.name;
    EXPECT_EQ(s.cells[static_cast<std::size_t>(box->cell)].raw(), c.raw) << c.name;
    EXPECT_EQ(s.edit_pending, 0) << c.name;
  }
}

}  // namespace
}  // namespace plenvora
