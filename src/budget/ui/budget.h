#pragma once
// Budget ("Budget Calculations"): the budget planner's screen. Two frames, income on the left
// and expenses on the right, each with a row of three input boxes (description, amount of one
// payment, payments per year), its command buttons, a grid of the records and the side's
// total; below them the period list, the net balance and the sort list; along the bottom
// the exit, printer, quick-help and file buttons.
//
// The screen only moves text between its controls and the budget engine (budget_model.h,
// budget_view.h, budget_file.h, budget_texts.h) and shows what the engine says. ReadEntry
// and ReadViewChoice read its inputs; ShowView and ShowLoadedRecord show the engine's answers:
//  - the amount and payments boxes follow the input-box protocol; their values go to
//    WorkCells 1..4 when they are left, and ReadEntry builds a side's record from them;
//  - a side is in change mode (only "Add Changed Record" shown) exactly while the model has
//    a change pending on that side, so the change mode follows the loaded record through
//    sorts, the other side's edits and file opens;
//  - every Add, change, Delete, list choice and file open ends in RefreshBudgetView, which
//    sorts both sides and rewrites the grids, totals, captions and net balance.

#include <QPointer>
#include <optional>
#include <string>

#include "base/input_protocol.h"
#include "budget/budget_model.h"
#include "budget/budget_view.h"
#include "budget/ui/file_dir.h"
#include "budget/ui/in_rec_num.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace plenvora::ui {
class CommandButton;
class GridControl;
class ProtocolBox;
enum class ReportOutput;
}  // namespace plenvora::ui

namespace plenvora::budget {

class Budget : public ui::ScreenWindow {
  Q_OBJECT
 public:
  // The screen's load: WorkCells 0..4 at zero, both sides empty, EditPending and ViewMode 0,
  // both grids set up with GridRows 12, the lists at "      Annual" and "   Names A - Z"
  // (ViewChoice's defaults). No refresh runs, so the totals are empty and the captions are
  // the form's own.
  Budget(SharedState& state, ui::Services& services, ui::ScreenHost& host);
  ~Budget() override;

  // What the printed statement and the tests read.
  const BudgetModel& model() const { return model_; }
  int BudgetUnsaved() const { return budget_unsaved_; }
  const std::string& BudgetFileName() const { return names_.BudgetFileName; }
  // The order and period of the last refresh, which the printed statement follows.
  const ViewChoice& ShownChoice() const { return shown_; }
  int PeriodFactor() const { return CaptionsOf(shown_.period).factor; }

  // Rebuilds the whole view: both sides sorted by the sort list's order, the grids, the
  // totals and their captions for the period list's period, the net balance (red when
  // negative); then the focus goes to the description box of the side last edited (the
  // expense side when none), and the budget counts as unsaved.
  void RefreshBudgetView();

  int InIncDesc_KeyPress(int key);
  int InExpDesc_KeyPress(int key);
  void InIncDesc_LostFocus();
  void InExpDesc_LostFocus();
  void AddIncome1_Click();
  void AddExpense2_Click();
  void CorrectRec1_Click();
  void CorrectRec2_Click();
  void AddCorRec1_Click();
  void AddCorRec2_Click();
  void DelRecord1_Click();
  void DelRecord2_Click();
  void FreqPeriod_Click();
  void SortBy_Click();
  int FreqPeriod_KeyPress(int key);
  int SortBy_KeyPress(int key);
  int HelpTxt_KeyPress(int key);
  void Help2_Click();
  void Ptr2_Click();
  // The statement To Printer prints, to the printer, the preview (Ctrl+P, a grid's "Print
  // Preview...") or a PDF (a grid's "Save as PDF...").
  void PrintStatement(ui::ReportOutput output);
  // A grid's "Save as CSV...": both sides' records, as plenvora-calc's csv.
  void SaveRecordsCsv();
  void FilOpen_Click();
  void FilSave_Click();
  void ExitBudget_Click();

  // Opens the budget file at `path` as Open File opens the file its dialog returns (the
  // same messages, the same names kept for Save File and the leave question), without the
  // dialog: a budget file given to the program at start or dropped on the screen.
  void OpenFile(const std::string& path);
  // A budget file dropped on the screen: when the budget in memory has changed the leave
  // question comes first, and its Yes keeps the budget (to be saved); then OpenFile.
  void DropFile(const std::string& path);

 private:
  struct SideControls {
    QGroupBox* frame = nullptr;
    ui::ProtocolBox* description = nullptr;
    ui::ProtocolBox* amount = nullptr;
    ui::ProtocolBox* payments = nullptr;
    ui::CommandButton* add = nullptr;
    ui::CommandButton* what_if = nullptr;
    ui::CommandButton* remove = nullptr;
    ui::CommandButton* add_changed = nullptr;
    ui::GridControl* grid = nullptr;
    QLabel* caption = nullptr;
    QLabel* total = nullptr;
  };

  // A side's entry as Add and Add Changed Record store it: the description box's text, and
  // the amount of one payment and the payments a year as the boxes left them in WorkCells.
  struct SideEntry {
    std::string description;
    Currency amount;
    Currency payments;
    bool complete = false;  // EntryComplete of the three boxes' texts
  };

  // The inputs: a side's entry, and the lists' order and period for a refresh (a list
  // without a current item keeps the last refresh's choice).
  SideEntry ReadEntry(Side side) const;
  ViewChoice ReadViewChoice() const;
  // The results: a refresh's view on both grids, totals and captions, then its failures as
  // messages, then the net balance (red when negative); a record loaded by What If? in its
  // side's boxes and WorkCells.
  void ShowView(const BudgetView& view);
  void ShowLoadedRecord(Side side, const LoadedRecord& loaded);

  void BuildSide(Side side);
  void BuildViewControls();
  void SetTabOrder();
  void SetUpGrid(ui::GridControl* grid);

  SideControls& Of(Side side) { return sides_[side == Side::Income ? 0 : 1]; }
  const SideControls& Of(Side side) const { return sides_[side == Side::Income ? 0 : 1]; }
  int DescriptionKeyPress(Side side, int key);
  void DescriptionLostFocus(Side side);
  void AddRecord(Side side);
  // The record number for What If? or Delete: refuses an empty side with `no_records` and a
  // number the side doesn't hold; nullopt also when the dialog is cancelled.
  std::optional<int> AskRecordNumber(Side side, InRecNum::Purpose purpose,
                                     const Failure& no_records);
  void LoadForChange(Side side);
  void StoreChange(Side side);
  void Delete(Side side);
  void ListChosen();
  int RefuseKey(std::string_view box, int key);
  void ClearEntryBoxes(Side side);
  void ShowModes();
  void ShowSide(Side side, const SideView& view);
  void ShowScreenAgain();
  // Open File's reading of names_.BudgetFilePath, after its dialog step or in its place.
  void ReadChosenFile(const std::string& name_before);

  SharedState& state_;
  ui::Services& services_;
  ui::ScreenHost& host_;
  ProtocolContext context_;

  BudgetModel model_;
  ViewChoice shown_;  // the choice of the last refresh
  int last_side_ = 0;  // LastSide: 1 income, 2 expenses, 0 none
  int budget_unsaved_ = 0;
  BudgetFileNames names_;

  SideControls sides_[2];
  QLabel* label13_ = nullptr;
  QComboBox* freq_period_ = nullptr;
  QLabel* label7_ = nullptr;
  QLabel* net_balance_ = nullptr;
  QLabel* label5_ = nullptr;
  QComboBox* sort_by_ = nullptr;
  QLabel* label14_ = nullptr;
  QPlainTextEdit* help_txt_ = nullptr;
  ui::CommandButton* exit_budget_ = nullptr;
  ui::CommandButton* ptr2_ = nullptr;
  ui::CommandButton* help2_ = nullptr;
  ui::CommandButton* fil_open_ = nullptr;
  ui::CommandButton* fil_save_ = nullptr;
};

}  // namespace plenvora::budget
