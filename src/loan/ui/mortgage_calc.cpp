/*
 * Runs the loan table screen for both loan kinds: inputs on the left, result labels on top, and
 * the schedule grid sharing its place with the help text. Inputs collect in the shared state and
 * the planner values; a calculation gathers them, writes its result back to the shared state, then
 * fills labels and grid. `ResetLoanResults` is the hub: the box protocol and most handlers call it
 * to take down results that no longer fit the inputs. Graphs, reports and the CSV export depend on
 * `ResultRows` or `last_result_`, which are cleared together there. The constructor fills the
 * shared state for this screen and `MExit_Click` empties it again.
 */
#include "loan/ui/mortgage_calc.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>

#include "base/user_conventions.h"
#include "loan/loan_export.h"
#include "loan/loan_help.h"
#include "loan/loan_report.h"
#include "loan/schedule_grid.h"
#include "loan/ui/loan_state.h"
#include "loan/ui/mort_date_input.h"
#include "loan/ui/mort_irf_table.h"
#include "loan/ui/mort_pre_pay.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/busy_pointer.h"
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
#include "platform/ui/system_forms.h"

namespace plenvora::loan {
namespace {

using ui::GridControl;

// Half of the key under which `FindBox` looks up this screen's boxes; the other half is the
// control's name.
constexpr std::string_view kScreen = "MortgageCalc";

// The result of the lookup is dereferenced unchecked, so a name passed here must be in the box
// table for this screen.
const BoxSpec& Box(std::string_view name) { return *FindBox(kScreen, name); }

// The length is passed along because a `string_view` need not end in a null.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using ui::Align;
using ui::Colour;
using ui::Font;
using ui::Kind;

// The screen's controls; places and sizes in twips. The captions the loan kind gives (the
// input captions, the result captions) are set when the screen loads.
const ui::Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align
    // Left column: the five inputs under their captions.
    {"Label1", Kind::kLabel, "", 0, 780, 1905, 750, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"InPrincipal", Kind::kBox, "", 135, 1230, 1680, 300, Colour::kInputBox, Font::kSmallBold},
    {"Label2", Kind::kLabel, "", 0, 1530, 1905, 765, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"InRate", Kind::kEditableList, "", 120, 1950, 1680, 315, Colour::kInputBox,
     Font::kSmallBold},
    {"Label3", Kind::kLabel, "", 0, 2280, 1905, 780, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"InTerm", Kind::kEditableList, "", 135, 2730, 1680, 315, Colour::kInputBox,
     Font::kSmallBold},
    {"Label6", Kind::kLabel, " Interest compound     periods per year.", 0, 3060, 1905, 780,
     Colour::kCaption, Font::kSmallBold, Align::kTopLeftWrapped},
    {"Comperiod", Kind::kList, "", 135, 3510, 1680, 315, Colour::kInputBox, Font::kSmallBold},
    {"Label10", Kind::kLabel, " Frequency and type   of each payment.", 0, 3840, 1905, 780,
     Colour::kCaption, Font::kSmallBold, Align::kTopLeftWrapped},
    {"FreqPmt", Kind::kList, "", 120, 4290, 1680, 315, Colour::kInputBox, Font::kSmallBold},
    {"Label13", Kind::kLabel, "", 0, 4635, 1905, 1725, Colour::kGrey, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"MDateNumber", Kind::kButton, kViewPaymentDate, 60, 4710, 1785, 300, Colour::kOwn,
     Font::kSmallBold},
    {"MAddPrePay", Kind::kButton, "&Additional payment", 60, 5065, 1785, 300, Colour::kOwn,
     Font::kSmallBold},
    {"MShowIRF", Kind::kButton, "&Days in year", 60, 5420, 1785, 300, Colour::kOwn,
     Font::kSmallBold},
    {"Label12", Kind::kLabel, " Show payments", 60, 5760, 1785, 510, Colour::kGrey,
     Font::kSmallBold, Align::kTopLeftWrapped},
    {"Option1", Kind::kOption, "All ", 180, 6030, 615, 195, Colour::kGrey, Font::kSmallBold},
    {"Option2", Kind::kOption, "Annual", 855, 6030, 915, 195, Colour::kGrey, Font::kSmallBold},
    // Top row: caption labels with their result labels on them.
    {"Label15", Kind::kLabel, "", 0, 0, 825, 735, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"InDays", Kind::kLabel, "", 45, 450, 720, 240, Colour::kResultWhite, Font::kSmallBold,
     Align::kCentre},
    {"Label14", Kind::kLabel, "", 810, 0, 1215, 735, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"PeriodicR", Kind::kLabel, "", 870, 450, 1095, 240, Colour::kResultWhite, Font::kSmallBold,
     Align::kCentre},
    {"Label9", Kind::kLabel, "", 2010, 0, 1530, 735, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"NumPmtsYear", Kind::kLabel, "", 2130, 450, 1260, 240, Colour::kResultWhite,
     Font::kSmallBold, Align::kCentre},
    {"Label11", Kind::kLabel, "", 3540, 0, 1395, 735, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"EndMortYear", Kind::kLabel, "", 3600, 450, 1260, 240, Colour::kResultWhite,
     Font::kSmallBold, Align::kCentre},
    {"Label4", Kind::kLabel, "", 4920, 0, 1650, 735, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"InMonthPI", Kind::kLabel, "", 5070, 450, 1410, 240, Colour::kResultWhite, Font::kSmallBold,
     Align::kCentre},
    {"Label8", Kind::kLabel, "", 6570, 0, 1500, 735, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"AllPayments", Kind::kLabel, "", 6660, 450, 1350, 240, Colour::kResultWhite,
     Font::kSmallBold, Align::kCentre},
    {"Label5", Kind::kLabel, "", 8055, 0, 1410, 735, Colour::kCaption, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"TotSavd", Kind::kLabel, "", 8100, 450, 1320, 240, Colour::kResultWhite, Font::kSmallBold,
     Align::kCentre},
    {"MGrid", Kind::kGrid, "", 1935, 780, 7530, 5115, Colour::kOwn, Font::kSmallBold},
    {"MTextBox", Kind::kHelpText, "", 1935, 780, 7530, 5115, Colour::kCaption, Font::kSmallBold},
    {"Label7", Kind::kLabel, "", 1935, 5940, 7525, 420, Colour::kGrey, Font::kSmallBold,
     Align::kTopLeftWrapped},
    {"MExit", Kind::kButton, "E&xit to Menu", 2025, 6000, 1485, 330, Colour::kOwn,
     Font::kMediumBold},
    {"MPrinter", Kind::kButton, "To &Printer", 3660, 6000, 1245, 330, Colour::kOwn,
     Font::kMediumBold},
    {"MGraphs", Kind::kButton, "&Show Graph", 5070, 6000, 1440, 330, Colour::kOwn,
     Font::kMediumBold},
    {"MHelp", Kind::kButton, kQuickHelp, 6660, 6000, 1395, 330, Colour::kOwn, Font::kMediumBold},
    {"MCalc", Kind::kButton, "&Calculate", 8220, 6000, 1155, 330, Colour::kOwn,
     Font::kMediumBold},
};

QStringList ToList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  return list;
}

// The fixed item lists are arrays of views whose lengths differ, hence the template on the size;
// the overload above takes the presets' vectors of strings.
template <std::size_t N>
QStringList ToList(const std::array<std::string_view, N>& items) {
  QStringList list;
  for (std::string_view item : items) list << Q(item);
  return list;
}

}  // namespace

// The callback in `context_` reaches the labels and the grid through member pointers, so it must
// not run before `BuildControls` has filled them. `BindBoxes` comes second for the same reason.
// The rest puts shared state and planner into their starting condition and then shows the presets
// of the loan kind.
MortgageCalc::MortgageCalc(SharedState& state, ui::Services& services, ui::ScreenHost& host,
                           QWidget* parent)
    : ScreenWindow(state.LoanKind == kPersonalLoan ? QStringLiteral("Personal Loan Tables")
                                                   : QStringLiteral("Mortgage Tables"),
                   parent),
      state_(state),
      services_(services),
      host_(host),
      dates_(services.conventions.dates),
      symbols_(services.conventions.symbols),
      presets_(PresetsFor(state.LoanKind, state.CurrencySymbol, symbols_)),
      context_{state.EditPending, state.WorkCells, state.CurrencySymbol, symbols_,
               [this] { ResetLoanResults(); }} {
  setObjectName(QStringLiteral("MortgageCalc"));
  setWindowTitle(Q(presets_.caption));
  BuildControls();
  BindBoxes();

  // Load.
  state_.Schedule = CurrencyTable(kScheduleLastCol, kScheduleLastRow);
  state_.GraphValues = CurrencyTable(6, kYearTableLastRow);
  state_.ReportNotes = {};
  // Six cells, of which elements 1, 2 and 3 are filled below with principal, annual rate and term
  // in years. The additional payments dialog reads the term from element 3.
  state_.WorkCells.assign(6, Currency{});
  planner_.DiscardAddPayments();
  // Must be 0 before `Option2_Click` runs below: at 1, `ResetLoanResults` would stop before it
  // clears the grid.
  state_.QuickHelpShown = 0;
  state_.EditPending = 0;
  // `SetupLoanGrid` takes its number of rows from here, so the value has to be set first: the
  // heading and 25 rows below it.
  state_.GridRows = 26;
  SetupLoanGrid();
  // Checking a radio button from code does not emit `clicked`, so the handler is called by hand to
  // set `ViewMode` to match.
  option2_->setChecked(true);
  Option2_Click();
  planner_.ShowPayDates = 0;
  // The index first, then the call that puts the factors belonging to it in force.
  planner_.IRFactorIndex = kDefaultDaysFactorIndex;
  planner_.ApplyDaysFactor();

  caption_[0]->setText(QString::fromStdString(presets_.Label1));
  caption_[1]->setText(QString::fromStdString(presets_.Label2));
  caption_[2]->setText(QString::fromStdString(presets_.Label3));
  label8_->setText(Q(presets_.results.AllPayments));
  label11_->setText(Q(presets_.results.EndMortYear));
  // The numbers are stored beside the texts shown in the boxes, both from the same presets, so a
  // calculation can be made before anything is typed.
  state_.WorkCells[1] = presets_.principal;
  state_.WorkCells[2] = presets_.annual_rate;
  state_.WorkCells[3] = presets_.term_years;
  in_principal_->setText(QString::fromStdString(presets_.InPrincipal));
  in_rate_->SetShownText(QString::fromStdString(presets_.InRate));
  in_rate_->SetItems(ToList(presets_.rate_list));
  in_term_->SetShownText(QString::fromStdString(presets_.InTerm));
  in_term_->SetItems(ToList(presets_.term_list));
  comperiod_->SetItems(ToList(kCompoundingItems));
  freq_pmt_->SetItems(ToList(kFrequencyItems));
  // `Option2_Click` and the filling of the boxes are part of loading, so the screen opens with no
  // edit pending.
  state_.EditPending = 0;
  // The boxes are named after their captions, which hold the presets' texts only now.
  ui::NameAfterCaption(in_principal_, caption_[0]);
  ui::NameAfterCaption(in_rate_, caption_[1]);
  ui::NameAfterCaption(in_term_, caption_[2]);
  in_principal_->setFocus(Qt::OtherFocusReason);
}

MortgageCalc::~MortgageCalc() = default;

// Controls are fetched by the names in `kControls`, so a control renamed there must be renamed
// here, in the box table's lookups and in the captions paired below. The presets have to be in
// place already, because the result captions come from them.
void MortgageCalc::BuildControls() {
  ui::SetBackground(this, ui::colour::kScreenBlue);
  setFont(ui::MediumBold());
  const ui::Controls c = ui::Build(this, kControls);
  caption_[0] = c.Get<QLabel>("Label1");
  caption_[1] = c.Get<QLabel>("Label2");
  caption_[2] = c.Get<QLabel>("Label3");
  in_principal_ = c.Get<ui::ProtocolBox>("InPrincipal");
  in_rate_ = c.Get<ui::DropDownList>("InRate");
  in_term_ = c.Get<ui::DropDownList>("InTerm");
  comperiod_ = c.Get<ui::DropDownList>("Comperiod");
  freq_pmt_ = c.Get<ui::DropDownList>("FreqPmt");
  date_number_ = c.Get<ui::CommandButton>("MDateNumber");
  add_pre_pay_ = c.Get<ui::CommandButton>("MAddPrePay");
  show_irf_ = c.Get<ui::CommandButton>("MShowIRF");
  option1_ = c.Get<QRadioButton>("Option1");
  option2_ = c.Get<QRadioButton>("Option2");
  in_days_ = c.Get<QLabel>("InDays");
  periodic_r_ = c.Get<QLabel>("PeriodicR");
  num_pmts_year_ = c.Get<QLabel>("NumPmtsYear");
  end_mort_year_ = c.Get<QLabel>("EndMortYear");
  in_month_pi_ = c.Get<QLabel>("InMonthPI");
  all_payments_ = c.Get<QLabel>("AllPayments");
  tot_savd_ = c.Get<QLabel>("TotSavd");
  label8_ = c.Get<QLabel>("Label8");
  label11_ = c.Get<QLabel>("Label11");
  grid_ = c.Get<GridControl>("MGrid");
  text_box_ = c.Get<ui::HelpTextBox>("MTextBox");
  exit_ = c.Get<ui::CommandButton>("MExit");
  printer_ = c.Get<ui::CommandButton>("MPrinter");
  graphs_ = c.Get<ui::CommandButton>("MGraphs");
  help_ = c.Get<ui::CommandButton>("MHelp");
  calc_ = c.Get<ui::CommandButton>("MCalc");

  // These two lists can be named at once, since their captions stand in the control table. The
  // three input boxes wait until the constructor has set theirs.
  ui::NameAfterCaption(comperiod_, c.Get<QLabel>("Label6"));
  ui::NameAfterCaption(freq_pmt_, c.Get<QLabel>("Label10"));
  for (QRadioButton* option : {option1_, option2_}) {
    ui::NameControl(option, option->text());
    // The pair has no frame of its own: the label above them says what they choose.
    option->setAccessibleDescription(ui::NameFromCaption(c.Get<QLabel>("Label12")->text()));
  }
  // The result labels with the caption each stands on, its text the loan kind's.
  const LabelCaptions& captions = presets_.results;
  // Ties a caption label, its text for this loan kind and the result label lying on it together,
  // so that the three cannot drift apart.
  const std::tuple<const char*, std::string_view, QLabel*> results[] = {
      {"Label15", captions.InDays, in_days_},
      {"Label14", captions.PeriodicR, periodic_r_},
      {"Label9", captions.NumPmtsYear, num_pmts_year_},
      {"Label11", captions.EndMortYear, end_mort_year_},
      {"Label4", captions.InMonthPI, in_month_pi_},
      {"Label8", captions.AllPayments, all_payments_},
      {"Label5", captions.TotSavd, tot_savd_},
  };
  for (const auto& [caption_name, caption, result] : results) {
    // The caption gets its text before the result label is named after it; the other way round the
    // name would come from an empty label.
    c.Get<QLabel>(caption_name)->setText(Q(caption));
    ui::NameResultLabel(result, c.Get<QLabel>(caption_name));
  }
  // Just the text colour of this one result changes; the remaining colours of its palette are
  // kept.
  QPalette red = in_days_->palette();
  red.setColor(QPalette::WindowText, ui::colour::kTitleRed);
  in_days_->setPalette(red);
  ui::NameControl(grid_, QStringLiteral("Payment schedule"));
  ui::NameControl(text_box_, QStringLiteral("Quick help"));
  SetExitButton(exit_);

  date_number_->OnClick([this] { MDateNumber_Click(); });
  add_pre_pay_->OnClick([this] { MAddPrePay_Click(); });
  show_irf_->OnClick([this] { MShowIRF_Click(); });
  exit_->OnClick([this] { MExit_Click(); });
  printer_->OnClick([this] { MPrinter_Click(); });
  ui::AddPreviewKey(this, printer_, [this] { PrintReport(ui::ReportOutput::kPreview); });
  // The grid's export entries lead to the same two methods as the buttons and keys, so preview,
  // PDF and CSV apply the same test for a current result.
  ui::AddExportEntries(*grid_, {[this] { PrintReport(ui::ReportOutput::kPreview); },
                                [this] { PrintReport(ui::ReportOutput::kPdf); },
                                [this] { SaveScheduleCsv(); }});
  graphs_->OnClick([this] { MGraphs_Click(); });
  help_->OnClick([this] { MHelp_Click(); });
  calc_->OnClick([this] { MCalc_Click(); });
  c.Get<ui::HelpTextBox>("MTextBox")->OnKeyPress([this](int key) { MTextBox_KeyPress(key); });
  // `clicked` comes from the user and not from `setChecked`, so the handlers can check their own
  // button without calling themselves again.
  connect(option1_, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  connect(option2_, &QRadioButton::clicked, this, [this] { Option2_Click(); });

  // Grid and help text box follow each other here because they share one place. Qt passes over
  // hidden widgets, so Tab stops at whichever of the two is showing.
  QWidget* order[] = {in_principal_, in_rate_,  in_term_,     comperiod_, freq_pmt_,
                      date_number_,  add_pre_pay_, show_irf_, option1_,   option2_,
                      grid_,         text_box_, exit_,        printer_,   graphs_,
                      help_,         calc_};
  // Tab order is set pair by pair, starting at the second widget: 17 widgets take 16 calls.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  ui::TabToChosenOption(this);
}

// Gives the three typed inputs their box protocol. They share `context_`, and with it the callback
// that resets the results; the two plain lists have no edit box to bind and get choice and key
// handlers instead.
void MortgageCalc::BindBoxes() {
  ui::ProtocolBinding principal;
  principal.box_spec = &Box("InPrincipal");
  principal.context = &context_;
  principal.messages = &services_.messages;
  ui::BindProtocol(in_principal_, std::move(principal));

  ui::ProtocolBinding rate;
  rate.box_spec = &Box("InRate");
  rate.context = &context_;
  rate.messages = &services_.messages;
  ui::BindProtocol(in_rate_->edit_box(), std::move(rate));

  ui::ProtocolBinding term;
  term.box_spec = &Box("InTerm");
  term.context = &context_;
  term.messages = &services_.messages;
  // The term is the one input with a check of its own: `InTerm_LostFocus` may replace its text
  // when the limit for the loan kind is passed.
  term.before_lost_focus = [this] { InTerm_LostFocus(); };
  const int scale = presets_.term_display_scale;
  // The scale is captured by value, so the callback needs nothing from this window.
  term.display_scale = [scale] { return scale; };
  ui::BindProtocol(in_term_->edit_box(), std::move(term));

  in_rate_->OnListChoice([this](int) { InRate_Click(); });
  in_term_->OnListChoice([this](int) { InTerm_Click(); });
  comperiod_->OnListChoice([this](int) { Comperiod_Click(); });
  freq_pmt_->OnListChoice([this](int) { FreqPmt_Click(); });
  comperiod_->OnKeyPress([this](int key) { Comperiod_KeyPress(key); });
  freq_pmt_->OnKeyPress([this](int key) { FreqPmt_KeyPress(key); });
}

// The labels are cleared and `EditPending` set in every case. With `QuickHelpShown` at 1 it ends
// there, and the help stays on screen. Otherwise it empties the grid, closes the help panel if the
// button still reads as open, and drops the result. Handlers that are not edits, such as
// `Option1_Click`, put `EditPending` back to 0 after the call.
void MortgageCalc::ResetLoanResults() {
  for (QLabel* label : {in_days_, periodic_r_, num_pmts_year_, end_mort_year_, in_month_pi_,
                        tot_savd_, all_payments_})
    label->clear();
  state_.EditPending = 1;
  if (state_.QuickHelpShown == 1) return;
  text_box_->clear();
  ClearGridData();
  // The caption of the help button is the record of whether the panel is open. Closing undoes what
  // `MHelp_Click` did on opening: both buttons enabled, text hidden, grid shown.
  if (help_->text() == QLatin1String(kCloseHelp)) {
    help_->setText(QString::fromLatin1(kQuickHelp));
    printer_->setEnabled(true);
    graphs_->setEnabled(true);
    text_box_->hide();
    grid_->show();
    state_.EditPending = 0;
  }
  state_.QuickHelpShown = 0;
  // Both go together: graphs test `ResultRows`, while reports and export need the stored result as
  // well.
  state_.ResultRows = 0;
  last_result_.reset();
}

void MortgageCalc::ClearGridData() {
  // Every cell below the heading row, column 0 (the payment numbers) included; then the
  // selection is one cell again, the first data cell of row 1.
  grid_->ClearBody();
  grid_->SetRow(1);
  grid_->SetCol(1);
  grid_->SetSelStartCol(1);
  grid_->SetSelEndRow(1);
  grid_->SetSelEndCol(1);
}

// Called once, from the constructor. The widths in `kWider` are added to the present ones, so
// another call would widen the columns again.
void MortgageCalc::SetupLoanGrid() {
  grid_->SetCellForms({symbols_, dates_, state_.CurrencySymbol});
  grid_->SetCols(kGridCols);
  grid_->SetRows(state_.GridRows);
  grid_->SetRowHeight(0, 500);
  constexpr int kWider[kGridCols] = {520, 550, 650, 700, 700, 700};
  for (int col = 0; col < kGridCols; ++col)
    grid_->SetColWidth(col, grid_->ColWidth(col) + kWider[col]);
  // Payment numbers or dates are centred in column 0, amounts are aligned to the right, and the
  // fixed heading cells are centred in all columns.
  grid_->SetColAlignment(0, GridControl::kAlignCentre);
  for (int col = 1; col < kGridCols; ++col) grid_->SetColAlignment(col, GridControl::kAlignRight);
  for (int col = 0; col < kGridCols; ++col) grid_->SetFixedAlignment(col, GridControl::kAlignCentre);
  grid_->SetHeadings(SetupLoanGridHeadings(state_.LoanKind));
  grid_->SetRow(1);
  grid_->SetCol(1);
  grid_->SetSelStartRow(1);
  grid_->SetSelStartCol(1);
  grid_->SetSelEndRow(1);
  grid_->SetSelEndCol(1);
}

// The size comes from the shared `GridRows` and the count of additional payments, so a new result
// must have been applied to the state before this runs. Resizing first means the clearing covers
// the rows at their new number.
void MortgageCalc::ClearLoanGrid() {
  grid_->SetRows(ClearedLoanGridRows(state_.GridRows, planner_.AddPayCount));
  ClearGridData();
}

// Amounts come from the shared state and planner, not from the box texts; of the controls, just
// the two lists are read, by index. Calculation and report both gather their inputs here, so they
// work from the same sources.
LoanInputs MortgageCalc::ReadInputs() const {
  return GatherLoanInputs(state_, planner_, comperiod_->currentIndex(), freq_pmt_->currentIndex(),
                          FirstPayDay(state_.FirstPayDate, dates_, ui::Today()), symbols_);
}

// The labels are written for a failed outcome too, since it carries its own label texts. The grid
// is touched only on success, which is also when `outcome.result` may be dereferenced.
void MortgageCalc::ShowResults(const LoanOutcome& outcome) {
  const LoanLabels& labels = outcome.labels;
  in_days_->setText(QString::fromStdString(labels.InDays));
  periodic_r_->setText(QString::fromStdString(labels.PeriodicR));
  num_pmts_year_->setText(QString::fromStdString(labels.NumPmtsYear));
  end_mort_year_->setText(QString::fromStdString(labels.EndMortYear));
  in_month_pi_->setText(QString::fromStdString(labels.InMonthPI));
  all_payments_->setText(QString::fromStdString(labels.AllPayments));
  tot_savd_->setText(QString::fromStdString(labels.TotSavd));
  if (!outcome.ok()) return;

  const LoanGridText text = FillLoanGrid(*outcome.result, state_.CurrencySymbol, symbols_, dates_);
  // One rebuild of the view for the whole schedule, however many cells it has.
  GridControl::UpdateBlock block(*grid_);
  ClearLoanGrid();
  const int rows = static_cast<int>(text.rows.size());
  // The grid is enlarged here but not cut down: with 26 rows and a text of 40 it grows to 40,
  // while 31 rows for a text of 27 stay 31, the last four empty.
  if (grid_->Rows() < rows) grid_->SetRows(rows);
  grid_->SetRow(0);
  grid_->SetCol(0);
  // Of the heading row just column 0 is written again; the other headings stay as `SetupLoanGrid`
  // made them.
  grid_->SetText(text.rows[0][0]);
  for (int row = 1; row < rows; ++row) {
    const GridRow& cells = text.rows[static_cast<std::size_t>(row)];
    for (int col = 0; col < kGridCols; ++col) {
      const std::string& cell = cells[static_cast<std::size_t>(col)];
      if (cell.empty()) continue;  // emptied by ClearLoanGrid
      grid_->SetRow(row);
      grid_->SetCol(col);
      grid_->SetText(cell);
    }
  }
  // `days` has no entry for the heading, so the index is moved by one: `days[0]` belongs to row 1.
  for (std::size_t i = 0; i < text.days.size(); ++i) grid_->SetDay(static_cast<int>(i) + 1, 0, text.days[i]);
  grid_->SetRow(1);
  grid_->SetCol(1);
}

// Within the limit nothing happens. Beyond it the message is shown and the replacement text put in
// the box.
void MortgageCalc::InTerm_LostFocus() {
  ui::ProtocolBox* box = in_term_->edit_box();
  if (const std::optional<TermLimit> limit = CheckTermLimit(state_.LoanKind, box->text().toStdString())) {
    services_.messages.Show(limit->message);
    box->setText(QString::fromStdString(limit->replacement));
  }
}

void MortgageCalc::InRate_Click() { BoxListChoice(Box("InRate"), context_); }

// Additional payments are held by year of the term, so a new choice of term discards them before
// the choice itself is handled.
void MortgageCalc::InTerm_Click() {
  planner_.DiscardAddPayments();
  BoxListChoice(Box("InTerm"), context_);
}

void MortgageCalc::Comperiod_Click() { BoxListChoice(Box("Comperiod"), context_); }
void MortgageCalc::FreqPmt_Click() { BoxListChoice(Box("FreqPmt"), context_); }

// Shared by the two lists and the help text, which take no typed characters. The protocol answers
// with a control to move to, which is found by its object name, or with a beep. A move ends the
// handling, so it is never followed by the beep.
void MortgageCalc::RefusingListKey(const char* list, int key) {
  const KeyEffect effect = BoxKeyPress(Box(list), key, context_);
  if (!effect.move_focus_to.empty()) {
    if (auto* next = findChild<QWidget*>(Q(effect.move_focus_to))) next->setFocus(Qt::TabFocusReason);
    return;
  }
  if (effect.beep) services_.messages.Beep();
}

void MortgageCalc::Comperiod_KeyPress(int key) { RefusingListKey("Comperiod", key); }
void MortgageCalc::FreqPmt_KeyPress(int key) { RefusingListKey("FreqPmt", key); }
void MortgageCalc::MTextBox_KeyPress(int key) { RefusingListKey("MTextBox", key); }

// `ViewMode` changes which rows a schedule shows, so the old one is taken down. `EditPending` is
// cleared last because the reset has just set it to 1.
void MortgageCalc::Option1_Click() {
  option1_->setChecked(true);
  state_.ViewMode = kViewAll;
  ResetLoanResults();
  state_.EditPending = 0;
}

void MortgageCalc::Option2_Click() {
  option2_->setChecked(true);
  state_.ViewMode = kViewAnnual;
  ResetLoanResults();
  state_.EditPending = 0;
}

// The button's caption holds the state and names what the next click will do. The first click
// switches to dates and asks for the first payment date; the second switches back to numbers and
// opens no dialog.
void MortgageCalc::MDateNumber_Click() {
  ResetLoanResults();
  if (date_number_->text() == QLatin1String(kViewPaymentDate)) {
    date_number_->setText(QString::fromLatin1(kViewPaymentNo));
    planner_.ShowPayDates = 1;
    MortDateInput dialog(state_, services_, this);
    ui::RunDialog(services_.run_dialog, dialog);
  } else {
    date_number_->setText(QString::fromLatin1(kViewPaymentDate));
    planner_.ShowPayDates = 0;
  }
  state_.EditPending = 0;
}

// The results go before the dialog opens, so they are gone even if it is left without a new
// amount. The dialog is given the planner itself and writes its amounts straight into it.
void MortgageCalc::MAddPrePay_Click() {
  ResetLoanResults();
  state_.EditPending = 0;
  MortPrePay dialog(state_, planner_, services_, this);
  ui::RunDialog(services_.run_dialog, dialog);
}

// The inner block destroys the dialog before the reset, so whatever it does to the planner on its
// way out is finished when the old results are taken down.
void MortgageCalc::MShowIRF_Click() {
  {
    MortIRFTable dialog(planner_, this);
    ui::RunDialog(services_.run_dialog, dialog);
  }
  ResetLoanResults();
}

// `QuickHelpShown` is set to 0 first so that the reset runs to its end: an open help panel closes
// and the grid is back for the new schedule. After that come the calculation, the shared state,
// the display and finally the stored result. If the calculation fails, `last_result_` stays empty
// from the reset.
void MortgageCalc::MCalc_Click() {
  state_.QuickHelpShown = 0;
  ResetLoanResults();
  state_.EditPending = 0;
  LoanOutcome outcome;
  {
    ui::BusyPointer busy;
    outcome = ComputeLoanSchedule(ReadInputs());
    // The shared values first: the grid is sized from GridRows.
    if (outcome.ok()) {
      ApplyLoanResult(*outcome.result, state_);
      planner_.AddPayLines = outcome.result->AddPayLines;
    }
    ShowResults(outcome);
  }
  // The messages come after the pointer is back to normal.
  if (!outcome.ok()) {
    // An outcome can carry several messages; they are shown one after another in the order given.
    for (const Failure& failure : outcome.messages) services_.messages.Show(failure);
    return;
  }
  // Moved out last, since `ShowResults` still reads the result from `outcome`.
  last_result_ = std::move(outcome.result);
}

// The flag is flipped before the caption is looked at, because the reset depends on it. Opening
// takes it from 0 to 1 and shows the text. Closing takes it from 1 to 0, which lets
// `ResetLoanResults` pass its early return and restore the grid; the results are cleared on the
// way.
void MortgageCalc::MHelp_Click() {
  state_.QuickHelpShown = state_.QuickHelpShown == 1 ? 0 : 1;
  if (help_->text() != QLatin1String(kQuickHelp)) {
    ResetLoanResults();
    return;
  }
  help_->setText(QString::fromLatin1(kCloseHelp));
  // Printer and graph buttons are off while the help covers the schedule; `ResetLoanResults`
  // enables them again.
  printer_->setEnabled(false);
  graphs_->setEnabled(false);
  grid_->hide();
  text_box_->show();
  text_box_->setFocus(Qt::OtherFocusReason);
  // The text widget breaks lines at LF; the help's own breaks are CR LF.
  QString help = QString::fromStdString(BuildLoanHelpText(state_.LoanKind));
  help.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text_box_->setPlainText(help);
}

// Without result rows there is nothing to draw, so the message comes while this window is still
// showing.
void MortgageCalc::MGraphs_Click() {
  if (state_.ResultRows == 0) {
    services_.messages.Show(kNoGraphDataText, kNoGraphDataTitle);
    return;
  }
  state_.GraphSource = 4;
  // This window goes first; the graph screen shows it again when it is left.
  hide();
  // The callback may run long after this method has returned. The `QPointer` turns null if the
  // window has been destroyed by then, and nothing is shown.
  ui::OpenGraphScreen(state_, services_, [shown_again = QPointer<QWidget>(this)] {
    if (shown_again) ui::ShowInFront(shown_again);
  });
}

void MortgageCalc::MPrinter_Click() { PrintReport(ui::ReportOutput::kPrinter); }

// The pointer leads into `last_result_`, so it must not be kept across a reset or a new
// calculation.
const LoanResult* MortgageCalc::CurrentResult() const {
  // A result only while it matches the inputs: every change has set ResultRows to 0.
  return state_.ResultRows > 0 && last_result_ ? &*last_result_ : nullptr;
}

// One path for printer, preview and PDF, which differ just in `output`. The inputs are gathered
// afresh, and the result may be null; the text for nothing to print is handed over with the job.
void MortgageCalc::PrintReport(ui::ReportOutput output) {
  const LoanReportInputs report = LoanReportInputsOf(ReadInputs(), CurrentResult());
  ui::RunPlannerReport(
      services_, state_, LoanReportTitle(state_.LoanKind),
      {kLoanNothingToPrintText, kLoanNothingToPrintTitle},
      [&](const ui::HeaderPrompt& ask_header, PrintRun& run, PrintSink& sink) {
        return PrintLoanReport(report, ask_header, run, sink, dates_);
      },
      output);
}

// Without a current result it shows the same message as printing. Saving reports back through an
// optional failure, and an empty one shows no message.
void MortgageCalc::SaveScheduleCsv() {
  const LoanResult* result = CurrentResult();
  if (result == nullptr) {
    services_.messages.Show(kLoanNothingToPrintText, kLoanNothingToPrintTitle);
    return;
  }
  if (const auto failure =
          ui::SaveCsvFile(services_.files, LoanReportTitle(state_.LoanKind), ScheduleCsv(*result)))
    services_.messages.Show(*failure);
}

// The shared state and the planner are held by reference and are not this window's own, so they
// are emptied by hand; the constructor fills them anew. The return to the menu comes last, when
// nothing of this loan is left in them.
void MortgageCalc::MExit_Click() {
  state_.ViewMode = 0;
  state_.EditPending = 0;
  state_.ReportNotes = {};
  state_.WorkCells.clear();
  planner_.AddPayments.Discard();
  state_.GraphValues.Discard();
  state_.Schedule.Discard();
  text_box_->clear();
  state_.ResultRows = 0;
  state_.GraphSource = 0;
  planner_.AddPayLines = 0;
  state_.GridRows = 0;
  planner_.AddPayCount = 0;
  last_result_.reset();
  host_.ReturnToMenu();
}

}  // namespace plenvora::loan
