/*
 * Fills the planner's table of additional payments, one amount for each year of the loan's term.
 * The constructor takes the term from the shared work cells, numbers the table's years and copies
 * its amounts into the grid. From then on data moves on focus loss: leaving the year box sets
 * `entry_year_`, and leaving the amount box stores the amount under that year and shows it in the
 * grid row of the same number. The table belongs to the planner, so the closing buttons have no
 * amounts to hand over: one counts the filled years, the other erases them.
 */
#include "loan/ui/mort_pre_pay.h"

#include "base/text.h"
#include "base/user_conventions.h"
#include "loan/additional_payments.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/command_button.h"
#include "platform/ui/control_table.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"

namespace plenvora::loan {
namespace {

using ui::Colour;
using ui::Font;
using ui::Kind;

// The dialog's controls; places and sizes in twips. The two boxes stand over the grid's
// two columns; the strip under the grid holds the buttons.
const ui::Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font
    {"InYear", Kind::kBox, "", 120, 30, 780, 330, Colour::kInputBox},
    {"InPayment", Kind::kBox, "", 900, 30, 1035, 330, Colour::kInputBox},
    {"PGrid", Kind::kGrid, "", 120, 330, 2085, 4815},
    {"Label1", Kind::kLabel, "", 0, 5160, 2295, 420, Colour::kGrey},
    {"UsePrePay", Kind::kButton, "&OK", 90, 5220, 705, 315, Colour::kOwn, Font::kMediumBold},
    {"DoNotUse", Kind::kButton, "&Erase all", 1110, 5220, 1125, 315, Colour::kOwn,
     Font::kMediumBold},
};

}  // namespace

using ui::GridControl;

// The term has to be known before the grid is set up, and the years numbered before their texts
// are read. Member pointers are filled from `ui::Build` first, as everything below them uses them.
MortPrePay::MortPrePay(SharedState& state, LoanPlannerValues& planner, ui::Services& services,
                       QWidget* parent)
    : FixedDialog(QStringLiteral("Additional Payments"), 3675, 675, 2295, 5580, parent),
      state_(state),
      planner_(planner),
      services_(services),
      symbols_(services.conventions.symbols) {
  setObjectName(QStringLiteral("MortPrePay"));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::SmallBold());

  const ui::Controls c = ui::Build(this, kControls);
  in_year_ = c.Get<ui::ProtocolBox>("InYear");
  in_payment_ = c.Get<ui::ProtocolBox>("InPayment");
  grid_ = c.Get<GridControl>("PGrid");
  use_pre_pay_ = c.Get<ui::CommandButton>("UsePrePay");
  do_not_use_ = c.Get<ui::CommandButton>("DoNotUse");
  // A year of two digits, centred; an amount of eight characters, to the right.
  in_year_->setMaxLength(2);
  in_year_->setAlignment(Qt::AlignCenter);
  in_payment_->setMaxLength(8);
  in_payment_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The two boxes have no caption labels: they stand over the grid's two columns, whose
  // headings say what goes in them.
  ui::NameControl(in_year_, QStringLiteral("Year Number"));
  ui::NameControl(in_payment_, QStringLiteral("Amount of Payment"));
  ui::NameControl(grid_, QStringLiteral("Additional payments"));

  use_pre_pay_->OnClick([this] { UsePrePay_Click(); });
  // A close request keeps what was typed, as OK does; "Erase all" would lose it.
  SetWayOut(use_pre_pay_);
  do_not_use_->OnClick([this] { DoNotUse_Click(); });

  in_year_->OnKeyPress([this](int key) { return InYear_KeyPress(key); });
  in_year_->OnLostFocus([this] { InYear_LostFocus(); });
  in_payment_->OnKeyPress([this](int key) { return InPayment_KeyPress(key); });
  in_payment_->OnLostFocus([this] { InPayment_LostFocus(); });

  // Year, amount, grid, then the two buttons: the order in which an entry is made and finished.
  setTabOrder(in_year_, in_payment_);
  setTabOrder(in_payment_, grid_);
  setTabOrder(grid_, use_pre_pay_);
  setTabOrder(use_pre_pay_, do_not_use_);

  // Load.
  if (planner_.AddPayments.empty()) planner_.DiscardAddPayments();
  // The size is tested first because the work cells can be empty; the term is then worked out from
  // a zero amount.
  const Currency term = state_.WorkCells.size() > 3 ? state_.WorkCells[3] : Currency{};
  term_years_ = PrePayTermYears(term);
  // One row more than there are years, for the heading: a term of 30 years gives 31.
  state_.GridRows = static_cast<std::int16_t>(term_years_ + 1);
  SetupPrePayGrid();
  NumberPrePayYears(planner_.AddPayments, term_years_);
  {
    GridControl::UpdateBlock block(*grid_);
    const auto rows = PrePayGridTexts(planner_.AddPayments, term_years_, symbols_);
    // Grid row 0 is the heading, so the texts are shifted by one: `rows[0]` goes to grid row 1,
    // the row of year 1.
    for (int j = 1; j <= static_cast<int>(rows.size()); ++j) {
      for (int col = 0; col < 2; ++col) {
        grid_->SetRow(j);
        grid_->SetCol(col);
        grid_->SetText(rows[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(col)]);
      }
    }
    grid_->SetRow(1);
    grid_->SetCol(1);
  }
  in_year_->setFocus(Qt::OtherFocusReason);
}

// Needs `term_years_`, which sets the number of rows. The column widths are added to the present
// ones, so a second call on the same grid would widen the columns again.
void MortPrePay::SetupPrePayGrid() {
  grid_->SetCellForms({symbols_, ShortDateForm(), state_.CurrencySymbol});
  grid_->SetRows(PrePayGridRows(term_years_));
  grid_->SetCols(2);
  grid_->SetRowHeight(0, 460);
  grid_->SetColWidth(0, grid_->ColWidth(0) + 200);
  grid_->SetColWidth(1, grid_->ColWidth(1) + 460);
  grid_->SetColAlignment(0, GridControl::kAlignCentre);
  grid_->SetColAlignment(1, GridControl::kAlignRight);
  grid_->SetFixedAlignment(0, GridControl::kAlignCentre);
  grid_->SetFixedAlignment(1, GridControl::kAlignCentre);
  grid_->SetRow(0);
  grid_->SetCol(0);
  grid_->SetText("Year Number");
  grid_->SetCol(1);
  grid_->SetText("Amount of Payment");
  grid_->SetRow(1);
  // Start and end are the same cell, so the selection is the one amount cell of year 1.
  grid_->SetSelStartRow(1);
  grid_->SetSelStartCol(1);
  grid_->SetSelEndRow(1);
  grid_->SetSelEndCol(1);
}

// Enter moves on to the amount, and the focus change is what brings `InYear_LostFocus` in to check
// the year. Other keys pass through the digit filter, which may swap the key and ask for a beep.
int MortPrePay::InYear_KeyPress(int key) {
  if (key == kKeyEnter) {
    in_payment_->setFocus(Qt::TabFocusReason);
    return 0;
  }
  const FilteredKey filtered = FilterDigitKey(key);
  if (filtered.beep) services_.messages.Beep();
  return filtered.key;
}

// A refused year leaves `entry_year_` at the last accepted value and sends the focus back to this
// box.
void MortPrePay::InYear_LostFocus() {
  const Outcome<int> year = ReadEntryYear(in_year_->text().toStdString(), term_years_);
  if (!year) {
    services_.messages.Show(year.failure());
    ui::FocusLater(in_year_);
    return;
  }
  entry_year_ = *year;
}

// Enter goes back to the year box, and leaving this one stores the amount, so year, Enter, amount,
// Enter can be repeated without the mouse. The filter is given the user's own decimal sign.
int MortPrePay::InPayment_KeyPress(int key) {
  if (key == kKeyEnter) {
    in_year_->setFocus(Qt::TabFocusReason);
    return 0;
  }
  const FilteredKey filtered = FilterDecimalKey(key, DecimalKey(symbols_));
  if (filtered.beep) services_.messages.Beep();
  return filtered.key;
}

// There are three ways out. No entry leaves boxes and grid as they are; a refusal shows its
// message, clears the amount and returns to the year, whose text stays for correction; an accepted
// amount goes to the grid and empties both boxes for the next year.
void MortPrePay::InPayment_LostFocus() {
  const std::optional<PrePayEntry> entry =
      EnterPrePayAmount(planner_.AddPayments, in_year_->text().toStdString(),
                        in_payment_->text().toStdString(), entry_year_, symbols_);
  if (!entry) return;
  if (entry->refused) {
    services_.messages.Show(*entry->refused);
    in_payment_->clear();
    ui::FocusLater(in_year_);
    return;
  }
  // Year and row numbers agree because the heading takes row 0: year 5 is shown in row 5.
  grid_->SetRow(entry_year_);
  grid_->SetCol(1);
  grid_->SetText(entry->cell_text);
  in_year_->clear();
  in_payment_->clear();
}

void MortPrePay::UsePrePay_Click() {
  planner_.AddPayCount = static_cast<std::int16_t>(CountPrePayYears(planner_.AddPayments, term_years_));
  done(QDialog::Accepted);
}

// The count can be set to 0 without counting, since no year of the term holds an amount after the
// erase.
void MortPrePay::DoNotUse_Click() {
  ErasePrePayYears(planner_.AddPayments, term_years_);
  planner_.AddPayCount = 0;
  done(QDialog::Accepted);
}

}  // namespace plenvora::loan
