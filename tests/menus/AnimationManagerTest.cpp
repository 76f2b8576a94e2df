// The menu controller on small hand-made scenes: panels under "Canvas" that
// each carry their own controller, the level state, the sound table and a
// counter of ad requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "levels/LevelData.h"
#include "menus/AnimationManager.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "scenes/ClassWideState.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"
#include "support/TempFolder.h"

using InitScriptName::InitScript;
using platform::GameObject;
using platform::Prefs;

namespace {

const char* const kPanels[] = {"MenuPlay",  "MenuComplete", "MenuPreGameOver", "MenuGameOver",
                               "MenuPause", "Settings",     "GemsShop",        "LiveShop"};

// Gives each test its own engine, progress file and ad counter, with three scenes that are built
// afresh on every load. Panels start hidden; a test shows one and calls its controller directly,
// as the button would.
class AnimationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Gems, lives, score and the like are static and outlive a test, so they are cleared before
    // and after each one.
    ResetClassWideState();
    folder_ = FreshTempFolder("popsling-menus");
    Prefs::Open(folder_ / "progress.db");
    Prefs::SetInt(InitScript::Keys::Lauched, 1);
    // Made once and before any scene, so its list of requests runs on over several Open calls.
    // ForgetAds marks where a count begins.
    ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    for (const char* scene : {"menu", "map", "game"}) {
      const int index = std::string(scene) == "menu" ? 0 : std::string(scene) == "map" ? 1 : 2;
      // The scene name is captured as a pointer to a literal, which lives as long as the program.
      // The counter goes up with each build, so a scene loaded twice can be noticed.
      engine.RegisterScene(scene, index, [this, scene] {
        ++loads[scene];
        BuildScene(scene);
      });
    }
    // Starts without moves, so the twelve that are bought show up as exactly 12.
    LevelData::SetLimitAmount(0);
  }

  void TearDown() override {
    Prefs::Close();
    RemoveTempFolder(folder_);
    ResetClassWideState();
  }

  // Every scene gets the store, the sound table, a "Music" source and the
  // panels (hidden); "game" also the level state and a field controller.
  void BuildScene(const std::string& scene) {
    GameObject::Create("InitScript")->AddComponent<InitScript>();
    GameObject* sounds = GameObject::Create("SoundBase");
    sounds->AddComponent<platform::AudioSource>();
    sounds->AddComponent<SoundBase>()->UseDefaultClips();
    GameObject::Create("Music")->AddComponent<platform::AudioSource>();
    if (scene == "game") {
      GameObject* state = GameObject::Create("GamePlay");
      state->AddComponent<LevelSession>();
      state->AddComponent<GamePlay>();
      GameObject* field = GameObject::Create("Main Camera");
      // Switched off, the controller just holds the stars and the score for the panels and plays
      // no level of its own.
      field->AddComponent<mainscript>()->SetEnabled(false);
    }
    GameObject* canvas = GameObject::Create("Canvas");
    for (const char* name : kPanels) {
      GameObject* panel = GameObject::Create(name, &canvas->transform());
      GameObject* image = GameObject::Create("Image", &panel->transform());
      for (int i = 1; i <= 3; ++i) {
        GameObject::Create("Star" + std::to_string(i), &image->transform())->SetActive(false);
      }
      GameObject::Create("Scores", &image->transform())->AddComponent<platform::Text>();
      for (const char* toggle : {"Sound", "Music"}) {
        GameObject* sw = GameObject::Create(toggle, &image->transform());
        // The overlay is named after its switch, as in "Image/Sound/SoundOff". It is visible when
        // the switch is off, so it starts hidden.
        GameObject::Create(std::string(toggle) + "Off", &sw->transform())->SetActive(false);
      }
      panel->AddComponent<AnimationManager>();
      panel->SetActive(false);
    }
    GameObject::Create("moreGames", &canvas->transform())->SetActive(false);
    // A controller on a scene-wide button, always active.
    GameObject::Create("SettingsButton", &canvas->transform())->AddComponent<AnimationManager>();
  }

  void Open(const char* scene) {
    // The step after the load gives the new objects their first frame before a test touches them.
    engine.LoadSceneNow(scene);
    engine.Step();
  }
  GameObject* Panel(const char* name) {
    return &engine.Find("Canvas")->transform().Find(name)->gameObject();
  }
  GameObject* Child(const char* panel, const std::string& path) {
    return &Panel(panel)->transform().Find(path)->gameObject();
  }
  // The panel is activated before its controller is handed out, so whatever the controller does on
  // being shown is already under way when the test calls it.
  AnimationManager* Show(const char* name) {
    Panel(name)->SetActive(true);
    return Panel(name)->GetComponent<AnimationManager>();
  }
  GamePlay* Level() { return GamePlay::Instance.get(); }
  // The clip is picked by a pointer to a field of the sound table, as in Plays(&SoundBase::hit). A
  // scene without the table counts as a failed test with 0 plays, not as a crash.
  int Plays(std::string SoundBase::*clip) {
    SoundBase* sounds = SoundBase::Instance.get();
    if (!sounds) {
      ADD_FAILURE() << "the scene has no sound table";
      return 0;
    }
    return backend.sounds().CountOf(sounds->*clip);
  }
  void Run(int frames) { engine.RunFrames(frames); }

  std::filesystem::path folder_;
  // Must stay above the engine: members are built in order of declaration, the engine takes the
  // backend in its constructor, and it is destroyed first.
  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
  std::map<std::string, int> loads;
  AdsManager* ads = nullptr;
  // Requests of this name since the last ForgetAds.
  int Asked(const std::string& request) {
    int n = 0;
    // The comparison adds 1 for each equal name and 0 otherwise.
    for (const std::string& r : ads->requests) n += r == request;
    return n;
  }
  void ForgetAds() { ads->requests.clear(); }
};

// --- The continue offer ---

TEST_F(AnimationManagerTest, ContinueNeedsTwelveGems) {
  struct Case {
    const char* name;
    int gems;
    bool shopOpens;
    int gemsAfter;
    float movesAfter;
    GameState stateAfter;
  };
  // The offer costs 12 gems and gives 12 moves. One gem short changes neither gems, moves nor
  // state, and opens the gems shop.
  const Case cases[] = {
      {"eleven gems open the gems shop", 11, true, 11, 0, GameState::GameOver},
      {"twelve gems buy twelve moves", 12, false, 0, 12, GameState::WaitAfterClose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("game");
    InitScript::Gems = c.gems;
    Level()->SetGameStatus(GameState::GameOver);
    // Loading and setting up may have asked for ads, so the count starts right before the tap.
    ForgetAds();
    AnimationManager* offer = Show("MenuPreGameOver");
    offer->Play();
    EXPECT_EQ(Panel("GemsShop")->activeSelf(), c.shopOpens);
    EXPECT_EQ(InitScript::Gems, c.gemsAfter);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), c.movesAfter);
    EXPECT_EQ(Level()->GameStatus(), c.stateAfter);
    // The offer stays open behind the gems shop, so the player can take it after getting gems. It
    // closes, and asks for an ad, when it has been bought.
    EXPECT_EQ(Panel("MenuPreGameOver")->activeSelf(), c.shopOpens);
    EXPECT_EQ(Asked("ShowInterstitialOrEngineAd"), c.shopOpens ? 0 : 1);
  }
}

TEST_F(AnimationManagerTest, DecliningTheContinueShowsTheGameOverPanel) {
  Open("game");
  Show("MenuPreGameOver")->CloseMenu();
  EXPECT_FALSE(Panel("MenuPreGameOver")->activeSelf());
  EXPECT_TRUE(Panel("MenuGameOver")->activeSelf());
  // The sound belongs to the game-over panel and has to be heard once, not at the offer as well.
  EXPECT_EQ(Plays(&SoundBase::gameOver), 1);
}

// --- The level panel ---

TEST_F(AnimationManagerTest, PlayOnTheLevelPanelSpendsALifeOrOffersLives) {
  Open("map");
  InitScript::Lifes = 0;
  Show("MenuPlay")->Play();
  // A change of scene would have happened within two frames, so still being on the map shows that
  // none was requested.
  Run(2);
  EXPECT_EQ(engine.activeSceneName(), "map");
  EXPECT_TRUE(Panel("LiveShop")->activeSelf());
  EXPECT_EQ(Asked("ShowInterstitialOrEngineAd"), 0);

  Open("map");
  InitScript::Lifes = 3;
  Show("MenuPlay")->Play();
  // Read from the store before the next frame: the life is spent and written down at the tap, not
  // once the level has loaded.
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lifes), 2);
  Run(1);
  EXPECT_EQ(engine.activeSceneName(), "game");
  // The refused try above asked for none, so this one request comes from the start of the level.
  EXPECT_EQ(Asked("ShowInterstitialOrEngineAd"), 1);
}

TEST_F(AnimationManagerTest, TheLevelPanelShowsTheStoredStarsOfTheChosenLevel) {
  // Both values are stored before the scene is opened, and the panel has to join them: the chosen
  // level is 4, and the stars are looked up under that level's key.
  Prefs::SetInt(InitScript::Keys::OpenLevel, 4);
  Prefs::SetInt(InitScript::StarsKey(4), 2);
  Open("map");
  Show("MenuPlay");
  EXPECT_TRUE(Child("MenuPlay", "Image/Star1")->activeSelf());
  EXPECT_TRUE(Child("MenuPlay", "Image/Star2")->activeSelf());
  EXPECT_FALSE(Child("MenuPlay", "Image/Star3")->activeSelf());
}

// --- Closing a panel ---

TEST_F(AnimationManagerTest, ClosingInAPausedLevelResumesItWithoutAnAd) {
  struct Case {
    GameState before;
    GameState after;
    int ads;
  };
  // From a pause, closing the panel leads back into the level, so the state moves on and no ad may
  // interrupt. In a running level the state stays as it was and an ad is asked for.
  const Case cases[] = {{GameState::Pause, GameState::WaitAfterClose, 0},
                        {GameState::Playing, GameState::Playing, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    Open("game");
    Level()->SetGameStatus(c.before);
    ForgetAds();
    Show("GemsShop")->CloseMenu();
    EXPECT_FALSE(Panel("GemsShop")->activeSelf());
    EXPECT_EQ(Level()->GameStatus(), c.after);
    EXPECT_EQ(Asked("ShowInterstitialOrEngineAd"), c.ads);
  }
}

TEST_F(AnimationManagerTest, ClosingAnEndPanelReturnsToTheMap) {
  for (const char* panel : {"MenuComplete", "MenuGameOver"}) {
    SCOPED_TRACE(panel);
    Open("game");
    Show(panel)->CloseMenu();
    // The map is not loaded within the call but in the following frame.
    Run(1);
    EXPECT_EQ(engine.activeSceneName(), "map");
  }
}

// --- The won level's stars and score ---

TEST_F(AnimationManagerTest, StarsAppearHalfASecondApartEachFollowedByAHit) {
  // Frames of 0.05 seconds put ten into each half second. An event can be seen up to one frame
  // late, hence the tolerance of 0.051 below.
  backend.SetFrameTime(0.05);
  Open("game");
  mainscript::Instance->stars = 3;
  AnimationManager* won = Show("MenuComplete");
  won->OnFinished();
  // Game time of each star's appearance and of each hit, from the call.
  std::vector<double> shown{0}, hits;
  const double start = engine.time();
  int lastHits = 0, lastStars = 1;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step();
    int starsOn = 0;
    for (int i = 1; i <= 3; ++i)
      starsOn += Child("MenuComplete", "Image/Star" + std::to_string(i))->activeSelf();
    // A rise in the number of visible stars marks a new one. Two stars in the same frame would
    // give a single entry, and the size check below would fail.
    if (starsOn > lastStars) shown.push_back(engine.time() - start);
    if (Plays(&SoundBase::hit) > lastHits) hits.push_back(engine.time() - start);
    lastStars = starsOn;
    lastHits = Plays(&SoundBase::hit);
  }
  ASSERT_EQ(shown.size(), 3u);
  ASSERT_EQ(hits.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Stars are due at 0, 0.5 and 1 second, and each hit half a second after its star, at 0.5, 1
    // and 1.5. The 60 frames cover 3 seconds, so an extra hit would be seen too.
    EXPECT_NEAR(shown[i], 0.5 * i, 0.051) << "star " << i + 1;
    EXPECT_NEAR(hits[i], 0.5 * (i + 1), 0.051) << "hit " << i + 1;
  }
}

TEST_F(AnimationManagerTest, TheScoreCountsUpInStepsOf500ToTheFinalScore) {
  struct Case {
    int score;
    std::vector<std::string> shown;
  };
  // Steps of 500 run up to the score and the exact score closes the count: 1234 gives 0, 500,
  // 1000, 1234. With 0 and 500 the closing text equals the last step, so it stands twice here.
  const Case cases[] = {
      {1234, {"0", "500", "1000", "1234"}}, {0, {"0", "0"}}, {500, {"0", "500", "500"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Open("game");
    mainscript::SetScore(c.score);
    AnimationManager* won = Show("MenuComplete");
    auto* label = Child("MenuComplete", "Image/Scores")->GetComponent<platform::Text>();
    std::vector<std::string> shown;
    // Taken before the call, so the first "0" counts as a change even though it may be set within
    // the call.
    uint64_t version = label->version();
    won->OnFinished();
    for (int frame = 0; frame < 10; ++frame) {
      // Checked before the step, because the count can set its first text before any frame has
      // run.
      if (label->version() != version) shown.push_back(label->text());
      version = label->version();
      engine.Step();
    }
    // An equal text is no change for the label; count the steps by routine instead.
    EXPECT_EQ(shown.back(), std::to_string(c.score));
    // Joins equal neighbours in the expected list, since the label does not report them: "0",
    // "500", "500" becomes "0", "500".
    std::vector<std::string> distinct;
    for (const std::string& s : c.shown) {
      if (distinct.empty() || distinct.back() != s) distinct.push_back(s);
    }
    EXPECT_EQ(shown, distinct);
    EXPECT_FALSE(won->countingUp());
  }
}

TEST_F(AnimationManagerTest, ATapOnTheWonPanelFinishesTheCountAtOnce) {
  Open("game");
  mainscript::Instance->stars = 2;
  mainscript::SetScore(4321);
  AnimationManager* won = Show("MenuComplete");
  won->OnFinished();
  engine.Step();
  // After one frame a score of 4321 is still far off in steps of 500, so the tap really interrupts
  // a running count.
  ASSERT_TRUE(won->countingUp());
  won->SkipCountUp();
  EXPECT_FALSE(won->countingUp());
  EXPECT_EQ(Child("MenuComplete", "Image/Scores")->GetComponent<platform::Text>()->text(), "4321");
  // The tap must also bring up the stars still to come, but no more than the two that were won.
  EXPECT_TRUE(Child("MenuComplete", "Image/Star2")->activeSelf());
  EXPECT_FALSE(Child("MenuComplete", "Image/Star3")->activeSelf());
  // A count that went on in the background would write a smaller number over the final one during
  // this time.
  Run(60);
  EXPECT_EQ(Child("MenuComplete", "Image/Scores")->GetComponent<platform::Text>()->text(), "4321");
}

// --- The back key ---

TEST_F(AnimationManagerTest, OneBackPressActsOnceHoweverManyControllersWatch) {
  Open("map");
  Show("MenuPlay");
  Show("Settings");
  // Three controllers now watch the key: both panels and the settings button. The earlier load of
  // the map is forgotten, so the counter holds just what the key causes.
  loads.clear();
  backend.TapKey(platform::KeyCode::Escape);
  // Leaves room for a second or third reaction, which would load the menu again or ask for another
  // ad.
  Run(3);
  EXPECT_EQ(engine.activeSceneName(), "menu");
  EXPECT_EQ(loads["menu"], 1);
  EXPECT_EQ(Asked("ShowInterstitialOrEngineAd"), 1);
}

TEST_F(AnimationManagerTest, TheBackKeyOnTheTitleOpensAndClosesTheExitPanel) {
  Open("menu");
  backend.TapKey(platform::KeyCode::Escape);
  // One press must be one change. If it were still taken as pressed in the following frames, the
  // panel would open and close again.
  Run(3);
  EXPECT_TRUE(Panel("moreGames")->activeSelf());
  backend.TapKey(platform::KeyCode::Escape);
  Run(3);
  EXPECT_FALSE(Panel("moreGames")->activeSelf());
  EXPECT_EQ(engine.activeSceneName(), "menu");
}

// --- Switches and settings ---

TEST_F(AnimationManagerTest, TheSwitchesStoreAndApplyTheirVolume) {
  // One switch: its key in the progress, the overlay that shows it as off, the method that flips
  // it, and the object whose audio source it governs.
  struct Case {
    const char* key;
    std::string overlay;
    void (AnimationManager::*toggle)(GameObject*);
    const char* source;
  };
  const Case cases[] = {{"Sound", "Image/Sound/SoundOff", &AnimationManager::SoundOff, "SoundBase"},
                        {"Music", "Image/Music/MusicOff", &AnimationManager::MusicOff, "Music"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Stored as on before the scene opens, so the first flip is known to switch off, whatever the
    // previous case left behind.
    Prefs::SetInt(c.key, 1);
    Open("map");
    AnimationManager* settings = Show("Settings");
    GameObject* off = Child("Settings", c.overlay);
    auto* source = engine.Find(c.source)->GetComponent<platform::AudioSource>();
    ASSERT_FALSE(off->activeSelf());
    (settings->*c.toggle)(off);
    // The default of -1 tells a missing key from a stored 0, so this passes only if the switch was
    // really written.
    EXPECT_EQ(Prefs::GetInt(c.key, -1), 0);
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FLOAT_EQ(source->volume, 0);
    (settings->*c.toggle)(off);
    EXPECT_EQ(Prefs::GetInt(c.key, -1), 1);
    EXPECT_FALSE(off->activeSelf());
    // The second flip has to restore all three together: the stored value, the overlay and the
    // volume.
    EXPECT_FLOAT_EQ(source->volume, 1);
  }
}

TEST_F(AnimationManagerTest, TheSettingsPanelShowsTheStoredSwitches) {
  // The two switches are stored differently, so a panel that mixed them up or showed one value for
  // both would fail.
  Prefs::SetInt(InitScript::Keys::Sound, 0);
  Prefs::SetInt(InitScript::Keys::Music, 1);
  Open("map");
  Show("Settings");
  EXPECT_TRUE(Child("Settings", "Image/Sound/SoundOff")->activeSelf());
  EXPECT_FALSE(Child("Settings", "Image/Music/MusicOff")->activeSelf());
}

TEST_F(AnimationManagerTest, TheSettingsButtonTogglesItsPanel) {
  Open("game");
  // This controller sits on the button, not on the panel, and gets the panel as an argument. It
  // can therefore be called while the panel is hidden.
  auto* button = engine.Find("SettingsButton")->GetComponent<AnimationManager>();
  button->ShowSettings(Panel("MenuPause"));
  EXPECT_TRUE(Panel("MenuPause")->activeSelf());
  EXPECT_EQ(Asked("ShowEngineOrInterstitialAd"), 1);
  button->ShowSettings(Panel("MenuPause"));
  EXPECT_FALSE(Panel("MenuPause")->activeSelf());
  // Still one request: opening the panel asks for an ad, closing it does not.
  EXPECT_EQ(Asked("ShowEngineOrInterstitialAd"), 1);
}

}  // namespace
