// The value boxes at the edges of what they can hold: every box refuses a number beyond the
// currency range with the program's message and keeps (and shows) the value it had; the
// largest amounts in range are stored; odd texts read by the leading-number rule.
//
// The range is a signed 64-bit count of ten-thousandths: up to 922,337,203,685,477.5807.
// A typed number is converted from its digits (ties to even at the fifth decimal), so every
// amount in range is stored exactly as typed.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/input_protocol.h"
#include "base/text.h"
#include "support/boxes_under_test.h"

namespace plenvora {
namespace {

using testing::Spaces;

// Every box is read as a screen reads it while an edit is under way.
struct Shared : testing::BoxesUnderTest {
  Shared() { edit_pending = 1; }
};

TEST(BoxRange, EveryValueBoxRefusesANumberBeyondTheRangeAndShowsItsOldValue) {
  struct Case {
    const char* screen;
    const char* box;
    std::string old_shown;  // the display of the old value 7, worked by hand
  };
  const Case cases[] = {
      {"MortgageCalc", "InPrincipal", Spaces(11) + "$7.00"},
      {"MortgageCalc", "InRate", Spaces(9) + "7.000%"},
      {"MortgageCalc", "InTerm", Spaces(15) + "7"},
      {"SavingsCalc", "InLumpInv", Spaces(8) + "$7.00"},
      {"SavingsCalc", "InInvest", Spaces(8) + "$7.00"},
      {"SavingsCalc", "InIncrRate", Spaces(10) + "7.00%"},
      {"SavingsCalc", "InRate", Spaces(10) + "7.00%"},
      {"SavingsCalc", "inInflatRate", Spaces(10) + "7.00%"},
      {"SavingsCalc", "InTerm", Spaces(16) + "7"},
      {"YearSaveCalc", "inDeposit", Spaces(8) + "$7.00"},
      {"YearSaveCalc", "inRate", Spaces(11) + "7.00%"},
      {"Budget", "InIncAmt", Spaces(6) + "7.00"},
      {"Budget", "InIncFreq", Spaces(11) + "7"},
      {"Budget", "InExpAmt", Spaces(6) + "7.00"},
      {"Budget", "InExpFreq", Spaces(11) + "7"},
  };
  const std::string too_large[] = {
      "922337203685478",        // one more than the largest whole amount
      "922337203685477.5808",   // one ten-thousandth more than the largest amount
      "922337203685477.58075",  // a tie that rounds to even, past the largest amount
      "99999999999999999999",   // twenty digits, as the unlimited boxes take
      "-99999999999999999999",  // the savings rates take a minus
      "1" + std::string(310, '0'),  // beyond even a double
  };
  for (const Case& c : cases) {
    for (const std::string& text : too_large) {
      Shared s;
      const BoxSpec* box = FindBox(c.screen, c.box);
      ASSERT_NE(box, nullptr) << c.box;
      s.cells[static_cast<std::size_t>(box->cell)] = Currency::FromWhole(7);
      const LostFocusEffect effect = BoxLostFocus(*box, text, s.context);
      ASSERT_TRUE(effect.failure.has_value()) << c.box << " " << text;
      EXPECT_EQ(effect.failure->text, "Wrong entry, try again") << c.box;
      EXPECT_EQ(effect.failure->title, "Help") << c.box;
      EXPECT_EQ(s.cells[static_cast<std::size_t>(box->cell)], Currency::FromWhole(7))
          << c.box << " " << text;
      EXPECT_EQ(effect.text, c.old_shown) << c.box << " " << text.substr(0, 22);
      EXPECT_EQ(s.edit_pending, 0) << c.box;
    }
  }
}

TEST(BoxRange, TheLargestAmountsAreStoredAndCutToTheField) {
  struct Case {
    const char* name;
    const char* screen;
    const char* box;
    const char* typed;
    std::int64_t raw;
    std::string shown;
  };
  constexpr std::int64_t kMax = INT64_MAX;
  constexpr std::int64_t kMin = INT64_MIN;
  const Case cases[] = {
      // Above 2^53 ten-thousandths a double would have rounded these (to ...769664).
      {"LoanPrincipal", "MortgageCalc", "InPrincipal", "922337203685477", INT64_C(9223372036854770000),
       "$922,337,203,685"},
      {"SavingsNegativeRate", "SavingsCalc", "InIncrRate", "-922337203685477",
       -INT64_C(9223372036854770000), "-9223372036854%"},
      // The largest and the most negative amounts, to the last ten-thousandth.
      {"LargestAmount", "SavingsCalc", "InInvest", "922337203685477.5807", kMax, "$922,337,203,"},
      {"MostNegativeAmount", "SavingsCalc", "inInflatRate", "-922337203685477.5808", kMin,
       "-9223372036854%"},
      // The fifth decimal and those after it round once, ties to even.
      {"BelowATieAtTheLimit", "SavingsCalc", "InInvest", "922337203685477.58074999", kMax,
       "$922,337,203,"},
      {"TieToEvenDown", "MortgageCalc", "InPrincipal", "490253271779869.00005",
       INT64_C(4902532717798690000), "$490,253,271,779"},
      {"TieToEvenUp", "MortgageCalc", "InPrincipal", "490253271779869.00015",
       INT64_C(4902532717798690002), "$490,253,271,779"},
      {"AboveATie", "MortgageCalc", "InPrincipal", "490253271779869.000050001",
       INT64_C(4902532717798690001), "$490,253,271,779"},
      // The budget box shows the typed number, cut to its 10 characters.
      {"BudgetExpense", "Budget", "InExpAmt", "900000000000000", INT64_C(9000000000000000000),
       "900,000,00"},
      {"BudgetExpenseAsTyped", "Budget", "InExpAmt", "490253271779869", INT64_C(4902532717798690000),
       "490,253,27"},
      {"BudgetPayments", "Budget", "InExpFreq", "92233720368547", INT64_C(922337203685470000),
       "922337203685"},
      {"PrincipalOfAHundredBillion", "MortgageCalc", "InPrincipal", "100000000000.0001",
       INT64_C(1000000000000001), "$100,000,000,000"},
      {"ManyDecimals", "YearSaveCalc", "inDeposit", "123456789012.34567890123456789",
       INT64_C(1234567890123457), "$123,456,789,"},
  };
  for (const Case& c : cases) {
    Shared s;
    const BoxSpec* box = FindBox(c.screen, c.box);
    ASSERT_NE(box, nullptr) << c.name;
    const LostFocusEffect effect = BoxLostFocus(*box, c.typed, s.context);
    EXPECT_FALSE(effect.failure.has_value()) << c.name;
    EXPECT_EQ(s.cells[static_cast<std::size_t>(box->cell)].raw(), c.raw) << c.name;
    EXPECT_EQ(effect.text, c.shown) << c.name;
  }
}

TEST(BoxRange, OddTextsReadByTheLeadingNumberRule) {
  struct Case {
    const char* name;
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"ManyPoints", "1.2.3.4", 1.2},
      {"PointsOnly", "....", 0},
      {"LeadingPoint", ".5", 0.5},
      {"TrailingPoint", "5.", 5},
      {"LongRunOfZeros", std::string(400, '0') + "42", 42},
      {"TinyFraction", "0." + std::string(400, '0') + "1", 0},
      {"ExponentIsNotRead", "1e5", 1},
      {"BlanksAnywhere", " 1 2 . 5 ", 12.5},
      {"CurrencySymbolFirst", "$100,000.00", 0},
      {"SeparatorEndsTheNumber", "1,000.00", 1},
      {"MinusAfterDigits", "12-5", 12},
      {"TwoMinuses", "--5", 0},
      {"NonAsciiDigits", "\xd9\xa3", 0},
      {"Empty", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.name;
}

}  // namespace
}  // namespace plenvora
