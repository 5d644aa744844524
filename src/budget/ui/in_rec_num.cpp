#include "budget/ui/in_rec_num.h"

#include "base/text.h"
#include "budget/budget_texts.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/look.h"

namespace plenvora::budget {
namespace {

constexpr int kLeft = 1260;
constexpr int kLeftOverExpenses = 6300;
constexpr int kTop = 5325;
constexpr int kWidth = 2160;
constexpr int kHeight = 1245;

}  // namespace

InRecNum::InRecNum(Purpose purpose, bool over_expense_frame, ui::Messages& messages,
                   QWidget* parent)
    : ui::FixedDialog(QStringLiteral("Input "), over_expense_frame ? kLeftOverExpenses : kLeft,
                      kTop, kWidth, kHeight, parent),
      messages_(messages) {
  setObjectName(QStringLiteral("InRecNum"));
  setFont(ui::SmallBold());

  label1_ = new QLabel(QString::fromLatin1(purpose == Purpose::Delete ? kRecNumDeleteLabel
                                                                      : kRecNumChangeLabel),
                       this);
  label1_->setObjectName(QStringLiteral("Label1"));
  ui::StyleBorderedLabel(label1_, ui::colour::kCaption);
  // The run of blanks in the caption breaks it onto two lines in the label's width.
  label1_->setWordWrap(true);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ui::Place(label1_, 180, 0, 1695, 465);

  cur_val_ = new ui::ProtocolBox(this);
  cur_val_->setObjectName(QStringLiteral("CurVal"));
  ui::StyleInputBox(cur_val_);
  ui::Place(cur_val_, 660, 510, 735, 300);
  cur_val_->OnKeyPress([this](int key) { return CurVal_KeyPress(key); });
  ui::NameAfterCaption(cur_val_, label1_);

  no_accept_ = new ui::CommandButton(QStringLiteral("&Cancel"), this);
  no_accept_->setObjectName(QStringLiteral("NoAccept"));
  ui::Place(no_accept_, 60, 900, 975, 300);
  no_accept_->OnClick([this] { NoAccept_Click(); });
  SetWayOut(no_accept_);  // a close request cancels

  accept_ = new ui::CommandButton(QStringLiteral("&OK"), this);
  accept_->setObjectName(QStringLiteral("Accept"));
  ui::Place(accept_, 1170, 900, 915, 300);
  accept_->OnClick([this] { Accept_Click(); });

  setTabOrder(cur_val_, no_accept_);
  setTabOrder(no_accept_, accept_);
  cur_val_->setFocus(Qt::OtherFocusReason);
}

int InRecNum::Ask(Purpose purpose, bool over_expense_frame, ui::Services& services,
                  QWidget* parent) {
  InRecNum dialog(purpose, over_expense_frame, services.messages, parent);
  ui::RunDialog(services.run_dialog, dialog);
  return dialog.ChosenRecNum();
}

int InRecNum::CurVal_KeyPress(int key) {
  if (key == kKeyEnter) {
    accept_->setFocus(Qt::TabFocusReason);
    return 0;
  }
  const FilteredKey filtered = FilterDecimalKey(key);
  if (filtered.beep) messages_.Beep();
  return filtered.key;
}

void InRecNum::Accept_Click() {
  chosen_rec_num_ = RecordNumberAnswer(cur_val_->text().toStdString());
  done(QDialog::Accepted);
}

void InRecNum::NoAccept_Click() {
  chosen_rec_num_ = 0;
  done(QDialog::Rejected);
}

}  // namespace plenvora::budget
