/*
 * Works out which paths the program reads and writes, from its own folder, the environment and the
 * file system. RunsInstalled tells the two modes apart, FindSettingsPlace gathers the facts and
 * ChooseSettingsPlace turns them into paths; SaveSettingsMakingFolder creates the folder before it
 * writes. An empty string stands for a place that is not known, so callers test for it before they
 * join a name to it.
 */
#include "base/program_places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace plenvora {

namespace {

// An empty folder gives the bare name, which is relative to the working directory. "/" and "a"
// give "/a", without a doubled slash.
std::string Joined(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

// stat follows symbolic links, so a link to a regular file counts; any failure counts as no file.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string HomeFolder() {
  // An empty HOME is treated like an unset one.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_dir != nullptr)
    return entry->pw_dir;
  return "";
}

// $<variable> when it is set and absolute, else <home>/<fallback>, trailing slashes gone;
// "" when neither is known.
std::string XdgFolder(const char* variable, std::string_view fallback) {
  std::string base;
  if (const char* xdg = std::getenv(variable); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const std::string home = HomeFolder();
    // Joining the fallback to an empty home would give a relative path under the working
    // directory.
    if (home.empty()) return "";
    base = Joined(home, fallback);
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

}  // namespace

bool MakeFolders(const std::string& folder, mode_t mode) {
  if (folder.empty()) return false;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::size_t slash = folder.find_last_of('/');
  // Parents come first, since mkdir makes one level only. For "/a/b/c" with only "/a" there, the
  // calls go up to "/a", then make "/a/b" and "/a/b/c". Names such as "/x" or "x" end the
  // recursion.
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), mode))
    return false;
  // For "/a/b/" the recursion has already made "/a/b", so EEXIST here is success.
  return ::mkdir(folder.c_str(), mode) == 0 || errno == EEXIST;
}

SettingsPlace ChooseSettingsPlace(const std::string& program_folder, bool installed,
                                  const std::string& config_folder, bool config_file_exists) {
  const std::string beside_program = Joined(program_folder, kSettingsFileName);
  if (!installed) return {beside_program, beside_program};
  if (config_folder.empty()) return {beside_program, ""};
  const std::string in_config = Joined(config_folder, kSettingsFileName);
  return {config_file_exists ? in_config : beside_program, in_config};
}

SettingsPlace FindSettingsPlace(const std::string& program_folder,
                                const std::string& config_folder) {
  const bool config_file_exists =
      !config_folder.empty() && IsRegularFile(Joined(config_folder, kSettingsFileName));
  // realpath fails on an empty path, so "." stands in for it.
  return ChooseSettingsPlace(program_folder,
                             RunsInstalled(program_folder.empty() ? "." : program_folder),
                             config_folder, config_file_exists);
}

bool RunsInstalled(const std::string& resolved_folder, bool has_installed_data) {
  if (has_installed_data) return true;
  for (const std::string_view system : {"/usr", "/bin", "/sbin", "/opt"}) {
    // The character after the prefix must be a slash: "/usr/bin" matches, "/usrlocal" does not.
    if (resolved_folder.compare(0, system.size(), system) == 0 &&
        (resolved_folder.size() == system.size() || resolved_folder[system.size()] == '/'))
      return true;
  }
  return false;
}

bool RunsInstalled(const std::string& program_folder) {
  char* resolved = ::realpath(program_folder.c_str(), nullptr);
  if (resolved == nullptr) return false;
  const std::string folder = resolved;
  // realpath allocated this buffer; the string above holds its own copy.
  std::free(resolved);
  struct stat info {};
  const std::string data = Joined(folder, kInstalledDataFolder);
  const bool has_data = ::stat(data.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  return RunsInstalled(folder, has_data);
}

std::string UserConfigFolder(std::string_view app_name) {
  const std::string base = XdgFolder("XDG_CONFIG_HOME", ".config");
  return base.empty() ? "" : Joined(base, app_name);
}

std::string UserStateFolder(std::string_view app_name) {
  const std::string base = XdgFolder("XDG_STATE_HOME", ".local/state");
  return base.empty() ? "" : Joined(base, app_name);
}

bool SaveSettingsMakingFolder(const std::string& path, const PersonalSettings& settings) {
  if (path.empty()) return false;
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash), 0700))
    return false;
  return SaveSettings(path, settings);
}

std::string FindProgramData(const std::string& program_folder, std::string_view relative,
                            const std::function<bool(const std::string&)>& exists) {
  const std::string beside = Joined(program_folder, relative);
  // The file beside the program wins when both exist.
  if (exists(beside)) return beside;
  const std::string installed = Joined(Joined(program_folder, kInstalledDataFolder), relative);
  if (exists(installed)) return installed;
  return "";
}

std::string FindProgramData(const std::string& program_folder, std::string_view relative) {
  return FindProgramData(program_folder, relative, IsRegularFile);
}

}  // namespace plenvora
