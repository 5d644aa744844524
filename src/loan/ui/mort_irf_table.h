#pragma once
// "Accelerated payments": the days-in-year choice for the two-week and weekly rates.
//
// Clicking an option only notes its index (`IRFactorIndex`); the three values are taken
// from the table when an option loses the focus, from the index clicked last rather than
// the option losing it. Leaving the dialog always moves the focus off the options, and
// "E&xit" takes the values once more before closing, so the choice is in force whatever
// way the dialog was left.

#include <QObject>

#include "loan/loan_screen.h"
#include "platform/ui/fixed_window.h"

class QRadioButton;

namespace plenvora::ui {
class CommandButton;
}

namespace plenvora::loan {

class MortIRFTable : public ui::FixedDialog {
  Q_OBJECT
 public:
  explicit MortIRFTable(LoanPlannerValues& planner, QWidget* parent = nullptr);

  void IRFactor_Click(int index);
  void IRFactor_LostFocus(int index);
  void ExitMort_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LoanPlannerValues& planner_;
  QRadioButton* options_[7] = {};
  ui::CommandButton* exit_mort_ = nullptr;
};

}  // namespace plenvora::loan
