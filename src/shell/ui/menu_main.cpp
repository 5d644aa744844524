#include "shell/ui/menu_main.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "platform/ui/command_button.h"
#include "platform/ui/control_table.h"
#include "platform/ui/look.h"
#include "shell/ui/about_box.h"
#include "shell/ui/change_fnt.h"

namespace plenvora::ui {
namespace {

constexpr int kMyNameLeft = 4725;
constexpr int kMyNameTop = 6000;

// The menu's controls; places and sizes in twips.
const Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align
    {"Label1", Kind::kLabel, "", 1125, 135, 7275, 795, Colour::kGrey},
    {"Label2", Kind::kLabel, "Plenvora Win95", 1215, 225, 7125, 645, Colour::kGrey, Font::kTitle,
     Align::kCentre},
    {"Label3", Kind::kLabel, "", 2640, 1080, 4365, 4755, Colour::kGrey},
    {"Label4", Kind::kLabel, "", 2730, 1170, 4215, 4605, Colour::kCaption},
    {"ToBudget", Kind::kButton, "Planning your &Budget", 3465, 1350, 2700, 450},
    {"Savings", Kind::kButton, "Planning your &Savings", 3465, 1900, 2700, 450},
    {"LoanPmt", Kind::kButton, "Planning your &Loans", 3465, 2450, 2700, 450},
    {"Canadian", Kind::kButton, "Planning your &Mortgage", 3465, 3000, 2700, 450},
    {"HowTo", Kind::kButton, "&How to Use the Program", 3450, 3550, 2700, 450},
    {"About", Kind::kButton, "&About...", 3465, 4100, 2700, 450},
    {"PTrFnt", Kind::kButton, "Personali&ze Settings", 3465, 4650, 2700, 450},
    {"ExitButten", Kind::kButton, "E&xit from Program", 3465, 5200, 2700, 450},
    // Sized to the name it shows (ShowMyName).
    {"MyName", Kind::kLabel, "", kMyNameLeft, kMyNameTop, 0, 0, Colour::kCaption,
     Font::kSmallBold, Align::kCentre},
};

}  // namespace

MenuMain::MenuMain(SharedState& state, Services& services, ScreenHost& host,
                   std::string settings_path)
    : ScreenWindow(QStringLiteral("Plenvora Win95")),
      state_(state),
      services_(services),
      host_(host),
      settings_path_(std::move(settings_path)) {
  setObjectName(QStringLiteral("MenuMain"));
  SetBackground(this, colour::kScreenBlue);
  setFont(MediumBold());

  const Controls c = Build(this, kControls);
  // Red text inside a black border (a plain frame would draw its border in the text colour).
  c.Get<QLabel>("Label2")->setStyleSheet(QStringLiteral(
      "QLabel { border: 1px solid black; color: #ff0000; background-color: #c0c0c0; }"));
  my_name_ = c.Get<QLabel>("MyName");
  my_name_->hide();

  const std::pair<const char*, void (MenuMain::*)()> clicks[] = {
      {"ToBudget", &MenuMain::ToBudget_Click}, {"Savings", &MenuMain::Savings_Click},
      {"LoanPmt", &MenuMain::LoanPmt_Click},   {"Canadian", &MenuMain::Canadian_Click},
      {"HowTo", &MenuMain::HowTo_Click},       {"About", &MenuMain::About_Click},
      {"PTrFnt", &MenuMain::PTrFnt_Click},     {"ExitButten", &MenuMain::ExitButten_Click},
  };
  for (const auto& [name, handler] : clicks)
    c.Get<CommandButton>(name)->OnClick([this, handler] { (this->*handler)(); });
  SetExitButton(c.Get<CommandButton>("ExitButten"));

  host_.SetMenu(this);
}

// A settings window still open (a page of a frame that outlives the menu, or a window of its
// own without a frame) goes with the menu that opened it.
MenuMain::~MenuMain() { delete settings_.data(); }

void MenuMain::ShowMyName(const std::string& name) {
  if (name.empty()) {
    my_name_->hide();
    return;
  }
  const QString text = QString::fromStdString(name);
  my_name_->setText(text);
  // The label sizes itself to its caption, growing to the right of its place; a name too
  // long for that is moved left so that it stays whole on the window.
  const QFontMetrics metrics(my_name_->font());
  const int width = std::min(metrics.horizontalAdvance(text) + 8, this->width());
  const int height = metrics.height() + 4;
  const int left = std::clamp(this->width() - width, 0, Twips(kMyNameLeft));
  my_name_->setGeometry(left, Twips(kMyNameTop), width, height);
  my_name_->show();
}

void MenuMain::ToBudget_Click() {
  if (!host_.HasPlanner(Planner::Budget)) return;
  host_.OpenPlanner(Planner::Budget);
}

void MenuMain::Savings_Click() {
  if (!host_.HasPlanner(Planner::Savings)) return;
  state_.ViewMode = 1;  // the planner's load reads it
  host_.OpenPlanner(Planner::Savings);
}

void MenuMain::LoanPmt_Click() {
  if (!host_.HasPlanner(Planner::Loan)) return;
  state_.LoanKind = 2;
  host_.OpenPlanner(Planner::Loan);
}

void MenuMain::Canadian_Click() {
  if (!host_.HasPlanner(Planner::Loan)) return;
  state_.LoanKind = 1;
  host_.OpenPlanner(Planner::Loan);
}

void MenuMain::HowTo_Click() {
  if (!services_.help.ShowManual())
    services_.messages.Show(kManualMissingText, kManualMissingTitle);
}

void MenuMain::About_Click() { ShowAboutBox(services_.messages); }

void MenuMain::PTrFnt_Click() {
  if (settings_) return;
  hide();
  // The rest of the handler (show the menu again) runs when the window is left.
  settings_ = new ChangeFnt(state_, services_, settings_path_,
                            [this](const std::string& name) { ShowMyName(name); });
  settings_->OnExit([this] {
    if (settings_) settings_->deleteLater();
    settings_ = nullptr;
    ShowInFront(this);
  });
  ShowInFront(settings_);
}

void MenuMain::ExitButten_Click() { host_.EndProgram(); }

}  // namespace plenvora::ui
