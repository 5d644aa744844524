#include "shell/ui/change_fnt.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "base/cp1252.h"
#include "base/program_places.h"
#include "base/settings_file.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/command_button.h"
#include "platform/ui/look.h"
#include "platform/ui/protocol_box.h"

namespace plenvora::ui {
namespace {

constexpr int kNameLength = 97;
constexpr int kSymbolLength = 2;

QLabel* AddCaption(QWidget* parent, const char* name, const char* text, int left, int top,
                   int width, int height, Qt::Alignment alignment) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  StyleBorderedLabel(label, colour::kCaption);
  label->setAlignment(alignment);
  label->setTextFormat(Qt::PlainText);
  Place(label, left, top, width, height);
  return label;
}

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

  auto* frame = new QGroupBox(QStringLiteral("Change Printer Font"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  Place(frame, 240, 150, 3270, 2025);
  const char* captions[4] = {"Standard Printer Font", "Courier New 10 point font",
                             "Courier New 11 point font", "Courier New 12 point font"};
  const int tops[4] = {360, 760, 1140, 1560};
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(captions[i]), frame);
    option->setObjectName(QStringLiteral("PtrFt%1").arg(i));
    Place(option, 180, tops[i], 3000, 300);
    connect(option, &QRadioButton::clicked, this, [this, i] { PtrFt_Click(i); });
    ptr_ft_[i] = option;
  }

  QLabel* label2 = AddCaption(this, "Label2", "  Change Currency Symbol.", 210, 2370, 2955, 285,
                              Qt::AlignLeft | Qt::AlignVCenter);
  in_currency_ = new ProtocolBox(this);
  in_currency_->setObjectName(QStringLiteral("InCurrency"));
  StyleInputBox(in_currency_, kSymbolLength);
  in_currency_->setAlignment(Qt::AlignCenter);
  Place(in_currency_, 3180, 2370, 330, 285);

  // The name box lies on the lower part of its caption label.
  QLabel* label3 = AddCaption(this, "Label3", "Type in your name", 210, 2820, 3300, 645,
                              Qt::AlignHCenter | Qt::AlignTop);
  in_my_name_ = new ProtocolBox(this);
  in_my_name_->setObjectName(QStringLiteral("InMyName"));
  StyleInputBox(in_my_name_, kNameLength);
  Place(in_my_name_, 300, 3120, 3120, 285);
  NameAfterCaption(in_currency_, label2);
  NameAfterCaption(in_my_name_, label3);

  auto* strip = new QLabel(this);
  strip->setObjectName(QStringLiteral("Label1"));
  StyleBorderedLabel(strip, colour::kGrey);
  Place(strip, 0, 4440, 3750, 420);

  exit_fonts_ = new CommandButton(QStringLiteral("E&xit to Menu"), this);
  exit_fonts_->setObjectName(QStringLiteral("ExitFonts"));
  exit_fonts_->setFont(MediumBold());
  Place(exit_fonts_, 1020, 4500, 1725, 350);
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

int ChangeFnt::InMyName_KeyPress(int key) {
  if (key == kKeyDoubleQuote) return 0;  // it would end the name's field in the file
  if (key == kKeyEnter) {
    exit_fonts_->setFocus(Qt::TabFocusReason);
    return 0;
  }
  if (key > 127 && !IsCp1252Representable(static_cast<char32_t>(key))) {
    services_.messages.Beep();  // the settings file could not hold it
    return 0;
  }
  return key;
}

void ChangeFnt::InMyName_LostFocus() {
  state_.UserName = in_my_name_->text().toStdString();
  state_.EditPending = 0;
}

void ChangeFnt::ExitFonts_Click() {
  state_.CurrencySymbol = Trimmed(in_currency_->text().toStdString());
  PersonalSettings settings;
  settings.CurrencySymbol = state_.CurrencySymbol;
  settings.PrinterFontChoice = state_.PrinterFontChoice;
  settings.UserName = state_.UserName;
  // A file that cannot be written is not reported; the values hold for this run. The
  // folder is made when missing: the user's configuration folder may not exist yet.
  SaveSettingsMakingFolder(settings_path_, settings);
  if (show_name_) show_name_(state_.UserName);
  hide();
  if (on_exit_) on_exit_();
}

}  // namespace plenvora::ui
