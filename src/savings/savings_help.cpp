/*
 * Composes the quick-help text from a static table of lines. An entry gives the empty lines that
 * come before it and its text cut at the places where the currency symbol belongs, so the table
 * itself holds no symbol. BuildSavingsHelpText walks the table once, in order, and appends breaks,
 * pieces and symbols to one string. It keeps no state between calls, so the result depends only on
 * the table and on the symbol passed in.
 */
#include "savings/savings_help.h"

#include <initializer_list>
#include <string_view>

namespace plenvora::savings {

namespace {

// One line of the help: how many empty lines come before it, and its text in pieces that
// are joined by the currency symbol.
struct HelpLine {
  // These breaks come on top of the one that ends the previous line: 3 puts four CR LF pairs
  // between two texts, 0 puts just one.
  int empty_lines_before;
  // Literals that follow each other without a comma form one piece, so adding or dropping a comma
  // in the table adds or drops a currency symbol in the text. The list does not own its elements:
  // copying a HelpLine copies a reference to them, and they live here as long as the static table
  // does.
  std::initializer_list<std::string_view> pieces;
};

// 50 blanks, then "End".
constexpr std::string_view kEndLine = "                                                  End";

// Examples 1 to 5 read against the boxes from top to bottom (lump sum, yearly amount,
// increase, growth rate, inflation, years), each followed by what it shows. The odd blanks,
// the spelling "annnual" and the uneven spacing between the examples are the help's own.
const HelpLine kHelpLines[] = {
    {0, {" Always PgDn to End to read all text.          For results click Calculate."}},
    {0, {" To change any number, click yellow box, delete and type in your own."}},
    {1, {"      0"}},
    {3, {"1,000.00"}},
    {3, {"       0%"}},
    {3, {"      20%"}},
    {3, {"       0%"}},
    {4, {"       25"}},
    {1, {"Shows the future value of ",
         "1,000.00 invested each year for 25 years at a 20% Interest/Growth Rate "
         "compounded annually."}},
    {3, {"1,000.00"}},
    {3, {"       0"}},
    {3, {"       0%"}},
    {3, {"      20%"}},
    {3, {"       0%"}},
    {4, {"       25"}},
    {1, {"Shows the future value of a lump sum of ",
         "1,000.00 invested for 25 years at a 20% Interest/Growth Rate compounded "
         "annually."}},
    {3, {"      0"}},
    {3, {"1,000.00"}},
    {3, {"       5%"}},
    {3, {"      20%"}},
    {3, {"       0%"}},
    {4, {"        25"}},
    {0, {"Shows the future value of ",
         "1,000.00 invested the first year and increased by a 5% annual Rate in each "
         "year, for 25 years at 20% Interest/Growth Rate compounded annually."}},
    {3, {"30,000.00"}},
    {3, {"       0"}},
    {3, {"       0%"}},
    {3, {"       0%"}},
    {3, {"       5%"}},
    {4, {"        25"}},
    {1, {"Shows you the future value of ",
         "30,000.00 at a 5% annnual inflation Rate for 25 years. What its future "
         "purchasing power is compared to today."}},
    {2, {"30,000.00"}},
    {3, {"       0"}},
    {4, {"       0%"}},
    {3, {"       0%"}},
    {3, {"       -5%"}},
    {4, {"        25"}},
    {0, {"Shows the future value of ",
         "30,000.00 at 5% annual inflation Rate for 25 years. What it would have to be "
         "worth in future to have the same buying power as today. Minus factor should be "
         "used only in this one calculation."}},
    {1, {"For Investments made on a more frequent basis than each year click Year button "
         "and enter Amount of each Investment, Annual Interest/Growth Rate and then "
         "select option whether Investments are made monthly, quarterly or "
         "semi-annually. Insert this Amount as your Annual Amount Invested each Year."}},
    {2, {"As the program is very flexible you can tailor it to meet any situation such "
         "as varying the amounts invested or interest/growth Rates each year."}},
    {1, {"For more complex calculations use several steps. For instance if you plan on "
         "investing ",
         "1,000.00 each year for 5 years and then adding a lump sum of ",
         "10,000.00 the sixth year for a total period of 25 years."}},
    {1, {"First find Total Current Value for 5 years, add this to the ",
         "10,000.00, enter this figure in ' Amount of Lump Sum Invested at Start' and "
         "calculate for the remaining 20 years."}},
    {1, {"Another situation may be investing varying amounts each year over 25 years. "
         "Enter as a lump sum each year and calculate for the remaining years (25, 24, "
         "...1)."}},
    {7, {kEndLine}},
};

}  // namespace

std::string BuildSavingsHelpText(std::string_view currency_symbol) {
  constexpr std::string_view kLineBreak = "\r\n";
  std::string text;
  bool first = true;
  for (const HelpLine& line : kHelpLines) {
    // The break goes before a line and not after it, which is why the first line is skipped and
    // the text ends without a break.
    if (!first) text += kLineBreak;
    first = false;
    for (int i = 0; i < line.empty_lines_before; ++i) text += kLineBreak;
    bool first_piece = true;
    for (std::string_view piece : line.pieces) {
      // The symbol goes between pieces, so n pieces carry n - 1 symbols: a value line such as
      // "1,000.00" has one piece and gets none, while the advice on investing for 5 years has
      // three pieces and gets two.
      if (!first_piece) text += currency_symbol;
      first_piece = false;
      text += piece;
    }
  }
  return text;
}

}  // namespace plenvora::savings
