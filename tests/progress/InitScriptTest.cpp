/*
 * Checks how lives, gems, boosts, the life timer and the chosen level move between InitScript's
 * fields and the stored preferences. A typical test fills the store, adds an InitScript, which
 * loads the values as it is created, acts on it, and then reopens the store to see what was really
 * saved. Lives, gems and the timer are class-wide and outlive the object, so set-up and teardown
 * reset them. Tests that loop over cases share one engine and one store file, so each round writes
 * its own starting values first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "platform/AudioSource.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/InitScript.h"
#include "scenes/ClassWideState.h"
#include "sound/SoundBase.h"
#include "support/TempFolder.h"

using InitScriptName::InitScript;
using platform::Prefs;
namespace fs = std::filesystem;

namespace {

// The clock is pinned to this moment so that the saved exit time can be compared as exact text.
const platform::DateTime kNow{2026, 3, 14, 9, 26, 53};

// Each test gets its own store file and its own assets folder, and leaves the
// class-wide values as it found them.
class InitScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClassWideState();
    dir_ = FreshTempFolder("popsling-initscript");
    // Opening a file for writing creates no folders, so WriteLevel needs this one to exist.
    fs::create_directories(dir_ / "assets" / "Levels");
    // Has to be read before the next line replaces it, or TearDown would restore the temporary
    // folder.
    savedRoot_ = platform::Resources::AssetsRoot();
    platform::Resources::SetAssetsRoot(dir_ / "assets");
    Prefs::Open(StorePath());
    platform::Clock::SetFixedNow(kNow);
    // The base for the move boost: five extra moves show up as 25.
    LevelData::SetLimitAmount(20);
  }

  void TearDown() override {
    engine_.reset();  // its teardown still saves into the store
    // The store's file lies in the temporary folder, so it is closed before the folder is removed.
    Prefs::Close();
    platform::Clock::SetFixedNow(std::nullopt);
    platform::Resources::SetAssetsRoot(savedRoot_);
    RemoveTempFolder(dir_);
    // Runs after the engine is gone, so nothing the dying objects write to class-wide fields
    // reaches the next test.
    ResetClassWideState();
  }

  fs::path StorePath() const { return dir_ / "progress.db"; }

  // What a later run of the app would read.
  void Reopen() {
    // Closing drops what was not saved. A value found after this call was therefore saved by the
    // code under test.
    Prefs::Close();
    Prefs::Open(StorePath());
  }

 public:
  // A store as a player who has launched the game before leaves it.
  static void StoreLaterLaunch(int lifes, int gems) {
    // Public and static because the parameter lists below call it from lambdas outside the
    // fixture. The flag's key is spelled "Lauched" in the store and has to be spelled the same way
    // here.
    Prefs::SetInt("Lauched", 1);
    Prefs::SetInt("Lifes", lifes);
    Prefs::SetInt("Gems", gems);
    Prefs::Save();
  }

 protected:
  void WriteLevel(int number, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the method returns.
    std::ofstream(dir_ / "assets" / "Levels" / (std::to_string(number) + ".txt")) << text;
  }

  platform::Engine& engine() { return *engine_; }

  InitScript* AddStore(const std::string& objectName = "InitScript") {
    // Start-up runs inside AddComponent: callers check the loaded values without stepping a frame.
    // The object belongs to the engine, and the pointer is dead once its scene is replaced.
    return platform::GameObject::Create(objectName)->AddComponent<InitScript>();
  }

  // The map's level panel, "Canvas"/"MenuPlay".
  platform::GameObject* AddLevelPanel(bool open) {
    platform::GameObject* canvas = platform::GameObject::Create("Canvas");
    platform::GameObject* panel = platform::GameObject::Create("MenuPlay", &canvas->transform());
    panel->SetActive(open);
    return panel;
  }

  // Declared before the engine, which keeps using it: members are built in this order and
  // destroyed in reverse.
  platform::HeadlessBackend backend_;

 private:
  fs::path dir_;
  fs::path savedRoot_;
  // Held by pointer so that TearDown can end the engine while the store is still open.
  std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(backend_);
};

// --- Start-up ---

TEST_F(InitScriptTest, FirstLaunchGivesFullLivesFiveGemsAndSoundOnAndStoresThem) {
  // The store is new and holds neither flag nor counts, which is what makes this a first launch.
  AddStore();
  EXPECT_EQ(InitScript::Lifes, 5);
  EXPECT_EQ(InitScript::Gems, 5);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("Lifes"), 5);
  EXPECT_EQ(Prefs::GetInt("Gems"), 5);
  EXPECT_EQ(Prefs::GetInt("Lauched"), 1);
  EXPECT_EQ(Prefs::GetInt("Music"), 1);
  EXPECT_EQ(Prefs::GetInt("Sound"), 1);
}

TEST_F(InitScriptTest, LaterLaunchReadsTheStoreAndKeepsItsChoices) {
  StoreLaterLaunch(/*lifes=*/2, /*gems=*/42);
  Prefs::SetFloat("RestLifeTimer", 120.5f);
  Prefs::SetString("DateOfExit", "03/13/2026 22:00:00");
  Prefs::SetInt("ColorBallBoost", 3);
  // The opposite of the first-launch value, so a start-up that wrote its defaults again would be
  // noticed.
  Prefs::SetInt("Music", 0);
  Prefs::Save();

  InitScript* store = AddStore();
  EXPECT_EQ(InitScript::Instance, store);
  EXPECT_EQ(InitScript::Lifes, 2);
  EXPECT_EQ(InitScript::Gems, 42);
  EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 120.5f);
  EXPECT_EQ(InitScript::DateOfExit, "03/13/2026 22:00:00");
  EXPECT_EQ(store->ColorBallBoost, 3);
  EXPECT_EQ(Prefs::GetInt("Music"), 0) << "a later launch must not switch music back on";
}

// Values no build of the game writes (edited by hand, restored from elsewhere).
struct OddStore {
  const char* name;
  // A function rather than ready values, because the store is opened only in SetUp, long after the
  // parameter list is built.
  std::function<void()> store;
  int lifes, gems, starsOfLevel1;
};

class InitScriptOddStoreTest : public InitScriptTest,
                               public ::testing::WithParamInterface<OddStore> {};

// Out-of-range values are pulled to the nearest limit: -5 lives read as 0 and 7 stars as 3. Values
// within range must come through unchanged, even with a damaged launch flag.
TEST_P(InitScriptOddStoreTest, ReadsEveryValueInItsRangeAndKeepsWhatExists) {
  GetParam().store();
  Prefs::Save();
  AddStore();
  EXPECT_EQ(InitScript::Lifes, GetParam().lifes);
  EXPECT_EQ(InitScript::Gems, GetParam().gems);
  EXPECT_EQ(InitScript::StoredStars(1), GetParam().starsOfLevel1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, InitScriptOddStoreTest,
    ::testing::Values(OddStore{"NegativeLivesReadAsNone",
                               [] { InitScriptTest::StoreLaterLaunch(-5, 10); }, 0, 10, 0},
                      OddStore{"NegativeGemsReadAsNone",
                               [] { InitScriptTest::StoreLaterLaunch(3, -40); }, 3, 0, 0},
                      OddStore{"StarsAboveThreeReadAsThree",
                               [] {
                                 InitScriptTest::StoreLaterLaunch(3, 10);
                                 Prefs::SetInt("Level.001.StarsCount", 7);
                               },
                               3, 10, 3},
                      OddStore{"StarsBelowZeroReadAsNone",
                               [] {
                                 InitScriptTest::StoreLaterLaunch(3, 10);
                                 Prefs::SetInt("Level.001.StarsCount", -2);
                               },
                               3, 10, 0},
                      // A launch flag stored as text is no first launch's licence to reset.
                      OddStore{"LaunchFlagAsTextKeepsGemsAndLives",
                               [] {
                                 InitScriptTest::StoreLaterLaunch(2, 77);
                                 // Replaces the number under the same key. Taken for a first
                                 // launch, this store would come out with 5 lives and 5 gems
                                 // instead of 2 and 77.
                                 Prefs::SetString("Lauched", "1");
                               },
                               2, 77, 0},
                      OddStore{"LostLaunchFlagKeepsGemsAndLives",
                               [] {
                                 InitScriptTest::StoreLaterLaunch(1, 77);
                                 // With the flag gone, only the stored counts show that this
                                 // player has been here before.
                                 Prefs::DeleteKey("Lauched");
                               },
                               1, 77, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(InitScriptTest, StartUpSetsMusicAndEffectsVolumesFromTheStore) {
  StoreLaterLaunch(5, 5);
  // Music on and effects off: with opposite choices, swapping the two keys would fail the test.
  Prefs::SetInt("Music", 1);
  Prefs::SetInt("Sound", 0);
  Prefs::Save();
  auto* music = platform::GameObject::Create("Music")->AddComponent<platform::AudioSource>();
  // Neither of the expected volumes, so start-up has to set both sources to pass.
  music->volume = 0.5f;
  platform::GameObject::Create("Sounds")->AddComponent<SoundBase>();
  SoundBase::Source()->volume = 0.5f;

  AddStore();
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  EXPECT_FLOAT_EQ(SoundBase::Source()->volume, 0.0f);
}

TEST_F(InitScriptTest, StartUpOnTheMapClosesALevelPanelLeftOpen) {
  StoreLaterLaunch(5, 5);
  // Filled in by the scene's builder, which runs inside LoadSceneNow.
  platform::GameObject* panel = nullptr;
  engine().RegisterScene("map", 1, [&] {
    panel = AddLevelPanel(/*open=*/true);
    AddStore();
  });
  engine().LoadSceneNow("map");
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(InitScriptTest, InstanceIsNoneOnceItsSceneIsGone) {
  engine().RegisterScene("menu", 0, [&] { AddStore(); });
  engine().RegisterScene("map", 1, [] {});
  engine().LoadSceneNow("menu");
  ASSERT_NE(InitScript::Instance, nullptr);
  // The "map" builder adds no InitScript, so nothing can take over Instance, and it must read as
  // null instead of pointing at the destroyed object.
  engine().LoadSceneNow("map");
  EXPECT_EQ(InitScript::Instance, nullptr);
}

// --- Lives ---

struct LifeCase {
  const char* name;
  int storedLifes;
  // A function per case, so that changes to the static field and GetLife's return value go through
  // one check.
  std::function<int(InitScript&)> act;  // returns what the caller sees
  int expectedLifes;
};

// The cap is 5 and the excess is lost: 3 lives plus 4 gives 5, not 7. The same number must be in
// the store, so a stored 7 has to be written back as 5.
TEST_F(InitScriptTest, LivesNeverGoAboveTheCapAndAreStoredAtOnce) {
  const std::vector<LifeCase> cases = {
      {"AddLife at the cap", 5,
       [](InitScript& s) {
         s.AddLife(1);
         return InitScript::Lifes;
       },
       5},
      {"AddLife past the cap", 3,
       [](InitScript& s) {
         s.AddLife(4);
         return InitScript::Lifes;
       },
       5},
      {"AddLife below the cap", 1,
       [](InitScript& s) {
         s.AddLife(2);
         return InitScript::Lifes;
       },
       3},
      {"GetLife on a stored 7", 7, [](InitScript& s) { return s.GetLife(); }, 5},
      {"RestoreLifes", 2,
       [](InitScript& s) {
         s.RestoreLifes();
         return InitScript::Lifes;
       },
       5},
      {"SpendLife", 3,
       [](InitScript& s) {
         s.SpendLife(1);
         return InitScript::Lifes;
       },
       2},
  };
  for (const LifeCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoreLaterLaunch(c.storedLifes, 5);
    InitScript* store = AddStore();
    EXPECT_EQ(c.act(*store), c.expectedLifes);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Lifes"), c.expectedLifes);
    // Removing the object may save once more. That is harmless here, because the next round
    // overwrites lives and gems before it adds its own InitScript.
    platform::DestroyImmediate(&store->gameObject());
  }
}

TEST_F(InitScriptTest, SpendingALifeWithNoneLeftChangesNothing) {
  Prefs::SetInt("Lauched", 1);  // "Lifes" absent: 0 lives
  Prefs::Save();
  AddStore()->SpendLife(1);
  EXPECT_EQ(InitScript::Lifes, 0);
  // The key must still be missing: writing a 0 would read the same but would mean that the call
  // had saved something.
  EXPECT_FALSE(Prefs::HasKey("Lifes"));
}

// --- Gems ---

struct GemCase {
  const char* name;
  std::function<void(InitScript&)> act;
  int expectedGems;
};

// Every case starts from 10 gems. Spending does not stop at zero: 10 - 12 is stored as -2,
// although start-up would read a negative count as 0.
TEST_F(InitScriptTest, GemChangesSurviveARestartAtOnce) {
  const std::vector<GemCase> cases = {
      {"AddGems", [](InitScript& s) { s.AddGems(7); }, 17},
      {"SpendGems", [](InitScript& s) { s.SpendGems(4); }, 6},
      {"SpendGems below zero", [](InitScript& s) { s.SpendGems(12); }, -2},
      {"PurchaseSucceded",
       [](InitScript& s) {
         // The amount waiting to be credited; the call takes no argument and reads it from here.
         InitScript::waitedPurchaseGems = 20;
         s.PurchaseSucceded();
       },
       30},
  };
  for (const GemCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoreLaterLaunch(5, 10);
    InitScript* store = AddStore();
    c.act(*store);
    EXPECT_EQ(InitScript::Gems, c.expectedGems);
    Reopen();  // nothing else saves in between
    EXPECT_EQ(Prefs::GetInt("Gems"), c.expectedGems);
    platform::DestroyImmediate(&store->gameObject());
  }
}

TEST_F(InitScriptTest, RewardGemsAreCreditedOnlyOnce) {
  StoreLaterLaunch(5, 10);
  InitScript* store = AddStore();
  InitScript::waitedPurchaseGems = 20;
  store->PurchaseSucceded();
  // The first call added 20 and set the waiting amount to 0, so this one adds nothing: 10 + 20 + 0
  // = 30.
  store->PurchaseSucceded();
  EXPECT_EQ(InitScript::Gems, 30);
  EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
}

// --- Boosts ---

TEST_F(InitScriptTest, ABoostsCountIsStoredUnderItsName) {
  StoreLaterLaunch(5, 50);
  InitScript* store = AddStore();
  // The last argument is the price of the whole purchase, not of one boost: three for 10 and two
  // for 10 leave 30 of the 50 gems.
  store->BuyBoost(BoostType::FireBallBoost, 3, 10);
  store->BuyBoost(BoostType::ColorBallBoost, 2, 10);
  EXPECT_EQ(store->FireBallBoost, 3);
  EXPECT_EQ(store->BoostCount(BoostType::ColorBallBoost), 2);
  EXPECT_EQ(InitScript::Gems, 30);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("FireBallBoost"), 3);
  EXPECT_EQ(Prefs::GetInt("ColorBallBoost"), 2);
  EXPECT_EQ(Prefs::GetInt("Gems"), 30);
}

struct BuyAndSpendCase {
  BoostType type;
  int expectedStoredCount;
  float expectedMoves;
  // Whether using the boost goes through the catapult hook; the five-moves boost changes the move
  // limit instead.
  bool turnsCatapultBall;
};

TEST_F(InitScriptTest, BuyingAndUsingABoostInOneGo) {
  const std::vector<BuyAndSpendCase> cases = {
      {BoostType::ColorBallBoost, 0, 20, true},
      {BoostType::FireBallBoost, 0, 20, true},
      // Bought boosts of five moves are never stored, so a fresh store goes to -1.
      {BoostType::FiveBallsBoost, -1, 25, false},
  };
  for (const BuyAndSpendCase& c : cases) {
    const std::string key{*BoostTypeName(c.type)};
    SCOPED_TRACE(key);
    // Boost counts of the previous round would otherwise carry over, and StoreLaterLaunch does not
    // touch them.
    Prefs::DeleteAll();
    StoreLaterLaunch(5, 100);
    LevelData::SetLimitAmount(20);
    InitScript* store = AddStore();
    platform::GameObject* field = platform::GameObject::Create("Main Camera");
    std::vector<BoostType> turned;
    // The hook is tied to a component of the field object and captures `turned` by reference. That
    // object is destroyed at the end of the round, before `turned` goes out of scope.
    InitScript::SetCatapultBoostHook(*field->AddComponent<platform::Behaviour>(), [&](BoostType t) {
      turned.push_back(t);
      // True reports that a ball took the boost, which lets the count go down.
      return true;
    });

    // A ball boost goes from 0 to 1 and back to 0. The five-moves boost stays at 0 when bought,
    // drops to -1 when used, and raises the limit from 20 to 25.
    store->BuyBoost(c.type, 1, 15);
    store->SpendBoost(c.type);

    // Only buying costs gems, 100 - 15; using the boost takes none.
    EXPECT_EQ(InitScript::Gems, 85);
    EXPECT_EQ(store->BoostCount(c.type), c.expectedStoredCount);
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), c.expectedMoves);
    EXPECT_EQ(turned,
              c.turnsCatapultBall ? std::vector<BoostType>{c.type} : std::vector<BoostType>{});
    Reopen();
    EXPECT_EQ(Prefs::GetInt(key), c.expectedStoredCount);
    EXPECT_EQ(Prefs::GetInt("Gems"), 85);
    platform::DestroyImmediate(&store->gameObject());
    platform::DestroyImmediate(field);
  }
}

// A boost leaves the count only when the hook runs and returns true. In the other two cases the 15
// gems are spent but the boost stays at 1, in memory and in the store, for a later try.
TEST_F(InitScriptTest, ABoostNoCatapultBallTakesIsKeptInItsCount) {
  struct Case {
    const char* name;
    bool ownerLives;
    bool ballTakesIt;
    int expectedCount;
  };
  const Case cases[] = {
      {"the field controller is gone", false, true, 1},
      {"the catapult is empty", true, false, 1},
      {"a ball takes it", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    StoreLaterLaunch(5, 100);
    InitScript* store = AddStore();
    platform::GameObject* field = platform::GameObject::Create("Main Camera");
    int calls = 0;
    InitScript::SetCatapultBoostHook(*field->AddComponent<platform::Behaviour>(), [&](BoostType) {
      ++calls;
      return c.ballTakesIt;
    });
    // Done after the hook is set, so SpendBoost must notice that the owner has died and not call
    // it.
    if (!c.ownerLives) platform::DestroyImmediate(field);

    store->BuyBoost(BoostType::FireBallBoost, 1, 15);
    store->SpendBoost(BoostType::FireBallBoost);

    EXPECT_EQ(calls, c.ownerLives ? 1 : 0);
    EXPECT_EQ(InitScript::Gems, 85);
    EXPECT_EQ(store->BoostCount(BoostType::FireBallBoost), c.expectedCount);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("FireBallBoost"), c.expectedCount) << "what was paid for stays stored";
    platform::DestroyImmediate(&store->gameObject());
    // Without a living owner the field object was already destroyed above, and its pointer may not
    // be used again.
    if (c.ownerLives) platform::DestroyImmediate(field);
  }
}

TEST_F(InitScriptTest, AnUnknownBoostTypeCostsNothing) {
  StoreLaterLaunch(5, 100);
  InitScript* store = AddStore();
  // The casts give values outside the known types, one above and one below. The type has to be
  // checked before the price is taken, or 85 gems would be left.
  store->BuyBoost(static_cast<BoostType>(7), 1, 15);
  store->SpendBoost(static_cast<BoostType>(-1));
  EXPECT_EQ(InitScript::Gems, 100);
  EXPECT_EQ(store->BoostCount(static_cast<BoostType>(7)), 0);
}

TEST_F(InitScriptTest, ANewSceneReloadsTheStoredBoosts) {
  StoreLaterLaunch(5, 100);
  // The count is a member of this object, so the InitScript built with the new scene can only get
  // its 2 from the store.
  AddStore()->BuyBoost(BoostType::ColorBallBoost, 2, 10);
  engine().RegisterScene("game", 2, [&] { AddStore(); });
  engine().LoadSceneNow("game");
  EXPECT_EQ(InitScript::Instance->ColorBallBoost, 2);
  EXPECT_EQ(InitScript::Gems, 90);
}

// --- Choosing a level on the map ---

TEST_F(InitScriptTest, ChoosingALevelStoresItAndOpensTheLevelPanel) {
  // The target comes from the level's own file: MODE 1 is what turns it into Chicken.
  WriteLevel(12, "MODE 1\n");
  StoreLaterLaunch(5, 5);
  platform::GameObject* panel = AddLevelPanel(/*open=*/false);
  InitScript* store = AddStore();

  store->OnLevelClicked(12);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(store->currentTarget, Target::Chicken);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("OpenLevel"), 12);
}

TEST_F(InitScriptTest, ChoosingALevelWhileThePanelIsOpenChangesNothing) {
  WriteLevel(12, "MODE 1\n");
  StoreLaterLaunch(5, 5);
  // Differs from the clicked level, so an overwrite would show.
  Prefs::SetInt("OpenLevel", 3);
  Prefs::Save();
  AddLevelPanel(/*open=*/true);
  InitScript* store = AddStore();

  store->OnLevelClicked(12);
  EXPECT_EQ(Prefs::GetInt("OpenLevel"), 3);
  // Top is the target before a level has been read; reading level 12 would have made it Chicken.
  EXPECT_EQ(store->currentTarget, Target::Top);
}

TEST_F(InitScriptTest, MissingPanelsAreSkipped) {
  StoreLaterLaunch(5, 5);
  InitScript* store = AddStore();
  // Neither NoShow nor a level panel exists at this point, and both calls must get through without
  // them.
  store->InternetProblem();
  // Level 4 has no file here either, yet the choice itself is still recorded.
  store->OnLevelClicked(4);
  EXPECT_EQ(Prefs::GetInt("OpenLevel"), 4);

  platform::GameObject* notice = platform::GameObject::Create("NoShow");
  notice->SetActive(false);
  store->NoShow = notice;
  store->InternetProblem();
  EXPECT_TRUE(notice->activeSelf());
}

// --- Saves when the app is left ---

TEST_F(InitScriptTest, PausingSavesLivesGemsAndTheExitTime) {
  StoreLaterLaunch(3, 8);
  Prefs::SetFloat("RestLifeTimer", 300);
  Prefs::Save();
  AddStore();
  // Changed in memory only, as play would do; the store still holds 3 and 8 until the pause saves
  // them.
  InitScript::Lifes = 2;
  InitScript::Gems = 9;
  InitScript::RestLifeTimer = 0;

  engine().SetApplicationPaused(true);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("Lifes"), 2);
  EXPECT_EQ(Prefs::GetInt("Gems"), 9);
  EXPECT_EQ(Prefs::GetString("DateOfExit"), "03/14/2026 09:26:53");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("RestLifeTimer"), 300) << "a stopped timer keeps the stored one";
}

// The counterpart of the stopped timer: a value above zero does replace what is stored.
TEST_F(InitScriptTest, PausingWithARunningTimerStoresIt) {
  StoreLaterLaunch(3, 8);
  AddStore();
  InitScript::RestLifeTimer = 42.5f;
  engine().SetApplicationPaused(true);
  Reopen();
  EXPECT_FLOAT_EQ(Prefs::GetFloat("RestLifeTimer"), 42.5f);
}

TEST_F(InitScriptTest, ResumingSavesNothing) {
  StoreLaterLaunch(3, 8);
  AddStore();
  // Never saved, so reopening brings back the 8. The missing exit time confirms that no exit save
  // ran.
  InitScript::Gems = 99;
  engine().SetApplicationPaused(false);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("Gems"), 8);
  EXPECT_FALSE(Prefs::HasKey("DateOfExit"));
}

struct DisableCase {
  const char* scene;
  int buildIndex;
  bool writesExitTime;
};

// Disabling differs from pausing in two ways: a timer at 0 overwrites the stored 300, and in the
// "game" scene the exit time is left out.
TEST_F(InitScriptTest, DisablingSavesTheTimerEvenAtZeroAndTheExitTimeOutsideTheLevel) {
  const std::vector<DisableCase> cases = {
      {"menu", 0, true},
      {"map", 1, true},
      {"game", 2, false},
  };
  for (const DisableCase& c : cases) {
    SCOPED_TRACE(c.scene);
    // Also removes the exit time written by the "menu" and "map" rounds, which would otherwise
    // still be there when "game" expects none.
    Prefs::DeleteAll();
    StoreLaterLaunch(3, 8);
    Prefs::SetFloat("RestLifeTimer", 300);
    Prefs::Save();
    engine().RegisterScene(c.scene, c.buildIndex, [&] { AddStore(); });
    engine().LoadSceneNow(c.scene);
    InitScript::Lifes = 4;
    InitScript::Gems = 6;
    InitScript::RestLifeTimer = 0;

    // Switching the object off is what sets off the save; the scene itself stays loaded.
    InitScript::Instance->gameObject().SetActive(false);
    Reopen();
    // With -1 as the fallback, a stored 0 can be told from a key that is missing.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("RestLifeTimer", -1), 0);
    EXPECT_EQ(Prefs::GetInt("Lifes"), 4);
    EXPECT_EQ(Prefs::GetInt("Gems"), 6);
    EXPECT_EQ(Prefs::HasKey("DateOfExit"), c.writesExitTime);
  }
}

// --- Key names ---

TEST(InitScriptKeys, StarsKeysHaveAtLeastThreeDigitsAndScoreKeysPlainNumbers) {
  struct Case {
    int level;
    const char* stars;
    const char* score;
  };
  const Case cases[] = {
      {1, "Level.001.StarsCount", "Score1"},
      {7, "Level.007.StarsCount", "Score7"},
      {12, "Level.012.StarsCount", "Score12"},
      {1234, "Level.1234.StarsCount", "Score1234"},
  };
  // Padding fills up to three digits but never cuts: 7 becomes 007 and 1234 stays whole. Players'
  // saved progress is found under these exact names, so another format would leave it unread.
  for (const Case& c : cases) {
    EXPECT_EQ(InitScript::StarsKey(c.level), c.stars);
    EXPECT_EQ(InitScript::ScoreKey(c.level), c.score);
  }
}

}  // namespace
