#include "shell/ui/shell_app.h"

#include <QDir>

#include "shell/settings_file.h"

namespace plenvora::ui {

ShellApp::ShellApp(Services& services, QString program_folder)
    : program_folder_(std::move(program_folder)),
      settings_path_(QDir(program_folder_).filePath(QString::fromLatin1(kSettingsFileName))
                         .toStdString()),
      host_(state_, services),
      background_(std::make_unique<Bakgnd>()),
      menu_(std::make_unique<MenuMain>(state_, services, host_, settings_path_)) {
  host_.SetBackground(background_.get());
}

void ShellApp::Start(DayNumber today, const ShortDateForm& short_date) {
  // Planners and dialogs that look for files by bare name find them next to the program.
  QDir::setCurrent(program_folder_);

  const PersonalSettings settings = LoadSettings(settings_path_);
  state_.CurrencySymbol = settings.CurrencySymbol.empty() ? "$" : settings.CurrencySymbol;
  state_.PrinterFontChoice = settings.PrinterFontChoice;
  state_.UserName = settings.UserName;
  if (settings.all_fields_read && !settings.UserName.empty()) menu_->ShowMyName(settings.UserName);

  host_.ShowBackground();
  state_.FirstPayDate = short_date.Format(today);
  ShowInFront(menu_.get());
}

}  // namespace plenvora::ui
