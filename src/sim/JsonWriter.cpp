/*
 * Builds a JSON object as text: fields are appended to one growing body, and Finish wraps that
 * body in braces without changing it. A writer can therefore be read midway, added to again, or
 * nested in another.
 */
#include "sim/JsonWriter.h"

#include <cstdio>

JsonWriter& JsonWriter::Field(std::string_view key, long long value) {
  Key(key);
  body_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, std::string_view value) {
  Key(key);
  body_ += Quote(value);
  return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, const std::vector<std::string>& values) {
  Key(key);
  body_ += '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) body_ += ',';
    body_ += Quote(values[i]);
  }
  body_ += ']';
  return *this;
}

JsonWriter& JsonWriter::Field(std::string_view key, const JsonWriter& object) {
  Key(key);
  // The nested object is copied as it stands now; fields added to it later do not appear here.
  body_ += object.Finish();
  return *this;
}

JsonWriter& JsonWriter::NullField(std::string_view key) {
  Key(key);
  body_ += "null";
  return *this;
}

std::string JsonWriter::Finish() const { return "{" + body_ + "}"; }

void JsonWriter::Key(std::string_view key) {
  // An empty body means this is the first field, which takes no comma before it.
  if (!body_.empty()) body_ += ',';
  body_ += Quote(key);
  body_ += ':';
}

std::string JsonWriter::Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\b':
        quoted += "\\b";
        break;
      case '\f':
        quoted += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          quoted += escaped;
        } else {
          quoted += c;
        }
    }
  }
  quoted += '"';
  return quoted;
}
