#pragma once
// CSV as plenvora-calc writes it and the windows export it (RFC 4180), one line at a time.

#include <string>
#include <string_view>
#include <vector>

namespace plenvora {

// One field: quoted (inner quotes doubled) when it holds a comma, a quote, a line break or a
// leading or trailing blank, as-is otherwise. Another control character (a bell, an escape)
// is shown as the windows show it (VisibleText, base/text.h), in a quoted field.
std::string CsvField(std::string_view text);

// Fields joined by commas and ended by CR LF, each quoted as CsvField does.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace plenvora
