/*
 * Runs the savings planner's window: input boxes on the left, and on the right a grid that gives
 * way to the quick help. The boxes work through a shared context on the numbers in WorkCells;
 * Calculate reads those numbers, runs the engine, keeps the table in last_growth_ and fills the
 * grid. ResultRows in the shared state tells whether that table may still be used, and printing,
 * export and graph go by it. Changing an input leads to ResetSavingsResults, which withdraws the
 * results and also closes the help. Form_Load must size the shared tables before a box or button
 * uses them, and SExit_Click empties them again.
 */
#include "savings/ui/savings_calc.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <vector>

#include "base/text.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/command_button.h"
#include "platform/ui/control_table.h"
#include "platform/ui/drop_down_list.h"
#include "platform/ui/file_export.h"
#include "platform/ui/graph_screen.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/help_text_box.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/report_printing.h"
#include "savings/savings_export.h"
#include "savings/savings_grid.h"
#include "savings/savings_growth.h"
#include "savings/savings_help.h"
#include "savings/savings_report.h"
#include "savings/ui/savings_state.h"
#include "savings/ui/year_save_calc.h"

namespace plenvora::savings {
namespace {

// The window's object name and also the first half of the key by which FindBox finds a box's
// rules, so it has to match the name used there.
constexpr const char* kScreen = "SavingsCalc";

using ui::Align;
using ui::Colour;
using ui::Font;
using ui::Kind;

// The screen's controls; places and sizes in twips. Top to bottom, each box on the lower
// part of its caption label; the order is also the Tab order: the boxes, the Year button,
// the grid (or the help text), then the buttons from left to right.
const ui::Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align
    {"Label5", Kind::kLabel, " Amount of  Lump Sum      Invested at Start.", 0, 60, 2265, 825,
     Colour::kCaption, Font::kSmallBold, Align::kTopLeftWrapped},
    {"InLumpInv", Kind::kEditableList, "", 270, 510, 1700, 315, Colour::kInputBox,
     Font::kSmallBold},
    {"Label1", Kind::kLabel, " Annual Amount Invested   each Year.", 0, 900, 2265, 825,
     Colour::kCaption, Font::kSmallBold, Align::kTopLeftWrapped},
    {"InInvest", Kind::kEditableList, "", 270, 1350, 1700, 315, Colour::kInputBox,
     Font::kSmallBold},
    {"Label8", Kind::kLabel, " Increase the annual         Investment rate(%) by", 0, 1740,
     2265, 825, Colour::kCaption, Font::kSmallBold, Align::kTopLeftWrapped},
    {"InIncrRate", Kind::kEditableList, "", 270, 2190, 1700, 315, Colour::kInputBox,
     Font::kSmallBold},
    {"Label2", Kind::kLabel, " Annual Interest/Growth     Rate (%).", 0, 2580, 2265, 825,
     Colour::kCaption, Font::kSmallBold, Align::kTopLeftWrapped},
    {"InRate", Kind::kEditableList, "", 270, 3030, 1700, 315, Colour::kInputBox,
     Font::kSmallBold},
    {"Label4", Kind::kLabel, " Adjust for Annual             Inflation Rate (%).     ", 0, 3420,
     2265, 855, Colour::kCaption, Font::kSmallBold, Align::kTopLeftWrapped},
    {"inInflatRate", Kind::kEditableList, "", 270, 3930, 1700, 315, Colour::kInputBox,
     Font::kSmallBold},
    {"Label3", Kind::kLabel, " Time in Years.", 0, 4290, 2265, 780, Colour::kCaption,
     Font::kSmallBold, Align::kTopLeftWrapped},
    {"InTerm", Kind::kEditableList, "", 270, 4710, 1700, 315, Colour::kInputBox,
     Font::kSmallBold},
    {"Label6", Kind::kLabel, " Calculate for Amounts      Invested throughout         each:", 0,
     5070, 2265, 825, Colour::kCaption, Font::kSmallBold, Align::kTopLeftWrapped},
    {"YearSavings", Kind::kButton, "&Year", 630, 5520, 1005, 330},
    {"SGrid", Kind::kGrid, "", 2295, 60, 7170, 5835},
    {"STextBox", Kind::kHelpText, "", 2295, 60, 7170, 5835, Colour::kCaption, Font::kSmallBold},
    {"Label7", Kind::kLabel, "", 0, 5940, 9480, 420, Colour::kGrey, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"SExit", Kind::kButton, "E&xit to Menu", 225, 6000, 1500, 325},
    {"SPrinter", Kind::kButton, "To &Printer", 2340, 6000, 1320, 325},
    {"SGraphs", Kind::kButton, "&Show Graph", 4050, 6000, 1445, 325},
    {"SHelp", Kind::kButton, kQuickHelpCaption, 6030, 6000, 1445, 325},
    {"SCalc", Kind::kButton, "&Calculate", 7830, 6000, 1445, 325},
};

// The input boxes with the caption label each is named after.
const std::pair<const char*, const char*> kBoxCaptions[] = {
    {"InLumpInv", "Label5"}, {"InInvest", "Label1"},     {"InIncrRate", "Label8"},
    {"InRate", "Label2"},    {"inInflatRate", "Label4"}, {"InTerm", "Label3"},
};

// Reads the bytes as UTF-8, so a currency symbol of several bytes becomes one character as long as
// the text is held in that encoding.
QString Qs(const std::string& text) { return QString::fromStdString(text); }

// The list items, then the text the box opens with (adding items leaves the text alone).
void SetPresets(ui::DropDownList* box, const QStringList& items, const QString& text) {
  box->SetItems(items);
  box->SetShownText(text);
}

// The help text uses CR LF between lines; the text box wants plain line feeds.
QString ForTextBox(const std::string& text) {
  QString shown = Qs(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

}  // namespace

// The order of the body matters: the controls are built and their pointers stored, then the boxes
// are bound and the handlers connected, and Form_Load comes last because it writes through those
// pointers. The context's callback runs ResetSavingsResults, which uses the grid, the help box and
// the buttons, so nothing may trigger it before they are stored. The context is made from the
// constructor's parameters, not from members, so it does not depend on the order in which state_
// and services_ are declared.
SavingsCalc::SavingsCalc(SharedState& state, ui::Services& services, ui::ScreenHost& host)
    : ui::ScreenWindow(QString::fromLatin1(kSavingsCaption)),
      state_(state),
      services_(services),
      host_(host),
      context_{state.EditPending, state.WorkCells, state.CurrencySymbol,
               services.conventions.symbols, [this] { ResetSavingsResults(); }} {
  setObjectName(QString::fromLatin1(kScreen));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::MediumBold());

  const ui::Controls c = ui::Build(this, kControls);
  in_lump_inv_ = c.Get<ui::DropDownList>("InLumpInv");
  in_invest_ = c.Get<ui::DropDownList>("InInvest");
  in_incr_rate_ = c.Get<ui::DropDownList>("InIncrRate");
  in_rate_ = c.Get<ui::DropDownList>("InRate");
  in_inflat_rate_ = c.Get<ui::DropDownList>("inInflatRate");
  in_term_ = c.Get<ui::DropDownList>("InTerm");
  year_savings_ = c.Get<ui::CommandButton>("YearSavings");
  s_grid_ = c.Get<ui::GridControl>("SGrid");
  s_text_box_ = c.Get<ui::HelpTextBox>("STextBox");
  s_exit_ = c.Get<ui::CommandButton>("SExit");
  s_printer_ = c.Get<ui::CommandButton>("SPrinter");
  s_graphs_ = c.Get<ui::CommandButton>("SGraphs");
  s_help_ = c.Get<ui::CommandButton>("SHelp");
  s_calc_ = c.Get<ui::CommandButton>("SCalc");

  for (const auto& [box_name, label_name] : kBoxCaptions) {
    auto* list = c.Get<ui::DropDownList>(box_name);
    ui::NameAfterCaption(list, c.Get<QLabel>(label_name));
    ui::ProtocolBinding binding;
    binding.box_spec = FindBox(kScreen, box_name);
    // All six boxes point to this one context, so a change in any of them acts on the same
    // WorkCells and the same EditPending.
    binding.context = &context_;
    binding.messages = &services_.messages;
    // Compared as a string_view because two character pointers would be compared by address. Only
    // the years box has a check of its own on leaving.
    if (std::string_view(box_name) == "InTerm")
      binding.before_lost_focus = [this] { InTerm_LostFocus(); };
    ui::BindProtocol(list->edit_box(), std::move(binding));
  }
  s_grid_->setTabKeyNavigation(false);  // Tab leaves the grid for the buttons
  ui::NameControl(s_grid_, QStringLiteral("Savings table"));
  ui::NameControl(s_text_box_, QStringLiteral("Quick help"));
  SetExitButton(s_exit_);

  // The index of the chosen item is ignored: a choice is handled by the box's name, through
  // ListChoice.
  in_lump_inv_->OnListChoice([this](int) { InLumpInv_Click(); });
  in_invest_->OnListChoice([this](int) { InInvest_Click(); });
  in_incr_rate_->OnListChoice([this](int) { InIncrRate_Click(); });
  in_rate_->OnListChoice([this](int) { InRate_Click(); });
  in_inflat_rate_->OnListChoice([this](int) { inInflatRate_Click(); });
  in_term_->OnListChoice([this](int) { InTerm_Click(); });
  year_savings_->OnClick([this] { YearSavings_Click(); });
  s_exit_->OnClick([this] { SExit_Click(); });
  s_printer_->OnClick([this] { SPrinter_Click(); });
  ui::AddPreviewKey(this, s_printer_, [this] { PrintReport(ui::ReportOutput::kPreview); });
  // The three actions are told apart by position alone (preview, PDF, CSV) and have the same form,
  // so a swapped pair would still compile.
  ui::AddExportEntries(*s_grid_, {[this] { PrintReport(ui::ReportOutput::kPreview); },
                                  [this] { PrintReport(ui::ReportOutput::kPdf); },
                                  [this] { SaveTableCsv(); }});
  s_graphs_->OnClick([this] { SGraphs_Click(); });
  s_help_->OnClick([this] { SHelp_Click(); });
  s_calc_->OnClick([this] { SCalc_Click(); });
  c.Get<ui::HelpTextBox>("STextBox")->OnKeyPress([this](int key) { STextBox_KeyPress(key); });

  Form_Load();
  in_lump_inv_->setFocus(Qt::OtherFocusReason);
}

SavingsCalc::~SavingsCalc() = default;

// Sets the shared state to its opening values, then gives each box its presets. Each input is
// stored twice, as a number in WorkCells and as text in the box, and the two must agree: Calculate
// reads only the numbers. Pressing it straight after opening therefore works with 1000 a year, 20
// percent and 25 years.
void SavingsCalc::Form_Load() {
  state_.Schedule = CurrencyTable(kScheduleLastColumn, kScheduleLastRow);
  // SExit_Click leaves this vector empty, so it has to get its full size again before cells 1 to 6
  // are written below.
  state_.WorkCells.assign(kWorkCellCount, Currency());
  state_.EditPending = 0;
  state_.QuickHelpShown = 0;
  setWindowTitle(QString::fromLatin1(kSavingsCaption));
  // Must come before SetupSavingsGrid, which takes the grid's row count from here.
  state_.GridRows = static_cast<std::int16_t>(kSavingsGridMinRows);
  SetupSavingsGrid();

  const SavingsInputs presets = SavingsPresetInputs();
  const NumberSymbols& symbols = context_.symbols;
  const std::string& symbol = state_.CurrencySymbol;
  // The symbol is joined to the number before justifying, so the padding goes in front of it and
  // not between symbol and digits.
  const auto amount = [&](Currency value, int width) {
    return Qs(RightJustify(symbol + FormatPattern(value, "###,,###.00", symbols), width));
  };
  // Here the sign follows the justified number, which makes the text 15 characters for a number
  // that fits in 14.
  const auto rate = [&](Currency value) {
    return Qs(RightJustify(FormatPattern(value, "###.00", symbols), 14) + "%");
  };
  const QStringList rate_presets = {"3", "4", "5", "6", "7"};

  state_.WorkCells[1] = presets.lump_sum;
  SetPresets(in_lump_inv_, {"10000", "15000", "20000", "25000", "30000", "35000"},
             amount(presets.lump_sum, 15));
  state_.WorkCells[2] = presets.yearly_amount;
  SetPresets(in_invest_, {"1000", "1500", "2000", "2500", "3000", "3500"},
             amount(presets.yearly_amount, 13));
  state_.WorkCells[3] = presets.growth_rate_percent;
  SetPresets(in_rate_, {"10", "12.5", "15", "17.5", "20"}, rate(presets.growth_rate_percent));
  // The term is a whole number of years but is kept as currency like the other inputs, since the
  // cells have one type.
  state_.WorkCells[4] = Currency::FromWhole(presets.years);
  SetPresets(in_term_, {"5", "10", "15", "20", "25", "30"},
             Qs(RightJustify(FormatPattern(state_.WorkCells[4], "###", symbols), 17)));
  state_.WorkCells[5] = presets.inflation_rate_percent;
  SetPresets(in_inflat_rate_, rate_presets, rate(presets.inflation_rate_percent));
  // The increase rate is the third box on the screen but has cell 6; the cell numbers do not
  // follow the order of the boxes.
  state_.WorkCells[6] = presets.increase_rate_percent;
  SetPresets(in_incr_rate_, rate_presets, rate(presets.increase_rate_percent));
}

// Gives the empty grid its formats, size, widths and headings. Row 0 holds the headings and the
// years start in row 1, which is why the selection is put there.
void SavingsCalc::SetupSavingsGrid() {
  ui::GridControl& grid = *s_grid_;
  grid.SetCellForms({context_.symbols, ShortDateForm(), state_.CurrencySymbol});
  grid.SetCols(kSavingsGridColumns);
  grid.SetRows(state_.GridRows);
  grid.SetRowHeight(0, 500);
  // One entry per column. A column added to kSavingsGridColumns without an entry here would get 0,
  // while too many entries do not compile.
  constexpr int kAddedWidth[kSavingsGridColumns] = {300, 1400, 1400, 1510};
  for (int col = 0; col < kSavingsGridColumns; ++col) {
    // The value is added to the column's present width and does not replace it, so running this
    // loop twice on the same grid would widen the columns twice.
    grid.SetColWidth(col, grid.ColWidth(col) + kAddedWidth[col]);
    grid.SetColAlignment(col, col == 0 ? ui::GridControl::kAlignCentre
                                       : ui::GridControl::kAlignRight);
    grid.SetFixedAlignment(col, ui::GridControl::kAlignCentre);
  }
  grid.SetFillMode(0);
  grid.SetHeadings(SavingsGridHeadings());
  grid.SetSelEndCol(0);
  grid.SetSelEndRow(1);
}

void SavingsCalc::ClearGridBody() {
  s_grid_->ClearBody();
  s_grid_->SetSelEndCol(0);
  s_grid_->SetSelEndRow(1);
}

// Withdraws the results after a change, and closes the help if it is open. Two marks work
// together: QuickHelpShown at 1 forbids closing the help, and the caption of the help button tells
// whether it is open. A caller that wants the help closed must therefore set QuickHelpShown to 0
// first, as SCalc_Click and SHelp_Click do.
void SavingsCalc::ResetSavingsResults() {
  state_.EditPending = 1;
  // On this path ResultRows and the grid keep their old contents. The print and graph buttons are
  // disabled meanwhile, and closing the help clears both.
  if (state_.QuickHelpShown == 1) return;  // the help stays on screen
  s_text_box_->clear();
  ClearGridBody();
  if (s_help_->text() == QLatin1String(kCloseHelpCaption)) {
    s_help_->setText(QString::fromLatin1(kQuickHelpCaption));
    s_printer_->setEnabled(true);
    s_graphs_->setEnabled(true);
    s_text_box_->hide();
    s_grid_->show();
    // Closing the help ends with no edit pending, unlike a plain change of a box, which leaves the
    // 1 set above.
    state_.EditPending = 0;
  }
  state_.QuickHelpShown = 0;
  // last_growth_ keeps the old table; this 0 is what makes CurrentGrowth return null and the graph
  // button refuse.
  state_.ResultRows = 0;
}

// The common path of the six list handlers. The name must be spelled as in the control table,
// small first letter of inInflatRate included; a name that FindBox does not know does nothing.
void SavingsCalc::ListChoice(const char* box) {
  if (const BoxSpec* box_spec = FindBox(kScreen, box)) BoxListChoice(*box_spec, context_);
}

void SavingsCalc::InLumpInv_Click() { ListChoice("InLumpInv"); }
void SavingsCalc::InInvest_Click() { ListChoice("InInvest"); }
void SavingsCalc::InIncrRate_Click() { ListChoice("InIncrRate"); }
void SavingsCalc::InRate_Click() { ListChoice("InRate"); }
void SavingsCalc::inInflatRate_Click() { ListChoice("inInflatRate"); }
void SavingsCalc::InTerm_Click() { ListChoice("InTerm"); }

void SavingsCalc::InTerm_LostFocus() {
  // 50 passes; 51 brings the message and puts 50 in the box. Only the text is replaced here, and
  // WorkCells is not written by this method.
  if (ReadLeadingNumber(in_term_->currentText().toStdString()) <= kMaxSavingsYears) return;
  services_.messages.Show(kYearsBoxLimitText, kYearsBoxLimitTitle);
  in_term_->SetShownText(QStringLiteral("50"));
}

// The result is 0 on every path, and the handler connected in the constructor drops it.
int SavingsCalc::STextBox_KeyPress(int key) {
  const BoxSpec* box_spec = FindBox(kScreen, "STextBox");
  if (!box_spec) return 0;
  const KeyEffect effect = BoxKeyPress(*box_spec, key, context_);
  // Whatever control the effect names, the focus goes to the lump sum box, the first in the Tab
  // order. A beep is given only when the focus stays.
  if (!effect.move_focus_to.empty()) {
    in_lump_inv_->setFocus(Qt::TabFocusReason);
  } else if (effect.beep) {
    services_.messages.Beep();
  }
  return 0;
}

// Takes the numbers from WorkCells and not from the box texts, which carry padding, the currency
// symbol or a percent sign.
SavingsInputs SavingsCalc::ReadInputs() const { return SavingsInputsFromWorkCells(state_.WorkCells); }

// Expects the grid to have its rows already, as SCalc_Click arranges. Each row is copied into a
// vector because SetBlock takes the cells in that form, and the block starts in row 1 to spare the
// headings.
void SavingsCalc::ShowResults(const SavingsGrowth& growth) {
  std::vector<std::vector<std::string>> cells;
  for (const SavingsGridCells& row :
       SavingsGridBody(growth, state_.CurrencySymbol, context_.symbols))
    cells.emplace_back(row.begin(), row.end());
  s_grid_->SetBlock(1, 0, cells);
  s_grid_->SetSelEndCol(0);
  s_grid_->SetSelEndRow(1);
}

void SavingsCalc::SCalc_Click() {
  // Cleared first so that the reset does not return early; an open help is then closed and the
  // grid is back in view for the new table.
  state_.QuickHelpShown = 0;
  ResetSavingsResults();
  state_.ResultRows = 0;
  // Undoes the 1 that the reset leaves, since the calculation is about to use the current numbers.
  state_.EditPending = 0;

  const SavingsInputs inputs = ReadInputs();
  // The grid takes the row count of the years asked for and is emptied, even when the
  // calculation then refuses them.
  state_.GridRows = static_cast<std::int16_t>(SavingsGridRowCount(inputs.years));
  s_grid_->SetRows(state_.GridRows);
  ClearGridBody();

  // The shared state goes along with the inputs because ResultRows is not set from the result
  // here. After a failure last_growth_ still holds the earlier table, so whether it is filled says
  // nothing about the latest calculation.
  const Outcome<SavingsGrowth> growth = RunSavingsCalculation(inputs, state_);
  if (!growth) {
    services_.messages.Show(growth.failure());
    return;
  }
  last_growth_ = *growth;
  ShowResults(*growth);
}

void SavingsCalc::SGraphs_Click() {
  if (state_.ResultRows == 0) {
    services_.messages.Show(kNoDataText, kNoDataTitle);
    return;
  }
  // Has to be set before the graph screen opens, as that screen is handed the shared state.
  state_.GraphSource = 1;
  // The graph screen first, then this window goes: the desktop is never left bare. The graph
  // screen shows it again when it is left.
  ui::OpenGraphScreen(state_, services_, [self = QPointer<SavingsCalc>(this)] {
    // The pointer turns null when this window is destroyed, so leaving the graph screen after that
    // does nothing.
    if (self) ui::ShowInFront(self);
  });
  hide();
}

void SavingsCalc::SPrinter_Click() { PrintReport(ui::ReportOutput::kPrinter); }

// The pointer leads into last_growth_. Use it at once and do not store it: the next successful
// calculation overwrites that table and SExit_Click destroys it.
const SavingsGrowth* SavingsCalc::CurrentGrowth() const {
  // The last calculation only while it matches the boxes: every change has set ResultRows
  // to 0.
  return state_.ResultRows != 0 && last_growth_ ? &*last_growth_ : nullptr;
}

// Printer, preview and PDF all take this path and differ only in the output value. A null growth
// is passed on as it is, since PrintSavingsReport answers it with the nothing-to-print result. The
// callback captures local variables by reference, so it may be called only while RunPlannerReport
// is running.
void SavingsCalc::PrintReport(ui::ReportOutput output) {
  const SavingsGrowth* growth = CurrentGrowth();
  ui::RunPlannerReport(
      services_, state_, kSavingsReportTitle, {kNothingToPrintText, kNothingToPrintTitle},
      [&](const ui::HeaderPrompt& ask_header, PrintRun& run, PrintSink& sink) {
        return PrintSavingsReport(growth, state_.CurrencySymbol, ask_header, run, sink,
                                  context_.symbols);
      },
      output);
}

void SavingsCalc::SaveTableCsv() {
  // What the report would print: nothing without a year to show.
  const SavingsGrowth* growth = CurrentGrowth();
  if (growth == nullptr || growth->result_rows == 0) {
    services_.messages.Show(kNothingToPrintText, kNothingToPrintTitle);
    return;
  }
  if (const auto failure =
          ui::SaveCsvFile(services_.files, kSavingsReportTitle, SavingsCsv(*growth)))
    services_.messages.Show(*failure);
}

// Opens or closes the help. The mark is switched before the caption is looked at: on opening it
// goes from 0 to 1, so later changes in the boxes leave the help up; on closing it goes from 1 to
// 0, which lets the reset through. That reset also empties the grid and sets ResultRows to 0, so
// after reading the help the user has to calculate again.
void SavingsCalc::SHelp_Click() {
  state_.QuickHelpShown = state_.QuickHelpShown == 1 ? 0 : 1;
  if (s_help_->text() != QLatin1String(kQuickHelpCaption)) {
    ResetSavingsResults();  // finds QuickHelpShown 0 and closes the help
    return;
  }
  s_help_->setText(QString::fromLatin1(kCloseHelpCaption));
  // ResultRows may still be above 0 while the help is open, even after an input was changed, so
  // the buttons themselves are switched off.
  s_printer_->setEnabled(false);
  s_graphs_->setEnabled(false);
  s_grid_->hide();
  s_text_box_->show();
  // Sends the keys to the help box, where STextBox_KeyPress handles them.
  s_text_box_->setFocus(Qt::OtherFocusReason);
  // Composed at every opening, so a changed currency symbol shows at once.
  s_text_box_->setPlainText(ForTextBox(BuildSavingsHelpText(state_.CurrencySymbol)));
}

void SavingsCalc::YearSavings_Click() {
  {
    // The dialog hands its amount back as text through the callback. It lives only inside these
    // braces and is gone before the results are reset.
    YearSaveCalc dialog(
        state_, services_,
        [this](const std::string& text) { in_invest_->SetShownText(Qs(text)); }, this);
    ui::RunDialog(services_.run_dialog, dialog);
  }
  // Runs however the dialog was closed, so the old table goes even if no amount was taken over.
  // With the help open, the grid is left until the help closes.
  ResetSavingsResults();
  state_.EditPending = 0;
}

// Empties what the planner put into the shared state before the menu takes over. WorkCells has no
// cells from here on, so no input may be read or written until Form_Load has sized it again.
void SavingsCalc::SExit_Click() {
  last_growth_.reset();
  state_.WorkCells.clear();
  state_.Schedule.Discard();
  state_.ViewMode = 0;
  state_.ResultRows = 0;
  state_.GraphSource = 0;
  host_.ReturnToMenu();
}

}  // namespace plenvora::savings
