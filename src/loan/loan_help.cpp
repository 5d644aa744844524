/*
 * Builds the help text by joining a constant table of pieces, one table per loan kind. Each piece
 * carries the number of line breaks that follow it, so the vertical spacing lives in the tables
 * and the joining code knows nothing of the layout.
 */
#include "loan/loan_help.h"

#include <string_view>

#include "loan/amortization.h"

namespace plenvora::loan {
namespace {

// The views point at string literals, which live as long as the program, so the tables own no
// text.
struct HelpPiece {
  std::string_view text;
  int line_breaks_after;
};

// The blank runs in front of the example numbers move them under the boxes' own figures.
constexpr HelpPiece kMortgageHelp[] = {
    {"To change any pre-programmed number, click on yellow box, type in your own, then "
     "'Calculate'. Results shown in white cells.  Read 'How to Use Programs' for details.",
     2},
    {"100,000.00", 3},
    {"       6.125", 4},
    {"           25", 3},
    {"Click down arrow to select different compound interest periods.", 1},
    {"American = Monthly.  Canadian = Semi-Annual.", 2},
    {"Click down arrow to select different payment frequencies.", 1},
    {"Accelerated payments. 26 instead of 12 annual payments at half the monthly principal "
     "+ Interest. Mortgage retired earlier.",
     2},
    {"Click 'View Payment Date' to show dates, toggles to 'View Payment No.' for numbers.", 2},
    {"Click 'Additional Payments'. Type year number, amount of payment. 'OK' accepts all "
     "changes, 'Erase all' sets all cells to 0. Effects all calculations unless Amortization "
     "changed or 'Erase all'. Amounts added at start of that year to Principal Payment.",
     2},
    {"Click 'Days in Year' to change the way interest is computed. Does not apply to Monthly "
     "payments. Read 'How to use Program' for explanation.",
     2},
    {"Show payments. Click option to show All payments or just the Annual totals.", 2},
};

// Sentences wrapped by hand are split into two pieces: the first has a break count of 1 and the
// second begins with blanks as its indent. Rewording one half means checking the other.
constexpr HelpPiece kPersonalLoanHelp[] = {
    {"                          How to use for Car, Consumer or Personal loans.", 2},
    {"10,000.00", 4},
    {"      6.125", 4},
    {"          60", 4},
    {"Monthly.   Almost all Loans are based on monthly compounding.", 3},
    {"Monthly.   Normally all Loans are based on one payment each month during the", 1},
    {"               payback period.", 2},
    {"Click 'View Payment Dates' to show dates, toggles to 'View Payment No.' for", 1},
    {"        numbers.", 2},
    {"Normally financial institutions do not allow Additional Payments. Use if allowed.", 2},
    {"When using accelerated payments, change the Days in Year. Use if allowed.", 2},
    {"Show Payments. Click option to show All payments or just the Annual totals.", 2},
};

// N is deduced from the array, so tables of different lengths need no separate count to keep in
// step.
template <std::size_t N>
std::string Join(const HelpPiece (&pieces)[N]) {
  std::string text;
  for (const HelpPiece& piece : pieces) {
    text += piece.text;
    // A count of 1 just ends the line, 2 leaves one blank line below it, and 4 leaves three.
    for (int i = 0; i < piece.line_breaks_after; ++i) text += "\r\n";
  }
  return text;
}

}  // namespace

std::string BuildLoanHelpText(std::int16_t LoanKind) {
  return LoanKind == kPersonalLoan ? Join(kPersonalLoanHelp) : Join(kMortgageHelp);
}

}  // namespace plenvora::loan
