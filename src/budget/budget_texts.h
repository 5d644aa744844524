#pragma once
// Fixed texts of the budget screen that are decided here rather than in the window: the
// quick help, the messages of the editing commands, the delete confirmation, the leave
// question, and reading the number typed into the record-number dialog.

#include <array>
#include <string>
#include <string_view>

#include "base/display_pattern.h"
#include "base/outcome.h"

namespace plenvora::budget {

// The quick-help paragraphs, in order (paragraph 4 ends with a blank).
extern const std::array<const char*, 13> kQuickHelpParagraphs;
// HelpTxt's text: each paragraph followed by CR LF twice, then 25 blanks and "End".
std::string QuickHelpText();

extern const Failure kNotComplete;        // " Not complete. All three boxes must have data." / "Help"
extern const Failure kNoRecordsToChange;  // " No records to change " / "Help"
extern const Failure kNoRecordsToDelete;  // " No records to delete " / "Help"
extern const Failure kNoSuchRecord;       // " Record Number does not exist." / "Help"
extern const Failure kWrongEntry;         // "Wrong entry" / "Entry error"

// The completeness test of Add and Add Changed Record: the description is not empty (blanks
// count as text) and the leading numbers of the amount and payments texts are not 0, the
// amount read in the user's number symbols (",50" is half a unit under a decimal comma).
bool EntryComplete(std::string_view description, std::string_view amount_text,
                   std::string_view payments_text, const NumberSymbols& symbols = kPlainSymbols);

// "Are you sure you wish to delete record " and the number with a blank in place of its
// sign: two blanks before the digits. Title "Help", OK and Cancel.
std::string DeleteConfirmationText(int record_no);
inline constexpr const char* kDeleteConfirmationTitle = "Help";

// The record-number dialog's label for a deletion or a change.
inline constexpr const char* kRecNumDeleteLabel = " Type in record       number to delete";
inline constexpr const char* kRecNumChangeLabel = " Type in record       number to change";

// The number the dialog answers for the text of its box: the leading number rounded to a
// whole number, ties to even (2.5 chooses 2, 3.5 chooses 4); 0 means cancelled (an empty or
// zero box). A number beyond 16 bits, or below 1 after rounding but not 0, answers -1, which
// callers report as " Record Number does not exist.".
int RecordNumberAnswer(std::string_view text);

// The leave question: the bare file name (may be empty) and the fixed text.
std::string LeaveQuestionText(std::string_view bare_file_name);
inline constexpr const char* kLeaveQuestionTitle = "Changed File in Memory";

}  // namespace plenvora::budget
