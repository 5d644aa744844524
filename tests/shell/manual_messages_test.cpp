// The manual's table of messages quotes every message the engines give the screens, exactly
// as it is shown (leading and trailing blanks included), so a user can look a message up.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "budget/budget_file.h"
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

// The table row of a message, from its cell to the row's end ("" when it has none).
std::string RowOf(const std::string& manual, const std::string& message) {
  const std::size_t cell = manual.find(">" + message + "<");
  if (cell == std::string::npos) return "";
  const std::size_t end = manual.find("</tr>", cell);
  return manual.substr(cell, end == std::string::npos ? std::string::npos : end - cell);
}

// The title column and what the row says the program does, for the messages whose
// outcome the manual describes beyond the text: a change that cannot be stored ends in
// entry mode with nothing stored, a failed open keeps the budget.
TEST(ManualMessages, RowsGiveTheTitleAndWhatTheProgramDoes) {
  const std::string manual = Manual();
  struct Row {
    Failure message;
    std::vector<std::string> says;
    std::vector<std::string> never_says;
  };
  const Row rows[] = {
      {budget::kNotComplete, {}, {}},
      {budget::kNoRecordsToChange, {}, {}},
      {budget::kNoRecordsToDelete, {}, {}},
      {budget::kNoSuchRecord, {}, {}},
      {budget::kWrongEntry,
       {"Add Changed Record", "keeps its old values", "returns to Add, What If? and Delete",
        "stays in the boxes"},
       {"could not be deleted"}},
      {budget::kLoadFileFailure, {"stays as it was"}, {"left empty"}},
  };
  for (const Row& row : rows) {
    const std::string text = RowOf(manual, row.message.text);
    ASSERT_FALSE(text.empty()) << row.message.text;
    EXPECT_NE(text.find("<td>" + row.message.title + "</td>"), std::string::npos)
        << row.message.text << ": title " << row.message.title;
    // Line breaks of the source are blanks to the reader.
    std::string flat;
    for (char c : text) {
      if (c == '\n') c = ' ';
      if (c == ' ' && !flat.empty() && flat.back() == ' ') continue;
      flat += c;
    }
    for (const std::string& phrase : row.says)
      EXPECT_NE(flat.find(phrase), std::string::npos) << row.message.text << ": " << phrase;
    for (const std::string& phrase : row.never_says)
      EXPECT_EQ(flat.find(phrase), std::string::npos) << row.message.text << ": " << phrase;
  }
}

}  // namespace
}  // namespace plenvora
