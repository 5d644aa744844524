#pragma once
// SavingsCalc, "Investment Growth Calculations": the savings planner's screen. Six yellow
// input boxes down the left side feed the growth engine (savings/savings_growth.h), whose
// year-by-year table fills the grid SGrid; the quick help (savings/savings_help.h) takes
// the grid's place while it is open; "&Year" opens the yearly investment dialog.
//
// The six boxes are editable drop-down lists under the input-box protocol: KeyPress,
// KeyDown (Delete) and LostFocus are the protocol's (base/input_protocol.h, the
// SavingsCalc rows), with ResetSavingsResults as the start-editing step; the screen's own
// steps are the list choices (InLumpInv_Click ...) and the Time box's 50-year check
// (InTerm_LostFocus, before the protocol reads the box).
//
// Calculate reads the boxes' values (ReadInputs), runs the engine and leaves its rows in the
// shared values for the graph screen (savings/ui/savings_state.h), then shows them
// (ShowResults); "To &Printer" prints that calculation through ui::RunReport.
//
// The window lives from the menu's "Planning your &Savings" to "E&xit to Menu": it creates
// Schedule (0..5 x 0..101) and WorkCells (0..8) when it opens and discards them at the exit.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "base/display_pattern.h"
#include "base/input_protocol.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"
#include "savings/savings_growth.h"

class QLabel;
class QPlainTextEdit;

namespace plenvora::ui {
class CommandButton;
class DropDownList;
class GridControl;
enum class ReportOutput;
}  // namespace plenvora::ui

namespace plenvora::savings {

// The captions of the help button: the help is open while it reads kCloseHelpCaption.
inline constexpr const char* kQuickHelpCaption = "Quick &Help";
inline constexpr const char* kCloseHelpCaption = "Close &Help";
inline constexpr const char* kNoDataText = "No Data to work with. Calculate.";
inline constexpr const char* kNoDataTitle = "Advisory";

class SavingsCalc : public ui::ScreenWindow {
  Q_OBJECT
 public:
  // `host` gets the exit (ReturnToMenu).
  SavingsCalc(SharedState& state, ui::Services& services, ui::ScreenHost& host);
  ~SavingsCalc() override;

  // Throws the results away: runs on every input change, at the start of Calculate, when
  // the quick help closes and after the Year dialog. While the help is open
  // (QuickHelpShown 1) it only marks the edit pending.
  void ResetSavingsResults();

  // The list choices of the six boxes (a preset chosen is their Click).
  void InLumpInv_Click();
  void InInvest_Click();
  void InIncrRate_Click();
  void InRate_Click();
  void inInflatRate_Click();
  void InTerm_Click();
  // The Time box's limit, checked on every loss of focus, edited or not.
  void InTerm_LostFocus();
  // Returns the key to type (always 0: the help text takes no typing).
  int STextBox_KeyPress(int key);

  void SCalc_Click();
  void SGraphs_Click();
  void SPrinter_Click();
  // The report To Printer prints, to the printer, the preview (Ctrl+P, the grid's "Print
  // Preview...") or a PDF (the grid's "Save as PDF...").
  void PrintReport(ui::ReportOutput output);
  // The grid's "Save as CSV...": the table of the last calculation, as plenvora-calc's csv.
  void SaveTableCsv();
  void SHelp_Click();
  void YearSavings_Click();
  void SExit_Click();

 private:
  void Form_Load();
  // The six boxes' values as Calculate hands them to the engine (WorkCells 1 to 6).
  SavingsInputs ReadInputs() const;
  // The year rows, the empty row and the totals row into the grid.
  void ShowResults(const SavingsGrowth& growth);
  void SetupSavingsGrid();
  // Empties every grid cell below the heading row.
  void ClearGridBody();
  void ListChoice(const char* box);
  // The last calculation while it matches the boxes, else nullptr.
  const SavingsGrowth* CurrentGrowth() const;
  SharedState& state_;
  ui::Services& services_;
  ui::ScreenHost& host_;
  ProtocolContext context_;
  // The last calculation, for the printout; it is printed only while ResultRows is not 0.
  std::optional<SavingsGrowth> last_growth_;

  ui::DropDownList* in_lump_inv_ = nullptr;
  ui::DropDownList* in_invest_ = nullptr;
  ui::DropDownList* in_incr_rate_ = nullptr;
  ui::DropDownList* in_rate_ = nullptr;
  ui::DropDownList* in_inflat_rate_ = nullptr;
  ui::DropDownList* in_term_ = nullptr;
  ui::GridControl* s_grid_ = nullptr;
  QPlainTextEdit* s_text_box_ = nullptr;
  ui::CommandButton* s_exit_ = nullptr;
  ui::CommandButton* s_printer_ = nullptr;
  ui::CommandButton* s_graphs_ = nullptr;
  ui::CommandButton* s_help_ = nullptr;
  ui::CommandButton* s_calc_ = nullptr;
  ui::CommandButton* year_savings_ = nullptr;
};

}  // namespace plenvora::savings
