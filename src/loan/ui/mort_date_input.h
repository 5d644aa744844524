#pragma once
// "Date Input": the date of the first payment, from which every payment date is counted.
// The box takes the system's short date form (with "/", "-" or "." between the numbers)
// or ISO 8601 "yyyy-mm-dd"; a text that is not a date is refused with its message and the
// previous date comes back.

#include "base/dates.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"

namespace plenvora::ui {
class CommandButton;
class ProtocolBox;
}  // namespace plenvora::ui

namespace plenvora::loan {

class MortDateInput : public ui::FixedDialog {
  Q_OBJECT
 public:
  MortDateInput(SharedState& state, ui::Services& services, QWidget* parent = nullptr);

  int InDate_KeyPress(int key);
  void InDate_LostFocus();
  void OkExit_Click();

 private:
  SharedState& state_;
  ui::Services& services_;
  ShortDateForm dates_;
  ui::ProtocolBox* in_date_ = nullptr;
  ui::CommandButton* ok_exit_ = nullptr;
  // Set while the click that refused a date is still being handled: that click keeps the
  // dialog open for the date to be typed again.
  bool refused_this_event_ = false;
};

}  // namespace plenvora::loan
