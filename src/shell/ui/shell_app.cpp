#include "shell/ui/shell_app.h"

#include <QDir>
#include <QStandardPaths>

#include "base/settings_file.h"

namespace plenvora::ui {

namespace {

// Installed, the settings are saved in the user's configuration folder, the one Qt names
// for this application.
std::string ConfigFolder(const QString& given) {
  const QString folder = given.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                             : given;
  return folder.toStdString();
}

}  // namespace

ShellApp::ShellApp(Services& services, QString program_folder, QString config_folder)
    : program_folder_(std::move(program_folder)),
      settings_place_(FindSettingsPlace(program_folder_.toStdString(), ConfigFolder(config_folder))),
      host_(state_, services),
      background_(std::make_unique<Bakgnd>()),
      menu_(std::make_unique<MenuMain>(state_, services, host_, settings_place_.save_path)) {
  host_.SetBackground(background_.get());
}

void ShellApp::Start(DayNumber today) {
  // Planners and dialogs that look for files by bare name find them next to the program.
  QDir::setCurrent(program_folder_);

  const PersonalSettings settings = LoadSettings(settings_place_.read_path);
  state_.CurrencySymbol = settings.CurrencySymbol.empty() ? "$" : settings.CurrencySymbol;
  state_.PrinterFontChoice = settings.PrinterFontChoice;
  state_.UserName = settings.UserName;
  if (settings.all_fields_read && !settings.UserName.empty()) menu_->ShowMyName(settings.UserName);

  host_.ShowBackground();
  state_.FirstPayDate = host_.services().conventions.dates.Format(today);
  ShowInFront(menu_.get());
}

}  // namespace plenvora::ui
