#pragma once
// Small writers for plenvora-calc's json output and terminal texts, shared by the
// subcommands (csv lines: base/csv.h, shared with the windows' CSV export).

#include <string>
#include <string_view>
#include <vector>

#include "base/csv.h"

namespace plenvora::cli {

// A JSON string literal: quotes, backslashes and control characters (C0, DEL and C1, as
// \u0007) escaped; other UTF-8 passes through unchanged.
std::string JsonString(std::string_view utf8);

// A single-precision value as a JSON number: the shortest digits that read back as the
// same single (25, 24.083334).
std::string JsonFloat(float value);

// A message for a terminal: its CR LF line breaks (as message boxes take them) as line feeds.
std::string TerminalLines(std::string_view message);
// Compact JSON built in order; commas are placed by the writer.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view name);
  JsonWriter& String(std::string_view utf8);
  JsonWriter& Number(long long value);
  JsonWriter& Raw(std::string_view json);  // an already formed JSON value
  JsonWriter& Null();
  // The document, ended by a line feed.
  std::string Finish();

 private:
  void BeforeValue();
  std::string out_;
  std::vector<bool> first_in_level_;
  bool after_key_ = false;
};

}  // namespace plenvora::cli
