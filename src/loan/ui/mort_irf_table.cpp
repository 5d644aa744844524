#include "loan/ui/mort_irf_table.h"

#include <QEvent>
#include <QGroupBox>
#include <QRadioButton>

#include "platform/ui/accessibility.h"
#include "platform/ui/command_button.h"
#include "platform/ui/look.h"

namespace plenvora::loan {

MortIRFTable::MortIRFTable(LoanPlannerValues& planner, QWidget* parent)
    : FixedDialog(QStringLiteral("Accelerated payments"), 3195, 2010, 3405, 3270, parent),
      planner_(planner) {
  setObjectName(QStringLiteral("MortIRFTable"));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::SmallBold());

  auto* frame = new QGroupBox(QStringLiteral(" Change interest rate factor - days "), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  ui::Place(frame, 60, 120, 3255, 2445);
  // Left column 0..3, right column 4..6; places inside the frame.
  constexpr int kLefts[7] = {450, 450, 450, 450, 2000, 2000, 2000};
  constexpr int kTops[7] = {450, 900, 1350, 1750, 450, 900, 1350};
  for (int i = 0; i < 7; ++i) {
    const std::string_view caption = kDaysFactors[static_cast<std::size_t>(i)].caption;
    auto* option = new QRadioButton(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), frame);
    option->setObjectName(QStringLiteral("IRFactor%1").arg(i));
    ui::Place(option, kLefts[i], kTops[i], 915, 315);
    option->installEventFilter(this);
    connect(option, &QRadioButton::clicked, this, [this, i] { IRFactor_Click(i); });
    options_[i] = option;
  }

  exit_mort_ = new ui::CommandButton(QStringLiteral("E&xit"), this);
  exit_mort_->setObjectName(QStringLiteral("ExitMort"));
  ui::Place(exit_mort_, 1080, 2820, 1245, 375);
  exit_mort_->OnClick([this] { ExitMort_Click(); });
  SetWayOut(exit_mort_);  // its only way out

  // Load: the option of the current index, which notes the same index.
  const int index = planner_.IRFactorIndex >= 0 && planner_.IRFactorIndex < 7
                        ? planner_.IRFactorIndex
                        : kDefaultDaysFactorIndex;
  options_[index]->setChecked(true);
  IRFactor_Click(index);
  options_[index]->setFocus(Qt::OtherFocusReason);
  ui::TabToChosenOption(this);
}

void MortIRFTable::IRFactor_Click(int index) {
  planner_.IRFactorIndex = static_cast<std::int16_t>(index);
}

void MortIRFTable::IRFactor_LostFocus(int /*index*/) { planner_.ApplyDaysFactor(); }

void MortIRFTable::ExitMort_Click() {
  planner_.ApplyDaysFactor();
  done(QDialog::Accepted);
}

bool MortIRFTable::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (int i = 0; i < 7; ++i)
      if (watched == options_[i]) IRFactor_LostFocus(i);
  }
  return FixedDialog::eventFilter(watched, event);
}

}  // namespace plenvora::loan
