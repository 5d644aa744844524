#include "shell/ui/menu_main.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "shell/ui/about_box.h"
#include "shell/ui/change_fnt.h"
#include "shell/ui/command_button.h"
#include "shell/ui/look.h"

namespace plenvora::ui {
namespace {

QLabel* AddPanel(QWidget* parent, const char* name, const QColor& colour, int left, int top,
                 int width, int height) {
  auto* panel = new QLabel(parent);
  panel->setObjectName(QString::fromLatin1(name));
  StyleBorderedLabel(panel, colour);
  Place(panel, left, top, width, height);
  return panel;
}

constexpr int kMyNameLeft = 4725;
constexpr int kMyNameTop = 6000;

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

  AddPanel(this, "Label1", colour::kGrey, 1125, 135, 7275, 795);
  QLabel* title = AddPanel(this, "Label2", colour::kGrey, 1215, 225, 7125, 645);
  title->setText(QStringLiteral("Plenvora Win95"));
  title->setAlignment(Qt::AlignCenter);
  title->setFont(SerifFont(24, true));
  // Red text inside a black border (a plain frame would draw its border in the text colour).
  title->setStyleSheet(QStringLiteral("QLabel { border: 1px solid black; color: #ff0000; "
                                      "background-color: #c0c0c0; }"));

  AddPanel(this, "Label3", colour::kGrey, 2640, 1080, 4365, 4755);
  AddPanel(this, "Label4", colour::kCaption, 2730, 1170, 4215, 4605);

  AddButton("ToBudget", "Planning your &Budget", 3465, 1350, &MenuMain::ToBudget_Click);
  AddButton("Savings", "Planning your &Savings", 3465, 1900, &MenuMain::Savings_Click);
  AddButton("LoanPmt", "Planning your &Loans", 3465, 2450, &MenuMain::LoanPmt_Click);
  AddButton("Canadian", "Planning your &Mortgage", 3465, 3000, &MenuMain::Canadian_Click);
  AddButton("HowTo", "&How to Use the Program", 3450, 3550, &MenuMain::HowTo_Click);
  AddButton("About", "&About...", 3465, 4100, &MenuMain::About_Click);
  AddButton("PTrFnt", "Personali&ze Settings", 3465, 4650, &MenuMain::PTrFnt_Click);
  SetExitButton(
      AddButton("ExitButten", "E&xit from Program", 3465, 5200, &MenuMain::ExitButten_Click));

  my_name_ = new QLabel(this);
  my_name_->setObjectName(QStringLiteral("MyName"));
  StyleBorderedLabel(my_name_, colour::kCaption);
  my_name_->setFont(SmallBold());
  my_name_->setAlignment(Qt::AlignCenter);
  my_name_->setTextFormat(Qt::PlainText);
  my_name_->hide();

  host_.SetMenu(this);
}

// A settings window still open (a page of a frame that outlives the menu, or a window of its
// own without a frame) goes with the menu that opened it.
MenuMain::~MenuMain() { delete settings_.data(); }

CommandButton* MenuMain::AddButton(const char* name, const char* caption, int left, int top,
                                   void (MenuMain::*handler)()) {
  auto* button = new CommandButton(QString::fromLatin1(caption), this);
  button->setObjectName(QString::fromLatin1(name));
  Place(button, left, top, 2700, 450);
  button->OnClick([this, handler] { (this->*handler)(); });
  return button;
}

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
