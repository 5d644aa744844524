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

// Reads the file's bytes (Windows-1252; CR LF or LF). Fields are separated by commas or
// line ends and may be preceded by blanks; a quoted field runs to its closing quote and
// loses the quotes, an unquoted one runs to the next separator and loses its trailing
// blanks; fields after the third are ignored. Control characters in a text (a NUL, an
// escape) are dropped and a tab becomes a blank, so none reaches the screen or a printout.
// Reading stops at the end of the text or at a quote that never closes, keeping the values
// read so far (all_fields_read only when the name was read). A font field that is not exactly one of "0".."3" gives 0. The symbol is
// cut to 2 characters and the name to 97, the lengths their boxes allow. An empty symbol
// becomes "$" (as the start-up does). Never fails.
PersonalSettings ParseSettings(std::string_view file_bytes);
// The single line "<symbol>",<font>,"<name>" CR LF in Windows-1252. A font outside 0..3
// is written as 0; a double quote inside a text is left out (it would end the field) and
// a character Windows-1252 lacks (the boxes refuse those) is written as "?".
std::string SerializeSettings(const PersonalSettings& settings);

// File forms: a missing or unreadable file, or one that is not a regular file (a pipe, a
// device, a folder: refused at once, never waited on), gives the defaults (only its first
// 64 KiB are read). Saving goes through WriteFileSafely (base/safe_file.h) refusing
// anything but a regular file: links followed, the file keeps what it was (owner, group,
// mode, ACL, attributes, other names), a read-only file left alone, written whole and
// renamed into place or written in place behind a backup, so a failed save leaves the old
// file whole and no temporary behind; false on failure (the caller reports nothing).
PersonalSettings LoadSettings(const std::string& path);
bool SaveSettings(const std::string& path, const PersonalSettings& settings);

}  // namespace plenvora
