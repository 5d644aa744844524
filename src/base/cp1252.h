#pragma once
// Windows-1252, the single-byte encoding of the budget and settings files.

#include <optional>
#include <string>
#include <string_view>

namespace plenvora {

// Every byte has a meaning on reading; the five bytes Windows-1252 leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) map to the C1 controls of the same value.
std::string Cp1252ToUtf8(std::string_view bytes);
// nullopt when a character cannot be held in Windows-1252 or the UTF-8 is malformed.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);
// Whether one character (a Unicode code point) can be stored; the boxes refuse the rest.
bool IsCp1252Representable(char32_t code_point);

}  // namespace plenvora
