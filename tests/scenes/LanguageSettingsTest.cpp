// The language a player reads on the map: the device's at first, then their own pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/Language.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/ClassWideState.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Drives the real map scene on a store in a temp folder and compares the language Texts reports
// with the words on screen. A test sets the preferred locales before OpenMap, then reads the title
// or taps through the settings. Locales and texts outlive a test, so the destructor puts both
// back, the texts to English. The backend is declared before the engine, which is built on it.
class LanguageSettingsTest : public ::testing::Test {
 protected:
  LanguageSettingsTest() {
    ResetClassWideState();
    folder_ = FreshTempFolder("popsling-language");
    Prefs::Open(folder_ / "progress.db");
    RegisterScenes(engine);
  }
  ~LanguageSettingsTest() override {
    Prefs::Close();
    RemoveTempFolder(folder_);
    SetPreferredLocales({});
    Texts::Use(Language::kFolder, Language::kEnglish, Language::kEnglish);
  }

  void OpenMap() {
    engine.LoadSceneNow("map");
    engine.RunFrames(2);
  }
  void Tap(const char* name) {
    GameObject* o = engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec2 at = o->GetComponent<RectTransform>()->ScreenRect().center();
    backend.PressAt(at);
    // Press and release fall in different frames, and the 30 frames afterwards let a panel open
    // before the next tap or check.
    engine.Step();
    backend.ReleaseAt(at);
    engine.RunFrames(30);
  }
  std::string MapTitle() {
    GameObject* title = engine.Find("Title");
    return title ? title->GetComponent<Text>()->text() : "";
  }
  bool SettingsShown() {
    GameObject* panel = engine.Find("Settings");
    return panel && panel->activeInHierarchy();
  }

  std::filesystem::path folder_;
  HeadlessBackend backend{450, 800};
  Engine engine{backend};
};

TEST_F(LanguageSettingsTest, TheFirstStartSpeaksTheDevicesLanguage) {
  // The first locale, ja-JP, is passed over, and fr-CA gives plain "fr" without its region.
  SetPreferredLocales({"ja-JP", "fr-CA"});
  OpenMap();
  EXPECT_EQ(Texts::language(), "fr");
  EXPECT_EQ(MapTitle(), "Niveaux");
  EXPECT_FALSE(Prefs::HasKey(Language::kKey)) << "the device's language is followed, not stored";
}

TEST_F(LanguageSettingsTest, ThePlayersPickIsShownAtOnceStoredAndKeptOverTheDevice) {
  SetPreferredLocales({"en-US"});
  OpenMap();
  Tap("SettingsButton");
  Tap("Language");
  EXPECT_EQ(Texts::language(), "de");
  EXPECT_EQ(MapTitle(), "Level");
  EXPECT_TRUE(SettingsShown()) << "the player can go on picking";
  GameObject* button = engine.Find("Language");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->transform().Find("Label")->gameObject().GetComponent<Text>()->text(),
            "Deutsch");
  Tap("Language");
  EXPECT_EQ(Prefs::GetString(Language::kKey), "es");

  // The texts go back to English while the device still asks for en-US, so the Spanish below has
  // to come from the stored pick.
  Prefs::Close();
  Prefs::Open(folder_ / "progress.db");
  Texts::Use(Language::kFolder, Language::kEnglish, Language::kEnglish);
  OpenMap();
  EXPECT_EQ(Texts::language(), "es");
  EXPECT_EQ(MapTitle(), "Niveles");
  EXPECT_FALSE(SettingsShown());
}

}  // namespace
