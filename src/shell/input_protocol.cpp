/*
 * Decides how an input box reacts to keys, clicks, list choices and loss of focus, driven by one
 * constant table of box descriptions. It handles no widgets: the functions return what the caller
 * has to apply, such as a focus target, a key or a new text, and keep their state in the context.
 * EditPending links the events: at 0 the first key replaces the old text, at 1 further keys add to
 * it, and losing focus turns the text into a number, stores it in the box's work cell and ends the
 * edit. BoxVisit remembers the text a box had at the start of a visit, which tells an untouched
 * box from an edited one.
 */
#include "shell/input_protocol.h"

#include <array>

#include "shell/text.h"

namespace plenvora {

namespace {

using K = BoxKind;
using F = KeyFilter;
using D = Decoration;

// Describes a box whose number is kept in a work cell. The cell index is relative to the screen:
// cell 1 is InPrincipal on MortgageCalc but InLumpInv on SavingsCalc.
constexpr BoxSpec Value(std::string_view screen, std::string_view box, KeyFilter filter,
                        std::string_view enter, int cell, std::string_view pattern,
                        Decoration decoration, int width) {
  BoxSpec spec;
  spec.screen = screen;
  spec.box = box;
  spec.kind = K::kStoredValue;
  spec.filter = filter;
  spec.enter_moves_to = enter;
  spec.cell = cell;
  spec.pattern = pattern;
  spec.decoration = decoration;
  spec.width = width;
  return spec;
}

// Planner box: Delete starts an edit; a drop-down with presets also on a list choice.
constexpr BoxSpec Planner(BoxSpec spec, bool drop_down) {
  spec.delete_key_starts_editing = true;
  spec.list_choice_starts_editing = drop_down;
  return spec;
}

constexpr BoxSpec WithMinus(BoxSpec spec) {
  spec.minus_starts_entry = true;
  return spec;
}

// Starts from a stored-value box and changes the kind, so the number still goes to its cell but
// the display is formatted from the typed number. An empty enter_when_shown means Enter has a
// single target.
constexpr BoxSpec Budget(std::string_view box, KeyFilter filter, std::string_view enter,
                         std::string_view enter_when_shown, int cell, std::string_view pattern,
                         int width, bool click_clears) {
  BoxSpec spec = Value("Budget", box, filter, enter, cell, pattern, D::kNone, width);
  spec.kind = K::kTypedValue;
  spec.enter_moves_to_when_shown = enter_when_shown;
  spec.click_clears = click_clears;
  return spec;
}

constexpr BoxSpec Description(std::string_view box, std::string_view enter) {
  BoxSpec spec;
  spec.screen = "Budget";
  spec.box = box;
  spec.kind = K::kText;
  spec.enter_moves_to = enter;
  spec.drops_double_quote = true;
  return spec;
}

constexpr BoxSpec SettingsCurrency() {
  BoxSpec spec;
  spec.screen = "ChangeFnt";
  spec.box = "InCurrency";
  spec.kind = K::kJustifiedText;
  spec.enter_moves_to = "InMyName";
  spec.width = 2;
  spec.drops_double_quote = true;
  spec.click_clears = true;
  return spec;
}

// One argument sets both flags: a box whose list choice starts an edit also starts one on a
// refused key. The help texts pass false and so leave results alone.
constexpr BoxSpec Refusing(std::string_view screen, std::string_view box, std::string_view enter,
                           bool starts_editing) {
  BoxSpec spec;
  spec.screen = screen;
  spec.box = box;
  spec.kind = K::kRefusesTyping;
  spec.enter_moves_to = enter;
  spec.refused_key_starts_editing = starts_editing;
  spec.list_choice_starts_editing = starts_editing;
  return spec;
}

// Screen and box together form the key, compared exactly: "InRate" and "inRate" are different
// boxes. A pair must occur once, because the search stops at the first match. Enter targets name
// controls of the same screen.
constexpr std::array kBoxes = {
    Planner(Value("MortgageCalc", "InPrincipal", F::kDecimal, "InRate", 1, "####,,###.00",
                  D::kCurrencyInFront, 16), false),
    Planner(Value("MortgageCalc", "InRate", F::kDecimal, "InTerm", 2, "###.000",
                  D::kPercentAfter, 14), true),
    Planner(Value("MortgageCalc", "InTerm", F::kDigit, "Comperiod", 3, "###", D::kNone, 16),
            true),
    Refusing("MortgageCalc", "Comperiod", "FreqPmt", true),
    Refusing("MortgageCalc", "FreqPmt", "MCalc", true),
    Refusing("MortgageCalc", "MTextBox", "InPrincipal", false),

    Planner(Value("SavingsCalc", "InLumpInv", F::kDecimal, "InInvest", 1, "###,,###.00",
                  D::kCurrencyInFront, 13), true),
    Planner(Value("SavingsCalc", "InInvest", F::kDecimal, "InIncrRate", 2, "####,,###.00",
                  D::kCurrencyInFront, 13), true),
    WithMinus(Planner(Value("SavingsCalc", "InIncrRate", F::kDecimal, "InRate", 6, "###.00",
                            D::kPercentAfter, 14), true)),
    Planner(Value("SavingsCalc", "InRate", F::kDecimal, "inInflatRate", 3, "###.00",
                  D::kPercentAfter, 14), true),
    WithMinus(Planner(Value("SavingsCalc", "inInflatRate", F::kDecimal, "InTerm", 5, "###.00",
                            D::kPercentAfter, 14), true)),
    Planner(Value("SavingsCalc", "InTerm", F::kDigit, "SCalc", 4, "###", D::kNone, 17), true),
    Refusing("SavingsCalc", "STextBox", "InLumpInv", false),

    Value("YearSaveCalc", "inDeposit", F::kDecimal, "inRate", 8, "####,,###.00",
          D::kCurrencyInFront, 13),
    Value("YearSaveCalc", "inRate", F::kDecimal, "YCalc", 7, "###.00", D::kPercentAfter, 15),

    Description("InIncDesc", "InIncAmt"),
    Budget("InIncAmt", F::kDecimal, "InIncFreq", "", 1, "###,,###.00", 10, true),
    Budget("InIncFreq", F::kDigit, "AddIncome1", "AddCorRec1", 2, "##", 12, false),
    Description("InExpDesc", "InExpAmt"),
    Budget("InExpAmt", F::kDecimal, "InExpFreq", "", 3, "###,,###.00", 10, true),
    Budget("InExpFreq", F::kDigit, "AddExpense2", "AddCorRec2", 4, "##", 12, false),
    Refusing("Budget", "FreqPeriod", "", false),
    Refusing("Budget", "SortBy", "", false),
    Refusing("Budget", "HelpTxt", "", false),

    SettingsCurrency(),
};

// A screen's own step replaces the default, so that step is responsible for setting EditPending to
// 1.
void StartEditing(ProtocolContext& context) {
  if (context.start_editing) {
    context.start_editing();
  } else {
    context.EditPending = 1;
  }
}

FilteredKey Filter(KeyFilter filter, int key) {
  switch (filter) {
    case KeyFilter::kDigit: return FilterDigitKey(key);
    case KeyFilter::kDecimal: return FilterDecimalKey(key);
    case KeyFilter::kNone: break;
  }
  return {key, false};
}

// value x scale, or nullopt beyond the currency range.
std::optional<Currency> Scaled(Currency value, int scale) {
  // The raw value counts ten-thousandths, so 12.50 is 125,000 and a scale of 100 gives 12,500,000,
  // which is 1,250.00. The builtin reports an overflow, where a plain signed multiplication would
  // be undefined.
  std::int64_t raw = 0;
  if (__builtin_mul_overflow(value.raw(), std::int64_t{scale}, &raw)) return std::nullopt;
  return Currency::FromRaw(raw);
}

}  // namespace

std::span<const BoxSpec> BoxTable() { return kBoxes; }

// The pointer leads into the constant table, so callers may keep it for the whole run.
const BoxSpec* FindBox(std::string_view screen, std::string_view box) {
  for (const BoxSpec& spec : kBoxes)
    if (spec.screen == screen && spec.box == box) return &spec;
  return nullptr;
}

// InIncFreq, for example, goes to AddCorRec1 while the alternative is shown and to AddIncome1
// otherwise. BoxKeyPress reports the ordinary target, so a caller with an alternative on screen
// has to ask here.
std::string_view EnterTarget(const BoxSpec& spec, bool alternative_shown) {
  if (alternative_shown && !spec.enter_moves_to_when_shown.empty())
    return spec.enter_moves_to_when_shown;
  return spec.enter_moves_to;
}

// The order of the tests matters: Enter comes before the filter and the edit start, so passing
// through a box with Enter does not clear it. With 5.00 shown and no edit pending, typing 7 clears
// the box and leaves 7; a following 5 finds EditPending at 1 and makes it 75.
KeyEffect BoxKeyPress(const BoxSpec& spec, int key, ProtocolContext& context) {
  KeyEffect effect;
  if (spec.kind == BoxKind::kRefusesTyping) {
    if (key == kKeyEnter && !spec.enter_moves_to.empty()) {
      effect.move_focus_to = spec.enter_moves_to;
      return effect;
    }
    effect.beep = true;
    if (spec.refused_key_starts_editing) StartEditing(context);
    return effect;
  }
  if (key == kKeyEnter) {
    effect.move_focus_to = spec.enter_moves_to;
    return effect;
  }
  // A minus always begins a new negative entry, whatever was typed before.
  if (spec.minus_starts_entry && key == kKeyMinus) {
    effect.clear_text = true;
    StartEditing(context);
    effect.key = key;
    return effect;
  }
  // The quote would end a text field in the files; it is dropped before anything else, so
  // it does not even start an edit.
  if (spec.drops_double_quote && key == kKeyDoubleQuote) return effect;

  const FilteredKey filtered = Filter(spec.filter, key);
  effect.key = filtered.key;
  effect.beep = filtered.beep;
  if (context.EditPending == 0) {
    // Even a dropped key starts the entry: the box is cleared all the same.
    effect.clear_text = true;
    // Reached once per entry, so a screen's results are reset at the first key and not again for
    // each digit.
    StartEditing(context);
  }
  return effect;
}

// The flag is set here directly, without the screen's start-editing step. The next key then finds
// an edit in progress and does not ask for another clearing.
bool BoxClick(const BoxSpec& spec, ProtocolContext& context) {
  if (!spec.click_clears) return false;
  context.EditPending = 1;
  return true;
}

// Marking the edit makes the later loss of focus read the chosen preset like typed text.
void BoxListChoice(const BoxSpec& spec, ProtocolContext& context) {
  if (spec.list_choice_starts_editing) StartEditing(context);
}

// For planner boxes Delete starts an edit, even during one, and the result is false. For other
// value boxes such as inDeposit the first Delete starts the edit and returns true; once an edit is
// pending it returns false.
bool BoxKeyDown(const BoxSpec& spec, int key_code, ProtocolContext& context) {
  if (key_code != kKeyCodeDelete) return false;
  if (spec.delete_key_starts_editing) {
    StartEditing(context);
    return false;
  }
  const bool value_box = spec.kind == BoxKind::kStoredValue || spec.kind == BoxKind::kTypedValue;
  if (!value_box || context.EditPending != 0) return false;
  StartEditing(context);
  return true;
}

// The currency symbol is joined before justifying and counts toward the width; the percent sign is
// added afterwards and does not.
std::string DecorateBoxText(const BoxSpec& spec, std::string_view number,
                            const ProtocolContext& context) {
  switch (spec.decoration) {
    case Decoration::kCurrencyInFront:
      return RightJustify(context.CurrencySymbol + std::string(number), spec.width);
    case Decoration::kPercentAfter: return RightJustify(number, spec.width) + "%";
    case Decoration::kNone: break;
  }
  return RightJustify(number, spec.width);
}

// The cell holds the displayed number divided by the scale, so it is multiplied back here. If that
// leaves the currency range the text is empty, without symbol or percent sign.
std::string FormatBoxValue(const BoxSpec& spec, Currency value, const ProtocolContext& context,
                           int display_scale) {
  const auto shown = Scaled(value, display_scale);
  if (!shown) return "";
  return DecorateBoxText(spec, FormatPattern(*shown, spec.pattern, context.symbols), context);
}

// Ends an edit by turning the text into the stored value and its display. With a scale of 100, a
// typed 1250 is stored as 12.50 and shown as 1,250.00 under a two-decimal pattern with separators.
LostFocusEffect BoxLostFocus(const BoxSpec& spec, std::string_view text, ProtocolContext& context,
                             int display_scale, bool unchanged_since_focus) {
  LostFocusEffect effect;
  if (context.EditPending != 1) return effect;
  // Reading the display back could lose decimals: a cell of 7.1234 shown as 7.12 would be stored
  // as 7.12.
  if (unchanged_since_focus && spec.kind != BoxKind::kRefusesTyping) {
    // EditPending was left at 1 by something outside this box; its text is still the
    // display it was given, so it keeps it and its cell.
    context.EditPending = 0;
    return effect;
  }
  switch (spec.kind) {
    case BoxKind::kRefusesTyping:
      // EditPending stays at 1 here, so the edit is still pending when focus moves on to the next
      // box.
      return effect;
    case BoxKind::kText:
      context.EditPending = 0;
      return effect;
    case BoxKind::kJustifiedText:
      effect.text = RightJustify(text, spec.width);
      context.EditPending = 0;
      return effect;
    case BoxKind::kStoredValue:
    case BoxKind::kTypedValue:
      break;
  }

  const bool has_cell = spec.cell >= 0 && spec.cell < static_cast<int>(context.WorkCells.size());
  const double number = ReadLeadingNumber(text);
  // A scale of 0 or less counts as 1, which also rules out a division by zero.
  const int scale = display_scale > 0 ? display_scale : 1;
  const auto stored = Currency::FromDouble(scale == 1 ? number : number / scale);
  // Cleared before the range check, so a refused number ends the edit as well and the next key
  // starts afresh.
  context.EditPending = 0;
  if (!stored) {
    // Beyond the currency range: refuse the number and show the value the cell still holds.
    effect.failure = Failure{"Wrong entry, try again", "Help"};
    const Currency old_value = has_cell ? context.WorkCells[spec.cell] : Currency();
    effect.text = FormatBoxValue(spec, old_value, context, scale);
    return effect;
  }
  if (has_cell) context.WorkCells[spec.cell] = *stored;
  if (spec.kind == BoxKind::kTypedValue) {
    // The budget boxes show the typed number itself, not the four-decimal cell.
    effect.text = DecorateBoxText(spec, FormatPattern(number, spec.pattern, context.symbols),
                                  context);
  } else {
    // Formatting the stored value keeps the display in step with the number the calculation will
    // read.
    effect.text = FormatBoxValue(spec, *stored, context, scale);
  }
  return effect;
}

// A second Begin within the same visit is ignored, so the first text stays the one to compare
// with.
void BoxVisit::Begin(std::string_view text) {
  if (open_) return;
  open_ = true;
  edited_ = false;
  text_.assign(text);
}

void BoxVisit::MarkEdited() {
  if (open_) edited_ = true;
}

// Both tests are needed: the flag catches an edit that ends in the same text, the comparison a
// change made without MarkEdited. Outside a visit the answer is false, so the text is read
// normally.
bool BoxVisit::Unchanged(std::string_view text) const {
  return open_ && !edited_ && text == text_;
}

// Closing the visit lets the next Begin take a new text.
void BoxVisit::End() {
  open_ = false;
  edited_ = false;
  text_.clear();
}

}  // namespace plenvora
