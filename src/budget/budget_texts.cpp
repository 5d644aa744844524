/*
 * Supplies the budget screen's wording and judges what the user typed. One function decides
 * whether an entry is complete enough to store; another turns the text of the record-number box
 * into a usable number or one of two codes, 0 and -1. Nothing here keeps state, so the calls can
 * come in any order.
 */
#include "budget/budget_texts.h"

#include <cmath>
#include <cstdint>

#include "base/currency.h"
#include "base/text.h"
#include "base/user_conventions.h"

namespace plenvora::budget {

const std::array<const char*, 13> kQuickHelpParagraphs = {
    "Background Color: Input boxes are yellow, records white and results green.",
    "    Annual Income or Annual Expenses",
    "Type your data in the three top row input boxes, then click the Add button, data will "
    "move down to the Record list.",
    "What If? button: Select record number, will then show in top input boxes for changes. "
    "Use to alter a record or reduce an expense. ",
    "Delete button: Deletes a record from the list.",
    "Show for Period: Click down-arrow to open, then select period. Amounts will be shown for "
    "that period. Totals text will also change.",
    "Sort by: Click down-arrow to open, then select type of sort. Records will be sorted.",
    "Open File button: Opens a file from disk.",
    "Save File button: Saves the current file to disk.",
    "To Printer button: Sends the budget data to your printer.",
    "All results are calculated to 5 decimal places, however they are shown rounded up or "
    "down to the nearest cent.",
    "Open the Sample.BGT file and try out all the features.",
    "Press the F1 key for more detailed help.",
};

const Failure kNotComplete{" Not complete. All three boxes must have data.", "Help"};
const Failure kNoRecordsToChange{" No records to change ", "Help"};
const Failure kNoRecordsToDelete{" No records to delete ", "Help"};
const Failure kNoSuchRecord{" Record Number does not exist.", "Help"};
const Failure kWrongEntry{"Wrong entry", "Entry error"};

std::string QuickHelpText() {
  std::string text;
  for (const char* paragraph : kQuickHelpParagraphs) {
    text += paragraph;
    text += "\r\n\r\n";
  }
  text += std::string(25, ' ');
  text += "End";
  return text;
}

bool EntryComplete(std::string_view description, std::string_view amount_text,
                   std::string_view payments_text, const NumberSymbols& symbols) {
  // A number counts as present only when it is not zero, so "0" and an empty box fail alike. Only
  // the amount is converted from the user's symbols; the payments text is read as typed.
  return !description.empty() && ReadLeadingNumber(ToPlainNumberText(amount_text, symbols)) != 0 &&
         ReadLeadingNumber(payments_text) != 0;
}

// The number is widened before its sign is turned, because the smallest int has no positive
// counterpart. 3 ends the text with "record  3", -3 with "record -3".
std::string DeleteConfirmationText(int record_no) {
  // The number is written as the platform writes a number into text: a blank for its sign.
  return "Are you sure you wish to delete record " + std::string(record_no < 0 ? "-" : " ") +
         std::to_string(record_no < 0 ? -static_cast<long long>(record_no) : record_no);
}

int RecordNumberAnswer(std::string_view text) {
  // Rounding comes before the range tests: "0.5" becomes 0 and counts as cancelled, "1.5" becomes
  // 2, and "40000" exceeds 32767 and gives -1.
  const auto rounded = RoundHalfEven(ReadLeadingNumber(text));
  if (!rounded) return -1;
  if (*rounded == 0) return 0;
  if (*rounded < 1 || *rounded > INT16_MAX) return -1;
  return static_cast<int>(*rounded);
}

std::string LeaveQuestionText(std::string_view bare_file_name) {
  return std::string(bare_file_name) +
         " file in memory will be erased. Do you want to go back and save it to Disk?.";
}

}  // namespace plenvora::budget
