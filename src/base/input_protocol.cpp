/*
 * Keeps the table of input boxes and turns each key, click, list choice and loss of focus into an
 * effect that the caller applies to its own control. The handlers read a BoxSpec row and share
 * context.EditPending: input that begins an edit raises it, and BoxLostFocus rereads a box only
 * while it is exactly 1. A typed number then runs through ScanLeadingNumber and ToCurrency into
 * context.cells, and back through FormatPattern and DecorateBoxText into the display. BoxVisit,
 * kept up to date by the caller, lets BoxLostFocus recognise a pending flag that this box did not
 * cause.
 */
#include "base/input_protocol.h"

#include <array>

#include "base/text.h"
#include "base/user_conventions.h"

namespace plenvora {

namespace {

using K = BoxKind;
using F = KeyFilter;
using D = Decoration;

// Base row for number boxes. Flags not set here stay false, so the wrappers below add behaviour by
// changing a copy of the row and handing it on.
constexpr BoxSpec Value(std::string_view screen, std::string_view box, KeyFilter filter,
                        std::string_view enter, int cell, std::string_view pattern,
                        Decoration decoration, int width) {
  BoxSpec box_spec;
  box_spec.screen = screen;
  box_spec.box = box;
  box_spec.kind = K::kStoredValue;
  box_spec.filter = filter;
  box_spec.enter_moves_to = enter;
  box_spec.cell = cell;
  box_spec.pattern = pattern;
  box_spec.decoration = decoration;
  box_spec.width = width;
  return box_spec;
}

// Planner box: Delete starts an edit; a drop-down with presets also on a list choice.
constexpr BoxSpec Planner(BoxSpec box_spec, bool drop_down) {
  box_spec.delete_key_starts_editing = true;
  box_spec.list_choice_starts_editing = drop_down;
  return box_spec;
}

// BoxKeyPress tests this flag before it runs the filter, so the minus is typed whatever the filter
// makes of it.
constexpr BoxSpec WithMinus(BoxSpec box_spec) {
  box_spec.minus_starts_entry = true;
  return box_spec;
}

constexpr BoxSpec Budget(std::string_view box, KeyFilter filter, std::string_view enter,
                         std::string_view enter_when_shown, int cell, std::string_view pattern,
                         int width, bool click_clears) {
  BoxSpec box_spec = Value("Budget", box, filter, enter, cell, pattern, D::kNone, width);
  // Overrides the kind set by Value, which makes BoxLostFocus show the typed digits instead of the
  // rounded cell.
  box_spec.kind = K::kTypedValue;
  box_spec.enter_moves_to_when_shown = enter_when_shown;
  box_spec.click_clears = click_clears;
  return box_spec;
}

// The filter stays kNone and the cell -1: keys other than Enter and the double quote pass
// unchanged, and leaving the box only resets the flag.
constexpr BoxSpec Description(std::string_view box, std::string_view enter) {
  BoxSpec box_spec;
  box_spec.screen = "Budget";
  box_spec.box = box;
  box_spec.kind = K::kText;
  box_spec.enter_moves_to = enter;
  box_spec.drops_double_quote = true;
  return box_spec;
}

constexpr BoxSpec SettingsCurrency() {
  BoxSpec box_spec;
  box_spec.screen = "ChangeFnt";
  box_spec.box = "InCurrency";
  box_spec.kind = K::kJustifiedText;
  box_spec.enter_moves_to = "InMyName";
  box_spec.width = 2;
  box_spec.drops_double_quote = true;
  box_spec.click_clears = true;
  return box_spec;
}

constexpr BoxSpec Refusing(std::string_view screen, std::string_view box, std::string_view enter,
                           bool starts_editing) {
  BoxSpec box_spec;
  box_spec.screen = screen;
  box_spec.box = box;
  box_spec.kind = K::kRefusesTyping;
  box_spec.enter_moves_to = enter;
  // One argument drives both flags, so a refused key and a list choice start an edit in the same
  // boxes.
  box_spec.refused_key_starts_editing = starts_editing;
  box_spec.list_choice_starts_editing = starts_editing;
  return box_spec;
}

// Names must match exactly, case included: "InRate" occurs on two screens and the yearly dialog
// spells it "inRate". Cell numbers belong to the screens and do not follow row order; in the
// savings planner InIncrRate uses 6 and the next row, InRate, uses 3.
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

// A hook replaces the plain step entirely, so code after this call must not assume that
// EditPending is 1.
void StartEditing(ProtocolContext& context) {
  if (context.start_editing) {
    context.start_editing();
  } else {
    context.EditPending = 1;
  }
}

FilteredKey Filter(KeyFilter filter, int key, const NumberSymbols& symbols) {
  switch (filter) {
    case KeyFilter::kDigit: return FilterDigitKey(key);
    case KeyFilter::kDecimal: return FilterDecimalKey(key, DecimalKey(symbols));
    case KeyFilter::kNone: break;
  }
  return {key, false};
}

// value x scale, or nullopt beyond the currency range.
std::optional<Currency> Scaled(Currency value, int scale) {
  std::int64_t raw = 0;
  // The builtin reports overflow instead of wrapping. Raw values count ten-thousandths: 0.5833 is
  // 5833, and times 12 it is 69996, or 6.9996.
  if (__builtin_mul_overflow(value.raw(), std::int64_t{scale}, &raw)) return std::nullopt;
  return Currency::FromRaw(raw);
}

}  // namespace

std::span<const BoxSpec> BoxTable() { return kBoxes; }

// Returns the first match and points into the constant table, so the pointer stays valid for the
// whole run.
const BoxSpec* FindBox(std::string_view screen, std::string_view box) {
  for (const BoxSpec& box_spec : kBoxes)
    if (box_spec.screen == screen && box_spec.box == box) return &box_spec;
  return nullptr;
}

// BoxKeyPress reports only the plain target, so the caller has to ask here. With the alternative
// shown, InIncFreq leads to AddCorRec1, otherwise to AddIncome1; rows without an alternative
// ignore the argument.
std::string_view EnterTarget(const BoxSpec& box_spec, bool alternative_shown) {
  if (alternative_shown && !box_spec.enter_moves_to_when_shown.empty())
    return box_spec.enter_moves_to_when_shown;
  return box_spec.enter_moves_to;
}

KeyEffect BoxKeyPress(const BoxSpec& box_spec, int key, ProtocolContext& context) {
  KeyEffect effect;
  if (box_spec.kind == BoxKind::kRefusesTyping) {
    // Without a target, as in SortBy, Enter falls through and beeps like any other key.
    if (key == kKeyEnter && !box_spec.enter_moves_to.empty()) {
      effect.move_focus_to = box_spec.enter_moves_to;
      return effect;
    }
    effect.beep = true;
    if (box_spec.refused_key_starts_editing) StartEditing(context);
    return effect;
  }
  // Tested before the edit flag, so Enter in an untouched box neither clears it nor starts an
  // edit.
  if (key == kKeyEnter) {
    effect.move_focus_to = box_spec.enter_moves_to;
    return effect;
  }
  // A minus always begins a new negative entry, whatever was typed before.
  if (box_spec.minus_starts_entry && key == kKeyMinus) {
    // Clears even in the middle of an entry: after "12" a minus leaves just "-".
    effect.clear_text = true;
    StartEditing(context);
    effect.key = key;
    return effect;
  }
  // The quote would end a text field in the files; it is dropped before anything else, so
  // it does not even start an edit.
  if (box_spec.drops_double_quote && key == kKeyDoubleQuote) return effect;

  const FilteredKey filtered = Filter(box_spec.filter, key, context.symbols);
  effect.key = filtered.key;
  effect.beep = filtered.beep;
  // Only the first key of an edit clears the box: over "500.00", typing 7 and then 5 gives "7" and
  // then "75". If the hook puts the flag back to 0, the next key clears again.
  if (context.EditPending == 0) {
    // Even a dropped key starts the entry: the box is cleared all the same.
    effect.clear_text = true;
    StartEditing(context);
  }
  return effect;
}

bool BoxClick(const BoxSpec& box_spec, ProtocolContext& context) {
  if (!box_spec.click_clears) return false;
  // The flag is not tested first, so a click during an edit also discards what was typed so far.
  context.EditPending = 1;
  return true;
}

void BoxListChoice(const BoxSpec& box_spec, ProtocolContext& context) {
  if (box_spec.list_choice_starts_editing) StartEditing(context);
}

void BoxKeyDown(const BoxSpec& box_spec, int key_code, ProtocolContext& context) {
  if (key_code != kKeyCodeDelete) return;
  // These boxes run the step on each Delete, even with an edit pending; the boxes handled below
  // run it only while the flag is 0.
  if (box_spec.delete_key_starts_editing) {
    StartEditing(context);
    return;
  }
  const bool value_box = box_spec.kind == BoxKind::kStoredValue || box_spec.kind == BoxKind::kTypedValue;
  if (!value_box || context.EditPending != 0) return;
  // The box counts as changed, so leaving it rereads the edited text; it is not emptied.
  StartEditing(context);
}

std::string DecorateBoxText(const BoxSpec& box_spec, std::string_view number,
                            const ProtocolContext& context) {
  switch (box_spec.decoration) {
    case Decoration::kCurrencyInFront:
      // The symbol is joined before justifying and so counts towards the width, while the percent
      // sign below is added afterwards: a rate justified to 14 characters ends up 15 long.
      return RightJustify(context.CurrencySymbol + std::string(number), box_spec.width);
    case Decoration::kPercentAfter: return RightJustify(number, box_spec.width) + "%";
    case Decoration::kNone: break;
  }
  return RightJustify(number, box_spec.width);
}

std::string FormatBoxValue(const BoxSpec& box_spec, Currency value, const ProtocolContext& context,
                           int display_scale) {
  // Scaling comes before the pattern's rounding, so 6.9996 under "###" shows as "7". An overflow
  // gives a bare empty text, without symbol or padding.
  const auto shown = Scaled(value, display_scale);
  if (!shown) return "";
  return DecorateBoxText(box_spec, FormatPattern(*shown, box_spec.pattern, context.symbols), context);
}

LostFocusEffect BoxLostFocus(const BoxSpec& box_spec, std::string_view text, ProtocolContext& context,
                             int display_scale, bool unchanged_since_focus) {
  LostFocusEffect effect;
  // Any value other than 1 leaves the text, the cell and the flag alone.
  if (context.EditPending != 1) return effect;
  if (unchanged_since_focus && box_spec.kind != BoxKind::kRefusesTyping) {
    // EditPending was left at 1 by something outside this box; its text is still the
    // display it was given, so it keeps it and its cell.
    context.EditPending = 0;
    return effect;
  }
  switch (box_spec.kind) {
    // The flag stays at 1, so an edit begun in Comperiod or FreqPmt is still pending when the
    // focus moves on.
    case BoxKind::kRefusesTyping:
      return effect;
    case BoxKind::kText:
      context.EditPending = 0;
      return effect;
    case BoxKind::kJustifiedText:
      effect.text = RightJustify(text, box_spec.width);
      context.EditPending = 0;
      return effect;
    case BoxKind::kStoredValue:
    case BoxKind::kTypedValue:
      break;
  }

  // Guards both the read and the write of the cell below; a row's default of -1 fails it.
  const bool has_cell = box_spec.cell >= 0 && box_spec.cell < static_cast<int>(context.cells.size());
  const LeadingNumber number = ScanLeadingNumber(ToPlainNumberText(text, context.symbols));
  // Zero or a negative scale counts as 1, since the cell receives the number divided by it.
  const int scale = display_scale > 0 ? display_scale : 1;
  // The scanned number is divided and rounded in one step: 7 with a scale of 12 stores 0.5833.
  const auto stored = ToCurrency(number, scale);
  // Reset before the range check, so a refused number ends the edit too.
  context.EditPending = 0;
  if (!stored) {
    // Beyond the currency range: refuse the number and show the value the cell still holds.
    effect.failure = Failure{"Wrong entry, try again", "Help"};
    // Nothing has been written yet, so this is the value from before the edit, or zero for a box
    // without a cell.
    const Currency old_value = has_cell ? context.cells[box_spec.cell] : Currency();
    effect.text = FormatBoxValue(box_spec, old_value, context, scale);
    return effect;
  }
  if (has_cell) context.cells[box_spec.cell] = *stored;
  // Typing 1.01496 stores 1.0150, which would round again to 1.02; rounding the typed digits once
  // shows 1.01. If that rounding leaves the currency range, the stored value is shown instead.
  if (box_spec.kind == BoxKind::kTypedValue) {
    // The budget boxes show the typed number itself, not the four-decimal cell: its digits
    // rounded once to the pattern's decimals.
    const auto shown = ToCurrency(number, 1, PatternDecimals(box_spec.pattern)).value_or(*stored);
    effect.text = DecorateBoxText(box_spec, FormatPattern(shown, box_spec.pattern, context.symbols),
                                  context);
  } else {
    effect.text = FormatBoxValue(box_spec, *stored, context, scale);
  }
  return effect;
}

void BoxVisit::Begin(std::string_view text) {
  // A stay that continues after a message box keeps its first text; taking the current one would
  // make a half-typed entry look like the starting point.
  if (open_) return;
  open_ = true;
  edited_ = false;
  text_.assign(text);
}

void BoxVisit::MarkEdited() {
  if (open_) edited_ = true;
}

// Both tests are needed: a screen can change the text without marking an edit, and an edit can end
// on the text it began with, which still counts as edited.
bool BoxVisit::Unchanged(std::string_view text) const {
  return open_ && !edited_ && text == text_;
}

// Ask Unchanged before calling this, because afterwards it answers false.
void BoxVisit::End() {
  open_ = false;
  edited_ = false;
  text_.clear();
}

}  // namespace plenvora
