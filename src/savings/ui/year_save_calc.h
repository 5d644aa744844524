#pragma once
// YearSaveCalc, "Investments made during each Year": turns a regular deposit, a yearly
// rate and the deposit frequency into the amount the deposits reach by the end of one
// year (savings/year_amount.h), and inserts that amount as the savings planner's yearly
// amount. Modal; opened by the planner's "&Year" button and left only through "E&xit".
//
// The two boxes follow the input-box protocol (inDeposit -> WorkCells 8, inRate -> 7) on
// the run's one EditPending flag; their start-editing step also empties the result label
// ResultAnt. Each option recalculates at once. The dialog needs the savings planner's
// WorkCells (elements 0 to 8).

#include <functional>
#include <string>

#include "base/currency.h"
#include "base/display_pattern.h"
#include "base/input_protocol.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

class QLabel;
class QRadioButton;

namespace plenvora::ui {
class CommandButton;
class ProtocolBox;
}  // namespace plenvora::ui

namespace plenvora::savings {

class YearSaveCalc : public ui::FixedDialog {
  Q_OBJECT
 public:
  // `show_yearly_amount` puts a text into the planner's box InInvest (Insert).
  YearSaveCalc(SharedState& state, ui::Services& services,
               std::function<void(const std::string& text)> show_yearly_amount,
               QWidget* parent = nullptr);

  // The last amount at the end of the year, in whole cents; 0 until a calculation.
  Currency YearAmount() const { return year_amount_; }

  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void YCalc_Click();
  void YInsert_Click();
  void YExit_Click();

 private:
  void Form_Load();
  void CalcYearAmount();
  // The boxes' start-editing step.
  void ClearResult();

  SharedState& state_;
  ui::Services& services_;
  ProtocolContext context_;
  std::function<void(const std::string&)> show_yearly_amount_;
  Currency year_amount_;

  ui::ProtocolBox* in_deposit_ = nullptr;
  ui::ProtocolBox* in_rate_ = nullptr;
  QLabel* result_ant_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QRadioButton* option3_ = nullptr;
};

inline constexpr const char* kYearSaveCaption = "Investments made during each Year";

}  // namespace plenvora::savings
