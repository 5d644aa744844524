#include "savings/ui/savings_calc.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <vector>

#include "shell/ui/graph_screen.h"
#include "savings/savings_grid.h"
#include "savings/savings_growth.h"
#include "savings/savings_help.h"
#include "savings/savings_report.h"
#include "savings/ui/year_save_calc.h"
#include "shell/page_recorder.h"
#include "shell/text.h"
#include "shell/ui/accessibility.h"
#include "shell/ui/command_button.h"
#include "shell/ui/drop_down_list.h"
#include "shell/ui/grid_control.h"
#include "shell/ui/help_text_box.h"
#include "shell/ui/look.h"
#include "shell/ui/protocol_box.h"

namespace plenvora::savings {
namespace {

constexpr const char* kScreen = "SavingsCalc";

QLabel* AddLabel(QWidget* parent, const char* name, const char* caption, int left, int top,
                 int width, int height, const QColor& colour) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  label->setFont(ui::SmallBold());
  ui::StyleBorderedLabel(label, colour);
  ui::Place(label, left, top, width, height);
  return label;
}

ui::CommandButton* AddButton(QWidget* parent, const char* name, const char* caption, int left,
                             int top, int width, int height) {
  auto* button = new ui::CommandButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  ui::Place(button, left, top, width, height);
  return button;
}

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

SavingsCalc::SavingsCalc(SharedState& state, ui::Services& services, ui::ScreenHost& host,
                         NumberSymbols symbols)
    : ui::ScreenWindow(QString::fromLatin1(kSavingsCaption)),
      state_(state),
      services_(services),
      host_(host),
      context_{state.EditPending, state.WorkCells, state.CurrencySymbol, std::move(symbols),
               [this] { ResetSavingsResults(); }} {
  setObjectName(QString::fromLatin1(kScreen));
  ui::SetBackground(this, ui::colour::kGrey);
  setFont(ui::MediumBold());

  // Top to bottom, each box on the lower part of its caption label; the creation order is
  // also the Tab order: the boxes, the Year button, the grid (or the help text), then the
  // buttons from left to right.
  in_lump_inv_ = AddInputBox("Label5", " Amount of  Lump Sum      Invested at Start.", 60, 825,
                             "InLumpInv", 510);
  in_invest_ = AddInputBox("Label1", " Annual Amount Invested   each Year.", 900, 825,
                           "InInvest", 1350);
  in_incr_rate_ = AddInputBox("Label8", " Increase the annual         Investment rate(%) by",
                              1740, 825, "InIncrRate", 2190);
  in_rate_ = AddInputBox("Label2", " Annual Interest/Growth     Rate (%).", 2580, 825, "InRate",
                         3030);
  in_inflat_rate_ = AddInputBox("Label4",
                                " Adjust for Annual             Inflation Rate (%).     ", 3420,
                                855, "inInflatRate", 3930);
  in_term_ = AddInputBox("Label3", " Time in Years.", 4290, 780, "InTerm", 4710);
  AddLabel(this, "Label6", " Calculate for Amounts      Invested throughout         each:", 0,
           5070, 2265, 825, ui::colour::kCaption);
  year_savings_ = AddButton(this, "YearSavings", "&Year", 630, 5520, 1005, 330);

  s_grid_ = new ui::GridControl(this);
  s_grid_->setObjectName(QStringLiteral("SGrid"));
  s_grid_->setTabKeyNavigation(false);  // Tab leaves the grid for the buttons
  ui::Place(s_grid_, 2295, 60, 7170, 5835);
  ui::NameControl(s_grid_, QStringLiteral("Savings table"));

  auto* help = new ui::HelpTextBox(this);
  help->setObjectName(QStringLiteral("STextBox"));
  help->setFont(ui::SmallBold());
  ui::Place(help, 2295, 60, 7170, 5835);
  help->hide();
  help->OnKeyPress([this](int key) { STextBox_KeyPress(key); });
  ui::NameControl(help, QStringLiteral("Quick help"));
  s_text_box_ = help;

  AddLabel(this, "Label7", "", 0, 5940, 9480, 420, ui::colour::kGrey);
  s_exit_ = AddButton(this, "SExit", "E&xit to Menu", 225, 6000, 1500, 325);
  SetExitButton(s_exit_);
  s_printer_ = AddButton(this, "SPrinter", "To &Printer", 2340, 6000, 1320, 325);
  s_graphs_ = AddButton(this, "SGraphs", "&Show Graph", 4050, 6000, 1445, 325);
  s_help_ = AddButton(this, "SHelp", kQuickHelpCaption, 6030, 6000, 1445, 325);
  s_calc_ = AddButton(this, "SCalc", "&Calculate", 7830, 6000, 1445, 325);

  in_lump_inv_->OnListChoice([this](int) { InLumpInv_Click(); });
  in_invest_->OnListChoice([this](int) { InInvest_Click(); });
  in_incr_rate_->OnListChoice([this](int) { InIncrRate_Click(); });
  in_rate_->OnListChoice([this](int) { InRate_Click(); });
  in_inflat_rate_->OnListChoice([this](int) { inInflatRate_Click(); });
  in_term_->OnListChoice([this](int) { InTerm_Click(); });
  year_savings_->OnClick([this] { YearSavings_Click(); });
  s_exit_->OnClick([this] { SExit_Click(); });
  s_printer_->OnClick([this] { SPrinter_Click(); });
  s_graphs_->OnClick([this] { SGraphs_Click(); });
  s_help_->OnClick([this] { SHelp_Click(); });
  s_calc_->OnClick([this] { SCalc_Click(); });

  graph_opener_ = [this](SavingsCalc& planner) {
    ui::OpenGraphScreen(state_, services_, [self = QPointer<SavingsCalc>(&planner)] {
      if (self) ui::ShowInFront(self);
    });
  };

  Form_Load();
  in_lump_inv_->setFocus(Qt::OtherFocusReason);
}

SavingsCalc::~SavingsCalc() = default;

ui::DropDownList* SavingsCalc::AddInputBox(const char* label_name, const char* caption,
                                           int label_top, int label_height, const char* box_name,
                                           int box_top) {
  QLabel* label =
      AddLabel(this, label_name, caption, 0, label_top, 2265, label_height, ui::colour::kCaption);
  auto* combo = new ui::DropDownList(this);
  combo->setObjectName(QString::fromLatin1(box_name));
  combo->setFont(ui::SmallBold());
  ui::Place(combo, 270, box_top, 1700, 315);
  ui::ProtocolBox* box = combo->MakeEditable();
  ui::NameAfterCaption(combo, label);
  QPalette palette = combo->palette();
  palette.setColor(QPalette::Base, ui::colour::kInputBox);
  palette.setColor(QPalette::Text, ui::colour::kText);
  combo->setPalette(palette);
  ui::StyleInputBox(box);

  ui::ProtocolBinding binding;
  binding.box_spec = FindBox(kScreen, box_name);
  binding.context = &context_;
  binding.messages = &services_.messages;
  if (std::string_view(box_name) == "InTerm")
    binding.before_lost_focus = [this] { InTerm_LostFocus(); };
  ui::BindProtocol(box, std::move(binding));
  return combo;
}

void SavingsCalc::Form_Load() {
  state_.Schedule = CurrencyTable(kScheduleLastColumn, kScheduleLastRow);
  state_.WorkCells.assign(kWorkCellCount, Currency());
  state_.EditPending = 0;
  state_.QuickHelpShown = 0;
  setWindowTitle(QString::fromLatin1(kSavingsCaption));
  state_.GridRows = static_cast<std::int16_t>(kSavingsGridMinRows);
  SetupSavingsGrid();

  const SavingsInputs presets = SavingsPresetInputs();
  const NumberSymbols& symbols = context_.symbols;
  const std::string& symbol = state_.CurrencySymbol;
  const auto amount = [&](Currency value, int width) {
    return Qs(RightJustify(symbol + FormatPattern(value, "###,,###.00", symbols), width));
  };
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
  state_.WorkCells[4] = Currency::FromWhole(presets.years);
  SetPresets(in_term_, {"5", "10", "15", "20", "25", "30"},
             Qs(RightJustify(FormatPattern(state_.WorkCells[4], "###", symbols), 17)));
  state_.WorkCells[5] = presets.inflation_rate_percent;
  SetPresets(in_inflat_rate_, rate_presets, rate(presets.inflation_rate_percent));
  state_.WorkCells[6] = presets.increase_rate_percent;
  SetPresets(in_incr_rate_, rate_presets, rate(presets.increase_rate_percent));
}

void SavingsCalc::SetupSavingsGrid() {
  ui::GridControl& grid = *s_grid_;
  grid.SetCols(kSavingsGridColumns);
  grid.SetRows(state_.GridRows);
  grid.SetRowHeight(0, 500);
  constexpr int kAddedWidth[kSavingsGridColumns] = {300, 1400, 1400, 1510};
  for (int col = 0; col < kSavingsGridColumns; ++col) {
    grid.SetColWidth(col, grid.ColWidth(col) + kAddedWidth[col]);
    grid.SetColAlignment(col, col == 0 ? ui::GridControl::kAlignCentre
                                       : ui::GridControl::kAlignRight);
    grid.SetFixedAlignment(col, ui::GridControl::kAlignCentre);
  }
  grid.SetFillMode(0);
  const SavingsGridCells& headings = SavingsGridHeadings();
  grid.SetRow(0);
  for (int col = 0; col < kSavingsGridColumns; ++col) {
    grid.SetCol(col);
    grid.SetText(headings[static_cast<size_t>(col)]);
  }
  grid.SetSelEndCol(0);
  grid.SetSelEndRow(1);
}

void SavingsCalc::ClearGridBody() {
  ui::GridControl& grid = *s_grid_;
  grid.SetSelStartRow(1);
  grid.SetSelStartCol(0);
  grid.SetSelEndRow(grid.Rows() - 1);
  grid.SetSelEndCol(grid.Cols() - 1);
  grid.SetFillMode(1);
  grid.SetText("");
  grid.SetFillMode(0);
  grid.SetSelEndCol(0);
  grid.SetSelEndRow(1);
}

void SavingsCalc::ResetSavingsResults() {
  state_.EditPending = 1;
  if (state_.QuickHelpShown == 1) return;  // the help stays on screen
  s_text_box_->clear();
  ClearGridBody();
  if (s_help_->text() == QLatin1String(kCloseHelpCaption)) {
    s_help_->setText(QString::fromLatin1(kQuickHelpCaption));
    s_printer_->setEnabled(true);
    s_graphs_->setEnabled(true);
    s_text_box_->hide();
    s_grid_->show();
    state_.EditPending = 0;
  }
  state_.QuickHelpShown = 0;
  state_.ResultRows = 0;
}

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
  if (ReadLeadingNumber(in_term_->currentText().toStdString()) <= kMaxSavingsYears) return;
  services_.messages.Show(kYearsBoxLimitText, kYearsBoxLimitTitle);
  in_term_->SetShownText(QStringLiteral("50"));
}

int SavingsCalc::STextBox_KeyPress(int key) {
  const BoxSpec* box_spec = FindBox(kScreen, "STextBox");
  if (!box_spec) return 0;
  const KeyEffect effect = BoxKeyPress(*box_spec, key, context_);
  if (!effect.move_focus_to.empty()) {
    in_lump_inv_->setFocus(Qt::TabFocusReason);
  } else if (effect.beep) {
    services_.messages.Beep();
  }
  return 0;
}

void SavingsCalc::SCalc_Click() {
  state_.QuickHelpShown = 0;
  ResetSavingsResults();
  state_.ResultRows = 0;
  state_.EditPending = 0;

  const SavingsInputs inputs = SavingsInputsFromWorkCells(state_.WorkCells);
  state_.GridRows = static_cast<std::int16_t>(SavingsGridRowCount(inputs.years));
  s_grid_->SetRows(state_.GridRows);
  ClearGridBody();

  const Outcome<SavingsGrowth> growth = RunSavingsCalculation(state_);
  if (!growth) {
    services_.messages.Show(growth.failure());
    return;
  }
  std::vector<std::vector<std::string>> cells;
  for (const SavingsGridCells& row :
       SavingsGridBody(*growth, state_.CurrencySymbol, context_.symbols))
    cells.emplace_back(row.begin(), row.end());
  s_grid_->SetBlock(1, 0, cells);
  s_grid_->SetSelEndCol(0);
  s_grid_->SetSelEndRow(1);
}

void SavingsCalc::SGraphs_Click() {
  if (state_.ResultRows == 0) {
    services_.messages.Show(kNoDataText, kNoDataTitle);
    return;
  }
  state_.GraphSource = 1;
  if (!graph_opener_) return;
  // The graph screen first, then this window goes: the desktop is never left bare.
  graph_opener_(*this);
  hide();
}

void SavingsCalc::SPrinter_Click() {
  PageRecorder document;
  const ReportStart start = PrintSavingsReport(
      [this] { return services_.printer.AskPrintHeader(); }, state_, document, context_.symbols);
  switch (start) {
    case ReportStart::kNothingToPrint:
      services_.messages.Show(kNothingToPrintText, kNothingToPrintTitle);
      return;
    case ReportStart::kCancelled:
      return;
    case ReportStart::kStarted:
      break;
  }
  if (const auto failure = services_.printer.PrintDocument(document, kSavingsReportTitle))
    services_.messages.Show(*failure);
}

void SavingsCalc::SHelp_Click() {
  state_.QuickHelpShown = state_.QuickHelpShown == 1 ? 0 : 1;
  if (s_help_->text() != QLatin1String(kQuickHelpCaption)) {
    ResetSavingsResults();  // finds QuickHelpShown 0 and closes the help
    return;
  }
  s_help_->setText(QString::fromLatin1(kCloseHelpCaption));
  s_printer_->setEnabled(false);
  s_graphs_->setEnabled(false);
  s_grid_->hide();
  s_text_box_->show();
  s_text_box_->setFocus(Qt::OtherFocusReason);
  // Composed at every opening, so a changed currency symbol shows at once.
  s_text_box_->setPlainText(ForTextBox(BuildSavingsHelpText(state_.CurrencySymbol)));
}

void SavingsCalc::YearSavings_Click() {
  {
    YearSaveCalc dialog(
        state_, services_, context_.symbols,
        [this](const std::string& text) { in_invest_->SetShownText(Qs(text)); }, this);
    dialog.exec();
  }
  ResetSavingsResults();
  state_.EditPending = 0;
}

void SavingsCalc::SExit_Click() {
  state_.WorkCells.clear();
  state_.Schedule.Discard();
  state_.ViewMode = 0;
  state_.ResultRows = 0;
  state_.GraphSource = 0;
  host_.ReturnToMenu();
}

}  // namespace plenvora::savings
