#pragma once
// The settings file "Personal.pvs": one line of three comma-separated fields,
// "<symbol>",<font 0..3>,"<name>" CR LF, in Windows-1252.

#include <cstdint>
#include <string>
#include <string_view>

namespace plenvora {

inline constexpr const char* kSettingsFileName = "Personal.pvs";

struct PersonalSettings {
  std::string CurrencySymbol = "$";  // UTF-8
  std::int16_t PrinterFontChoice = 0;
  std::string UserName;              // UTF-8, as typed
  bool all_fields_read = false;      // MyName is shown only then (and with a name)
};

// Reads the file's text. Fields may be preceded by blanks, quotes around text fields are
// removed, fields after the third are ignored; a short or unreadable text keeps the
// values read so far. A font field that is not a whole number 0..3 gives 0. An empty
// symbol becomes "$" (as the start-up does).
PersonalSettings ParseSettings(std::string_view file_bytes);
std::string SerializeSettings(const PersonalSettings& settings);  // Windows-1252, CR LF

// File forms: a missing or unreadable file gives the defaults. Saving writes a temporary
// file beside the target and renames it, so a failed save leaves the old file whole;
// false on failure (the caller reports nothing).
PersonalSettings LoadSettings(const std::string& path);
bool SaveSettings(const std::string& path, const PersonalSettings& settings);

}  // namespace plenvora
