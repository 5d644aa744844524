/*
 * Asks for a record number in a small dialog and returns it as an int. Ask builds the dialog, runs
 * it and reads the answer left in chosen_rec_num_ by whichever button handler ended it. Keys typed
 * in the box pass through CurVal_KeyPress first, but the text becomes a number only when OK is
 * clicked.
 */
#include "budget/ui/in_rec_num.h"

#include "base/text.h"
#include "budget/budget_texts.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/control_table.h"
#include "platform/ui/look.h"

namespace plenvora::budget {
namespace {

constexpr int kLeft = 1260;
constexpr int kLeftOverExpenses = 6300;
constexpr int kTop = 5325;
// The controls must fit this size: OK ends at 1170 + 915 = 2085 across and 900 + 300 = 1200 down,
// within 2160 by 1245.
constexpr int kWidth = 2160;
constexpr int kHeight = 1245;

using ui::Align;
using ui::Colour;
using ui::Font;
using ui::Kind;

// The dialog's controls; places and sizes in twips.
const ui::Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align
    // The caption says what the number is for (kRecNumChangeLabel, kRecNumDeleteLabel); its
    // run of blanks breaks it onto two lines in the label's width.
    {"Label1", Kind::kLabel, "", 180, 0, 1695, 465, Colour::kCaption, Font::kWindow,
     Align::kTopLeftWrapped},
    {"CurVal", Kind::kBox, "", 660, 510, 735, 300, Colour::kInputBox},
    {"NoAccept", Kind::kButton, "&Cancel", 60, 900, 975, 300},
    {"Accept", Kind::kButton, "&OK", 1170, 900, 915, 300},
};

}  // namespace

InRecNum::InRecNum(Purpose purpose, bool over_expense_frame, ui::Messages& messages,
                   QWidget* parent)
    : ui::FixedDialog(QStringLiteral("Input "), over_expense_frame ? kLeftOverExpenses : kLeft,
                      kTop, kWidth, kHeight, parent),
      messages_(messages) {
  setObjectName(QStringLiteral("InRecNum"));
  setFont(ui::SmallBold());

  const ui::Controls c = ui::Build(this, kControls);
  label1_ = c.Get<QLabel>("Label1");
  cur_val_ = c.Get<ui::ProtocolBox>("CurVal");
  no_accept_ = c.Get<ui::CommandButton>("NoAccept");
  accept_ = c.Get<ui::CommandButton>("Accept");

  label1_->setText(QString::fromLatin1(purpose == Purpose::Delete ? kRecNumDeleteLabel
                                                                  : kRecNumChangeLabel));
  ui::NameAfterCaption(cur_val_, label1_);

  cur_val_->OnKeyPress([this](int key) { return CurVal_KeyPress(key); });
  no_accept_->OnClick([this] { NoAccept_Click(); });
  SetWayOut(no_accept_);  // a close request cancels
  accept_->OnClick([this] { Accept_Click(); });

  // Tab goes from the box to Cancel before OK, whereas Enter in the box jumps straight to OK.
  setTabOrder(cur_val_, no_accept_);
  setTabOrder(no_accept_, accept_);
  cur_val_->setFocus(Qt::OtherFocusReason);
}

int InRecNum::Ask(Purpose purpose, bool over_expense_frame, ui::Services& services,
                  QWidget* parent) {
  InRecNum dialog(purpose, over_expense_frame, services.messages, parent);
  // The answer is read only after this call, once a handler has stored it.
  ui::RunDialog(services.run_dialog, dialog);
  return dialog.ChosenRecNum();
}

int InRecNum::CurVal_KeyPress(int key) {
  // Enter only moves the focus, so the number is not yet accepted; returning 0 keeps the key from
  // the box.
  if (key == kKeyEnter) {
    accept_->setFocus(Qt::TabFocusReason);
    return 0;
  }
  const FilteredKey filtered = FilterDecimalKey(key);
  // The beep and the returned key are separate results of the filter, so both must be passed on.
  if (filtered.beep) messages_.Beep();
  return filtered.key;
}

void InRecNum::Accept_Click() {
  chosen_rec_num_ = RecordNumberAnswer(cur_val_->text().toStdString());
  done(QDialog::Accepted);
}

void InRecNum::NoAccept_Click() {
  // Zero tells the caller of Ask that no record was chosen, whatever the box holds.
  chosen_rec_num_ = 0;
  done(QDialog::Rejected);
}

}  // namespace plenvora::budget
