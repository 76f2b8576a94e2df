/*
 * Picks the language of the texts and switches it at run time. Apply hands the stored choice and
 * the device's locales to Choose, which tries the choice, then each locale through Match, then
 * English. PickNext must store the new code before it calls Apply, because Apply reads the choice
 * back from the store; it then raises a flag that outlives the scene load and is given out once by
 * TakeSettingsReopen.
 */
#include "menus/Language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Texts.h"

namespace {

// PickNext steps through this order and wraps from the last entry to the first. The spelling is
// the one stored and handed to Texts.
constexpr std::array<std::string_view, 5> kLanguages{"en", "de", "es", "fr", "pt-BR"};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Systems write "pt_BR" as often as "pt-BR".
  std::replace(out.begin(), out.end(), '_', '-');
  return out;
}

// Without a '-' find returns npos, so the whole code comes back: "pt-br" gives "pt", "de" stays
// "de".
std::string_view LanguagePart(std::string_view code) { return code.substr(0, code.find('-')); }

// The game's language for one of the device's: the same code, else the same
// language in another country (Portuguese of Portugal reads the Brazilian table).
std::string_view Match(std::string_view device) {
  const std::string wanted = Lower(device);
  for (std::string_view ours : kLanguages) {
    if (Lower(ours) == wanted) return ours;
  }
  // Runs only after the exact pass has failed for the whole table: "pt_PT" becomes "pt-pt", equals
  // no entry, then meets "pt-BR" on "pt".
  for (std::string_view ours : kLanguages) {
    if (LanguagePart(Lower(ours)) == LanguagePart(wanted)) return ours;
  }
  return {};
}

}  // namespace

std::span<const std::string_view> Language::All() { return kLanguages; }

std::string Language::Choose(std::string_view stored, const std::vector<std::string>& device) {
  // The comparison is exact, case included, so an empty or unknown stored code falls through to
  // the device's languages.
  if (std::find(kLanguages.begin(), kLanguages.end(), stored) != kLanguages.end()) {
    return std::string(stored);
  }
  for (const std::string& code : device) {
    if (std::string_view ours = Match(code); !ours.empty()) return std::string(ours);
  }
  return std::string(kEnglish);
}

void Language::Apply() {
  std::string chosen = Choose(platform::Prefs::GetString(kKey), platform::PreferredLocales());
  if (chosen != platform::Texts::language()) platform::Texts::Use(kFolder, chosen, kEnglish);
}

void Language::PickNext() {
  // A loaded language that is not in the table counts like the last one and leads to "en".
  auto at = std::find(kLanguages.begin(), kLanguages.end(), platform::Texts::language());
  std::string_view next =
      at == kLanguages.end() || at + 1 == kLanguages.end() ? kLanguages[0] : *(at + 1);
  platform::Prefs::SetString(kKey, next);
  platform::Prefs::Save();
  Apply();
  reopenSettings_ = true;
  platform::SceneManager::LoadScene(platform::SceneManager::activeSceneName());
}

bool Language::TakeSettingsReopen() { return std::exchange(reopenSettings_, false); }
