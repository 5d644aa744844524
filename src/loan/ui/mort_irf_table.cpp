#include "loan/ui/mort_irf_table.h"

#include <QEvent>
#include <QRadioButton>
#include <string>

#include "platform/ui/accessibility.h"
#include "platform/ui/command_button.h"
#include "platform/ui/control_table.h"
#include "platform/ui/look.h"

namespace plenvora::loan {
namespace {

using ui::Colour;
using ui::Font;
using ui::Kind;

// The options' captions are the days table's own (literals, so their data ends in a null).
constexpr const char* Caption(int index) {
  return kDaysFactors[static_cast<std::size_t>(index)].caption.data();
}

// The dialog's controls; places and sizes in twips, the options' inside the frame: 365.25
// to 363 days down the left, 362 to 360 down the right.
const ui::Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align, in
    {"Frame1", Kind::kFrame, " Change interest rate factor - days ", 60, 120, 3255, 2445},
    {"IRFactor0", Kind::kOption, Caption(0), 450, 450, 915, 315,
     Colour::kOwn, Font::kWindow, {}, "Frame1"},
    {"IRFactor1", Kind::kOption, Caption(1), 450, 900, 915, 315,
     Colour::kOwn, Font::kWindow, {}, "Frame1"},
    {"IRFactor2", Kind::kOption, Caption(2), 450, 1350, 915, 315,
     Colour::kOwn, Font::kWindow, {}, "Frame1"},
    {"IRFactor3", Kind::kOption, Caption(3), 450, 1750, 915, 315,
     Colour::kOwn, Font::kWindow, {}, "Frame1"},
    {"IRFactor4", Kind::kOption, Caption(4), 2000, 450, 915, 315,
     Colour::kOwn, Font::kWindow, {}, "Frame1"},
    {"IRFactor5", Kind::kOption, Caption(5), 2000, 900, 915, 315,
     Colour::kOwn, Font::kWindow, {}, "Frame1"},
    {"IRFactor6", Kind::kOption, Caption(6), 2000, 1350, 915, 315,
     Colour::kOwn, Font::kWindow, {}, "Frame1"},
    {"ExitMort", Kind::kButton, "E&xit", 1080, 2820, 1245, 375},
};

}  // namespace

MortIRFTable::MortIRFTable(LoanPlannerValues& planner, QWidget* parent)
    : FixedDialog(QStringLiteral("Accelerated payments"), 3195, 2010, 3405, 3270, parent),
      planner_(planner) {
  setObjectName(QStringLiteral("MortIRFTable"));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::SmallBold());

  const ui::Controls c = ui::Build(this, kControls);
  for (int i = 0; i < 7; ++i) {
    QRadioButton* option = c.Get<QRadioButton>("IRFactor" + std::to_string(i));
    option->installEventFilter(this);
    connect(option, &QRadioButton::clicked, this, [this, i] { IRFactor_Click(i); });
    options_[i] = option;
  }
  exit_mort_ = c.Get<ui::CommandButton>("ExitMort");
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

// A radio button has no signal for losing the focus, so the filter installed on each option
// catches FocusOut. It only looks on: the event goes to the base class, whose answer decides
// whether the option still receives it.
bool MortIRFTable::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (int i = 0; i < 7; ++i)
      if (watched == options_[i]) IRFactor_LostFocus(i);
  }
  return FixedDialog::eventFilter(watched, event);
}

}  // namespace plenvora::loan
