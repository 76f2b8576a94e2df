#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/TextTable.h"

namespace platform {

// The texts the player reads, in the language chosen for them. The game asks
// by key; a key the language lacks falls back to the fallback language, then
// to the key itself, and is logged once.
class Texts {
 public:
  // Reads the tables "<folder>/<language>" and "<folder>/<fallback>" as text
  // assets. False, with one log line, when the language has no table: the
  // texts then come from the fallback alone.
  static bool Use(std::string_view folder, std::string_view language, std::string_view fallback);
  // The language in use ("" before the first Use).
  static const std::string& language();

  static std::string Get(std::string_view key);
  // The text of `key` with "{0}", "{1}" ... filled in.
  static std::string Format(std::string_view key, const std::vector<std::string>& args);
  // The plural form of `key` for `count` ("1 move", "2 moves"), the number in "{0}".
  static std::string Count(std::string_view key, long long count);
  // A number as the language writes it (17,655 or 17.655).
  static std::string Number(long long value);

  // The table in use and the fallback's, for tests and tools.
  static const TextTable& table();
  static const TextTable& fallbackTable();
  // Back to no language (tests).
  static void Reset();
};

// The languages the device's user prefers, best first, as "de" or "pt-BR".
// The window's backend fills them from the system; headless runs have none.
std::vector<std::string> PreferredLocales();
void SetPreferredLocales(std::vector<std::string> locales);

}  // namespace platform
