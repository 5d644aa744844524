#pragma once
// The one translation of a key event into the KeyPress character that every box, list and
// help text hands to its handler: 13 Enter, 8 Backspace, 27 Escape, otherwise the Unicode
// code point of a printable character. Everything else is 0 and never reaches KeyPress:
// Delete (a key, not a character: the boxes' KeyDown), Tab, the keys that move, scroll or
// open a list, function keys, and every key held with Ctrl, Alt or Meta (shortcuts, access
// keys and copying belong to the window and the widget). Shift and the keypad do not count
// as modifiers.

#include "base/input_protocol.h"

class QKeyEvent;

namespace plenvora::ui {

// KeyPress characters besides those of base/input_protocol.h (kKeyEnter, kKeyDoubleQuote,
// kKeyCodeDelete).
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEscape = 27;

int TypedKey(const QKeyEvent* event);

}  // namespace plenvora::ui
