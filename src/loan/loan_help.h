#pragma once
// The loan planner's quick help: what the inputs and buttons do, shown in `MTextBox` in
// place of the schedule grid. Its example numbers stand on the lines beside the input
// boxes; they are only text, not the values the boxes hold.

#include <cstdint>
#include <string>

namespace plenvora::loan {

// The help for `LoanKind` (2 the personal loan, anything else the mortgage): its pieces in
// order, each followed by its own number of CR LF line breaks, so the text ends with two.
// Leading blanks are part of the pieces.
std::string BuildLoanHelpText(std::int16_t LoanKind);

}  // namespace plenvora::loan
