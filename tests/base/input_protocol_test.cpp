/*
 * Checks how an entry box reacts to keys, list choices, clicks and loss of focus by calling the
 * protocol functions directly. A box is looked up by screen and name, and the calls share a
 * context: an edit flag, the Currency cells, the currency symbol, the separators and a step hook.
 * In an amount box the first key sets the flag and runs the step; leaving the box then stores the
 * typed number in the box's cell, returns the reformatted text and resets the flag. Leaving a box
 * while the flag is 0 changes nothing, so the order of calls on one context matters.
 */
#include "base/input_protocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/boxes_under_test.h"

namespace plenvora {
namespace {

// A screen with its shared values and a start-editing step that counts its runs.
using Screen = testing::BoxesUnderTest;
using testing::Box;
using testing::Spaces;

// The box table as the behaviour lists it, transcribed independently of the code.
struct TableRow {
  // Screen and box form the key together: InRate exists on both MortgageCalc and SavingsCalc, with
  // different patterns and cells.
  const char* screen;
  const char* box;
  // The filter does not tell the whole rule for a minus: InIncrRate and InRate on SavingsCalc are
  // both kDecimal, yet InIncrRate takes a minus and InRate refuses it.
  KeyFilter filter;
  // The target need not have a row of its own here; SCalc and YCalc, for example, appear just as
  // targets.
  const char* enter;
  // Index into the context's cells. Numbers repeat between screens (MortgageCalc and Budget both
  // start at 1), while SavingsCalc uses 1 to 6 and YearSaveCalc goes on with 7 and 8. Within a
  // screen they need not follow the Enter order.
  int cell;
  // A # place prints nothing when it has no digit, while a 0 place prints one in any case. Zero
  // therefore shows as ".00" under "###.00" and as nothing but blanks under "###".
  const char* pattern;
  Decoration decoration;
  // Characters in which the value is right-justified. The currency symbol counts towards the
  // width, the percent sign does not: "$5.00" in a field of 16 gets 11 blanks, but "6.126%" in a
  // field of 14 gets 9, because "6.126" fills the field to 14 and the sign follows as character
  // 15.
  int width;
};

// Holds the boxes that store a number in a cell. Boxes with other behaviour, such as InIncDesc,
// InCurrency and Comperiod, have their own tests further down. A changed box specification has to
// be changed here by hand as well.
constexpr TableRow kTable[] = {
    {"MortgageCalc", "InPrincipal", KeyFilter::kDecimal, "InRate", 1, "####,,###.00",
     Decoration::kCurrencyInFront, 16},
    {"MortgageCalc", "InRate", KeyFilter::kDecimal, "InTerm", 2, "###.000",
     Decoration::kPercentAfter, 14},
    {"MortgageCalc", "InTerm", KeyFilter::kDigit, "Comperiod", 3, "###", Decoration::kNone, 16},
    {"SavingsCalc", "InLumpInv", KeyFilter::kDecimal, "InInvest", 1, "###,,###.00",
     Decoration::kCurrencyInFront, 13},
    {"SavingsCalc", "InInvest", KeyFilter::kDecimal, "InIncrRate", 2, "####,,###.00",
     Decoration::kCurrencyInFront, 13},
    {"SavingsCalc", "InIncrRate", KeyFilter::kDecimal, "InRate", 6, "###.00",
     Decoration::kPercentAfter, 14},
    {"SavingsCalc", "InRate", KeyFilter::kDecimal, "inInflatRate", 3, "###.00",
     Decoration::kPercentAfter, 14},
    {"SavingsCalc", "inInflatRate", KeyFilter::kDecimal, "InTerm", 5, "###.00",
     Decoration::kPercentAfter, 14},
    {"SavingsCalc", "InTerm", KeyFilter::kDigit, "SCalc", 4, "###", Decoration::kNone, 17},
    {"YearSaveCalc", "inDeposit", KeyFilter::kDecimal, "inRate", 8, "####,,###.00",
     Decoration::kCurrencyInFront, 13},
    {"YearSaveCalc", "inRate", KeyFilter::kDecimal, "YCalc", 7, "###.00",
     Decoration::kPercentAfter, 15},
    {"Budget", "InIncAmt", KeyFilter::kDecimal, "InIncFreq", 1, "###,,###.00", Decoration::kNone,
     10},
    {"Budget", "InIncFreq", KeyFilter::kDigit, "AddIncome1", 2, "##", Decoration::kNone, 12},
    {"Budget", "InExpAmt", KeyFilter::kDecimal, "InExpFreq", 3, "###,,###.00", Decoration::kNone,
     10},
    {"Budget", "InExpFreq", KeyFilter::kDigit, "AddExpense2", 4, "##", Decoration::kNone, 12},
};

// Each mismatch is reported with its "screen.box" name, since the loop would otherwise not tell
// which row failed.
TEST(InputProtocol, BoxTableHoldsEveryRow) {
  for (const auto& row : kTable) {
    const std::string name = std::string(row.screen) + "." + row.box;
    const BoxSpec* box_spec = FindBox(row.screen, row.box);
    // A missing box has to end the test here, because the next lines dereference the pointer.
    ASSERT_NE(box_spec, nullptr) << name;
    EXPECT_EQ(box_spec->filter, row.filter) << name;
    EXPECT_EQ(box_spec->enter_moves_to, row.enter) << name;
    EXPECT_EQ(box_spec->cell, row.cell) << name;
    EXPECT_EQ(box_spec->pattern, row.pattern) << name;
    EXPECT_EQ(box_spec->decoration, row.decoration) << name;
    EXPECT_EQ(box_spec->width, row.width) << name;
  }
  // The flag redirects Enter in the two payments boxes, from AddIncome1 to AddCorRec1 and from
  // AddExpense2 to AddCorRec2. InRate on MortgageCalc has no second target and goes to InTerm even
  // with the flag set.
  EXPECT_EQ(EnterTarget(*FindBox("Budget", "InIncFreq"), true), "AddCorRec1");
  EXPECT_EQ(EnterTarget(*FindBox("Budget", "InExpFreq"), true), "AddCorRec2");
  EXPECT_EQ(EnterTarget(*FindBox("Budget", "InExpFreq"), false), "AddExpense2");
  EXPECT_EQ(EnterTarget(*FindBox("MortgageCalc", "InRate"), true), "InTerm");
  EXPECT_EQ(FindBox("MortgageCalc", "InMonthPI"), nullptr) << "result labels are not boxes";
}

// Worked edge cases: the expected texts are counted by hand.
TEST(InputProtocol, TypingFiveIntoThePrincipalBox) {
  Screen s(6);
  // The old value differs from the typed one, so the check of the cell below proves that leaving
  // the box replaced it.
  s.cells[1] = Currency::FromWhole(100000);
  const BoxSpec& box = Box("MortgageCalc", "InPrincipal");
  // The returned effect is an instruction to the caller: empty the box first if clear_text is set,
  // then type the returned key. Without the clearing, the 5 would be added to the old display
  // text.
  const KeyEffect key = BoxKeyPress(box, '5', s.context);
  EXPECT_EQ(key.key, '5');
  EXPECT_TRUE(key.clear_text);
  EXPECT_FALSE(key.beep);
  EXPECT_EQ(s.steps, 1) << "ResetLoanResults runs once";
  EXPECT_EQ(s.edit_pending, 1);

  // The full text of the box is passed in on leaving; the protocol does not collect it from the
  // earlier key presses.
  const LostFocusEffect left = BoxLostFocus(box, "5", s.context);
  ASSERT_TRUE(left.text.has_value());
  EXPECT_EQ(*left.text, Spaces(11) + "$5.00");
  EXPECT_EQ(left.text->size(), 16u);
  // Raw values count ten-thousandths, so 5.0000 is 50000.
  EXPECT_EQ(s.cells[1].raw(), 50000) << "5.0000";
  EXPECT_EQ(s.edit_pending, 0);
  EXPECT_FALSE(left.failure.has_value());
}

TEST(InputProtocol, KeysAfterTheFirstAreTypedWithoutClearing) {
  Screen s;
  const BoxSpec& box = Box("MortgageCalc", "InPrincipal");
  // This key sets the edit flag. The second key finds it set, and so neither asks for clearing nor
  // runs the step again.
  BoxKeyPress(box, '1', s.context);
  const KeyEffect second = BoxKeyPress(box, '2', s.context);
  EXPECT_EQ(second.key, '2');
  EXPECT_FALSE(second.clear_text);
  EXPECT_EQ(s.steps, 1);
}

// Clearing and the step do not depend on whether the key is accepted. A refused letter still
// starts the edit, so the old display is gone although nothing is typed in its place.
TEST(InputProtocol, FirstKeyOfAnyKindClearsTheBox) {
  struct Case {
    const char* name;
    const char* screen;
    const char* box;
    int key;
    // The key handed back for typing; 0 means that the key was dropped. Backspace (8) and 127 come
    // back unchanged, so the box can still act on them.
    int typed;
    bool beep;
  };
  const Case cases[] = {
      {"LetterIntoAmountBeepsDropsAndClears", "MortgageCalc", "InPrincipal", 'a', 0, true},
      {"PointIntoTermBoxBeeps", "MortgageCalc", "InTerm", '.', 0, true},
      {"MinusIntoLoanRateBeeps", "MortgageCalc", "InRate", '-', 0, true},
      {"BackspaceClearsAndPasses", "SavingsCalc", "InLumpInv", 8, 8, false},
      {"DeleteCharacterClearsAndPasses", "SavingsCalc", "InTerm", 127, 127, false},
      {"PointIntoRate", "SavingsCalc", "InRate", '.', '.', false},
      {"LetterIntoYearlyDeposit", "YearSaveCalc", "inDeposit", 'x', 0, true},
      {"LetterIntoBudgetAmount", "Budget", "InIncAmt", 'x', 0, true},
      {"PointIntoBudgetPayments", "Budget", "InExpFreq", '.', 0, true},
  };
  for (const auto& c : cases) {
    // A new screen for each case keeps the edit flag at 0, which makes each key a first key.
    Screen s;
    const KeyEffect effect = BoxKeyPress(Box(c.screen, c.box), c.key, s.context);
    EXPECT_EQ(effect.key, c.typed) << c.name;
    EXPECT_EQ(effect.beep, c.beep) << c.name;
    EXPECT_TRUE(effect.clear_text) << c.name;
    EXPECT_EQ(s.edit_pending, 1) << c.name;
    EXPECT_EQ(s.steps, 1) << c.name;
  }
}

// Enter has to be handled before the start of an edit. If it set the flag, tabbing through a form
// with Enter would reformat each box and reset the results on the way.
TEST(InputProtocol, EnterOnlyMovesTheFocus) {
  Screen s;
  const KeyEffect effect = BoxKeyPress(Box("SavingsCalc", "InTerm"), kKeyEnter, s.context);
  EXPECT_EQ(effect.move_focus_to, "SCalc");
  EXPECT_EQ(effect.key, 0);
  EXPECT_FALSE(effect.clear_text);
  EXPECT_FALSE(effect.beep);
  EXPECT_EQ(s.steps, 0);
  EXPECT_EQ(s.edit_pending, 0);
}

TEST(InputProtocol, LeavingAnUntouchedBoxChangesNothing) {
  Screen s;
  s.cells[2] = Currency::FromWhole(7);
  // The text ends in digits on purpose: if it were read in spite of the flag being 0, cell 2 could
  // lose its 7.
  const LostFocusEffect effect =
      BoxLostFocus(Box("MortgageCalc", "InRate"), "not a display form 99", s.context);
  EXPECT_FALSE(effect.text.has_value());
  EXPECT_EQ(s.cells[2], Currency::FromWhole(7));
  EXPECT_EQ(s.edit_pending, 0);
}

// One edited box on leaving: the text in it, the text it must show afterwards and the value its
// cell must hold.
struct LeaveCase {
  const char* name;
  const char* screen;
  const char* box;
  const char* typed;
  // A std::string and not a const char*, because most expected texts are built by joining
  // Spaces(n) to a literal.
  std::string shown;
  // In ten-thousandths, so 6.1255 is 61255 and -2.5 is -25000.
  std::int64_t cell_raw;
};

TEST(InputProtocol, LeavingAnEditedBoxStoresAndReformats) {
  // Reading skips leading blanks and stops at the first character that cannot continue the number.
  // "12.5.3" gives 12.5, the old "6.125%" gives 6.125 again, and "$100,000.00" gives 0 because it
  // stops at the symbol. Ties go to the even digit: 7.125 shows as 7.12, but 6.1255 with three
  // decimals shows as 6.126. The budget boxes format the typed number and not the cell: 1234.56501
  // shows as 1,234.57, while its cell value 1234.5650 would be a tie and give 1,234.56.
  const LeaveCase cases[] = {
      // "$" + "12,345,678.90" is 14 characters in a field of 13: the last digit is cut.
      {"EightDigitLumpSumIsCut", "SavingsCalc", "InLumpInv", "12345678.90", "$12,345,678.9",
       123456789000},
      {"EmptiedAmountShowsSymbolAndPoint", "MortgageCalc", "InPrincipal", "", Spaces(12) + "$.00",
       0},
      {"EmptiedTermShowsSpacesOnly", "MortgageCalc", "InTerm", "", Spaces(16), 0},
      {"SecondPointEndsTheNumber", "MortgageCalc", "InRate", "12.5.3", Spaces(8) + "12.500%",
       125000},
      {"RateKeepsFourDecimalsShowsThree", "MortgageCalc", "InRate", "6.1255",
       Spaces(9) + "6.126%", 61255},
      {"OldAmountDisplayReadsAsZero", "MortgageCalc", "InPrincipal", "     $100,000.00",
       Spaces(12) + "$.00", 0},
      {"OldRateDisplayRereads", "MortgageCalc", "InRate", "         6.125%", Spaces(9) + "6.125%",
       61250},
      {"PrincipalWithSeparators", "MortgageCalc", "InPrincipal", "250000",
       Spaces(5) + "$250,000.00", 2500000000},
      {"SavingsTermWidth17", "SavingsCalc", "InTerm", "25", Spaces(15) + "25", 250000},
      {"SavingsRateTwoDecimals", "SavingsCalc", "InRate", "7.125", Spaces(10) + "7.12%", 71250},
      {"NegativeIncreaseRate", "SavingsCalc", "InIncrRate", "-2.5", Spaces(9) + "-2.50%",
       -25000},
      {"YearlyRateWidth15", "YearSaveCalc", "inRate", "6", Spaces(11) + "6.00%", 60000},
      {"YearlyDeposit", "YearSaveCalc", "inDeposit", "150", Spaces(6) + "$150.00", 1500000},
      // Budget boxes: no symbol; a payments count of 0 shows blanks.
      {"BudgetAmount", "Budget", "InIncAmt", "1200", Spaces(2) + "1,200.00", 12000000},
      {"BudgetAmountBelowHalfCent", "Budget", "InExpAmt", "0.004", Spaces(7) + ".00", 40},
      {"BudgetPaymentsZeroIsBlank", "Budget", "InIncFreq", "0", Spaces(12), 0},
      {"BudgetPayments", "Budget", "InExpFreq", "12", Spaces(10) + "12", 120000},
      // The budget boxes show the typed number, its digits rounded once to the two decimals:
      // 1234.565 is a tie (to even), 1234.56501 is above it; the cell holds four decimals.
      {"BudgetShowsTypedNumber", "Budget", "InIncAmt", "1234.565", Spaces(2) + "1,234.56",
       12345650},
      {"BudgetTypedAboveATie", "Budget", "InIncAmt", "1234.56501", Spaces(2) + "1,234.57",
       12345650},
      {"BudgetTypedTieAtTheFifthDecimal", "Budget", "InIncAmt", "0.00495", Spaces(7) + ".00", 50},
  };
  for (const auto& c : cases) {
    Screen s;
    const BoxSpec& box = Box(c.screen, c.box);
    // Stands in for a first key or list choice; with the flag at 0 the call would return no text.
    s.edit_pending = 1;
    const LostFocusEffect effect = BoxLostFocus(box, c.typed, s.context);
    ASSERT_TRUE(effect.text.has_value()) << c.name;
    EXPECT_EQ(*effect.text, c.shown) << c.name;
    // The cell is found through the specification, so these cases also rely on the cell numbers
    // checked in BoxTableHoldsEveryRow.
    EXPECT_EQ(s.cells[box.cell].raw(), c.cell_raw) << c.name;
    EXPECT_EQ(s.edit_pending, 0) << c.name;
    EXPECT_FALSE(effect.failure.has_value()) << c.name;
  }
}

// The last argument, 12, is a scale between box and cell: the typed number is divided by it before
// storing, and the cell is multiplied by it before showing. Both results are rounded, and the
// display has to give back the typed months. For 13 the cell holds 1.0833, and 12 x 1.0833 =
// 12.9996 shows as 13.
TEST(InputProtocol, PersonalLoanTermStoresYearsShowsMonths) {
  struct Case {
    const char* name;
    const char* typed;
    std::int64_t cell_raw;
    const char* shown;
  };
  // 7 / 12 = 0.58333 -> 0.5833, and 12 x 0.5833 = 6.9996 shows as 7; 13 / 12 = 1.08333.
  const Case cases[] = {
      {"SevenMonths", "7", 5833, "7"},
      {"ThirteenMonths", "13", 10833, "13"},
      {"FortyYears", "480", 400000, "480"},
      {"Empty", "", 0, ""},
  };
  for (const auto& c : cases) {
    Screen s;
    s.edit_pending = 1;
    // The text is made from the scaled cell value, so the "7" shown for seven months is a result
    // of the rounding and not an echo of the input.
    const LostFocusEffect effect =
        BoxLostFocus(Box("MortgageCalc", "InTerm"), c.typed, s.context, 12);
    EXPECT_EQ(s.cells[3].raw(), c.cell_raw) << c.name;
    ASSERT_TRUE(effect.text.has_value()) << c.name;
    // The padding fills up to the width of 16: "480" gets 13 blanks, and the empty entry gets 16.
    EXPECT_EQ(*effect.text, Spaces(16 - static_cast<int>(std::string(c.shown).size())) + c.shown)
        << c.name;
  }
}

// Raw values are 64-bit counts of ten-thousandths, so the largest whole amount is
// 922,337,203,685,477. The 1,000,000,000,000,000 typed here would need a raw value of 10^19 and
// does not fit.
TEST(InputProtocol, NumberBeyondTheCurrencyRangeIsRefused) {
  Screen s;
  s.cells[1] = Currency::FromWhole(5);
  s.edit_pending = 1;
  const LostFocusEffect effect =
      BoxLostFocus(Box("MortgageCalc", "InPrincipal"), "1000000000000000", s.context);
  ASSERT_TRUE(effect.failure.has_value());
  EXPECT_EQ(effect.failure->text, "Wrong entry, try again");
  EXPECT_EQ(effect.failure->title, "Help");
  EXPECT_EQ(s.cells[1], Currency::FromWhole(5)) << "old value kept";
  EXPECT_EQ(effect.text, Spaces(11) + "$5.00") << "old value shown";
  // A refused entry ends the edit like an accepted one. The box shows the old value again, so
  // leaving it a second time does not repeat the message.
  EXPECT_EQ(s.edit_pending, 0);
}

// The minus is an exception to the rule that just the first key clears: in these two boxes it
// clears and runs the step even in the middle of an entry, so the sign ends up in front of the new
// number.
TEST(InputProtocol, MinusStartsANewNegativeRate) {
  for (const char* name : {"InIncrRate", "inInflatRate"}) {
    Screen s;
    const BoxSpec& box = Box("SavingsCalc", name);
    // This key makes the edit pending and accounts for the first of the two steps counted below.
    BoxKeyPress(box, '3', s.context);
    // A minus after digits starts the entry again.
    const KeyEffect minus = BoxKeyPress(box, kKeyMinus, s.context);
    EXPECT_EQ(minus.key, kKeyMinus) << name;
    EXPECT_TRUE(minus.clear_text) << name;
    EXPECT_FALSE(minus.beep) << name;
    EXPECT_EQ(s.steps, 2) << name;
  }
  // A new screen, so the refused minus is judged as a first key.
  Screen s;
  const KeyEffect refused = BoxKeyPress(Box("SavingsCalc", "InRate"), kKeyMinus, s.context);
  EXPECT_EQ(refused.key, 0) << "growth rate takes no minus";
  EXPECT_TRUE(refused.beep);
}

// All calls share one screen and the step counter keeps adding up, so each expected count depends
// on the calls before it. Neither function returns a clearing request: a chosen preset or the text
// left after Delete has to stay in the box.
TEST(InputProtocol, ListChoiceAndDeleteKeyStartAnEditWithoutClearing) {
  Screen s;
  const BoxSpec& rate = Box("MortgageCalc", "InRate");
  BoxListChoice(rate, s.context);
  EXPECT_EQ(s.steps, 1);
  EXPECT_EQ(s.edit_pending, 1);
  // The chosen preset is reformatted when the box is left.
  const LostFocusEffect effect = BoxLostFocus(rate, "12.5", s.context);
  EXPECT_EQ(effect.text, Spaces(8) + "12.500%");

  BoxKeyDown(Box("MortgageCalc", "InPrincipal"), kKeyCodeDelete, s.context);
  EXPECT_EQ(s.steps, 2) << "Delete in a planner box";
  BoxKeyDown(Box("SavingsCalc", "InTerm"), kKeyCodeDelete, s.context);
  EXPECT_EQ(s.steps, 3) << "Delete in a savings box";
  BoxKeyDown(Box("MortgageCalc", "InPrincipal"), 37, s.context);
  EXPECT_EQ(s.steps, 3) << "other keys do nothing";
  BoxKeyDown(Box("Budget", "InIncAmt"), kKeyCodeDelete, s.context);
  // InPrincipal does run the step for Delete, as shown above, but it is no list box and so ignores
  // a list choice.
  BoxListChoice(Box("MortgageCalc", "InPrincipal"), s.context);
  EXPECT_EQ(s.steps, 3) << "budget box and plain text box have no such step";
}

TEST(InputProtocol, ClickClearsOnlyTheBudgetAmountsAndTheCurrencyBox) {
  struct Case {
    const char* name;
    const char* screen;
    const char* box;
    // Covers both the return value, which tells the caller to empty the box, and the edit flag,
    // which has to go to 1 with it. Without the flag, the next key would clear the box again and
    // leaving it would not store the empty text.
    bool clears;
  };
  const Case cases[] = {
      {"IncomeAmount", "Budget", "InIncAmt", true},
      {"ExpenseAmount", "Budget", "InExpAmt", true},
      {"SettingsCurrency", "ChangeFnt", "InCurrency", true},
      {"IncomePayments", "Budget", "InIncFreq", false},
      {"LoanPrincipal", "MortgageCalc", "InPrincipal", false},
      {"SavingsRateEditArea", "SavingsCalc", "InRate", false},
  };
  for (const auto& c : cases) {
    Screen s;
    EXPECT_EQ(BoxClick(Box(c.screen, c.box), s.context), c.clears) << c.name;
    EXPECT_EQ(s.edit_pending, c.clears ? 1 : 0) << c.name;
    // A click opens the entry but does not run the step, not even in the boxes it clears.
    EXPECT_EQ(s.steps, 0) << c.name;
  }
}

TEST(InputProtocol, BudgetDescriptionBoxes) {
  Screen s;
  const BoxSpec& box = Box("Budget", "InIncDesc");
  // The quote comes first, while the flag is still 0; after a letter, the checks below could not
  // show that it leaves the flag alone.
  const KeyEffect quote = BoxKeyPress(box, kKeyDoubleQuote, s.context);
  EXPECT_EQ(quote.key, 0);
  EXPECT_FALSE(quote.beep) << "dropped silently";
  EXPECT_FALSE(quote.clear_text) << "the quote does not start an entry";
  EXPECT_EQ(s.edit_pending, 0);

  const KeyEffect letter = BoxKeyPress(box, 'R', s.context);
  EXPECT_EQ(letter.key, 'R');
  EXPECT_TRUE(letter.clear_text);
  EXPECT_EQ(s.edit_pending, 1);
  // Enter moves the focus in the middle of an entry too.
  EXPECT_EQ(BoxKeyPress(box, kKeyEnter, s.context).move_focus_to, "InIncAmt");
  EXPECT_EQ(BoxKeyPress(Box("Budget", "InExpDesc"), kKeyEnter, s.context).move_focus_to,
            "InExpAmt");

  const LostFocusEffect left = BoxLostFocus(box, "Rent", s.context);
  EXPECT_FALSE(left.text.has_value()) << "text stays as typed";
  // The flag is reset although no text is returned. If it stayed at 1, the first key in the next
  // box would be taken for a later one and would not clear it.
  EXPECT_EQ(s.edit_pending, 0);
}

TEST(InputProtocol, SettingsCurrencyBox) {
  Screen s;
  const BoxSpec& box = Box("ChangeFnt", "InCurrency");
  // Sets the edit flag, which is why the euro key below does not ask for clearing.
  EXPECT_TRUE(BoxClick(box, s.context));
  // Keys are character codes that may be larger than one byte, here U+20AC, and the code has to
  // come back whole.
  const KeyEffect euro = BoxKeyPress(box, 0x20AC, s.context);
  EXPECT_EQ(euro.key, 0x20AC) << "no filter";
  EXPECT_FALSE(euro.clear_text) << "the click already cleared it";
  EXPECT_EQ(BoxKeyPress(box, kKeyDoubleQuote, s.context).key, 0);
  EXPECT_EQ(BoxKeyPress(box, kKeyEnter, s.context).move_focus_to, "InMyName");
  // The leaving text is UTF-8. The sign is three bytes but one character, so one blank fills the
  // field of two; counted in bytes it would already be too long and get none.
  const LostFocusEffect left = BoxLostFocus(box, "\xE2\x82\xAC", s.context);
  EXPECT_EQ(left.text, " \xE2\x82\xAC") << "right-justified in two characters";
  EXPECT_EQ(s.edit_pending, 0);
}

TEST(InputProtocol, BoxesThatRefuseTyping) {
  struct Case {
    const char* name;
    const char* screen;
    const char* box;
    const char* enter;  // "" when Enter beeps too
    // True for the two boxes that run the step on a refused key: refusing the typing and running
    // the step are separate matters.
    bool runs_step;
  };
  const Case cases[] = {
      {"Compounding", "MortgageCalc", "Comperiod", "FreqPmt", true},
      {"PaymentFrequency", "MortgageCalc", "FreqPmt", "MCalc", true},
      {"LoanHelpText", "MortgageCalc", "MTextBox", "InPrincipal", false},
      {"SavingsHelpText", "SavingsCalc", "STextBox", "InLumpInv", false},
      {"BudgetPeriod", "Budget", "FreqPeriod", "", false},
      {"BudgetSort", "Budget", "SortBy", "", false},
      {"BudgetHelpText", "Budget", "HelpTxt", "", false},
  };
  for (const auto& c : cases) {
    Screen s;
    const BoxSpec& box = Box(c.screen, c.box);
    const KeyEffect letter = BoxKeyPress(box, '5', s.context);
    EXPECT_EQ(letter.key, 0) << c.name;
    EXPECT_TRUE(letter.beep) << c.name;
    EXPECT_FALSE(letter.clear_text) << c.name;
    // Read before the Enter key below, so the count belongs to the letter alone.
    EXPECT_EQ(s.steps, c.runs_step ? 1 : 0) << c.name;
    const KeyEffect enter = BoxKeyPress(box, kKeyEnter, s.context);
    EXPECT_EQ(enter.move_focus_to, c.enter) << c.name;
    // Without an Enter target, Enter is refused with a beep like any other key; with one, it moves
    // the focus silently.
    EXPECT_EQ(enter.beep, std::string(c.enter).empty()) << c.name;
    EXPECT_FALSE(BoxLostFocus(box, "x", s.context).text.has_value()) << c.name;
  }
}

// Fixes the order inside BoxKeyPress: the flag is set before the step runs. The other way round,
// the flag would end at 1 and leaving the box would store the text although the step had just
// ended the edit.
TEST(InputProtocol, StepThatClosesTheHelpLeavesTheBoxUntouched) {
  // ResetLoanResults sets EditPending to 0 again when it closes the quick help.
  std::int16_t edit_pending = 0;
  std::vector<Currency> cells(6);
  const std::string symbol = "$";
  // The context works on the caller's own flag and cells, so these locals must live as long as it
  // does. The hook changes the same flag that the key press has just set.
  ProtocolContext context{edit_pending, cells, symbol, {}, [&] { edit_pending = 0; }};
  const BoxSpec& box = *FindBox("MortgageCalc", "InPrincipal");
  EXPECT_TRUE(BoxKeyPress(box, '9', context).clear_text);
  EXPECT_EQ(edit_pending, 0);
  EXPECT_FALSE(BoxLostFocus(box, "9", context).text.has_value());
}

// The first key in this budget box runs the step, so an empty hook has to be skipped and not
// called.
TEST(InputProtocol, PlainStepWithoutAHook) {
  std::int16_t edit_pending = 0;
  std::vector<Currency> cells(5);
  const std::string symbol = "$";
  ProtocolContext context{edit_pending, cells, symbol, {}, {}};
  BoxKeyPress(*FindBox("Budget", "InIncAmt"), '4', context);
  EXPECT_EQ(edit_pending, 1);
}

TEST(InputProtocol, SystemSeparatorsAndOtherSymbols) {
  std::int16_t edit_pending = 1;
  std::vector<Currency> cells(6);
  const std::string symbol = "\xE2\x82\xAC";  // one character, three bytes
  // In NumberSymbols the thousands separator comes first and the decimal character second. The
  // empty braces used in the tests above leave both at their defaults.
  ProtocolContext context{edit_pending, cells, symbol, NumberSymbols{".", ","}, {}};
  // The text shown has nine characters, the symbol and "1.234,50", so 7 blanks fill the width of
  // 16. The expected literal is split after the symbol because a hex escape takes in all hex
  // digits that follow and would swallow the 1.
  const LostFocusEffect effect =
      BoxLostFocus(*FindBox("MortgageCalc", "InPrincipal"), "1234,5", context);
  // The system's decimal character is the box's decimal key; the display uses the system's
  // characters too.
  EXPECT_EQ(effect.text, Spaces(7) + "\xE2\x82\xAC" "1.234,50");
  EXPECT_EQ(cells[1].raw(), 12345000);
  // The point is the thousands separator there: it ends the number, as "," does under a
  // decimal point.
  edit_pending = 1;
  // Reading stops at the point, so 1234 is stored and the 5 is lost.
  BoxLostFocus(*FindBox("MortgageCalc", "InPrincipal"), "1234.5", context);
  EXPECT_EQ(cells[1].raw(), 12340000);
}

// Formatting alone needs no edit: it takes the value as an argument and works while the flag is 0.
// With the scale of 12, raw 5833 becomes 6.9996 and shows as 7.
TEST(InputProtocol, FormatBoxValueForOpeningTexts) {
  Screen s;
  EXPECT_EQ(FormatBoxValue(Box("SavingsCalc", "InInvest"), Currency::FromWhole(1000), s.context),
            Spaces(4) + "$1,000.00");
  EXPECT_EQ(FormatBoxValue(Box("SavingsCalc", "InRate"), Currency::FromWhole(20), s.context),
            Spaces(9) + "20.00%");
  EXPECT_EQ(FormatBoxValue(Box("MortgageCalc", "InTerm"), Currency::FromRaw(5833), s.context, 12),
            Spaces(15) + "7");
  // The largest raw value times 12 does not fit a Currency. The result is then an empty text,
  // without the usual padding to the width.
  EXPECT_EQ(FormatBoxValue(Box("MortgageCalc", "InTerm"),
                           Currency::FromRaw(INT64_MAX), s.context, 12),
            "")
      << "scaled beyond range";
}

}  // namespace
}  // namespace plenvora
