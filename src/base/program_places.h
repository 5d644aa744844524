#pragma once
// Where the program finds its files in the two ways it runs, decided by where the program
// stands, never by whether it may write there (the superuser may write anywhere):
//  - from its build or unpacked folder: everything lies next to the program, and the
//    settings file is written there;
//  - installed (../share/plenvora/ beside its folder, or in a system folder): the settings
//    are saved only in the user's configuration folder, for the superuser too; a settings
//    file next to the program is read as everyone's default and never written; the manual
//    and the sample budget are read from ../share/plenvora/.
// Paths are plain byte strings; nothing here shows a message.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "base/settings_file.h"

namespace plenvora {

// The application name the desktop program gives Qt (and no organization), so the
// configuration folder is <config home>/Plenvora, as Qt's AppConfigLocation names it.
inline constexpr const char* kAppName = "Plenvora";
// The installed data folder, relative to the program's folder.
inline constexpr const char* kInstalledDataFolder = "../share/plenvora";
inline constexpr const char* kSampleBudgetName = "Sample.BGT";
inline constexpr const char* kManualPage = "help/index.html";

struct SettingsPlace {
  std::string read_path;  // the file read at start
  std::string save_path;  // the file the settings window writes
};

// The rule, without touching the file system:
//  - run from its folder (not installed): both are <program_folder>/Personal.pvs;
//  - installed: the save goes to <config_folder>/Personal.pvs, and the read takes that file
//    when it exists, else the one next to the program (a default someone put there, read
//    but never written), so a user's own saved settings always win;
//  - installed with no config folder known (no home): the default next to the program is
//    read and save_path is "", where saving fails unreported, as any unwritable settings
//    file does.
SettingsPlace ChooseSettingsPlace(const std::string& program_folder, bool installed,
                                  const std::string& config_folder, bool config_file_exists);

// ChooseSettingsPlace on the real file system (RunsInstalled, and whether the config
// folder's file exists).
SettingsPlace FindSettingsPlace(const std::string& program_folder,
                                const std::string& config_folder);

// Whether the program in `program_folder` runs installed: ../share/plenvora/ is a folder
// beside it, or the folder (symbolic links resolved) lies in a system folder, /usr, /bin,
// /sbin or /opt and below. A missing folder counts as not installed.
bool RunsInstalled(const std::string& program_folder);
// The same rule on a folder already resolved, with `has_installed_data` telling whether
// ../share/plenvora/ is there.
bool RunsInstalled(const std::string& resolved_folder, bool has_installed_data);

// The user's configuration folder for `app_name`, as Qt names it on Linux:
// $XDG_CONFIG_HOME/<app_name> when that variable is set (and absolute), else
// $HOME/.config/<app_name> (the home from the password database when HOME is unset).
// "" when no home is known. The folder may not exist yet.
std::string UserConfigFolder(std::string_view app_name);

// The user's state folder for `app_name`, for what a program keeps between runs that is not
// a setting (the backups of base/safe_file.h): $XDG_STATE_HOME/<app_name> when that variable
// is set (and absolute), else $HOME/.local/state/<app_name>. "" when no home is known.
std::string UserStateFolder(std::string_view app_name);

// mkdir -p: `folder` and its missing parents, those created with `mode`. true when it is a
// folder afterwards.
bool MakeFolders(const std::string& folder, mode_t mode);

// SaveSettings (settings_file.h) after creating the file's folder, and its missing parents,
// with mode 0700 (settings are private). false when the folder or the file cannot be made,
// and for an empty `path` (no place to save).
bool SaveSettingsMakingFolder(const std::string& path, const PersonalSettings& settings);

// A file shipped with the program (`relative`, for example "help/index.html"): the one next
// to the program when `exists` says so, else the one in ../share/plenvora/, else "". The
// path is returned as built ("<folder>/../share/plenvora/<relative>"), not resolved.
std::string FindProgramData(const std::string& program_folder, std::string_view relative,
                            const std::function<bool(const std::string&)>& exists);
// The same on the real file system (a regular file).
std::string FindProgramData(const std::string& program_folder, std::string_view relative);

}  // namespace plenvora
