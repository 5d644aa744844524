#include "budget/ui/budget.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <functional>
#include <tuple>
#include <vector>

#include "budget/budget_file.h"
#include "budget/budget_statement.h"
#include "budget/budget_texts.h"
#include "budget/ui/in_rec_num.h"
#include "shell/cp1252.h"
#include "shell/text.h"
#include "shell/ui/accessibility.h"
#include "shell/ui/busy_pointer.h"
#include "shell/ui/command_button.h"
#include "shell/ui/drop_down_list.h"
#include "shell/ui/file_drop.h"
#include "shell/ui/grid_control.h"
#include "shell/ui/help_text_box.h"
#include "shell/ui/look.h"
#include "shell/ui/protocol_box.h"
#include "shell/ui/report_printing.h"
#include "shell/ui/system_forms.h"

namespace plenvora::budget {
namespace {

constexpr const char* kScreen = "Budget";
constexpr int kDescriptionLength = 25;
constexpr int kIncomeAmountLength = 10;
constexpr const char* kQuickHelpCaption = "Quick &Help";
constexpr const char* kCloseHelpCaption = "Close &Help";
constexpr int kNoSide = 0;
// The printed document's name (a PDF made where there is no printer is named after it).
constexpr const char* kStatementDocumentTitle = "Budget Statement";

QLabel* AddLabel(QWidget* parent, const char* name, const char* caption, const QColor& colour,
                 int left, int top, int width, int height) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  ui::StyleBorderedLabel(label, colour);
  ui::Place(label, left, top, width, height);
  return label;
}

ui::CommandButton* AddButton(QWidget* parent, const char* name, const char* caption, int left,
                             int top, int width, int height, std::function<void()> handler) {
  auto* button = new ui::CommandButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  ui::Place(button, left, top, width, height);
  button->OnClick(std::move(handler));
  return button;
}

ui::ProtocolBox* AddBox(QWidget* parent, const char* name, int left, int top, int width,
                        int height) {
  auto* box = new ui::ProtocolBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  ui::StyleInputBox(box);
  ui::Place(box, left, top, width, height);
  return box;
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The texts of each side's controls, as the window tables give them.
struct SideTexts {
  const char* frame_name;
  const char* frame_caption;
  int frame_left;
  int frame_width;
  const char* description_label[2];  // name, caption
  const char* amount_label[2];
  const char* payments_label[2];
  const char* description_box;
  const char* amount_box;
  const char* payments_box;
  const char* add[2];
  const char* what_if[2];
  const char* remove[2];
  const char* add_changed[2];
  int add_changed_left;
  const char* grid;
  const char* caption_label[2];
  const char* total_label;
  int total_width;
};

constexpr SideTexts kIncomeTexts = {
    "Frame2", " Annual Income ", 60, 4605,
    {"Label1", "  Description of the source of income"},
    {"Label9", " Amount of payment"},
    {"Label10", "No. paymts each year "},
    "InIncDesc", "InIncAmt", "InIncFreq",
    {"AddIncome1", "&Add"},
    {"CorrectRec1", "&What If?"},
    {"DelRecord1", "D&elete"},
    {"AddCorRec1", "Add Changed &Record"}, 1320,
    "BGrid1",
    {"Label3", " Total annual income"},
    "TotInc", 1215,
};

constexpr SideTexts kExpenseTexts = {
    "Frame1", " Annual Expenses", 4770, 4600,
    {"Label2", " Description of the purpose for the expense"},
    {"Label11", " Amount to pay"},
    {"Label12", "No. paymts each year "},
    "InExpDesc", "InExpAmt", "InExpFreq",
    {"AddExpense2", "Ad&d"},
    {"CorrectRec2", "What &If?"},
    {"DelRecord2", "De&lete"},
    // "Add C&hanged Record" would share Alt+H with "Quick &Help", which keeps it: that key
    // opens the help on every planner.
    {"AddCorRec2", "Add &Changed Record"}, 1380,
    "BGrid2",
    {"Label4", " Total annual expenses"},
    "TotExp", 1185,
};

const SideTexts& TextsOf(Side side) {
  return side == Side::Income ? kIncomeTexts : kExpenseTexts;
}

}  // namespace

Budget::Budget(SharedState& state, ui::Services& services, ui::ScreenHost& host)
    : ui::ScreenWindow(QStringLiteral("Budget Calculations")),
      state_(state),
      services_(services),
      host_(host),
      context_{state.EditPending, state.WorkCells, state.CurrencySymbol,
               ui::SystemNumberSymbols(), {}} {
  setObjectName(QStringLiteral("Budget"));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::SmallBold());

  state_.WorkCells.assign(5, Currency{});
  state_.EditPending = 0;
  state_.ViewMode = 0;
  state_.GridRows = 12;

  BuildSide(Side::Income);
  BuildSide(Side::Expenses);
  BuildViewControls();
  BuildButtonBar();
  SetTabOrder();
  ShowModes();
  Of(Side::Income).description->setFocus(Qt::OtherFocusReason);
  // A budget file dragged from a file manager opens as Open File would open it.
  new ui::FileDrop(this, QStringLiteral(".bgt"),
                   [this](const QString& path) { DropFile(path.toStdString()); });
}

Budget::~Budget() = default;

void Budget::BuildSide(Side side) {
  const SideTexts& t = TextsOf(side);
  SideControls& c = Of(side);

  c.frame = new QGroupBox(QString::fromLatin1(t.frame_caption), this);
  c.frame->setObjectName(QString::fromLatin1(t.frame_name));
  ui::Place(c.frame, t.frame_left, 90, t.frame_width, 5100);
  QWidget* frame = c.frame;

  QLabel* headings[3] = {};
  int heading_count = 0;
  for (const auto& [name, caption, left, width] :
       {std::tuple{t.description_label[0], t.description_label[1], 90, 2295},
        std::tuple{t.amount_label[0], t.amount_label[1], 2400, 1065},
        std::tuple{t.payments_label[0], t.payments_label[1], 3480, 1035}}) {
    QLabel* heading = AddLabel(frame, name, caption, ui::colour::kCaption, left, 510, width, 465);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    headings[heading_count++] = heading;
  }

  c.description = AddBox(frame, t.description_box, 90, 990, 2295, 285);
  c.amount = AddBox(frame, t.amount_box, 2400, 990, 1065, 285);
  c.payments = AddBox(frame, t.payments_box, 3480, 990, 1035, 285);
  ui::NameAfterCaption(c.description, headings[0]);
  ui::NameAfterCaption(c.amount, headings[1]);
  ui::NameAfterCaption(c.payments, headings[2]);
  if (side == Side::Income) {
    c.amount->setMaxLength(kIncomeAmountLength);
    c.amount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  } else {
    c.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  if (side == Side::Income) {
    c.description->OnKeyPress([this](int key) { return InIncDesc_KeyPress(key); });
    c.description->OnLostFocus([this] { InIncDesc_LostFocus(); });
  } else {
    c.description->OnKeyPress([this](int key) { return InExpDesc_KeyPress(key); });
    c.description->OnLostFocus([this] { InExpDesc_LostFocus(); });
  }
  ui::ProtocolBinding amount_binding;
  amount_binding.box_spec = FindBox(kScreen, t.amount_box);
  amount_binding.context = &context_;
  amount_binding.messages = &services_.messages;
  ui::BindProtocol(c.amount, std::move(amount_binding));

  ui::ProtocolBinding payments_binding;
  payments_binding.box_spec = FindBox(kScreen, t.payments_box);
  payments_binding.context = &context_;
  payments_binding.messages = &services_.messages;
  // Enter goes to Add Changed Record while the side is in change mode.
  payments_binding.alternative_shown = [this, side] { return !Of(side).add_changed->isHidden(); };
  ui::BindProtocol(c.payments, std::move(payments_binding));

  const bool income = side == Side::Income;
  c.add = AddButton(frame, t.add[0], t.add[1], 870, 1380, 800, 315, [this, income] {
    income ? AddIncome1_Click() : AddExpense2_Click();
  });
  c.what_if = AddButton(frame, t.what_if[0], t.what_if[1], 1920, 1380, 950, 315, [this, income] {
    income ? CorrectRec1_Click() : CorrectRec2_Click();
  });
  c.remove = AddButton(frame, t.remove[0], t.remove[1], 3100, 1380, 800, 315, [this, income] {
    income ? DelRecord1_Click() : DelRecord2_Click();
  });
  c.add_changed = AddButton(frame, t.add_changed[0], t.add_changed[1], t.add_changed_left, 1380,
                            2265, 315, [this, income] {
                              income ? AddCorRec1_Click() : AddCorRec2_Click();
                            });

  c.grid = new ui::GridControl(frame);
  c.grid->setObjectName(QString::fromLatin1(t.grid));
  ui::Place(c.grid, 90, 1800, 4425, 2745);
  c.grid->setTabKeyNavigation(false);  // Tab leaves the grid for the next control
  ui::NameControl(c.grid, side == Side::Income ? QStringLiteral("Income records")
                                               : QStringLiteral("Expense records"));
  SetUpGrid(c.grid);

  c.caption = AddLabel(frame, t.caption_label[0], t.caption_label[1], ui::colour::kCaption, 450,
                       4680, 2550, 285);
  c.total = AddLabel(frame, t.total_label, "", ui::colour::kResultGreen, 3030, 4680,
                     t.total_width, 285);
  c.total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ui::NameResultLabel(c.total, c.caption);

  // The frame's caption is drawn larger than the controls inside it.
  c.frame->setFont(ui::SansFont(12, true));
  for (QWidget* child : frame->findChildren<QWidget*>()) child->setFont(ui::SmallBold());
}

void Budget::SetUpGrid(ui::GridControl* grid) {
  grid->SetCols(3);
  grid->SetRows(state_.GridRows);
  grid->SetRowHeight(0, 300);
  grid->SetColWidth(0, grid->ColWidth(0) - 20);
  grid->SetColWidth(1, grid->ColWidth(1) + 1900);
  grid->SetColWidth(2, grid->ColWidth(2) + 540);
  for (int col = 0; col < 3; ++col) grid->SetFixedAlignment(col, ui::GridControl::kAlignCentre);
  grid->SetColAlignment(1, ui::GridControl::kAlignLeft);
  grid->SetColAlignment(2, ui::GridControl::kAlignRight);
  grid->SetRow(0);
  for (int col = 0; col < 3; ++col) {
    grid->SetCol(col);
    grid->SetText(kGridHeadings[static_cast<size_t>(col)]);
  }
  grid->SetRow(1);
  grid->SetCol(1);
  grid->SetSelEndRow(1);
  grid->SetSelEndCol(1);
}

void Budget::BuildViewControls() {
  label13_ = AddLabel(this, "Label13", " Show for period", ui::colour::kCaption, 150, 5250, 1700,
                      285);
  auto* period = new ui::DropDownList(this);
  period->OnKeyPress([this](int key) { FreqPeriod_KeyPress(key); });
  period->setObjectName(QStringLiteral("FreqPeriod"));
  for (const BudgetPeriod& p : kBudgetPeriods) period->addItem(QString::fromLatin1(p.list_text));
  period->setCurrentIndex(kAnnualPeriod);
  ui::Place(period, 150, 5550, 1700, 315);
  period->OnListChoice([this](int) { FreqPeriod_Click(); });
  freq_period_ = period;

  label7_ = AddLabel(this, "Label7", " Net Annual Balance", ui::colour::kCaption, 3510, 5265,
                     2370, 285);
  label7_->setAlignment(Qt::AlignCenter);
  net_balance_ = AddLabel(this, "NetBalance", "", ui::colour::kResultGreen, 3510, 5580, 2370, 285);
  net_balance_->setAlignment(Qt::AlignCenter);

  label5_ = AddLabel(this, "Label5", " Sorted by", ui::colour::kCaption, 7560, 5250, 1700, 285);
  auto* sort = new ui::DropDownList(this);
  sort->OnKeyPress([this](int key) { SortBy_KeyPress(key); });
  sort->setObjectName(QStringLiteral("SortBy"));
  for (const SortChoice& choice : kSortChoices) sort->addItem(QString::fromLatin1(choice.list_text));
  sort->setCurrentIndex(0);
  ui::Place(sort, 7560, 5550, 1700, 315);
  sort->OnListChoice([this](int) { SortBy_Click(); });
  sort_by_ = sort;

  for (QComboBox* list : {freq_period_, sort_by_}) {
    QPalette palette = list->palette();
    palette.setColor(QPalette::Button, ui::colour::kInputBox);
    palette.setColor(QPalette::Base, ui::colour::kInputBox);
    palette.setColor(QPalette::ButtonText, ui::colour::kText);
    list->setPalette(palette);
  }

  auto* help = new ui::HelpTextBox(this);
  help->setObjectName(QStringLiteral("HelpTxt"));
  help->OnKeyPress([this](int key) { HelpTxt_KeyPress(key); });
  help_txt_ = help;
  ui::Place(help_txt_, 2565, 1800, 4155, 4095);
  help_txt_->hide();
  ui::NameAfterCaption(freq_period_, label13_);
  ui::NameAfterCaption(sort_by_, label5_);
  ui::NameResultLabel(net_balance_, label7_);
  ui::NameControl(help_txt_, QStringLiteral("Quick help"));
}

void Budget::BuildButtonBar() {
  label14_ = AddLabel(this, "Label14", "", ui::colour::kGrey, 0, 5940, 9470, 420);
  label14_->lower();
  struct Bar {
    const char* name;
    const char* caption;
    int left;
    int width;
    void (Budget::*handler)();
    ui::CommandButton** button;
  };
  const Bar bar[] = {
      {"ExitBudget", "E&xit to Menu", 180, 1425, &Budget::ExitBudget_Click, &exit_budget_},
      {"Ptr2", "To &Printer", 2130, 1245, &Budget::Ptr2_Click, &ptr2_},
      {"Help2", kQuickHelpCaption, 4080, 1365, &Budget::Help2_Click, &help2_},
      {"FilOpen", "&Open File", 6030, 1335, &Budget::FilOpen_Click, &fil_open_},
      {"FilSave", "&Save File", 7980, 1245, &Budget::FilSave_Click, &fil_save_},
  };
  for (const Bar& b : bar) {
    auto handler = b.handler;
    *b.button = AddButton(this, b.name, b.caption, b.left, 6000, b.width, 325,
                          [this, handler] { (this->*handler)(); });
    (*b.button)->setFont(ui::MediumBold());
  }
  help_txt_->raise();
  SetExitButton(exit_budget_);
}

void Budget::SetTabOrder() {
  std::vector<QWidget*> order;
  for (Side side : {Side::Income, Side::Expenses}) {
    const SideControls& c = Of(side);
    order.insert(order.end(), {c.description, c.amount, c.payments, c.add, c.what_if, c.remove,
                               c.add_changed, c.grid});
  }
  order.insert(order.end(), {freq_period_, sort_by_, help_txt_, exit_budget_, ptr2_, help2_,
                             fil_open_, fil_save_});
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}


int Budget::InIncDesc_KeyPress(int key) { return DescriptionKeyPress(Side::Income, key); }
int Budget::InExpDesc_KeyPress(int key) { return DescriptionKeyPress(Side::Expenses, key); }
void Budget::InIncDesc_LostFocus() { DescriptionLostFocus(Side::Income); }
void Budget::InExpDesc_LostFocus() { DescriptionLostFocus(Side::Expenses); }

int Budget::DescriptionKeyPress(Side side, int key) {
  SideControls& c = Of(side);
  // A budget file holds Windows-1252 only; what it cannot hold is refused at typing, before
  // it can start an entry.
  if (key > 127 && !IsCp1252Representable(static_cast<char32_t>(key))) {
    services_.messages.Beep();
    return 0;
  }
  const BoxSpec* box_spec = FindBox(kScreen, TextsOf(side).description_box);
  const KeyEffect effect = BoxKeyPress(*box_spec, key, context_);
  if (key == kKeyEnter) {
    c.amount->setFocus(Qt::TabFocusReason);
    return 0;
  }
  if (effect.beep) services_.messages.Beep();
  if (effect.clear_text) c.description->clear();
  // At most 25 characters are typed. A longer description loaded for change stays whole
  // (the first key empties it anyway), which a plain length limit of the box would cut.
  if (effect.key > 31 && effect.key != 127) {
    const qsizetype kept = c.description->text().size() - c.description->selectedText().size();
    if (kept >= kDescriptionLength) return 0;
  }
  return effect.key;
}

void Budget::DescriptionLostFocus(Side side) {
  const BoxSpec* box_spec = FindBox(kScreen, TextsOf(side).description_box);
  BoxLostFocus(*box_spec, Of(side).description->text().toStdString(), context_);
}


void Budget::AddIncome1_Click() { AddRecord(Side::Income); }
void Budget::AddExpense2_Click() { AddRecord(Side::Expenses); }
void Budget::CorrectRec1_Click() { LoadForChange(Side::Income); }
void Budget::CorrectRec2_Click() { LoadForChange(Side::Expenses); }
void Budget::AddCorRec1_Click() { StoreChange(Side::Income); }
void Budget::AddCorRec2_Click() { StoreChange(Side::Expenses); }
void Budget::DelRecord1_Click() { Delete(Side::Income); }
void Budget::DelRecord2_Click() { Delete(Side::Expenses); }

namespace {

// WorkCells elements of a side's pending amount and payments.
int AmountCell(Side side) { return side == Side::Income ? 1 : 3; }
int PaymentsCell(Side side) { return side == Side::Income ? 2 : 4; }

}  // namespace

void Budget::AddRecord(Side side) {
  SideControls& c = Of(side);
  const std::string description = c.description->text().toStdString();
  if (!EntryComplete(description, c.amount->text().toStdString(),
                     c.payments->text().toStdString(), context_.symbols)) {
    services_.messages.Show(kNotComplete);
    return;
  }
  std::optional<Failure> refused;
  {
    ui::BusyPointer busy;
    refused = model_.AppendRecord(side, description, state_.WorkCells[AmountCell(side)],
                                  state_.WorkCells[PaymentsCell(side)]);
  }
  if (refused) {
    // Nothing was stored; the entry stays in the boxes to be mended.
    services_.messages.Show(*refused);
    return;
  }
  last_side_ = static_cast<int>(side);
  ClearEntryBoxes(side);
  RefreshBudgetView();
}

std::optional<int> Budget::AskRecordNumber(Side side, InRecNum::Purpose purpose,
                                           const Failure& no_records) {
  if (model_.Count(side) == 0) {
    services_.messages.Show(no_records);
    return std::nullopt;
  }
  const int chosen = InRecNum::Ask(purpose, side == Side::Expenses, services_.messages, this);
  if (chosen == 0) return std::nullopt;
  if (chosen < 0 || chosen > model_.Count(side)) {
    services_.messages.Show(kNoSuchRecord);
    return std::nullopt;
  }
  return chosen;
}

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
  state_.WorkCells[AmountCell(side)] = loaded->amount;
  state_.WorkCells[PaymentsCell(side)] = loaded->payments;
  const EntryBoxTexts texts = LoadedEntryTexts(*loaded, context_.symbols);
  SideControls& c = Of(side);
  c.description->setText(FromUtf8(texts.description));
  c.amount->setText(FromUtf8(texts.amount));
  c.payments->setText(FromUtf8(texts.payments));
  state_.EditPending = 0;
  ShowModes();
  c.description->setFocus(Qt::OtherFocusReason);
}

void Budget::StoreChange(Side side) {
  SideControls& c = Of(side);
  const std::string description = c.description->text().toStdString();
  if (!EntryComplete(description, c.amount->text().toStdString(),
                     c.payments->text().toStdString(), context_.symbols)) {
    services_.messages.Show(kNotComplete);
    return;
  }
  last_side_ = static_cast<int>(side);
  std::optional<Failure> refused;
  {
    ui::BusyPointer busy;
    refused = model_.ReplaceRecord(side, description, state_.WorkCells[AmountCell(side)],
                                   state_.WorkCells[PaymentsCell(side)]);
  }
  if (refused) {
    // Nothing was stored: the record keeps its old values, the change ends and the side
    // returns to entry mode, the entry staying in its boxes to be mended.
    services_.messages.Show(kWrongEntry);
    model_.EndChange(side);
  } else {
    ClearEntryBoxes(side);
  }
  RefreshBudgetView();
  ShowModes();
}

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

void Budget::ClearEntryBoxes(Side side) {
  SideControls& c = Of(side);
  c.description->clear();
  c.amount->clear();
  c.payments->clear();
}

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


void Budget::RefreshBudgetView() {
  if (const auto key = FindSortKey(sort_by_->currentText().toStdString())) sort_key_ = *key;
  if (const auto period = FindPeriod(freq_period_->currentText().toStdString()))
    period_index_ = *period;

  BudgetView view;
  {
    ui::BusyPointer busy;
    view = RefreshBudget(model_, sort_key_, Period(), state_.CurrencySymbol, context_.symbols);
    ShowSide(Side::Income, view.income);
    ShowSide(Side::Expenses, view.expenses);
  }
  for (const Failure& failure : view.failures) services_.messages.Show(failure);

  QPalette palette = net_balance_->palette();
  palette.setColor(QPalette::WindowText, view.net.negative ? QColor(255, 0, 0) : ui::colour::kText);
  net_balance_->setPalette(palette);
  label7_->setText(FromUtf8(view.net.caption));
  net_balance_->setText(FromUtf8(view.net.text.value_or(std::string())));

  Of(last_side_ == static_cast<int>(Side::Income) ? Side::Income : Side::Expenses)
      .description->setFocus(Qt::OtherFocusReason);
  last_side_ = kNoSide;
  budget_unsaved_ = 1;
}

void Budget::ShowSide(Side side, const SideView& view) {
  SideControls& c = Of(side);
  ui::GridControl& grid = *c.grid;
  state_.GridRows = static_cast<std::int16_t>(view.grid_rows);
  {
    ui::GridControl::UpdateBlock block(grid);
    grid.SetRows(view.grid_rows);
    const int last_row = grid.Rows() - 1;
    grid.SetSelStartRow(1);
    grid.SetSelStartCol(1);
    grid.SetSelEndRow(last_row);
    grid.SetSelEndCol(grid.Cols() - 1);
    grid.SetFillMode(1);
    grid.SetText("");
    grid.SetFillMode(0);
    grid.SetCol(0);
    for (int row = 1; row <= last_row; ++row) {
      grid.SetRow(row);
      grid.SetText("");
    }
    grid.SetRow(0);
    for (int col = 0; col < 3; ++col) {
      grid.SetCol(col);
      grid.SetText(kGridHeadings[static_cast<size_t>(col)]);
    }
    std::vector<std::vector<std::string>> cells;
    cells.reserve(view.rows.size());
    for (const auto& row : view.rows) cells.push_back({row[0], row[1], row[2]});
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
  c.total->setText(FromUtf8(view.total_text.value_or(std::string())));
}

void Budget::FreqPeriod_Click() { ListChosen(); }
void Budget::SortBy_Click() { ListChosen(); }

void Budget::ListChosen() {
  // With both sides empty a choice changes nothing on the screen.
  for (Side side : {Side::Income, Side::Expenses}) {
    if (model_.Count(side) == 0) continue;
    Of(side).grid->setFocus(Qt::OtherFocusReason);
    RefreshBudgetView();
  }
}

int Budget::RefuseKey(std::string_view box, int key) {
  const KeyEffect effect = BoxKeyPress(*FindBox(kScreen, box), key, context_);
  if (effect.beep) services_.messages.Beep();
  return effect.key;
}

int Budget::FreqPeriod_KeyPress(int key) { return RefuseKey("FreqPeriod", key); }
int Budget::SortBy_KeyPress(int key) { return RefuseKey("SortBy", key); }
int Budget::HelpTxt_KeyPress(int key) { return RefuseKey("HelpTxt", key); }


void Budget::Help2_Click() {
  const bool opening = help2_->text() == QLatin1String(kQuickHelpCaption);
  QString text = FromUtf8(QuickHelpText());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  help_txt_->setPlainText(text);
  if (opening) {
    help_txt_->show();
    help_txt_->raise();
    help2_->setText(QLatin1String(kCloseHelpCaption));
    help_txt_->setFocus(Qt::OtherFocusReason);
  } else {
    help_txt_->hide();
    help2_->setText(QLatin1String(kQuickHelpCaption));
  }
}

void Budget::Ptr2_Click() {
  // The statement of the period and order of the last refresh, as the screen shows them.
  ui::RunReport(services_, kStatementDocumentTitle,
                {kStatementNothingText, kStatementNothingTitle},
                [this](const ui::HeaderPrompt& ask_header, PrintSink& sink) {
                  return PrintBudgetStatement(model_, Period(), ask_header, state_, sink,
                                              context_.symbols);
                });
}

void Budget::ShowScreenAgain() { ui::ShowInFront(this); }

void Budget::FilOpen_Click() {
  host_.ShowBackground();
  hide();
  state_.ViewMode = 1;
  const std::string name_before = names_.BudgetFileName;
  FileDir::RunDialogStep(state_, services_.files, names_, this);
  ReadChosenFile(name_before);
}

void Budget::OpenFile(const std::string& path) {
  host_.ShowBackground();
  hide();
  state_.ViewMode = 1;
  const std::string name_before = names_.BudgetFileName;
  // What the dialog step sets from the path it is given.
  names_.BudgetFilePath = path;
  const QFileInfo chosen(QString::fromStdString(path));
  names_.BudgetFileName = chosen.isFile() ? BareFileName(path) : std::string();
  names_.folder = chosen.absolutePath().toStdString();
  ReadChosenFile(name_before);
}

void Budget::DropFile(const std::string& path) {
  if (budget_unsaved_ == 1 && !model_.Empty()) {
    const ui::MessageAnswer answer =
        services_.messages.Show(LeaveQuestionText(names_.BudgetFileName), kLeaveQuestionTitle,
                                ui::MessageButtons::YesNo);
    if (answer == ui::MessageAnswer::Yes) return;
  }
  OpenFile(path);
}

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
      names_.BudgetFileName = BareFileName(names_.BudgetFilePath);
    }
  }
  state_.ViewMode = 0;
  names_.BudgetFilePath.clear();
  ShowScreenAgain();
  ShowModes();  // an opened file ends any change pending on either side
  RefreshBudgetView();
}

void Budget::FilSave_Click() {
  host_.ShowBackground();
  hide();
  if (model_.Empty()) {
    services_.messages.Show(kNoRecordsToSave);
  } else {
    state_.ViewMode = 2;
    const std::string name_before = names_.BudgetFileName;
    FileDir::RunDialogStep(state_, services_.files, names_, this);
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
        budget_unsaved_ = 0;
      }
    }
  }
  state_.ViewMode = 0;
  names_.BudgetFilePath.clear();
  ShowScreenAgain();
}

void Budget::ExitBudget_Click() {
  if (budget_unsaved_ == 1 && !model_.Empty()) {
    const ui::MessageAnswer answer =
        services_.messages.Show(LeaveQuestionText(names_.BudgetFileName), kLeaveQuestionTitle,
                                ui::MessageButtons::YesNo);
    if (answer == ui::MessageAnswer::Yes) return;
  }
  budget_unsaved_ = 0;
  names_.BudgetFileName.clear();
  state_.ReportNotes = {};
  state_.GraphValues.Discard();
  state_.WorkCells.clear();
  model_.Clear();
  state_.EditPending = 0;
  state_.ViewMode = 0;
  host_.ReturnToMenu();
}

}  // namespace plenvora::budget
