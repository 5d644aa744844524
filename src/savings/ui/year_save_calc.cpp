#include "savings/ui/year_save_calc.h"

#include <QLabel>
#include <QRadioButton>

#include "savings/year_amount.h"
#include "shell/ui/accessibility.h"
#include "shell/ui/command_button.h"
#include "shell/ui/look.h"
#include "shell/ui/protocol_box.h"

namespace plenvora::savings {
namespace {

constexpr int kWorkCellYearlyAmount = 2;
constexpr int kWorkCellRate = 7;
constexpr int kWorkCellDeposit = 8;

QLabel* AddLabel(QWidget* parent, const char* name, const char* caption, const QColor& colour,
                 int left, int top, int width, int height) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(ui::SmallBold());
  ui::StyleBorderedLabel(label, colour);
  ui::Place(label, left, top, width, height);
  return label;
}

ui::ProtocolBox* AddBox(QWidget* parent, const char* name, int left, int top) {
  auto* box = new ui::ProtocolBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(ui::SmallBold());
  ui::StyleInputBox(box);
  ui::Place(box, left, top, 1365, 315);
  return box;
}

QRadioButton* AddOption(QWidget* parent, const char* name, const char* caption, int top,
                        int height) {
  auto* option = new QRadioButton(QString::fromLatin1(caption), parent);
  option->setObjectName(QString::fromLatin1(name));
  option->setFont(ui::SmallBold());
  // On the cyan box "Invested" that groups them.
  ui::SetBackground(option, ui::colour::kCaption);
  ui::Place(option, 4140, top, 1440, height);
  return option;
}

ui::CommandButton* AddButton(QWidget* parent, const char* name, const char* caption, int left,
                             int width) {
  auto* button = new ui::CommandButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  ui::Place(button, left, 1590, width, 325);
  return button;
}

}  // namespace

YearSaveCalc::YearSaveCalc(SharedState& state, ui::Services& services, NumberSymbols symbols,
                           std::function<void(const std::string&)> show_yearly_amount,
                           QWidget* parent)
    : ui::FixedDialog(QString::fromLatin1(kYearSaveCaption), 2940, 2730, 5790, 1950, parent),
      state_(state),
      services_(services),
      context_{state.EditPending, state.WorkCells, state.CurrencySymbol, std::move(symbols),
               [this] { ClearResult(); }},
      show_yearly_amount_(std::move(show_yearly_amount)) {
  setObjectName(QStringLiteral("YearSaveCalc"));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::MediumBold());

  QLabel* label2 = AddLabel(this, "Label2", " Amount of each Investment", ui::colour::kCaption,
                            90, 135, 2535, 315);
  in_deposit_ = AddBox(this, "inDeposit", 2655, 135);
  QLabel* label3 = AddLabel(this, "Label3", " Annual Interest/Growth (%)", ui::colour::kCaption,
                            90, 585, 2535, 315);
  in_rate_ = AddBox(this, "inRate", 2655, 585);
  QLabel* label4 = AddLabel(this, "Label4", " Amount at end of Year", ui::colour::kCaption, 90,
                            1035, 2535, 315);
  result_ant_ = AddLabel(this, "ResultAnt", "", ui::colour::kResultGreen, 2655, 1035, 1365, 315);
  result_ant_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QLabel* label1 = AddLabel(this, "Label1", "       Invested", ui::colour::kCaption, 4095, 120,
                            1545, 1230);
  option1_ = AddOption(this, "Option1", "Monthly", 360, 285);
  option2_ = AddOption(this, "Option2", "Quarterly", 630, 315);
  option3_ = AddOption(this, "Option3", "Semiannually", 930, 345);
  ui::NameAfterCaption(in_deposit_, label2);
  ui::NameAfterCaption(in_rate_, label3);
  ui::NameResultLabel(result_ant_, label4);
  // The cyan box behind the options says what they choose.
  for (QRadioButton* option : {option1_, option2_, option3_})
    option->setAccessibleDescription(ui::NameFromCaption(label1->text()));
  AddLabel(this, "Label5", "", ui::colour::kGrey, 0, 1530, 5775, 420);
  ui::CommandButton* exit = AddButton(this, "YExit", "E&xit", 135, 1215);
  ui::CommandButton* insert = AddButton(this, "YInsert", "&Insert", 2205, 1365);
  ui::CommandButton* calc = AddButton(this, "YCalc", "&Calculate", 4365, 1215);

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
  insert->OnClick([this] { YInsert_Click(); });
  calc->OnClick([this] { YCalc_Click(); });

  setTabOrder(in_deposit_, in_rate_);
  setTabOrder(in_rate_, option1_);
  setTabOrder(option1_, option2_);
  setTabOrder(option2_, option3_);
  setTabOrder(option3_, exit);
  setTabOrder(exit, insert);
  setTabOrder(insert, calc);
  ui::TabToChosenOption(this);
  in_deposit_->setFocus(Qt::OtherFocusReason);

  Form_Load();
}

void YearSaveCalc::Form_Load() {
  option1_->setChecked(true);
  Option1_Click();
}

void YearSaveCalc::ClearResult() {
  result_ant_->clear();
  state_.EditPending = 1;
}

void YearSaveCalc::CalcYearAmount() {
  year_amount_ = Currency();
  const DepositFrequency frequency = option3_->isChecked()   ? DepositFrequency::kSemiannually
                                     : option2_->isChecked() ? DepositFrequency::kQuarterly
                                                             : DepositFrequency::kMonthly;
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

void YearSaveCalc::YInsert_Click() {
  state_.WorkCells.at(kWorkCellYearlyAmount) = year_amount_;
  if (show_yearly_amount_)
    show_yearly_amount_(YearAmountLabel(year_amount_, state_.CurrencySymbol, context_.symbols));
}

void YearSaveCalc::YExit_Click() {
  state_.WorkCells.at(kWorkCellDeposit) = Currency();
  state_.WorkCells.at(kWorkCellRate) = Currency();
  accept();
}

}  // namespace plenvora::savings
