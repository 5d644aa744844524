// Fixed texts of the budget screen: quick help, confirmation, leave question, record-number
// answers and the completeness test.

#include <gtest/gtest.h>

#include <string>

#include "budget/budget_texts.h"

namespace plenvora::budget {
namespace {

// Checks the wording of the budget screen's fixed texts and the two small decisions made on typed
// text: which record number was meant, and whether an entry is complete. Each function is called
// with plain strings and its result compared directly, so the tests share no state and can run in
// any order.
TEST(BudgetTexts, QuickHelpIsTheParagraphsSeparatedByBlankLines) {
  const std::string text = QuickHelpText();
  EXPECT_EQ(text.rfind("Background Color: Input boxes are yellow, records white and results green.\r\n\r\n"
                       "    Annual Income or Annual Expenses\r\n\r\n", 0),
            0u);
  EXPECT_NE(text.find("Use to alter a record or reduce an expense. \r\n\r\nDelete button:"), std::string::npos);
  const std::string ending = "Press the F1 key for more detailed help.\r\n\r\n" + std::string(25, ' ') + "End";
  // Guards the subtraction below: with a shorter text the unsigned difference would wrap round,
  // and substr would throw.
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  std::size_t breaks = 0;
  for (std::size_t at = text.find("\r\n\r\n"); at != std::string::npos; at = text.find("\r\n\r\n", at + 4)) ++breaks;
  // Thirteen separators mean fourteen paragraphs. The search steps over all four characters of
  // each match, so none is counted twice.
  EXPECT_EQ(breaks, 13u);
}

TEST(BudgetTexts, DeleteConfirmationHasTwoBlanksBeforeTheNumber) {
  EXPECT_EQ(DeleteConfirmationText(3), "Are you sure you wish to delete record  3");
  EXPECT_EQ(DeleteConfirmationText(120), "Are you sure you wish to delete record  120");
}

TEST(BudgetTexts, LeaveQuestionStartsWithTheBareFileName) {
  EXPECT_EQ(LeaveQuestionText("HOME.BGT"),
            "HOME.BGT file in memory will be erased. Do you want to go back and save it to Disk?.");
  // An empty name leaves the sentence starting with a blank, since the text is joined on without a
  // check.
  EXPECT_EQ(LeaveQuestionText(""),
            " file in memory will be erased. Do you want to go back and save it to Disk?.");
}

TEST(BudgetTexts, RecordNumberAnswers) {
  struct Case { const char* text; int answer; };
  // The two special answers differ: 0 means the user gave up, and -1 is a number that can match no
  // record. The limit is 32767, so 40000 is already past it.
  const Case cases[] = {
      {"2", 2}, {"2.5", 2}, {"3.5", 4}, {"  7 ", 7},  // ties to even
      {"", 0}, {"0", 0}, {"0.4", 0}, {"abc", 0},     // answered as a cancel
      {"40000", -1}, {"99999999999999999999", -1},   // beyond 16 bits: does not exist
  };
  for (const Case& c : cases) EXPECT_EQ(RecordNumberAnswer(c.text), c.answer) << "'" << c.text << "'";
}

TEST(BudgetTexts, CompletenessTest) {
  struct Case { const char* name; const char* description; const char* amount; const char* payments; bool complete; };
  // Blanks count as a description but not as a number. The amount is judged by what it reads as:
  // reading 1,000.00 stops at the comma and gives 1, which is still not zero, so the entry is
  // complete.
  const Case cases[] = {
      {"AllThree", "Rent", "    900.00", "          12", true},
      {"BlanksCountAsDescription", "  ", "5", "1", true},
      {"NoDescription", "", "5", "1", false},
      {"ZeroPayments", "Rent", "100", "            ", false},
      {"AmountBelowHalfACent", "Rent", "       .00", "1", false},
      {"ThousandReadsAsOne", "Rent", "  1,000.00", "1", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EntryComplete(c.description, c.amount, c.payments), c.complete) << c.name;
}

}  // namespace
}  // namespace plenvora::budget
