// A box left exactly as it was entered is not reread, even when EditPending was left at 1
// by a list choice, a dialog or a start-editing step elsewhere. Without this, an amount
// display such as "   $100,000.00" is read up to its currency symbol, i.e. as 0, and the
// principal silently becomes "$.00".

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/input_protocol.h"
#include "support/boxes_under_test.h"

namespace plenvora {
namespace {

using testing::Box;
using testing::BoxesUnderTest;
using testing::Spaces;

struct DisplayCase {
  const char* name;
  const char* screen;
  const char* box;
  std::string shown;  // the box's display text, as the screen shows it after opening or leaving
  std::int64_t cell_raw;
  int display_scale;
};

// Display texts worked by hand from the box table: pattern, decoration, width.
const DisplayCase kDisplays[] = {
    {"LoanPrincipalPreset", "MortgageCalc", "InPrincipal", Spaces(3) + "$100,000.00",
     1000000000, 1},
    {"LoanRatePreset", "MortgageCalc", "InRate", Spaces(8) + "10.125%", 101250, 1},
    {"LoanTermPreset", "MortgageCalc", "InTerm", Spaces(12) + "25", 250000, 1},
    // 48 months are stored as 4 years.
    {"PersonalLoanTermInMonths", "MortgageCalc", "InTerm", Spaces(12) + "48", 40000, 12},
    {"SavingsLumpSum", "SavingsCalc", "InLumpInv", Spaces(3) + "$10,000.00", 100000000, 1},
    {"SavingsYearlyAmount", "SavingsCalc", "InInvest", Spaces(4) + "$1,000.00", 10000000, 1},
    {"SavingsNegativeRate", "SavingsCalc", "inInflatRate", Spaces(9) + "-3.00%", -30000, 1},
    {"YearlyDeposit", "YearSaveCalc", "inDeposit", Spaces(6) + "$150.00", 1500000, 1},
    {"BudgetAmountWithSeparator", "Budget", "InIncAmt", Spaces(2) + "1,200.00", 12000000, 1},
    {"BudgetPayments", "Budget", "InExpFreq", Spaces(10) + "12", 120000, 1},
};

TEST(UnchangedBox, KeepsItsTextAndCellWhenEditPendingWasLeftAtOne) {
  for (const DisplayCase& c : kDisplays) {
    BoxesUnderTest s;
    const BoxSpec& box = Box(c.screen, c.box);
    s.cells[static_cast<std::size_t>(box.cell)] = Currency::FromRaw(c.cell_raw);
    s.edit_pending = 1;  // a frequency list or the Days-in-year dialog left it so
    const LostFocusEffect effect = BoxLostFocus(box, c.shown, s.context, c.display_scale, true);
    EXPECT_FALSE(effect.text.has_value()) << c.name;
    EXPECT_FALSE(effect.failure.has_value()) << c.name;
    EXPECT_EQ(s.cells[static_cast<std::size_t>(box.cell)].raw(), c.cell_raw) << c.name;
    EXPECT_EQ(s.edit_pending, 0) << c.name << ": as if reformatted";
    EXPECT_EQ(s.steps, 0) << c.name;
  }
}

TEST(UnchangedBox, AChangedBoxIsStillReadByTheLeadingNumber) {
  // The same display texts, but the user chose a preset or pressed Delete in the box: the
  // leading-number rule reads up to the first character that ends a number. "$" and ","
  // end it, so amounts with a symbol read 0 and "1,200.00" reads 1; rates and counts keep
  // their value.
  struct Case {
    const char* name;
    const char* screen;
    const char* box;
    std::string text;
    std::string shown;
    std::int64_t cell_raw;
  };
  const Case cases[] = {
      {"PrincipalAfterDelete", "MortgageCalc", "InPrincipal", Spaces(3) + "$100,000.00",
       Spaces(12) + "$.00", 0},
      {"RateAfterAPreset", "MortgageCalc", "InRate", "6 ", Spaces(9) + "6.000%", 60000},
      {"BudgetAmountReadsUpToItsSeparator", "Budget", "InIncAmt", Spaces(2) + "1,200.00",
       Spaces(6) + "1.00", 10000},
  };
  for (const Case& c : cases) {
    BoxesUnderTest s;
    s.edit_pending = 1;
    const LostFocusEffect effect = BoxLostFocus(Box(c.screen, c.box), c.text, s.context, 1, false);
    ASSERT_TRUE(effect.text.has_value()) << c.name;
    EXPECT_EQ(*effect.text, c.shown) << c.name;
    EXPECT_EQ(s.cells[static_cast<std::size_t>(Box(c.screen, c.box).cell)].raw(), c.cell_raw)
        << c.name;
    EXPECT_EQ(s.edit_pending, 0) << c.name;
  }
}

TEST(UnchangedBox, OnlyMattersWhileEditPendingIsOne) {
  BoxesUnderTest s;
  s.cells[1] = Currency::FromWhole(7);
  const BoxSpec& principal = Box("MortgageCalc", "InPrincipal");
  EXPECT_FALSE(BoxLostFocus(principal, "junk", s.context, 1, true).text.has_value());
  EXPECT_FALSE(BoxLostFocus(principal, "junk", s.context, 1, false).text.has_value());
  EXPECT_EQ(s.cells[1], Currency::FromWhole(7));
  EXPECT_EQ(s.edit_pending, 0);

  // Lists that take no typing have no LostFocus step at all: they leave the flag alone.
  s.edit_pending = 1;
  EXPECT_FALSE(BoxLostFocus(Box("MortgageCalc", "Comperiod"), "", s.context, 1, true).text);
  EXPECT_EQ(s.edit_pending, 1);
}

TEST(BoxVisit, IsUnchangedOnlyWithinAStayWithNothingDoneAndTheSameText) {
  struct Step {
    enum Kind { kBegin, kMark, kEnd } kind;
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* text_on_leaving;
    bool unchanged;
  };
  const std::string shown = Spaces(3) + "$100,000.00";
  const Case cases[] = {
      {"EnteredAndLeft", {{Step::kBegin, shown.c_str()}}, shown.c_str(), true},
      {"NeverEntered", {}, shown.c_str(), false},
      {"KeyOrPresetOrDelete", {{Step::kBegin, shown.c_str()}, {Step::kMark, ""}}, shown.c_str(),
       false},
      {"TextChangedByTheProgram", {{Step::kBegin, shown.c_str()}}, "40", false},
      // The focus went to a message box or another program and came back: the same stay,
      // so a key typed before still counts.
      {"ReturnDoesNotRestartTheStay",
       {{Step::kBegin, shown.c_str()}, {Step::kMark, ""}, {Step::kBegin, shown.c_str()}},
       shown.c_str(), false},
      {"NextStayStartsAfresh",
       {{Step::kBegin, "5"}, {Step::kMark, ""}, {Step::kEnd, ""}, {Step::kBegin, shown.c_str()}},
       shown.c_str(), true},
      {"MarkOutsideAStayIsForgotten",
       {{Step::kMark, ""}, {Step::kBegin, shown.c_str()}}, shown.c_str(), true},
      {"AfterTheStayEnded", {{Step::kBegin, shown.c_str()}, {Step::kEnd, ""}}, shown.c_str(),
       false},
  };
  for (const Case& c : cases) {
    BoxVisit visit;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::kBegin: visit.Begin(step.text); break;
        case Step::kMark: visit.MarkEdited(); break;
        case Step::kEnd: visit.End(); break;
      }
    }
    EXPECT_EQ(visit.Unchanged(c.text_on_leaving), c.unchanged) << c.name;
  }
}

TEST(UnchangedBox, FrequencyChoiceThenVisitingThePrincipalKeepsIt) {
  // The loan planner's sequence of events: Comperiod's list choice runs the start-editing
  // step (EditPending 1), the user clicks into the principal box and away again.
  BoxesUnderTest s;
  s.cells[1] = Currency::FromWhole(100000);
  BoxListChoice(Box("MortgageCalc", "Comperiod"), s.context);
  ASSERT_EQ(s.edit_pending, 1);
  const std::string shown = Spaces(3) + "$100,000.00";
  BoxVisit visit;
  visit.Begin(shown);
  const LostFocusEffect effect =
      BoxLostFocus(Box("MortgageCalc", "InPrincipal"), shown, s.context, 1, visit.Unchanged(shown));
  visit.End();
  EXPECT_FALSE(effect.text.has_value());
  EXPECT_EQ(s.cells[1], Currency::FromWhole(100000));
  EXPECT_EQ(s.edit_pending, 0);

  // The next box typed into starts its entry as usual: its first key clears it.
  const KeyEffect key = BoxKeyPress(Box("MortgageCalc", "InRate"), '7', s.context);
  EXPECT_TRUE(key.clear_text);
  EXPECT_EQ(s.edit_pending, 1);
}

}  // namespace
}  // namespace plenvora
