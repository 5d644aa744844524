/*
 * Builds json as one growing string. JsonWriter keeps a flag for each open object or array, plus
 * one for a key still waiting for its value, and decides from these where a comma goes. Nesting is
 * not checked: each End call needs its own open Begin, and Finish comes last because it gives the
 * text away.
 */
#include "cli/output.h"

#include <algorithm>
#include <charconv>

#include "base/text.h"

namespace plenvora::cli {

std::string JsonString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto escaped = [](std::string& out, unsigned code) {
    out += "\\u00";
    out += kHex[code >> 4];
    out += kHex[code & 0xF];
  };
  std::string out = "\"";
  out.reserve(utf8.size() + 2);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The unsigned byte is compared because char may be signed, and UTF-8 bytes would then
        // count as below 0x20. In the next branch, C2 85 stands for U+0085: the second byte is the
        // code itself, and ++i steps over it.
        if (byte < 0x20 || byte == 0x7F) {
          escaped(out, byte);
        } else if (byte == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
          // A C1 control (U+0080..U+009F): JSON may hold it raw, a terminal must not see it.
          escaped(out, static_cast<unsigned char>(utf8[++i]));
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string JsonFloat(float value) {
  // Far more room than the shortest form of a single needs, so the result carries no error to
  // test. The value must be finite, as JSON has no infinity or NaN.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string TerminalLines(std::string_view message) {
  std::string out;
  for (std::size_t i = 0; i < message.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays.
    if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
    out += message[i];
  }
  return out;
}

void JsonWriter::BeforeValue() {
  // The comma was settled when the key was written, so the value after it adds none.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  // Empty at the top level, where the document's single value needs no comma.
  if (!first_in_level_.empty()) {
    if (!first_in_level_.back()) out_ += ',';
    first_in_level_.back() = false;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  // Pushed only after BeforeValue, so that the comma before the brace is decided by the enclosing
  // level.
  first_in_level_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  first_in_level_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  first_in_level_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  first_in_level_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  out_ += JsonString(name);
  out_ += ':';
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  out_ += JsonString(utf8);
  return *this;
}

JsonWriter& JsonWriter::Number(long long value) {
  BeforeValue();
  out_ += std::to_string(value);
  return *this;
}

// Appended without escaping or checking, so the caller answers for its form.
JsonWriter& JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  out_ += json;
  return *this;
}

JsonWriter& JsonWriter::Null() { return Raw("null"); }

std::string JsonWriter::Finish() {
  out_ += '\n';
  return std::move(out_);
}

}  // namespace plenvora::cli
