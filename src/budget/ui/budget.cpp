/*
 * Runs the budget window: it builds both sides from control tables, ties their events to shared
 * per-side code and shows the model's state. A command takes the description from its box and the
 * numbers from WorkCells, changes the model, and then refreshes. The refresh reads the two lists,
 * sorts the model, forms the view and writes it to the grids and labels; the choice it used is
 * kept in shown_ for printing and export. Commands that know their side set last_side_ before
 * refreshing, since the refresh places the focus by it. File commands hide the window and pass
 * through ViewMode, which returns to 0 at the end.
 */
#include "budget/ui/budget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <functional>
#include <tuple>
#include <vector>

#include "base/cp1252.h"
#include "base/text.h"
#include "base/user_conventions.h"
#include "budget/budget_export.h"
#include "budget/budget_file.h"
#include "budget/budget_statement.h"
#include "budget/budget_texts.h"
#include "budget/ui/in_rec_num.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/command_button.h"
#include "platform/ui/control_table.h"
#include "platform/ui/drop_down_list.h"
#include "platform/ui/file_drop.h"
#include "platform/ui/file_export.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/help_text_box.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/report_printing.h"

namespace plenvora::budget {
namespace {

// The screen part of the key given to FindBox; the other part is the control's name from the
// tables below.
constexpr const char* kScreen = "Budget";
// Enforced key by key in DescriptionKeyPress, not as a length limit on the box.
constexpr int kDescriptionLength = 25;
constexpr int kIncomeAmountLength = 10;
constexpr const char* kQuickHelpCaption = "Quick &Help";
constexpr const char* kCloseHelpCaption = "Close &Help";
// Held by last_side_ when no command has named a side for the next refresh.
constexpr int kNoSide = 0;
// The printed document's name (a PDF made where there is no printer is named after it).
constexpr const char* kStatementDocumentTitle = "Budget Statement";

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

using ui::Align;
using ui::Colour;
using ui::Font;
using ui::Kind;

// Each side's controls, in its frame; places and sizes in twips (inside the frame relative
// to it). The frame's caption is drawn larger than the controls inside it.
const ui::Control kIncomeControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align, in
    {"Frame2", Kind::kFrame, " Annual Income ", 60, 90, 4605, 5100, Colour::kOwn, Font::kLargeBold},
    {"Label1", Kind::kLabel, "  Description of the source of income", 90, 510, 2295, 465, Colour::kCaption,
     Font::kSmallBold, Align::kCentreWrapped, "Frame2"},
    {"Label9", Kind::kLabel, " Amount of payment", 2400, 510, 1065, 465, Colour::kCaption, Font::kSmallBold,
     Align::kCentreWrapped, "Frame2"},
    {"Label10", Kind::kLabel, "No. paymts each year ", 3480, 510, 1035, 465, Colour::kCaption,
     Font::kSmallBold, Align::kCentreWrapped, "Frame2"},
    {"InIncDesc", Kind::kBox, "", 90, 990, 2295, 285, Colour::kInputBox, Font::kSmallBold,
     Align::kLeft, "Frame2"},
    {"InIncAmt", Kind::kBox, "", 2400, 990, 1065, 285, Colour::kInputBox, Font::kSmallBold,
     Align::kLeft, "Frame2"},
    {"InIncFreq", Kind::kBox, "", 3480, 990, 1035, 285, Colour::kInputBox, Font::kSmallBold,
     Align::kLeft, "Frame2"},
    {"AddIncome1", Kind::kButton, "&Add", 870, 1380, 800, 315, Colour::kOwn, Font::kSmallBold,
     Align::kLeft, "Frame2"},
    {"CorrectRec1", Kind::kButton, "&What If?", 1920, 1380, 950, 315, Colour::kOwn,
     Font::kSmallBold, Align::kLeft, "Frame2"},
    {"DelRecord1", Kind::kButton, "D&elete", 3100, 1380, 800, 315, Colour::kOwn,
     Font::kSmallBold, Align::kLeft, "Frame2"},
    {"AddCorRec1", Kind::kButton, "Add Changed &Record", 1320, 1380, 2265, 315,
     Colour::kOwn, Font::kSmallBold, Align::kLeft, "Frame2"},
    {"BGrid1", Kind::kGrid, "", 90, 1800, 4425, 2745, Colour::kOwn, Font::kSmallBold, Align::kLeft,
     "Frame2"},
    {"Label3", Kind::kLabel, " Total annual income", 450, 4680, 2550, 285, Colour::kCaption,
     Font::kSmallBold, Align::kLeft, "Frame2"},
    {"TotInc", Kind::kLabel, "", 3030, 4680, 1215, 285, Colour::kResultGreen,
     Font::kSmallBold, Align::kRight, "Frame2"},
};

// Laid out like the income side. The Alt letters must stay distinct over the whole window: D, I, L
// and C here, A, W, E and R on the income side, X, P, H, O and S in the bottom row. A new or
// changed caption needs a letter outside these.
const ui::Control kExpenseControls[] = {
    {"Frame1", Kind::kFrame, " Annual Expenses", 4770, 90, 4600, 5100, Colour::kOwn, Font::kLargeBold},
    {"Label2", Kind::kLabel, " Description of the purpose for the expense", 90, 510, 2295, 465, Colour::kCaption,
     Font::kSmallBold, Align::kCentreWrapped, "Frame1"},
    {"Label11", Kind::kLabel, " Amount to pay", 2400, 510, 1065, 465, Colour::kCaption, Font::kSmallBold,
     Align::kCentreWrapped, "Frame1"},
    {"Label12", Kind::kLabel, "No. paymts each year ", 3480, 510, 1035, 465, Colour::kCaption,
     Font::kSmallBold, Align::kCentreWrapped, "Frame1"},
    {"InExpDesc", Kind::kBox, "", 90, 990, 2295, 285, Colour::kInputBox, Font::kSmallBold,
     Align::kLeft, "Frame1"},
    {"InExpAmt", Kind::kBox, "", 2400, 990, 1065, 285, Colour::kInputBox, Font::kSmallBold,
     Align::kLeft, "Frame1"},
    {"InExpFreq", Kind::kBox, "", 3480, 990, 1035, 285, Colour::kInputBox, Font::kSmallBold,
     Align::kLeft, "Frame1"},
    {"AddExpense2", Kind::kButton, "Ad&d", 870, 1380, 800, 315, Colour::kOwn, Font::kSmallBold,
     Align::kLeft, "Frame1"},
    {"CorrectRec2", Kind::kButton, "What &If?", 1920, 1380, 950, 315, Colour::kOwn,
     Font::kSmallBold, Align::kLeft, "Frame1"},
    {"DelRecord2", Kind::kButton, "De&lete", 3100, 1380, 800, 315, Colour::kOwn,
     Font::kSmallBold, Align::kLeft, "Frame1"},
    // "Add C&hanged Record" would share Alt+H with "Quick &Help", which keeps it: that key
    // opens the help on every planner.
    {"AddCorRec2", Kind::kButton, "Add &Changed Record", 1380, 1380, 2265, 315,
     Colour::kOwn, Font::kSmallBold, Align::kLeft, "Frame1"},
    {"BGrid2", Kind::kGrid, "", 90, 1800, 4425, 2745, Colour::kOwn, Font::kSmallBold, Align::kLeft,
     "Frame1"},
    {"Label4", Kind::kLabel, " Total annual expenses", 450, 4680, 2550, 285, Colour::kCaption,
     Font::kSmallBold, Align::kLeft, "Frame1"},
    {"TotExp", Kind::kLabel, "", 3030, 4680, 1185, 285, Colour::kResultGreen,
     Font::kSmallBold, Align::kRight, "Frame1"},
};

// The controls below the frames; places and sizes in twips.
const ui::Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align
    {"Label13", Kind::kLabel, " Show for period", 150, 5250, 1700, 285, Colour::kCaption},
    {"FreqPeriod", Kind::kList, "", 150, 5550, 1700, 315, Colour::kInputBox},
    {"Label7", Kind::kLabel, " Net Annual Balance", 3510, 5265, 2370, 285, Colour::kCaption,
     Font::kWindow, Align::kCentre},
    {"NetBalance", Kind::kLabel, "", 3510, 5580, 2370, 285, Colour::kResultGreen, Font::kWindow,
     Align::kCentre},
    {"Label5", Kind::kLabel, " Sorted by", 7560, 5250, 1700, 285, Colour::kCaption},
    {"SortBy", Kind::kList, "", 7560, 5550, 1700, 315, Colour::kInputBox},
    {"HelpTxt", Kind::kHelpText, "", 2565, 1800, 4155, 4095, Colour::kCaption},
    {"Label14", Kind::kLabel, "", 0, 5940, 9470, 420, Colour::kGrey},
    {"ExitBudget", Kind::kButton, "E&xit to Menu", 180, 6000, 1425, 325, Colour::kOwn,
     Font::kMediumBold},
    {"Ptr2", Kind::kButton, "To &Printer", 2130, 6000, 1245, 325, Colour::kOwn, Font::kMediumBold},
    {"Help2", Kind::kButton, kQuickHelpCaption, 4080, 6000, 1365, 325, Colour::kOwn,
     Font::kMediumBold},
    {"FilOpen", Kind::kButton, "&Open File", 6030, 6000, 1335, 325, Colour::kOwn,
     Font::kMediumBold},
    {"FilSave", Kind::kButton, "&Save File", 7980, 6000, 1245, 325, Colour::kOwn,
     Font::kMediumBold},
};

// The names of a side's controls in its table.
struct SideNames {
  const char* frame;
  // In the order description, amount, payments; BuildSide names each entry box after the heading
  // at its position.
  const char* headings[3];
  const char* description;
  const char* amount;
  const char* payments;
  const char* add;
  const char* what_if;
  const char* remove;
  const char* add_changed;
  const char* grid;
  const char* caption;
  const char* total;
};

// Filled by position, so the order must follow the fields of SideNames. Since the values are all
// strings, the compiler does not notice two that are swapped.
constexpr SideNames kIncomeNames = {
    "Frame2",     {"Label1", "Label9", "Label10"}, "InIncDesc", "InIncAmt", "InIncFreq",
    "AddIncome1", "CorrectRec1", "DelRecord1", "AddCorRec1", "BGrid1", "Label3", "TotInc"};
constexpr SideNames kExpenseNames = {
    "Frame1",      {"Label2", "Label11", "Label12"}, "InExpDesc", "InExpAmt", "InExpFreq",
    "AddExpense2", "CorrectRec2", "DelRecord2", "AddCorRec2", "BGrid2", "Label4", "TotExp"};

const SideNames& NamesOf(Side side) {
  return side == Side::Income ? kIncomeNames : kExpenseNames;
}

// WorkCells elements of a side's pending amount and payments.
int AmountCell(Side side) { return side == Side::Income ? 1 : 3; }
// The two sides use elements 1 to 4 between them, so WorkCells needs at least 5 elements whenever
// an entry is read or a record is loaded.
int PaymentsCell(Side side) { return side == Side::Income ? 2 : 4; }

// The lists' items in their order and what each chooses; the texts carry their blanks.
struct PeriodItem {
  const char* text;
  Period period;
};
// The position in this table is the index in the drop-down list: BuildViewControls adds the items
// in this order and ReadViewChoice looks the chosen index up here. Index 3, for example, means
// monthly.
constexpr PeriodItem kPeriodList[] = {
    {"      Weekly", Period::kWeekly},         {"     2 Weeks", Period::kTwoWeeks},
    {" Semi-monthly", Period::kSemiMonthly},   {"     Monthly", Period::kMonthly},
    {"   Quarterly", Period::kQuarterly},      {" Semi-annual", Period::kSemiAnnual},
    {"      Annual", Period::kAnnual},
};

struct SortItem {
  const char* text;
  SortKey key;
};
// Tied to the indexes of its drop-down list in the same way as the periods.
constexpr SortItem kSortList[] = {
    {"   Names A - Z", SortKey::NamesAZ},
    {"   Names Z - A", SortKey::NamesZA},
    {"Amounts Hi-Lo", SortKey::AmountsHiLo},
    {"Amounts Lo-Hi", SortKey::AmountsLoHi},
};

// The list item that chooses `value`.
template <typename Item, typename Value, std::size_t N>
int ItemOf(const Item (&items)[N], Value Item::*member, Value value) {
  for (std::size_t i = 0; i < N; ++i)
    if (items[i].*member == value) return static_cast<int>(i);
  // As a combo box index, -1 means that no item is selected.
  return -1;
}

}  // namespace

// Prepares the shared state first, then builds the controls, then sets the tab order and button
// modes, which use the pointers that building stores.
Budget::Budget(SharedState& state, ui::Services& services, ui::ScreenHost& host)
    : ui::ScreenWindow(QStringLiteral("Budget Calculations")),
      state_(state),
      services_(services),
      host_(host),
      context_{state.EditPending, state.WorkCells, state.CurrencySymbol,
               services.conventions.symbols, {}} {
  setObjectName(QStringLiteral("Budget"));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::SmallBold());

  // Gives elements 1 to 4 a zero value before any box or command can use them.
  state_.WorkCells.assign(5, Currency{});
  state_.EditPending = 0;
  state_.ViewMode = 0;
  // Must be set before the sides are built, because SetUpGrid takes the first row count of each
  // grid from it.
  state_.GridRows = 12;

  BuildSide(Side::Income);
  BuildSide(Side::Expenses);
  BuildViewControls();
  SetTabOrder();
  // The new model has no change pending, so this leaves Add, What If? and Delete visible and hides
  // Add Changed Record on both sides.
  ShowModes();
  Of(Side::Income).description->setFocus(Qt::OtherFocusReason);
  // A budget file dragged from a file manager opens as Open File would open it.
  new ui::FileDrop(this, QStringLiteral(".bgt"),
                   [this](const std::string& path) { DropFile(path); });
}

Budget::~Budget() = default;

// Builds one side from its table and stores the pointers in its SideControls, which the rest of
// the class reaches through Of. The control names come from NamesOf, so a control renamed in a
// table must be renamed there too.
void Budget::BuildSide(Side side) {
  const SideNames& n = NamesOf(side);
  SideControls& c = Of(side);
  const ui::Controls built =
      ui::Build(this, side == Side::Income ? std::span<const ui::Control>(kIncomeControls)
                                           : std::span<const ui::Control>(kExpenseControls));
  c.frame = built.Get<QGroupBox>(n.frame);
  c.description = built.Get<ui::ProtocolBox>(n.description);
  c.amount = built.Get<ui::ProtocolBox>(n.amount);
  c.payments = built.Get<ui::ProtocolBox>(n.payments);
  c.add = built.Get<ui::CommandButton>(n.add);
  c.what_if = built.Get<ui::CommandButton>(n.what_if);
  c.remove = built.Get<ui::CommandButton>(n.remove);
  c.add_changed = built.Get<ui::CommandButton>(n.add_changed);
  c.grid = built.Get<ui::GridControl>(n.grid);
  c.caption = built.Get<QLabel>(n.caption);
  c.total = built.Get<QLabel>(n.total);
  // The boxes have no caption of their own; the heading labels above them supply their accessible
  // names.
  ui::NameAfterCaption(c.description, built.Get<QLabel>(n.headings[0]));
  ui::NameAfterCaption(c.amount, built.Get<QLabel>(n.headings[1]));
  ui::NameAfterCaption(c.payments, built.Get<QLabel>(n.headings[2]));
  // The sides differ here: the income amount is limited to 10 characters and set to the left,
  // while the expense amount is set to the right and given no limit.
  if (side == Side::Income) {
    c.amount->setMaxLength(kIncomeAmountLength);
    c.amount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  } else {
    c.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  if (side == Side::Income) {
    // The description box gets handlers of this class, because it needs the character and length
    // checks in DescriptionKeyPress. The amount and payments boxes below are driven by their box
    // specifications through BindProtocol.
    c.description->OnKeyPress([this](int key) { return InIncDesc_KeyPress(key); });
    c.description->OnLostFocus([this] { InIncDesc_LostFocus(); });
  } else {
    c.description->OnKeyPress([this](int key) { return InExpDesc_KeyPress(key); });
    c.description->OnLostFocus([this] { InExpDesc_LostFocus(); });
  }
  ui::ProtocolBinding amount_binding;
  // The specification is looked up by control name, so the same code binds the amount box of
  // either side.
  amount_binding.box_spec = FindBox(kScreen, n.amount);
  amount_binding.context = &context_;
  amount_binding.messages = &services_.messages;
  ui::BindProtocol(c.amount, std::move(amount_binding));

  ui::ProtocolBinding payments_binding;
  payments_binding.box_spec = FindBox(kScreen, n.payments);
  payments_binding.context = &context_;
  payments_binding.messages = &services_.messages;
  // Enter goes to Add Changed Record while the side is in change mode.
  payments_binding.alternative_shown = [this, side] { return !Of(side).add_changed->isHidden(); };
  ui::BindProtocol(c.payments, std::move(payments_binding));

  const bool income = side == Side::Income;
  // The side is captured by value as a bool, since the handlers run long after this call has
  // returned.
  c.add->OnClick([this, income] { income ? AddIncome1_Click() : AddExpense2_Click(); });
  c.what_if->OnClick([this, income] { income ? CorrectRec1_Click() : CorrectRec2_Click(); });
  c.remove->OnClick([this, income] { income ? DelRecord1_Click() : DelRecord2_Click(); });
  c.add_changed->OnClick([this, income] { income ? AddCorRec1_Click() : AddCorRec2_Click(); });

  c.grid->setTabKeyNavigation(false);  // Tab leaves the grid for the next control
  ui::NameControl(c.grid, side == Side::Income ? QStringLiteral("Income records")
                                               : QStringLiteral("Expense records"));
  SetUpGrid(c.grid);
  ui::NameResultLabel(c.total, c.caption);
  // Both grids offer the same three entries, and each acts on the whole budget, not just on the
  // side whose grid was used.
  ui::AddExportEntries(*c.grid, {[this] { PrintStatement(ui::ReportOutput::kPreview); },
                                 [this] { PrintStatement(ui::ReportOutput::kPdf); },
                                 [this] { SaveRecordsCsv(); }});

}

// Gives a new grid its columns, headings and first selection. Meant to run once per grid: the
// column widths are added to the current ones, so a second call would widen column 1 by another
// 1900.
void Budget::SetUpGrid(ui::GridControl* grid) {
  grid->SetCellForms({context_.symbols, ShortDateForm(), state_.CurrencySymbol});
  grid->SetCols(3);
  grid->SetRows(state_.GridRows);
  grid->SetRowHeight(0, 300);
  grid->SetColWidth(0, grid->ColWidth(0) - 20);
  grid->SetColWidth(1, grid->ColWidth(1) + 1900);
  grid->SetColWidth(2, grid->ColWidth(2) + 540);
  for (int col = 0; col < 3; ++col) grid->SetFixedAlignment(col, ui::GridControl::kAlignCentre);
  grid->SetColAlignment(1, ui::GridControl::kAlignLeft);
  grid->SetColAlignment(2, ui::GridControl::kAlignRight);
  grid->SetHeadings(kGridHeadings);
  // Row 0 holds the headings and column 0 the record numbers, so the selection starts on the first
  // description.
  grid->SetRow(1);
  grid->SetCol(1);
  grid->SetSelEndRow(1);
  grid->SetSelEndCol(1);
}

// Builds the lists, net balance, help text and bottom buttons, which belong to neither side, and
// connects them.
void Budget::BuildViewControls() {
  const ui::Controls c = ui::Build(this, kControls);
  label13_ = c.Get<QLabel>("Label13");
  label7_ = c.Get<QLabel>("Label7");
  net_balance_ = c.Get<QLabel>("NetBalance");
  label5_ = c.Get<QLabel>("Label5");
  label14_ = c.Get<QLabel>("Label14");
  auto* period = c.Get<ui::DropDownList>("FreqPeriod");
  auto* sort = c.Get<ui::DropDownList>("SortBy");
  auto* help = c.Get<ui::HelpTextBox>("HelpTxt");
  freq_period_ = period;
  sort_by_ = sort;
  help_txt_ = help;
  exit_budget_ = c.Get<ui::CommandButton>("ExitBudget");
  ptr2_ = c.Get<ui::CommandButton>("Ptr2");
  help2_ = c.Get<ui::CommandButton>("Help2");
  fil_open_ = c.Get<ui::CommandButton>("FilOpen");
  fil_save_ = c.Get<ui::CommandButton>("FilSave");

  for (const PeriodItem& item : kPeriodList) period->addItem(QString::fromLatin1(item.text));
  // Selects the items that match the initial shown_, so the lists and the first refresh agree.
  period->setCurrentIndex(ItemOf(kPeriodList, &PeriodItem::period, shown_.period));
  for (const SortItem& item : kSortList) sort->addItem(QString::fromLatin1(item.text));
  sort->setCurrentIndex(ItemOf(kSortList, &SortItem::key, shown_.sort));
  // The grey band runs from 5940 to 6360 and encloses the buttons, which run from 6000 to 6325; it
  // must lie beneath them or it would cover them.
  label14_->lower();
  // The help text overlaps both frames and the net balance, so it has to be on top to be readable.
  help_txt_->raise();
  ui::NameAfterCaption(freq_period_, label13_);
  ui::NameAfterCaption(sort_by_, label5_);
  ui::NameResultLabel(net_balance_, label7_);
  ui::NameControl(help_txt_, QStringLiteral("Quick help"));
  SetExitButton(exit_budget_);

  // The handlers are attached after the lists are filled and preset, so setting the lists up
  // cannot start a refresh.
  period->OnKeyPress([this](int key) { FreqPeriod_KeyPress(key); });
  period->OnListChoice([this](int) { FreqPeriod_Click(); });
  sort->OnKeyPress([this](int key) { SortBy_KeyPress(key); });
  sort->OnListChoice([this](int) { SortBy_Click(); });
  help->OnKeyPress([this](int key) { HelpTxt_KeyPress(key); });
  exit_budget_->OnClick([this] { ExitBudget_Click(); });
  ptr2_->OnClick([this] { Ptr2_Click(); });
  ui::AddPreviewKey(this, ptr2_, [this] { PrintStatement(ui::ReportOutput::kPreview); });
  help2_->OnClick([this] { Help2_Click(); });
  fil_open_->OnClick([this] { FilOpen_Click(); });
  fil_save_->OnClick([this] { FilSave_Click(); });
}

// Chains the income side, the expense side and then the common controls into one sequence. Hidden
// buttons stay in the chain, and Qt passes over them, so the order need not be rebuilt when a side
// changes mode.
void Budget::SetTabOrder() {
  std::vector<QWidget*> order;
  for (Side side : {Side::Income, Side::Expenses}) {
    const SideControls& c = Of(side);
    order.insert(order.end(), {c.description, c.amount, c.payments, c.add, c.what_if, c.remove,
                               c.add_changed, c.grid});
  }
  order.insert(order.end(), {freq_period_, sort_by_, help_txt_, exit_budget_, ptr2_, help2_,
                             fil_open_, fil_save_});
  // Links each control to the one before it, which is why the index starts at 1.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}


int Budget::InIncDesc_KeyPress(int key) { return DescriptionKeyPress(Side::Income, key); }
int Budget::InExpDesc_KeyPress(int key) { return DescriptionKeyPress(Side::Expenses, key); }
void Budget::InIncDesc_LostFocus() { DescriptionLostFocus(Side::Income); }
void Budget::InExpDesc_LostFocus() { DescriptionLostFocus(Side::Expenses); }

// Decides what a key typed into a description box does. The return value is the key the box should
// take, with 0 for a key that is used up here. The order matters: unsupported characters are
// refused first, then the box rules run, then Enter, clearing and the length limit are handled.
int Budget::DescriptionKeyPress(Side side, int key) {
  SideControls& c = Of(side);
  // A budget file holds Windows-1252 only; what it cannot hold is refused at typing, before
  // it can start an entry.
  if (key > 127 && !IsCp1252Representable(static_cast<char32_t>(key))) {
    services_.messages.Beep();
    return 0;
  }
  // The result is used without a test, so both description boxes must have a specification under
  // this screen's name.
  const BoxSpec* box_spec = FindBox(kScreen, NamesOf(side).description);
  const KeyEffect effect = BoxKeyPress(*box_spec, key, context_);
  // Enter moves on to the amount box and types nothing; a beep or clearing asked for by the box
  // rules is not carried out for it.
  if (key == kKeyEnter) {
    c.amount->setFocus(Qt::TabFocusReason);
    return 0;
  }
  if (effect.beep) services_.messages.Beep();
  // Clearing comes before the length check. The other way round, an old text of 25 characters
  // would block the key that is meant to replace it.
  if (effect.clear_text) c.description->clear();
  // At most 25 characters are typed. A longer description loaded for change stays whole
  // (the first key empties it anyway), which a plain length limit of the box would cut.
  if (effect.key > 31 && effect.key != 127) {
    // Selected text is about to be replaced, so it does not count: with 25 characters, 5 of them
    // selected, 20 are kept and the key is accepted; with none selected it is refused. Control
    // keys such as Backspace skip this test and still work in a full box.
    const qsizetype kept = c.description->text().size() - c.description->selectedText().size();
    if (kept >= kDescriptionLength) return 0;
  }
  return effect.key;
}

// Hands the finished text to the box rules together with the context that the key handler uses.
void Budget::DescriptionLostFocus(Side side) {
  const BoxSpec* box_spec = FindBox(kScreen, NamesOf(side).description);
  BoxLostFocus(*box_spec, Of(side).description->text().toStdString(), context_);
}


// The click handlers only choose the side; the work is done by the shared methods below, so a
// change there affects both sides.
void Budget::AddIncome1_Click() { AddRecord(Side::Income); }
void Budget::AddExpense2_Click() { AddRecord(Side::Expenses); }
void Budget::CorrectRec1_Click() { LoadForChange(Side::Income); }
void Budget::CorrectRec2_Click() { LoadForChange(Side::Expenses); }
void Budget::AddCorRec1_Click() { StoreChange(Side::Income); }
void Budget::AddCorRec2_Click() { StoreChange(Side::Expenses); }
void Budget::DelRecord1_Click() { Delete(Side::Income); }
void Budget::DelRecord2_Click() { Delete(Side::Expenses); }

// Gathers what Add and Add Changed Record need. The numbers come from WorkCells, while
// completeness is judged from the texts in the boxes, so an emptied box makes the entry incomplete
// even if its cell still holds a value.
Budget::SideEntry Budget::ReadEntry(Side side) const {
  const SideControls& c = Of(side);
  SideEntry entry;
  entry.description = c.description->text().toStdString();
  entry.amount = state_.WorkCells[AmountCell(side)];
  entry.payments = state_.WorkCells[PaymentsCell(side)];
  entry.complete = EntryComplete(entry.description, c.amount->text().toStdString(),
                                 c.payments->text().toStdString(), context_.symbols);
  return entry;
}

// Starts from the choice last shown, so a list with no valid selection, such as index -1, keeps
// its earlier setting.
ViewChoice Budget::ReadViewChoice() const {
  ViewChoice choice = shown_;
  const int sort = sort_by_->currentIndex();
  if (sort >= 0 && sort < static_cast<int>(std::size(kSortList))) choice.sort = kSortList[sort].key;
  const int period = freq_period_->currentIndex();
  if (period >= 0 && period < static_cast<int>(std::size(kPeriodList)))
    choice.period = kPeriodList[period].period;
  return choice;
}

// Appends the entry to a side. An incomplete or refused entry returns before the refresh, so the
// boxes, the grids and the unsaved mark stay as they were.
void Budget::AddRecord(Side side) {
  const SideEntry entry = ReadEntry(side);
  if (!entry.complete) {
    services_.messages.Show(kNotComplete);
    return;
  }
  std::optional<Failure> refused;
  {
    // The inner block ends the busy pointer before any message is shown.
    ui::BusyPointer busy;
    refused = model_.AppendRecord(side, entry.description, entry.amount, entry.payments);
  }
  if (refused) {
    // Nothing was stored; the entry stays in the boxes to be mended.
    services_.messages.Show(*refused);
    return;
  }
  // Set before the refresh, which uses it to return the focus to this side's description box,
  // ready for the next entry.
  last_side_ = static_cast<int>(side);
  ClearEntryBoxes(side);
  RefreshBudgetView();
}

// Returns a number from 1 to the side's record count, or nothing when the command should stop. Any
// message needed has been shown by then, so callers just return.
std::optional<int> Budget::AskRecordNumber(Side side, InRecNum::Purpose purpose,
                                           const Failure& no_records) {
  // Checked before the dialog opens, so the user is not asked for a number that cannot exist.
  if (model_.Count(side) == 0) {
    services_.messages.Show(no_records);
    return std::nullopt;
  }
  const int chosen = InRecNum::Ask(purpose, side == Side::Expenses, services_, this);
  // A cancelled dialog ends the command without a message.
  if (chosen == 0) return std::nullopt;
  // With 12 records, 12 is accepted, while 13 and the dialog's answer of -1 both get the message.
  if (chosen < 0 || chosen > model_.Count(side)) {
    services_.messages.Show(kNoSuchRecord);
    return std::nullopt;
  }
  return chosen;
}

// Starts a change: asks for the record, has the model load it and puts it into the entry boxes.
// The model keeps track of the record being changed, which is why StoreChange passes no number.
void Budget::LoadForChange(Side side) {
  const std::optional<int> number =
      AskRecordNumber(side, InRecNum::Purpose::Change, kNoRecordsToChange);
  if (!number) return;
  const int chosen = *number;
  Outcome<LoadedRecord> loaded = model_.LoadRecordForChange(side, chosen);
  if (!loaded) {
    services_.messages.Show(loaded.failure());
    return;
  }
  ShowLoadedRecord(side, *loaded);
  // Must follow the loading, since the buttons are set from the model's pending change.
  ShowModes();
  Of(side).description->setFocus(Qt::OtherFocusReason);
}

// Fills both the WorkCells and the boxes, because ReadEntry takes the numbers from the cells and
// the description from its box. The cells receive the loaded values themselves, while the amount
// text shows only two decimals.
void Budget::ShowLoadedRecord(Side side, const LoadedRecord& loaded) {
  state_.WorkCells[AmountCell(side)] = loaded.amount;
  state_.WorkCells[PaymentsCell(side)] = loaded.payments;
  const EntryBoxTexts texts = LoadedEntryTexts(loaded, context_.symbols);
  SideControls& c = Of(side);
  c.description->setText(FromUtf8(texts.description));
  c.amount->setText(FromUtf8(texts.amount));
  c.payments->setText(FromUtf8(texts.payments));
  state_.EditPending = 0;
}

// Ends a change by replacing the loaded record. An incomplete entry returns early and leaves the
// side in change mode, so the user can complete it and try again.
void Budget::StoreChange(Side side) {
  const SideEntry entry = ReadEntry(side);
  if (!entry.complete) {
    services_.messages.Show(kNotComplete);
    return;
  }
  // Set ahead of the outcome, because the refresh below runs whether or not the record was stored.
  last_side_ = static_cast<int>(side);
  std::optional<Failure> refused;
  {
    ui::BusyPointer busy;
    refused = model_.ReplaceRecord(side, entry.description, entry.amount, entry.payments);
  }
  if (refused) {
    // Nothing was stored: the record keeps its old values, the change ends and the side
    // returns to entry mode, the entry staying in its boxes to be mended.
    services_.messages.Show(kWrongEntry);
    model_.EndChange(side);
  } else {
    // No EndChange is called on this path; the return to entry mode relies on ReplaceRecord having
    // ended the change.
    ClearEntryBoxes(side);
  }
  RefreshBudgetView();
  // Runs after the change has ended in the model, so that Add, What If? and Delete come back.
  ShowModes();
}

// Deletes a record after two steps, choosing its number and confirming it. Any answer but OK
// leaves the model untouched, and a refusal by the model is reported without a refresh.
void Budget::Delete(Side side) {
  const std::optional<int> number =
      AskRecordNumber(side, InRecNum::Purpose::Delete, kNoRecordsToDelete);
  if (!number) return;
  const int chosen = *number;
  if (services_.messages.Show(DeleteConfirmationText(chosen), kDeleteConfirmationTitle,
                              ui::MessageButtons::OKCancel) != ui::MessageAnswer::OK)
    return;
  std::optional<Failure> refused;
  {
    ui::BusyPointer busy;
    refused = model_.DeleteRecord(side, chosen);
  }
  if (refused) {
    services_.messages.Show(*refused);
    return;
  }
  last_side_ = static_cast<int>(side);
  RefreshBudgetView();
  ShowModes();
}

// Empties only the texts and does not touch WorkCells. The completeness test on the texts then
// keeps the old numbers from being added a second time.
void Budget::ClearEntryBoxes(Side side) {
  SideControls& c = Of(side);
  c.description->clear();
  c.amount->clear();
  c.payments->clear();
}

// Sets the buttons of both sides from the model alone, so it can be called at any time and must be
// called after anything that starts or ends a change. A side shows either Add Changed Record or
// the other three.
void Budget::ShowModes() {
  for (Side side : {Side::Income, Side::Expenses}) {
    SideControls& c = Of(side);
    const bool change = model_.ChangePending(side);
    // Show before hiding, so that a focused button that disappears hands the focus on within
    // its side rather than to the next frame.
    c.add_changed->setVisible(change);
    c.add->setVisible(!change);
    c.what_if->setVisible(!change);
    c.remove->setVisible(!change);
  }
}


// The common last step of the commands that change or reorder records. It reads the lists, sorts
// the model and forms the view, shows it, and then settles the focus and the unsaved mark.
void Budget::RefreshBudgetView() {
  // Stored, not just used, because the statement and the CSV export take their period from shown_
  // and so match the screen.
  shown_ = ReadViewChoice();
  // Declared outside the block so that the busy pointer is gone before ShowView puts up any
  // message.
  BudgetView view;
  {
    ui::BusyPointer busy;
    view = RefreshBudget(model_, shown_, state_.CurrencySymbol, context_.symbols);
  }
  ShowView(view);

  Of(last_side_ == static_cast<int>(Side::Income) ? Side::Income : Side::Expenses)
      .description->setFocus(Qt::OtherFocusReason);
  // One use only: a later refresh that no side's command started must not inherit this side.
  last_side_ = kNoSide;
  // Set on each refresh, whatever started it. The save command clears the mark and therefore must
  // not refresh afterwards.
  budget_unsaved_ = 1;
}

// Writes a formed view to the window in a fixed order: both sides, then the failure messages, then
// the net balance.
void Budget::ShowView(const BudgetView& view) {
  {
    ui::BusyPointer busy;
    ShowSide(Side::Income, view.income);
    ShowSide(Side::Expenses, view.expenses);
  }
  // A failed total is reported over the grids it belongs to, before the net balance changes.
  for (const Failure& failure : view.failures) services_.messages.Show(failure);

  QPalette palette = net_balance_->palette();
  // The normal colour is set explicitly as well; otherwise a balance that had once been negative
  // would stay red.
  palette.setColor(QPalette::WindowText, view.net.negative ? QColor(255, 0, 0) : ui::colour::kText);
  net_balance_->setPalette(palette);
  label7_->setText(FromUtf8(view.net.caption));
  // A missing net clears the label, so no figure from the previous refresh is left standing.
  net_balance_->setText(FromUtf8(view.net.text.value_or(std::string())));
}

// Rewrites one side's grid, caption and total from its view.
void Budget::ShowSide(Side side, const SideView& view) {
  SideControls& c = Of(side);
  ui::GridControl& grid = *c.grid;
  // Shared by both sides: after ShowView it holds the row count of the expense grid, which is
  // shown last.
  state_.GridRows = static_cast<std::int16_t>(view.grid_rows);
  {
    ui::GridControl::UpdateBlock block(grid);
    grid.SetRows(view.grid_rows);
    // The row count may have shrunk, and rows that held records may now be among the empty ones
    // below; clearing removes their old texts.
    grid.ClearBody();
    grid.SetHeadings(kGridHeadings);
    std::vector<std::vector<std::string>> cells;
    cells.reserve(view.rows.size());
    for (const auto& row : view.rows) cells.push_back({row[0], row[1], row[2]});
    // Starts at row 1 because row 0 holds the headings, and at column 0 because the record number
    // is part of each row.
    grid.SetBlock(1, 0, cells);
    // The clearing selected the whole data area; leave the grid as it was set up, with only
    // the first cell selected, rather than showing every record highlighted.
    grid.SetRow(1);
    grid.SetCol(1);
    grid.SetSelStartRow(1);
    grid.SetSelStartCol(1);
    grid.SetSelEndRow(1);
    grid.SetSelEndCol(1);
  }
  c.caption->setText(FromUtf8(view.caption));
  // A total that overflowed shows as an empty label, not as the previous figure.
  c.total->setText(FromUtf8(view.total_text.value_or(std::string())));
}

void Budget::FreqPeriod_Click() { ListChosen(); }
void Budget::SortBy_Click() { ListChosen(); }

// Applies a new period or sort order. The choice is not passed along: the refresh reads it from
// the lists, then moves the focus from the grid to a description box.
void Budget::ListChosen() {
  // With both sides empty a choice changes nothing on the screen.
  for (Side side : {Side::Income, Side::Expenses}) {
    if (model_.Count(side) == 0) continue;
    Of(side).grid->setFocus(Qt::OtherFocusReason);
    RefreshBudgetView();
  }
}

// Runs a key through the rules of the named box and beeps if they ask for it. The name must have a
// specification, because the lookup result is used untested. The handlers attached in
// BuildViewControls ignore the returned key.
int Budget::RefuseKey(std::string_view box, int key) {
  const KeyEffect effect = BoxKeyPress(*FindBox(kScreen, box), key, context_);
  if (effect.beep) services_.messages.Beep();
  return effect.key;
}

int Budget::FreqPeriod_KeyPress(int key) { return RefuseKey("FreqPeriod", key); }
int Budget::SortBy_KeyPress(int key) { return RefuseKey("SortBy", key); }
int Budget::HelpTxt_KeyPress(int key) { return RefuseKey("HelpTxt", key); }


// Opens or closes the quick help. The button's caption is the only record of which state it is in,
// so the caption and the visibility of the text must change together.
void Budget::Help2_Click() {
  // The comparison includes the ampersand. It works because the control table and this test share
  // one constant.
  const bool opening = help2_->text() == QLatin1String(kQuickHelpCaption);
  QString text = FromUtf8(QuickHelpText());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  help_txt_->setPlainText(text);
  if (opening) {
    help_txt_->show();
    help_txt_->raise();
    help2_->setText(QLatin1String(kCloseHelpCaption));
    // Moves the focus into the text so that it can be scrolled with the keyboard at once.
    help_txt_->setFocus(Qt::OtherFocusReason);
  } else {
    help_txt_->hide();
    help2_->setText(QLatin1String(kQuickHelpCaption));
  }
}

void Budget::Ptr2_Click() { PrintStatement(ui::ReportOutput::kPrinter); }

// The single way to the statement for the printer button, the preview key and the grid entries,
// which differ only in the output they pass. The report runner receives the budget's own part as a
// function that is given the header prompt, the run and the sink.
void Budget::PrintStatement(ui::ReportOutput output) {
  // The statement of the period and order of the last refresh, as the screen shows them.
  ui::RunPlannerReport(
      services_, state_, kStatementDocumentTitle, {kStatementNothingText, kStatementNothingTitle},
      [this](const ui::HeaderPrompt& ask_header, PrintRun& run, PrintSink& sink) {
        return PrintBudgetStatement(model_, shown_.period, state_.CurrencySymbol, ask_header, run,
                                    sink, context_.symbols);
      },
      output);
}

// Exports the records as CSV under the statement's document name. An empty budget gets the same
// message as an attempt to print it.
void Budget::SaveRecordsCsv() {
  // What the statement would print, in its order and period: nothing without a record.
  if (model_.Empty()) {
    services_.messages.Show(kStatementNothingText, kStatementNothingTitle);
    return;
  }
  if (const auto failure = ui::SaveCsvFile(services_.files, kStatementDocumentTitle,
                                           BudgetCsv(model_, shown_.period)))
    services_.messages.Show(*failure);
}

void Budget::ShowScreenAgain() { ui::ShowInFront(this); }

// Opens a file picked in the file dialog. The window is hidden while the dialog step runs, and
// ReadChosenFile brings it back on every path.
void Budget::FilOpen_Click() {
  host_.ShowBackground();
  hide();
  // 1 asks the dialog step for opening and 2 for saving; a value of 6 afterwards means that no
  // file is to be read or written.
  state_.ViewMode = 1;
  // Taken before the dialog step, which is handed names_, so that a failed read can put the old
  // name back.
  const std::string name_before = names_.BudgetFileName;
  FileDir::RunDialogStep(state_, services_.files, names_);
  ReadChosenFile(name_before);
}

// Opens a known path without the dialog, with the same preparation and the same ending as Open
// File.
void Budget::OpenFile(const std::string& path) {
  host_.ShowBackground();
  hide();
  state_.ViewMode = 1;
  const std::string name_before = names_.BudgetFileName;
  FileDir::TakeChosenPath(names_, path);
  ReadChosenFile(name_before);
}

// Opening replaces the budget in memory, so unsaved records are asked about first. A budget
// without records, or one just saved, is replaced without a question.
void Budget::DropFile(const std::string& path) {
  if (budget_unsaved_ == 1 && !model_.Empty()) {
    const ui::MessageAnswer answer =
        services_.messages.Show(LeaveQuestionText(names_.BudgetFileName), kLeaveQuestionTitle,
                                ui::MessageButtons::YesNoClosingAnswersYes);
    // Yes means "go back and save", so the dropped file is not opened; closing the message counts
    // as Yes.
    if (answer == ui::MessageAnswer::Yes) return;
  }
  OpenFile(path);
}

// The shared ending of both ways to open a file. It reads the file unless the dialog step left 6,
// settles the file name, and restores the window in either case.
void Budget::ReadChosenFile(const std::string& name_before) {
  if (state_.ViewMode != 6) {
    std::optional<Failure> failure;
    {
      ui::BusyPointer busy;
      failure = OpenBudgetFile(names_.BudgetFilePath, model_);
    }
    if (failure) {
      // The budget in memory was kept, and so is the name of its file.
      names_.BudgetFileName = name_before;
      services_.messages.Show(*failure);
    } else {
      // Derived from the path, so it has to happen before the path is cleared below.
      names_.BudgetFileName = BareFileName(names_.BudgetFilePath);
    }
  }
  state_.ViewMode = 0;
  names_.BudgetFilePath.clear();
  // The window returns before the refresh, which may show messages and sets the focus in it.
  ShowScreenAgain();
  ShowModes();  // an opened file ends any change pending on either side
  RefreshBudgetView();
}

// Saves the budget through the dialog step. Each path, including an empty budget and a cancelled
// dialog, reaches the reset at the end, so the window always comes back.
void Budget::FilSave_Click() {
  host_.ShowBackground();
  hide();
  if (model_.Empty()) {
    services_.messages.Show(kNoRecordsToSave);
  } else {
    state_.ViewMode = 2;
    const std::string name_before = names_.BudgetFileName;
    FileDir::RunDialogStep(state_, services_.files, names_);
    // Skipping the write also leaves the unsaved mark as it was, so leaving the screen still asks.
    if (state_.ViewMode != 6) {
      std::optional<Failure> failure;
      {
        ui::BusyPointer busy;
        failure = SaveBudgetFile(names_.BudgetFilePath, model_.Tables());
      }
      if (failure) {
        // Nothing was written over; the budget keeps the name of the file it came from.
        names_.BudgetFileName = name_before;
        services_.messages.Show(*failure);
      } else {
        names_.BudgetFileName = BareFileName(names_.BudgetFilePath);
        // Cleared only after a successful write; a failed one keeps the mark along with the old
        // name.
        budget_unsaved_ = 0;
      }
    }
  }
  state_.ViewMode = 0;
  names_.BudgetFilePath.clear();
  ShowScreenAgain();
}

// Leaves the screen once unsaved records have been dealt with, and resets the budget and the
// shared state it used.
void Budget::ExitBudget_Click() {
  if (budget_unsaved_ == 1 && !model_.Empty()) {
    const ui::MessageAnswer answer =
        services_.messages.Show(LeaveQuestionText(names_.BudgetFileName), kLeaveQuestionTitle,
                                ui::MessageButtons::YesNoClosingAnswersYes);
    // As with a dropped file, Yes keeps the user on the screen with everything unchanged.
    if (answer == ui::MessageAnswer::Yes) return;
  }
  budget_unsaved_ = 0;
  names_.BudgetFileName.clear();
  state_.ReportNotes = {};
  state_.GraphValues.Discard();
  // Removes the elements altogether. ReadEntry and ShowLoadedRecord index 1 to 4, so neither may
  // run again until a constructor has sized the cells anew.
  state_.WorkCells.clear();
  model_.Clear();
  state_.EditPending = 0;
  state_.ViewMode = 0;
  // Kept as the last step, so that the reset is complete before the host takes over and nothing of
  // this window is used afterwards.
  host_.ReturnToMenu();
}

}  // namespace plenvora::budget
