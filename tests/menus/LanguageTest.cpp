/*
 * Checks which language is chosen for a player and that the text tables of all languages agree.
 * The choice cases hand a stored code and the device's list to Language::Choose and compare the
 * code that comes back. The table test loads each language's resource, then holds it against the
 * English one key by key, comparing the placeholders found in both texts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "menus/Language.h"
#include "platform/Resources.h"
#include "platform/TextTable.h"

namespace {

using platform::TextTable;

// An empty stored code means the player has chosen nothing. The device's languages are tried in
// the order given.
struct ChoiceCase {
  const char* name;
  const char* stored;
  std::vector<std::string> device;
  const char* chosen;
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, FollowsThePlayerThenTheDeviceThenEnglish) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(Language::Choose(c.stored, c.device), c.chosen);
}

// A region falls back to a known relative: "de-AT" gives "de" and "pt-PT" gives "pt-BR". In the
// list ja, fr-CA, de, the first is unknown, so the second decides and gives "fr".
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(ChoiceCase{"NothingKnown", "", {}, "en"},
                      ChoiceCase{"DeviceGerman", "", {"de"}, "de"},
                      ChoiceCase{"DeviceAustrian", "", {"de-AT"}, "de"},
                      ChoiceCase{"DeviceBrazilian", "", {"pt-BR"}, "pt-BR"},
                      ChoiceCase{"DevicePortugueseOfPortugal", "", {"pt-PT"}, "pt-BR"},
                      ChoiceCase{"DeviceUnderscore", "", {"pt_br"}, "pt-BR"},
                      ChoiceCase{"FirstKnownOfTheDeviceWins", "", {"ja", "fr-CA", "de"}, "fr"},
                      ChoiceCase{"OnlyUnknownLanguages", "", {"ja", "ko"}, "en"},
                      ChoiceCase{"ThePlayersChoiceWins", "es", {"de"}, "es"},
                      ChoiceCase{"AStoredJunkChoiceIsIgnored", "xx", {"fr"}, "fr"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A missing resource becomes an empty table, which the test below reports as a failure.
TextTable TableOf(std::string_view language) {
  std::optional<std::string> text =
      platform::Resources::LoadText(std::string(Language::kFolder) + "/" + std::string(language));
  return text ? TextTable::Parse(*text) : TextTable{};
}

// Collects marks such as "{0}" or "{1:00}". A multiset ignores their order, since translations may
// move them, but still notices one that is dropped or used twice.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex mark(R"(\{\d+(:0+)?\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator();
       ++it) {
    found.insert(it->str());
  }
  return found;
}

// Every language has every English text, no other, none empty, with the same marks.
TEST(LanguageTables, EveryLanguageHasEveryKeyOfEnglishWithTheSameMarks) {
  const TextTable english = TableOf(Language::kEnglish);
  ASSERT_FALSE(english.empty());
  for (std::string_view language : Language::All()) {
    SCOPED_TRACE(std::string(language));
    const TextTable table = TableOf(language);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.Keys(), english.Keys());
    for (const char* meta : {"@name", "@plural"}) EXPECT_NE(table.Find(meta), nullptr) << meta;
    for (const std::string& key : english.Keys()) {
      const std::string* text = table.Find(key);
      // Stops here on a missing key, as the next checks dereference the text.
      ASSERT_NE(text, nullptr) << key;
      EXPECT_FALSE(text->empty()) << key;
      EXPECT_EQ(Placeholders(*text), Placeholders(*english.Find(key))) << key;
    }
  }
}

}  // namespace
