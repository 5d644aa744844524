#pragma once
// The loan planner window "Mortgage Tables" / "Personal Loan Tables" (by `LoanKind`, set by
// the menu before the window is built). Five inputs down the left, the seven result labels
// along the top, the schedule grid `MGrid` (or the quick help `MTextBox` in its place) in
// the middle, the commands along the bottom.
//
// Event handlers are named after the control and event they serve. The numeric boxes
// follow the shared input-box protocol (base/input_protocol.h, bound with BindProtocol),
// with ResetLoanResults as their start-editing step: InPrincipal_KeyPress,
// InPrincipal_KeyDown, InPrincipal_LostFocus and the same for InRate and InTerm are the
// protocol's; the screen adds InTerm_LostFocus (the term limit, before the rereading) and
// the list choices InRate_Click and InTerm_Click.
//
// Every command button takes the focus before its handler runs (ui::CommandButton), so the
// box being left has been reread when the command reads the cells.
//
// Modal dialogs (MortPrePay, MortIRFTable, MortDateInput) are built at each opening and
// run through the window's `Services::run_dialog`, exec() unless a test sets one.

#include <functional>
#include <optional>
#include <string>

#include "base/dates.h"
#include "base/display_pattern.h"
#include "base/input_protocol.h"
#include "loan/amortization.h"
#include "loan/loan_screen.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace plenvora::ui {
class CommandButton;
class DropDownList;
class GridControl;
class ProtocolBox;
enum class ReportOutput;
}  // namespace plenvora::ui

namespace plenvora::loan {

class MortgageCalc : public ui::ScreenWindow {
  Q_OBJECT
 public:
  // Load: creates the planner's tables in `state` and sets the presets for
  // `state.LoanKind`. `host` takes the window back to the menu at "E&xit to Menu".
  MortgageCalc(SharedState& state, ui::Services& services, ui::ScreenHost& host,
               QWidget* parent = nullptr);
  ~MortgageCalc() override;

  // The planner's start-editing step: empties the result labels, sets EditPending; unless
  // the help text is on screen, also empties the help text and the grid, closes the help
  // and sets ResultRows to 0.
  void ResetLoanResults();
  void SetupLoanGrid();
  // Sizes the grid for GridRows (with room for the applied list) and empties it below the
  // heading row.
  void ClearLoanGrid();

  void InTerm_LostFocus();  // the limit check; the protocol rereads the box after it
  void InRate_Click();
  void InTerm_Click();
  void Comperiod_Click();
  void FreqPmt_Click();
  void Comperiod_KeyPress(int key);
  void FreqPmt_KeyPress(int key);
  void MTextBox_KeyPress(int key);
  void Option1_Click();
  void Option2_Click();
  void MDateNumber_Click();
  void MAddPrePay_Click();
  void MShowIRF_Click();
  void MCalc_Click();
  void MHelp_Click();
  void MGraphs_Click();
  void MPrinter_Click();
  // The report To Printer prints, to the printer, the preview (Ctrl+P, the grid's "Print
  // Preview...") or a PDF (the grid's "Save as PDF...").
  void PrintReport(ui::ReportOutput output);
  // The grid's "Save as CSV...": the schedule of the last calculation, as plenvora-calc's csv.
  void SaveScheduleCsv();
  void MExit_Click();

  // The inputs Calculate hands the engine: the cells the boxes store, the list choices, the
  // planner's own values and the first payment date (today when it does not read).
  LoanInputs ReadInputs() const;
  // A calculation on screen: the seven result labels (those a failure formed), and the
  // grid when it completed. Reads `GridRows` for the grid's size.
  void ShowResults(const LoanOutcome& outcome);

  // For the report and the tests.
  const LoanPlannerValues& planner() const { return planner_; }
  LoanPlannerValues& planner() { return planner_; }
  const std::optional<LoanResult>& last_result() const { return last_result_; }
  const ShortDateForm& dates() const { return dates_; }

 private:
  void BuildControls();
  void BindBoxes();
  void RefusingListKey(const char* list, int key);
  void ClearGridData();
  // The last calculation while it matches the boxes, else nullptr.
  const LoanResult* CurrentResult() const;

  SharedState& state_;
  ui::Services& services_;
  ui::ScreenHost& host_;
  ShortDateForm dates_;
  NumberSymbols symbols_;
  LoanPresets presets_;
  LoanPlannerValues planner_;
  ProtocolContext context_;
  std::optional<LoanResult> last_result_;

  ui::ProtocolBox* in_principal_ = nullptr;
  ui::DropDownList* in_rate_ = nullptr;
  ui::DropDownList* in_term_ = nullptr;
  ui::DropDownList* comperiod_ = nullptr;
  ui::DropDownList* freq_pmt_ = nullptr;
  QLabel* caption_[3] = {};  // Label1, Label2, Label3
  QLabel* in_days_ = nullptr;
  QLabel* periodic_r_ = nullptr;
  QLabel* num_pmts_year_ = nullptr;
  QLabel* end_mort_year_ = nullptr;
  QLabel* in_month_pi_ = nullptr;
  QLabel* all_payments_ = nullptr;
  QLabel* tot_savd_ = nullptr;
  QLabel* label8_ = nullptr;
  QLabel* label11_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  ui::GridControl* grid_ = nullptr;
  QPlainTextEdit* text_box_ = nullptr;
  ui::CommandButton* date_number_ = nullptr;
  ui::CommandButton* add_pre_pay_ = nullptr;
  ui::CommandButton* show_irf_ = nullptr;
  ui::CommandButton* exit_ = nullptr;
  ui::CommandButton* printer_ = nullptr;
  ui::CommandButton* graphs_ = nullptr;
  ui::CommandButton* help_ = nullptr;
  ui::CommandButton* calc_ = nullptr;
};

// The captions the two toggling buttons switch between.
inline constexpr const char* kViewPaymentDate = "&View payment date";
inline constexpr const char* kViewPaymentNo = "&View payment No.";
inline constexpr const char* kQuickHelp = "Quick &Help";
inline constexpr const char* kCloseHelp = "Close &Help";
inline constexpr const char* kNoGraphDataText = "No Data to work with. Calculate.";
inline constexpr const char* kNoGraphDataTitle = "Advisory";

}  // namespace plenvora::loan
