#pragma once
// The program's run: the shared state, the background, the menu and the host the planners
// register with, and the start-up in its order.
//
//   QtServices platform(program_folder + "/help/index.html", PrinterHeaderInput::Ask);
//   ShellApp app(platform.services(), program_folder);
//   RegisterPlanners(app.host());       // src/app/planners.cpp
//   app.Start(Today());
//   return QApplication::exec();

#include <QString>
#include <memory>

#include "base/dates.h"
#include "base/program_places.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/services.h"
#include "platform/ui/shared_state.h"
#include "shell/ui/bakgnd.h"
#include "shell/ui/menu_main.h"

namespace plenvora::ui {

class ShellApp {
 public:
  // `program_folder`: the folder of the program, where Personal.pvs lives when the program
  // runs from its own folder. `config_folder`: where it is saved when the program runs
  // installed (empty: Qt's AppConfigLocation); see ChooseSettingsPlace in
  // base/program_places.h.
  ShellApp(Services& services, QString program_folder, QString config_folder = {});

  // Start-up: the program's folder becomes the working folder (skipped silently when that
  // fails); the settings are read (defaults without a file, MyName shown only for a name
  // read with all three fields); the background is shown; FirstPayDate is `today` in the
  // services' short date form; the menu is shown in front.
  void Start(DayNumber today);

  SharedState& state() { return state_; }
  ScreenHost& host() { return host_; }
  MenuMain& menu() { return *menu_; }
  Bakgnd& background() { return *background_; }
  // The file read at start and the one the settings window writes.
  const SettingsPlace& settings_place() const { return settings_place_; }

 private:
  QString program_folder_;
  SettingsPlace settings_place_;
  SharedState state_;
  ScreenHost host_;
  std::unique_ptr<Bakgnd> background_;
  std::unique_ptr<MenuMain> menu_;
  FocusMarker focus_marker_;  // the focus ring around the control that has the keyboard
};

}  // namespace plenvora::ui
