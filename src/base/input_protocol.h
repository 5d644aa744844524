#pragma once
// The input-box protocol shared by every planner: the box table and the rules for KeyPress,
// Click, a list choice, KeyDown (Delete) and LostFocus, as plain logic over a box's text and
// the shared EditPending flag.
//
// A screen's line edit forwards each event here and applies the returned effect to itself:
//
//   KeyPress:  effect = BoxKeyPress(box_spec, key, context);
//              if (!effect.move_focus_to.empty()) -> move the focus (pick
//                  EnterTarget(box_spec, shown) for the budget payments boxes), type nothing;
//              else { if (effect.beep) beep; if (effect.clear_text) clear;
//                     if (effect.key) type effect.key (8 and 127 act as Backspace); }
//   LostFocus: (the screen's own limit checks first, possibly changing the text)
//              effect = BoxLostFocus(box_spec, text, context);
//              if (effect.text) set the text; if (effect.failure) show it.
//
// The screen's start-editing step (ResetLoanResults, ResetSavingsResults, the yearly
// dialog's clearing of its result) is the context's `start_editing` hook. It runs inside the
// call, before the caller clears the box, so it must not depend on the box text. A screen
// without one gets the plain step: EditPending = 1. The hook itself is responsible for
// EditPending (the planner steps set it to 1 and may set it back to 0 when they close the
// quick help); the protocol does not overrule it.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/currency.h"
#include "base/display_pattern.h"
#include "base/outcome.h"

namespace plenvora {

inline constexpr int kKeyEnter = 13;        // KeyPress character
inline constexpr int kKeyDoubleQuote = 34;  // KeyPress character
inline constexpr int kKeyMinus = 45;        // KeyPress character
inline constexpr int kKeyCodeDelete = 46;   // KeyDown key code of the Delete key

enum class KeyFilter { kNone, kDigit, kDecimal };
enum class Decoration {
  kNone,             // RightJustify only
  kCurrencyInFront,  // CurrencySymbol + number, then RightJustify
  kPercentAfter,     // RightJustify, then "%" outside the width
};

// What LostFocus does with a box once EditPending is 1.
enum class BoxKind {
  kStoredValue,    // read, store in the cell, show the stored value (loan, savings, yearly)
  kTypedValue,     // read, store in the cell, show the typed text's number (budget)
  kText,           // keep the text as typed (budget descriptions)
  kJustifiedText,  // RightJustify the text itself (the settings currency box)
  kRefusesTyping,  // lists and help texts that take no typing; no LostFocus step
};

// One row of the box table.
struct BoxSpec {
  std::string_view screen;  // form name: "MortgageCalc", "SavingsCalc", ...
  std::string_view box;     // control name: "InPrincipal", ...
  BoxKind kind = BoxKind::kStoredValue;
  KeyFilter filter = KeyFilter::kNone;
  std::string_view enter_moves_to;  // "" when Enter is refused like any other key
  // The budget payments boxes: Enter goes here instead while this control is shown.
  std::string_view enter_moves_to_when_shown;
  int cell = -1;  // the screen's value cell the box stores into, -1 for none
  std::string_view pattern;
  Decoration decoration = Decoration::kNone;
  int width = 0;  // field width in characters
  bool minus_starts_entry = false;       // savings increase and inflation rates
  bool drops_double_quote = false;       // text boxes whose text goes into a file
  bool click_clears = false;             // budget amounts, settings currency
  bool list_choice_starts_editing = false;  // editable drop-down lists with presets
  bool delete_key_starts_editing = false;   // loan and savings planner boxes
  bool refused_key_starts_editing = false;  // Comperiod, FreqPmt
};

// Every box that follows the protocol, in screen order: the table of each planner's
// numeric boxes, the budget description boxes, the settings currency box and the boxes
// that refuse typing (Comperiod, FreqPmt, FreqPeriod, SortBy, MTextBox, STextBox, HelpTxt).
std::span<const BoxSpec> BoxTable();
// The row for a control of a screen; nullptr when the protocol does not cover it.
const BoxSpec* FindBox(std::string_view screen, std::string_view box);

// What a screen shares with its boxes: references into the run's shared values (the edit
// flag EditPending, the value cells, the currency symbol), so that every box of every
// screen sees one flag.
struct ProtocolContext {
  std::int16_t& EditPending;
  std::vector<Currency>& cells;
  const std::string& CurrencySymbol;
  NumberSymbols symbols;
  std::function<void()> start_editing;  // empty: EditPending = 1
};

struct KeyEffect {
  int key = 0;              // character to type; 0 when dropped
  bool beep = false;        // a filter or a refusing box dropped the key
  bool clear_text = false;  // empty the box before typing
  std::string_view move_focus_to;  // Enter: the next control (see EnterTarget); nothing typed
};

// KeyPress of `box_spec`'s box with the typed character `key`, in this order: Enter moves the
// focus; in the two savings boxes a minus always clears, runs the start-editing step and is
// typed; a double quote is dropped silently where the box refuses it; otherwise the filter
// runs (a dropped key beeps) and, if EditPending is 0, the box is cleared and the
// start-editing step runs, also for a dropped key. Boxes of kind kRefusesTyping drop every
// key with a beep (Enter moves the focus where they have a target; Comperiod and FreqPmt run
// the step for the other keys, without clearing anything).
KeyEffect BoxKeyPress(const BoxSpec& box_spec, int key, ProtocolContext& context);

// Where Enter goes: enter_moves_to_when_shown while that control is shown, else
// enter_moves_to.
std::string_view EnterTarget(const BoxSpec& box_spec, bool alternative_shown);

// Click into the box. Returns true when the caller must clear the box: the budget amount
// boxes and the settings currency box (EditPending = 1, without the start-editing hook).
// Other boxes do nothing.
bool BoxClick(const BoxSpec& box_spec, ProtocolContext& context);

// A preset chosen from an editable drop-down list: runs the start-editing step; the box
// keeps the chosen text, so it is reread on LostFocus. Screens do their own extra steps
// first (the loan term box discards the additional payments). No effect on other boxes.
void BoxListChoice(const BoxSpec& box_spec, ProtocolContext& context);

// KeyDown with `key_code`: the Delete key (46) runs the start-editing step in the loan and
// savings planner boxes; the key then deletes as usual.
//
// The other value boxes (the budget amounts and payments, the yearly dialog's boxes) have
// no such step, so a Delete in their display would change the text while the cell kept
// its value and was not read again: "    500.00" made "    50.00" still stored 500. There
// a Delete while EditPending is 0 runs the screen's start-editing step without emptying the
// box (EditPending becomes 1; the yearly dialog clears its result): the key deletes one
// character as everywhere, and leaving the box rereads what it shows. Other keys and
// boxes: nothing.
void BoxKeyDown(const BoxSpec& box_spec, int key_code, ProtocolContext& context);

struct LostFocusEffect {
  std::optional<std::string> text;  // the new box text; nullopt leaves the text as it is
  // Set when the typed number lies outside the currency range: "Wrong entry, try again"
  // titled "Help". The cell then keeps its old value and the box shows that value.
  std::optional<Failure> failure;
};

// LostFocus of the box holding `text`, after the screen's own limit checks. Only when
// EditPending is 1: the leading number of the text (ReadLeadingNumber) is converted to
// Currency (nearest 0.0001, ties to even) and stored in cells[cell]; the box gets the
// display text and EditPending becomes 0. An untouched box (EditPending 0) keeps its text.
//
// `unchanged_since_focus` (see BoxVisit): nothing was typed, chosen or deleted in the box
// since it got the focus and its text is the one it had then. Such a box is not reread
// even when EditPending is 1 (a list choice, a dialog or a start-editing step elsewhere
// left it so): it keeps its text and its cell, and EditPending becomes 0 as if the box had
// been reformatted. Rereading it would turn an amount display ("   $100,000.00", whose
// symbol ends the number) into 0.
//
// `display_scale` serves the personal-loan term box, which takes months but stores years:
// the cell gets the number / display_scale rounded to four decimals, and the box shows
// display_scale x the cell, computed in Currency (7 months -> 0.5833 -> 6.9996 -> "7").
// A cell index outside the cells stores nothing (the text is still reformatted).
LostFocusEffect BoxLostFocus(const BoxSpec& box_spec, std::string_view text, ProtocolContext& context,
                             int display_scale = 1, bool unchanged_since_focus = false);

// One stay of the focus in a box, from its getting the focus to its LostFocus, for
// BoxLostFocus's `unchanged_since_focus`. Only a move to another control of the program ends
// a stay: the focus going to a message box, a menu or another program and coming back
// continues it.
class BoxVisit {
 public:
  // The box got the focus showing `text`. No effect while a stay is open.
  void Begin(std::string_view text);
  // Something other than Enter reached the box's KeyPress, a preset was chosen from its
  // list, Delete was pressed in it or a click cleared it. No effect outside a stay.
  void MarkEdited();
  // Whether the open stay is unchanged: not marked, and `text` is the text it began with.
  // false outside a stay (the protocol then rereads as usual).
  bool Unchanged(std::string_view text) const;
  // Closes the stay.
  void End();
  bool open() const { return open_; }

 private:
  bool open_ = false;
  bool edited_ = false;
  std::string text_;
};

// The display text of `value` in `box_spec`'s box: the pattern, then the decoration and width.
// Screens use it for their opening texts where those follow the box's own form, and for
// texts they put into a box themselves (the yearly dialog's Insert). `display_scale` as in
// BoxLostFocus; a scaled value beyond the currency range shows as "".
std::string FormatBoxValue(const BoxSpec& box_spec, Currency value, const ProtocolContext& context,
                           int display_scale = 1);
// Decorates an already formatted number as `box_spec`'s box shows it.
std::string DecorateBoxText(const BoxSpec& box_spec, std::string_view number,
                            const ProtocolContext& context);

}  // namespace plenvora
