#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes one JSON object on one line: fields in the order they are added.
class JsonWriter {
 public:
  JsonWriter& Field(std::string_view key, long long value);
  JsonWriter& Field(std::string_view key, std::string_view value);
  JsonWriter& Field(std::string_view key, const std::vector<std::string>& values);
  // Another writer's object as the value.
  JsonWriter& Field(std::string_view key, const JsonWriter& object);
  JsonWriter& NullField(std::string_view key);
  // The object so far, closed.
  std::string Finish() const;

  // `text` as a quoted JSON string: quotes, backslashes and control
  // characters escaped; other bytes (UTF-8 included) pass through.
  static std::string Quote(std::string_view text);

 private:
  void Key(std::string_view key);

  std::string body_;
};
