#pragma once
// Where the program finds its files in the two ways it runs:
//  - from its build or unpacked folder: everything lies next to the program, and the
//    settings file is written there;
//  - installed (bin/ beside share/plenvora/): the program's folder cannot be written, so the
//    settings go to the user's configuration folder and the manual and the sample budget
//    are read from ../share/plenvora/.
// Paths are plain byte strings; nothing here shows a message.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "shell/settings_file.h"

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
//  - a writable program folder: both are <program_folder>/Personal.pvs;
//  - otherwise the save goes to <config_folder>/Personal.pvs, and the read takes that file
//    when it exists, else the one next to the program (a default someone put there, read
//    but never written), so a user's own saved settings always win;
//  - no config folder known (no home): both stay next to the program, where saving then
//    fails unreported, as any unwritable settings file does.
SettingsPlace ChooseSettingsPlace(const std::string& program_folder, bool program_folder_writable,
                                  const std::string& config_folder, bool config_file_exists);

// ChooseSettingsPlace on the real file system (FolderWritable, and whether the config
// folder's file exists).
SettingsPlace FindSettingsPlace(const std::string& program_folder,
                                const std::string& config_folder);

// Whether files can be created in `folder` by this process (access W_OK|X_OK): false for a
// missing folder, one without write permission, or one on a read-only file system.
bool FolderWritable(const std::string& folder);

// The user's configuration folder for `app_name`, as Qt names it on Linux:
// $XDG_CONFIG_HOME/<app_name> when that variable is set (and absolute), else
// $HOME/.config/<app_name> (the home from the password database when HOME is unset).
// "" when no home is known. The folder may not exist yet.
std::string UserConfigFolder(std::string_view app_name);

// The user's state folder for `app_name`, for what a program keeps between runs that is not
// a setting (the backups of shell/safe_file.h): $XDG_STATE_HOME/<app_name> when that variable
// is set (and absolute), else $HOME/.local/state/<app_name>. "" when no home is known.
std::string UserStateFolder(std::string_view app_name);

// mkdir -p: `folder` and its missing parents, those created with `mode`. true when it is a
// folder afterwards.
bool MakeFolders(const std::string& folder, mode_t mode);

// SaveSettings (settings_file.h) after creating the file's folder, and its missing parents,
// with mode 0700 (settings are private). false when the folder or the file cannot be made.
bool SaveSettingsMakingFolder(const std::string& path, const PersonalSettings& settings);

// A file shipped with the program (`relative`, for example "help/index.html"): the one next
// to the program when `exists` says so, else the one in ../share/plenvora/, else "". The
// path is returned as built ("<folder>/../share/plenvora/<relative>"), not resolved.
std::string FindProgramData(const std::string& program_folder, std::string_view relative,
                            const std::function<bool(const std::string&)>& exists);
// The same on the real file system (a regular file).
std::string FindProgramData(const std::string& program_folder, std::string_view relative);

}  // namespace plenvora
