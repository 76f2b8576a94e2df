/*
 * Keeps one process-wide choice of language and answers text requests from it. Use loads the
 * chosen and fallback tables; Get looks in the first, then the second, then returns the key
 * itself. Format and Count build on Get, and the preferred locales are stored separately, so Reset
 * leaves them alone.
 */
#include "platform/Texts.h"

#include <optional>
#include <set>
#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

namespace {

struct Chosen {
  std::string language;
  TextTable table;
  TextTable fallback;
  std::set<std::string, std::less<>> reportedMissing;
};

Chosen& Current() {
  static Chosen chosen;
  return chosen;
}

std::vector<std::string>& Locales() {
  static std::vector<std::string> locales;
  return locales;
}

TextTable LoadTable(std::string_view folder, std::string_view language) {
  std::optional<std::string> source =
      Resources::LoadText(std::string(folder) + "/" + std::string(language));
  // A missing asset gives an empty table, which Use treats the same as one with no readable entry.
  if (!source) return {};
  std::vector<std::string> problems;
  TextTable table = TextTable::Parse(*source, &problems);
  for (const std::string& problem : problems) {
    Log("Texts: " + std::string(language) + ", " + problem);
  }
  return table;
}

}  // namespace

bool Texts::Use(std::string_view folder, std::string_view language, std::string_view fallback) {
  Chosen& chosen = Current();
  chosen.fallback = LoadTable(folder, fallback);
  // When both languages are the same, the table is copied rather than loaded again, so its
  // problems are logged once.
  chosen.table = language == fallback ? chosen.fallback : LoadTable(folder, language);
  // Missing keys are tracked per choice of language, so each can be logged again after a switch.
  chosen.reportedMissing.clear();
  if (chosen.table.empty()) {
    Log("Texts: no table for language \"" + std::string(language) + "\", using " +
        std::string(fallback));
    chosen.table = chosen.fallback;
    chosen.language = fallback;
    return false;
  }
  chosen.language = language;
  return true;
}

const std::string& Texts::language() { return Current().language; }

std::string Texts::Get(std::string_view key) {
  Chosen& chosen = Current();
  if (const std::string* text = chosen.table.Find(key)) return *text;
  const std::string* fallback = chosen.fallback.Find(key);
  // emplace succeeds just the first time for a key, which keeps a text asked for every frame from
  // flooding the log.
  if (chosen.reportedMissing.emplace(key).second) {
    Log("Texts: no text for \"" + std::string(key) + "\" in " +
        (chosen.language.empty() ? std::string("any language") : chosen.language));
  }
  return fallback ? *fallback : std::string(key);
}

std::string Texts::Format(std::string_view key, const std::vector<std::string>& args) {
  return FillPlaceholders(Get(key), args);
}

std::string Texts::Count(std::string_view key, long long count) {
  // The plural form follows the table in use even when the text then comes from the fallback:
  // under "0-1", a count of 0 asks for ".one" there too.
  return FillPlaceholders(Get(Current().table.PluralKey(key, count)), {Number(count)});
}

std::string Texts::Number(long long value) { return Current().table.FormatNumber(value); }

const TextTable& Texts::table() { return Current().table; }
const TextTable& Texts::fallbackTable() { return Current().fallback; }

void Texts::Reset() { Current() = {}; }

std::vector<std::string> PreferredLocales() { return Locales(); }
void SetPreferredLocales(std::vector<std::string> locales) { Locales() = std::move(locales); }

}  // namespace platform
