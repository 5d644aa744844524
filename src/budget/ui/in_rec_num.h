#pragma once
// InRecNum: the small dialog in which What If? and Delete ask for a record number.
//
// The label says what the number is for; the box takes digits and the point (other keys
// beep and are dropped); Enter moves to OK without pressing it. OK answers the leading number
// of the box rounded to a whole number, ties to even (2.5 chooses 2, 3.5 chooses 4); Cancel
// and an empty box answer 0, which the callers treat as a cancel. A number that no record can
// have (beyond 16 bits, or below 1 after rounding) answers -1. The dialog is made anew for
// every question, so its label and place are set afresh each time.

#include <QLabel>

#include "platform/ui/command_button.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/services.h"

namespace plenvora::budget {

class InRecNum : public ui::FixedDialog {
  Q_OBJECT
 public:
  enum class Purpose { Change, Delete };  // RecNumPurpose 0 and 1

  // `over_expense_frame`: asked from the expense side, the dialog's left edge moves to 6300
  // twips so that it stands over that frame.
  InRecNum(Purpose purpose, bool over_expense_frame, ui::Messages& messages,
           QWidget* parent = nullptr);

  // 0 until OK is pressed.
  int ChosenRecNum() const { return chosen_rec_num_; }

  // Shows a new dialog modally and returns its answer.
  static int Ask(Purpose purpose, bool over_expense_frame, ui::Services& services,
                 QWidget* parent);

  int CurVal_KeyPress(int key);
  void Accept_Click();
  void NoAccept_Click();

 private:
  ui::Messages& messages_;
  QLabel* label1_ = nullptr;
  ui::ProtocolBox* cur_val_ = nullptr;
  ui::CommandButton* no_accept_ = nullptr;
  ui::CommandButton* accept_ = nullptr;
  int chosen_rec_num_ = 0;
};

}  // namespace plenvora::budget
