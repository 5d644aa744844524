#pragma once
// The savings planner's quick help: how to change the inputs, five worked examples and
// some advice, shown in `STextBox` in place of the grid.

#include <string>
#include <string_view>

namespace plenvora::savings {

// The whole help text with `currency_symbol` (the current CurrencySymbol, no space around
// it) in front of the amounts of the five example descriptions and of the two-step advice.
// The examples' value lines never carry the symbol. Lines are separated by CR LF; the text
// ends with "End" and no line break. Composed afresh on every call, so a changed symbol
// shows at the next opening of the help.
std::string BuildSavingsHelpText(std::string_view currency_symbol);

}  // namespace plenvora::savings
