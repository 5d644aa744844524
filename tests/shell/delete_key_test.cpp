// The Delete key in the value boxes. The planner boxes run their start-editing step and
// delete as usual (the box is then read again when it is left). The boxes without such a
// step would otherwise show an edited display while their cell kept the old value, so in an
// untouched box Delete begins a fresh entry, as any first key does.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/input_protocol.h"

namespace plenvora {
namespace {

struct Shared {
  std::int16_t edit_pending = 0;
  std::vector<Currency> cells = std::vector<Currency>(9);
  std::string symbol = "$";
  int steps = 0;
  ProtocolContext context{edit_pending, cells, symbol, NumberSymbols{}, [this] {
                            ++steps;
                            edit_pending = 1;
                          }};
};

TEST(DeleteKey, WhatItDoesInEachKindOfBox) {
  struct Case {
    const char* name;
    const char* screen;
    const char* box;
    std::int16_t edit_pending;  // before the key
    bool clears;
    int steps;
  };
  const Case cases[] = {
      {"PlannerBoxRunsItsStepAndDeletes", "MortgageCalc", "InPrincipal", 0, false, 1},
      {"PlannerBoxAlsoWhileTyping", "SavingsCalc", "InTerm", 1, false, 1},
      {"BudgetAmountStartsAFreshEntry", "Budget", "InIncAmt", 0, true, 1},
      {"BudgetPaymentsStartAFreshEntry", "Budget", "InExpFreq", 0, true, 1},
      {"YearlyDepositStartsAFreshEntry", "YearSaveCalc", "inDeposit", 0, true, 1},
      {"WhileTypingItDeletes", "Budget", "InExpAmt", 1, false, 0},
      {"DescriptionDeletes", "Budget", "InIncDesc", 0, false, 0},
      {"CurrencySymbolDeletes", "ChangeFnt", "InCurrency", 0, false, 0},
  };
  for (const Case& c : cases) {
    Shared s;
    s.edit_pending = c.edit_pending;
    const BoxSpec* box = FindBox(c.screen, c.box);
    ASSERT_NE(box, nullptr) << c.name;
    EXPECT_EQ(BoxKeyDown(*box, kKeyCodeDelete, s.context), c.clears) << c.name;
    EXPECT_EQ(s.steps, c.steps) << c.name;
    EXPECT_EQ(BoxKeyDown(*box, 37, s.context), false) << c.name << ": another key";
  }
}

TEST(DeleteKey, TheFreshEntryIsWhatTheBoxStores) {
  // "    500.00" with a digit deleted would have shown "    50.00" and kept 500; now the box
  // is emptied and the typed 50 is stored.
  Shared s;
  s.cells[1] = Currency::FromWhole(500);
  const BoxSpec* amount = FindBox("Budget", "InIncAmt");
  ASSERT_TRUE(BoxKeyDown(*amount, kKeyCodeDelete, s.context));
  EXPECT_FALSE(BoxKeyPress(*amount, '5', s.context).clear_text) << "the entry has begun";
  const LostFocusEffect effect = BoxLostFocus(*amount, "50", s.context);
  EXPECT_EQ(effect.text, "     50.00");
  EXPECT_EQ(s.cells[1], Currency::FromWhole(50));
  EXPECT_EQ(s.edit_pending, 0);
}

}  // namespace
}  // namespace plenvora
