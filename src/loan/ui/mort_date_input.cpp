#include "loan/ui/mort_date_input.h"

#include <QLabel>
#include <QTimer>

#include "base/input_protocol.h"
#include "loan/first_pay_date.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/command_button.h"
#include "platform/ui/control_table.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"

namespace plenvora::loan {
namespace {

using ui::Align;
using ui::Colour;
using ui::Font;
using ui::Kind;

// The dialog's controls; places and sizes in twips, in the dialog's font.
const ui::Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align
    {"Label1", Kind::kLabel, " Type in the date of   the first payment", 510, 60, 1815, 495,
     Colour::kCaption, Font::kWindow, Align::kTopLeftWrapped},
    {"InDate", Kind::kBox, "", 870, 660, 1185, 315, Colour::kInputBox},
    {"OkExit", Kind::kButton, "&OK", 840, 1290, 1245, 345},
};

}  // namespace

MortDateInput::MortDateInput(SharedState& state, ui::Services& services, QWidget* parent)
    : FixedDialog(QStringLiteral("Date Input"), 3240, 2595, 2985, 1725, parent),
      state_(state),
      services_(services),
      dates_(services.conventions.dates) {
  setObjectName(QStringLiteral("MortDateInput"));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::SmallBold());

  const ui::Controls c = ui::Build(this, kControls);
  auto* label = c.Get<QLabel>("Label1");
  in_date_ = c.Get<ui::ProtocolBox>("InDate");
  ok_exit_ = c.Get<ui::CommandButton>("OkExit");
  ok_exit_->OnClick([this] { OkExit_Click(); });
  SetWayOut(ok_exit_);  // its only way out

  in_date_->OnKeyPress([this](int key) { return InDate_KeyPress(key); });
  in_date_->OnLostFocus([this] { InDate_LostFocus(); });
  ui::NameAfterCaption(in_date_, label);
  setTabOrder(in_date_, ok_exit_);

  // Load.
  state_.EditPending = 0;
  in_date_->setText(QString::fromStdString(ShowFirstPayDate(state_.FirstPayDate, dates_)));
  in_date_->setFocus(Qt::OtherFocusReason);
}

int MortDateInput::InDate_KeyPress(int key) {
  if (key == kKeyEnter) {
    ok_exit_->setFocus(Qt::TabFocusReason);
    return 0;
  }
  // The first key after the date was shown empties the box, so typing replaces the old date
  // instead of adding to it. The flag then lets the following keys through untouched until the box
  // is left.
  if (state_.EditPending == 0) {
    in_date_->clear();
    state_.EditPending = 1;
  }
  return key;
}

void MortDateInput::InDate_LostFocus() {
  const DateBoxLeft left =
      LeaveFirstPayDateBox(in_date_->text().toStdString(), state_.FirstPayDate, dates_);
  in_date_->setText(QString::fromStdString(left.box_text));
  state_.FirstPayDate = left.FirstPayDate;
  state_.EditPending = 0;
  if (left.refused) {
    services_.messages.Show(*left.refused);
    refused_this_event_ = true;
    // A zero timeout runs when control is back in the event loop, so the flag outlives this
    // handler but does not stay up; without it one refusal would keep OK from closing the dialog
    // for good.
    QTimer::singleShot(0, this, [this] { refused_this_event_ = false; });
    ui::FocusLater(in_date_);
  }
}

void MortDateInput::OkExit_Click() {
  // The button took the focus before this runs; when that refused the typed date, the
  // user reads the message and types again rather than losing the dialog.
  if (refused_this_event_) return;
  done(QDialog::Accepted);
}

}  // namespace plenvora::loan
