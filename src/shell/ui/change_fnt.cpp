#include "shell/ui/change_fnt.h"

#include <QLabel>
#include <QRadioButton>

#include "base/cp1252.h"
#include "base/program_places.h"
#include "base/settings_file.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/command_button.h"
#include "platform/ui/control_table.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"

namespace plenvora::ui {
namespace {

// Limits given to StyleInputBox for the two boxes; 97 is also the length SharedState states for
// UserName.
constexpr int kNameLength = 97;
constexpr int kSymbolLength = 2;

// The window's controls; places and sizes in twips.
const Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour, font, align, in
    {"Frame1", Kind::kFrame, "Change Printer Font", 240, 150, 3270, 2025},
    {"PtrFt0", Kind::kOption, "Standard Printer Font", 180, 360, 3000, 300, Colour::kOwn,
     Font::kWindow, Align::kLeft, "Frame1"},
    {"PtrFt1", Kind::kOption, "Courier New 10 point font", 180, 760, 3000, 300, Colour::kOwn,
     Font::kWindow, Align::kLeft, "Frame1"},
    {"PtrFt2", Kind::kOption, "Courier New 11 point font", 180, 1140, 3000, 300, Colour::kOwn,
     Font::kWindow, Align::kLeft, "Frame1"},
    {"PtrFt3", Kind::kOption, "Courier New 12 point font", 180, 1560, 3000, 300, Colour::kOwn,
     Font::kWindow, Align::kLeft, "Frame1"},
    {"Label2", Kind::kLabel, "  Change Currency Symbol.", 210, 2370, 2955, 285, Colour::kCaption},
    {"InCurrency", Kind::kBox, "", 3180, 2370, 330, 285, Colour::kInputBox},
    // The name box lies on the lower part of its caption label.
    {"Label3", Kind::kLabel, "Type in your name", 210, 2820, 3300, 645, Colour::kCaption,
     Font::kWindow, Align::kTopCentre},
    {"InMyName", Kind::kBox, "", 300, 3120, 3120, 285, Colour::kInputBox},
    {"Label1", Kind::kLabel, "", 0, 4440, 3750, 420, Colour::kGrey},
    {"ExitFonts", Kind::kButton, "E&xit to Menu", 1020, 4500, 1725, 350, Colour::kOwn,
     Font::kMediumBold},
};

// Strips blanks only, not tabs, and keeps inner ones: for " a b " first is 1 and last is 3, so
// three characters, "a b", remain. A text of nothing but blanks gives "".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

ChangeFnt::ChangeFnt(SharedState& state, Services& services, std::string settings_path,
                     std::function<void(const std::string&)> show_name, QWidget* parent)
    : ScreenWindow(QStringLiteral("Personalize"), parent),
      state_(state),
      services_(services),
      settings_path_(std::move(settings_path)),
      show_name_(std::move(show_name)),
      context_{state.EditPending, state.WorkCells, state.CurrencySymbol, kPlainSymbols, {}} {
  setObjectName(QStringLiteral("ChangeFnt"));
  SetPlace(2880, 1215, 3750, 4875);
  SetBackground(this, colour::kGrey);
  setFont(SmallBold());

  const Controls c = Build(this, kControls);
  for (int i = 0; i < 4; ++i) {
    ptr_ft_[i] = c.Get<QRadioButton>("PtrFt" + std::to_string(i));
    connect(ptr_ft_[i], &QRadioButton::clicked, this, [this, i] { PtrFt_Click(i); });
  }
  in_currency_ = c.Get<ProtocolBox>("InCurrency");
  in_currency_->setMaxLength(kSymbolLength);
  in_currency_->setAlignment(Qt::AlignCenter);
  in_my_name_ = c.Get<ProtocolBox>("InMyName");
  in_my_name_->setMaxLength(kNameLength);
  NameAfterCaption(in_currency_, c.Get<QLabel>("Label2"));
  NameAfterCaption(in_my_name_, c.Get<QLabel>("Label3"));

  exit_fonts_ = c.Get<CommandButton>("ExitFonts");
  exit_fonts_->OnClick([this] { ExitFonts_Click(); });
  SetExitButton(exit_fonts_);

  ProtocolBinding currency;
  currency.box_spec = FindBox("ChangeFnt", "InCurrency");
  currency.context = &context_;
  currency.messages = &services_.messages;
  BindProtocol(in_currency_, std::move(currency));
  in_my_name_->OnKeyPress([this](int key) { return InMyName_KeyPress(key); });
  in_my_name_->OnLostFocus([this] { InMyName_LostFocus(); });

  // Opening: the chosen font, the symbol and the name as they stand.
  const int choice = state_.PrinterFontChoice >= 0 && state_.PrinterFontChoice <= 3
                         ? state_.PrinterFontChoice
                         : 0;
  ptr_ft_[choice]->setChecked(true);
  in_currency_->setText(QString::fromStdString(state_.CurrencySymbol));
  in_my_name_->setText(QString::fromStdString(state_.UserName));

  setTabOrder(ptr_ft_[choice], in_currency_);
  setTabOrder(in_currency_, in_my_name_);
  setTabOrder(in_my_name_, exit_fonts_);
  TabToChosenOption(this);
  ptr_ft_[choice]->setFocus(Qt::OtherFocusReason);
}

void ChangeFnt::PtrFt_Click(int index) {
  // Printouts made from now on use it, even before the window is left.
  state_.PrinterFontChoice = static_cast<std::int16_t>(index);
}

// Returns the key to let it through, or 0 to drop it. Enter is dropped after moving the focus to
// the exit button, and leaving the box is what stores the name.
int ChangeFnt::InMyName_KeyPress(int key) {
  if (key == kKeyDoubleQuote) return 0;  // it would end the name's field in the file
  if (key == kKeyEnter) {
    exit_fonts_->setFocus(Qt::TabFocusReason);
    return 0;
  }
  // Codes up to 127 skip this test. Above that, "é" (233) is in code page 1252 and passes, while
  // "Ω" (937) is not and beeps.
  if (key > 127 && !IsCp1252Representable(static_cast<char32_t>(key))) {
    services_.messages.Beep();  // the settings file could not hold it
    return 0;
  }
  return key;
}

void ChangeFnt::InMyName_LostFocus() {
  state_.UserName = in_my_name_->text().toStdString();
  // The box has just been read, so no edit is left waiting.
  state_.EditPending = 0;
}

void ChangeFnt::ExitFonts_Click() {
  // The symbol is read from its box only here, so "$ " is stored as "$" and a blank box as "".
  state_.CurrencySymbol = Trimmed(in_currency_->text().toStdString());
  PersonalSettings settings;
  settings.CurrencySymbol = state_.CurrencySymbol;
  settings.PrinterFontChoice = state_.PrinterFontChoice;
  settings.UserName = state_.UserName;
  // A file that cannot be written is not reported; the values hold for this run. The
  // folder is made when missing: the user's configuration folder may not exist yet.
  SaveSettingsMakingFolder(settings_path_, settings);
  // The name is handed over before the page hides and on_exit_ runs, so the menu already has it
  // when it appears.
  if (show_name_) show_name_(state_.UserName);
  hide();
  if (on_exit_) on_exit_();
}

}  // namespace plenvora::ui
