#pragma once
// "Additional Payments": one grid row per year of the term with the amounts entered so
// far; a year number and an amount at a time. An amount is stored as soon as its box is
// left; "&OK" counts the years that hold one, "&Erase all" sets them all back to 0. Both
// close the dialog, which is created at each opening.

#include "base/display_pattern.h"
#include "loan/loan_screen.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

namespace plenvora::ui {
class CommandButton;
class GridControl;
class ProtocolBox;
}  // namespace plenvora::ui

namespace plenvora::loan {

class MortPrePay : public ui::FixedDialog {
  Q_OBJECT
 public:
  // Reads the term from `WorkCells` element 3 and sets `GridRows`; works on the planner's
  // `AddPayments` and `AddPayCount`.
  MortPrePay(SharedState& state, LoanPlannerValues& planner, ui::Services& services,
             QWidget* parent = nullptr);

  void SetupPrePayGrid();
  int InYear_KeyPress(int key);
  void InYear_LostFocus();
  int InPayment_KeyPress(int key);
  void InPayment_LostFocus();
  void UsePrePay_Click();
  void DoNotUse_Click();

  int TermYears() const { return term_years_; }
  int EntryYear() const { return entry_year_; }

 private:
  SharedState& state_;
  LoanPlannerValues& planner_;
  ui::Services& services_;
  NumberSymbols symbols_;
  int term_years_ = 0;
  int entry_year_ = 0;
  ui::ProtocolBox* in_year_ = nullptr;
  ui::ProtocolBox* in_payment_ = nullptr;
  ui::GridControl* grid_ = nullptr;
  ui::CommandButton* use_pre_pay_ = nullptr;
  ui::CommandButton* do_not_use_ = nullptr;
};

}  // namespace plenvora::loan
