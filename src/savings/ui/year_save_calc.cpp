/*
 * Builds the dialog, binds its two boxes to the input-box protocol and turns their values into a
 * year-end amount. A box writes its number into its work cell when it loses focus; the option and
 * Calculate handlers share one routine that reads those cells, keeps the amount and shows it.
 * Insert copies the kept amount to the planner, and the exit zeroes the dialog's own two cells.
 */
#include "savings/ui/year_save_calc.h"

#include <QLabel>
#include <QRadioButton>

#include "platform/ui/accessibility.h"
#include "platform/ui/command_button.h"
#include "platform/ui/control_table.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"
#include "savings/year_amount.h"

namespace plenvora::savings {
namespace {

// Cell 2 belongs to the planner's box InInvest. Cells 7 and 8 must agree with the YearSaveCalc
// rows of the box table, because the protocol writes there and CalcYearAmount reads there.
constexpr int kWorkCellYearlyAmount = 2;
constexpr int kWorkCellRate = 7;
constexpr int kWorkCellDeposit = 8;

using ui::Align;
using ui::Colour;
using ui::Font;
using ui::Kind;

// The dialog's controls; places and sizes in twips.
const ui::Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align
    {"Label2", Kind::kLabel, " Amount of each Investment", 90, 135, 2535, 315, Colour::kCaption,
     Font::kSmallBold, Align::kTopLeft},
    {"inDeposit", Kind::kBox, "", 2655, 135, 1365, 315, Colour::kInputBox, Font::kSmallBold},
    {"Label3", Kind::kLabel, " Annual Interest/Growth (%)", 90, 585, 2535, 315, Colour::kCaption,
     Font::kSmallBold, Align::kTopLeft},
    {"inRate", Kind::kBox, "", 2655, 585, 1365, 315, Colour::kInputBox, Font::kSmallBold},
    {"Label4", Kind::kLabel, " Amount at end of Year", 90, 1035, 2535, 315, Colour::kCaption,
     Font::kSmallBold, Align::kTopLeft},
    {"ResultAnt", Kind::kLabel, "", 2655, 1035, 1365, 315, Colour::kResultGreen,
     Font::kSmallBold, Align::kLeft},
    {"Label1", Kind::kLabel, "       Invested", 4095, 120, 1545, 1230, Colour::kCaption,
     Font::kSmallBold, Align::kTopLeft},
    // On the cyan box "Invested" that groups them.
    {"Option1", Kind::kOption, "Monthly", 4140, 360, 1440, 285, Colour::kCaption,
     Font::kSmallBold},
    {"Option2", Kind::kOption, "Quarterly", 4140, 630, 1440, 315, Colour::kCaption,
     Font::kSmallBold},
    {"Option3", Kind::kOption, "Semiannually", 4140, 930, 1440, 345, Colour::kCaption,
     Font::kSmallBold},
    {"Label5", Kind::kLabel, "", 0, 1530, 5775, 420, Colour::kGrey, Font::kSmallBold,
     Align::kTopLeft},
    {"YExit", Kind::kButton, "E&xit", 135, 1590, 1215, 325},
    {"YInsert", Kind::kButton, "&Insert", 2205, 1590, 1365, 325},
    {"YCalc", Kind::kButton, "&Calculate", 4365, 1590, 1215, 325},
};

}  // namespace

// The context's start-editing step captures this dialog, and the boxes' bindings point at
// context_, so the context has to live as long as the boxes can send events.
YearSaveCalc::YearSaveCalc(SharedState& state, ui::Services& services,
                           std::function<void(const std::string&)> show_yearly_amount,
                           QWidget* parent)
    : ui::FixedDialog(QString::fromLatin1(kYearSaveCaption), 2940, 2730, 5790, 1950, parent),
      state_(state),
      services_(services),
      context_{state.EditPending, state.WorkCells, state.CurrencySymbol,
               services.conventions.symbols, [this] { ClearResult(); }},
      show_yearly_amount_(std::move(show_yearly_amount)) {
  setObjectName(QStringLiteral("YearSaveCalc"));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::MediumBold());

  const ui::Controls c = ui::Build(this, kControls);
  in_deposit_ = c.Get<ui::ProtocolBox>("inDeposit");
  in_rate_ = c.Get<ui::ProtocolBox>("inRate");
  result_ant_ = c.Get<QLabel>("ResultAnt");
  option1_ = c.Get<QRadioButton>("Option1");
  option2_ = c.Get<QRadioButton>("Option2");
  option3_ = c.Get<QRadioButton>("Option3");
  auto* exit = c.Get<ui::CommandButton>("YExit");
  auto* insert = c.Get<ui::CommandButton>("YInsert");
  auto* calc = c.Get<ui::CommandButton>("YCalc");

  ui::NameAfterCaption(in_deposit_, c.Get<QLabel>("Label2"));
  ui::NameAfterCaption(in_rate_, c.Get<QLabel>("Label3"));
  ui::NameResultLabel(result_ant_, c.Get<QLabel>("Label4"));
  // The cyan box behind the options says what they choose.
  for (QRadioButton* option : {option1_, option2_, option3_})
    option->setAccessibleDescription(ui::NameFromCaption(c.Get<QLabel>("Label1")->text()));

  // The object name is the lookup key and has to match the table's spelling exactly, case
  // included; FindBox returns nullptr for a name it does not hold.
  for (ui::ProtocolBox* box : {in_deposit_, in_rate_}) {
    ui::ProtocolBinding binding;
    binding.box_spec = FindBox("YearSaveCalc", box->objectName().toStdString());
    binding.context = &context_;
    binding.messages = &services_.messages;
    ui::BindProtocol(box, std::move(binding));
  }
  // A click, a keyboard step between the options, or a second click on the chosen one:
  // each recalculates with the option's frequency.
  connect(option1_, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  connect(option2_, &QRadioButton::clicked, this, [this] { Option2_Click(); });
  connect(option3_, &QRadioButton::clicked, this, [this] { Option3_Click(); });
  exit->OnClick([this] { YExit_Click(); });
  SetWayOut(exit);  // its only way out
  insert->OnClick([this] { YInsert_Click(); });
  calc->OnClick([this] { YCalc_Click(); });

  // Qt places the second widget after the first, so the calls must run in chain order, each
  // starting from the widget the previous one placed.
  setTabOrder(in_deposit_, in_rate_);
  setTabOrder(in_rate_, option1_);
  setTabOrder(option1_, option2_);
  setTabOrder(option2_, option3_);
  setTabOrder(option3_, exit);
  setTabOrder(exit, insert);
  setTabOrder(insert, calc);
  ui::TabToChosenOption(this);
  in_deposit_->setFocus(Qt::OtherFocusReason);

  // Runs last because it uses the option buttons and the result label fetched above.
  Form_Load();
}

// Checking a button from code does not emit clicked, so the handler is called directly.
void YearSaveCalc::Form_Load() {
  option1_->setChecked(true);
  Option1_Click();
}

// This replaces the protocol's default step, which would set the flag itself. Without the
// assignment here the next key would clear the box again, and losing focus would not store the
// number.
void YearSaveCalc::ClearResult() {
  result_ant_->clear();
  state_.EditPending = 1;
}

// Works from the stored cells, not the boxes' text. A deposit of 100 at 12 percent monthly earns 1
// per period; the periods 1 to 12 add up to 78, so the result is 1,200 + 78 = 1,278.00. Quarterly
// gives 400 + 3 x 10 = 430.00.
void YearSaveCalc::CalcYearAmount() {
  // Zeroed first, so a rate of 0 or a failure does not leave the previous amount behind.
  year_amount_ = Currency();
  const DepositFrequency frequency = option3_->isChecked()   ? DepositFrequency::kSemiannually
                                     : option2_->isChecked() ? DepositFrequency::kQuarterly
                                                             : DepositFrequency::kMonthly;
  // The qualifier is needed: the member function of the same name hides the free one.
  const Outcome<YearAmountResult> result = savings::CalcYearAmount(
      state_.WorkCells.at(kWorkCellDeposit), state_.WorkCells.at(kWorkCellRate), frequency);
  if (!result) {
    // Only a deposit near the currency's limit gets here; the label keeps no stale amount.
    result_ant_->clear();
    services_.messages.Show(result.failure());
    return;
  }
  if (!result->computed) return;  // a rate of 0 leaves the label as it is
  year_amount_ = result->amount;
  result_ant_->setText(QString::fromStdString(
      YearAmountLabel(year_amount_, state_.CurrencySymbol, context_.symbols)));
}

void YearSaveCalc::Option1_Click() { CalcYearAmount(); }
void YearSaveCalc::Option2_Click() { CalcYearAmount(); }
void YearSaveCalc::Option3_Click() { CalcYearAmount(); }
void YearSaveCalc::YCalc_Click() { CalcYearAmount(); }

// The cell is what the planner calculates from; the callback updates the text its box shows. Both
// get the same amount, so screen and calculation agree. An empty callback is skipped, since
// calling it would throw.
void YearSaveCalc::YInsert_Click() {
  state_.WorkCells.at(kWorkCellYearlyAmount) = year_amount_;
  if (show_yearly_amount_)
    show_yearly_amount_(YearAmountLabel(year_amount_, state_.CurrencySymbol, context_.symbols));
}

// Zeroing the rate also means that the calculation made at the next opening stops early and leaves
// the new label empty. The planner's cell 2 is not touched, so an inserted amount survives the
// exit.
void YearSaveCalc::YExit_Click() {
  state_.WorkCells.at(kWorkCellDeposit) = Currency();
  state_.WorkCells.at(kWorkCellRate) = Currency();
  accept();
}

}  // namespace plenvora::savings
