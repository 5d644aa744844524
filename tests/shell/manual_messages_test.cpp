// The manual's table of messages quotes every message the engines give the screens, exactly
// as it is shown (leading and trailing blanks included), so a user can look a message up.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "budget/budget_statement.h"
#include "budget/budget_texts.h"
#include "loan/additional_payments.h"
#include "loan/loan_report.h"
#include "savings/savings_growth.h"
#include "savings/savings_report.h"

namespace plenvora {
namespace {

std::string Manual() {
  std::ifstream file(PLENVORA_SOURCE_DIR "/docs/help/index.html", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ManualMessages, EveryMessageIsQuotedAsShown) {
  const std::string manual = Manual();
  ASSERT_FALSE(manual.empty());
  const std::string messages[] = {
      loan::kNoSuchYearText,
      loan::kNoYearText,
      loan::kLoanNothingToPrintText,
      savings::kYearsBoxLimitText,
      savings::kWrongEntryText,
      savings::kNothingToPrintText,
      budget::kStatementNothingText,
      budget::kNotComplete.text,
      budget::kNoRecordsToChange.text,
      budget::kNoRecordsToDelete.text,
      budget::kNoSuchRecord.text,
      budget::kWrongEntry.text,
      budget::DeleteConfirmationText(3),
      budget::LeaveQuestionText("HOME.BGT"),
  };
  for (const std::string& message : messages) {
    // Each stands alone in its table cell: ">text<".
    EXPECT_NE(manual.find(">" + message + "<"), std::string::npos) << "'" << message << "'";
  }
}

}  // namespace
}  // namespace plenvora
