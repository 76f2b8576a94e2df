/*
 * Tests the game's sounds together with small effect components: particles that trigger sounds, an
 * effect sorted in front of the level, and a notice that hides itself after a while. The sound
 * tests run on a headless backend that records each played clip with its volume, and they judge by
 * that record. SoundBase is reached through static calls and a static Instance, so class-wide
 * state is reset around each test. The sorting test instead loads a level and compares the layers
 * found there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "menus/AutoDestroy.h"
#include "menus/ParticleSorting.h"
#include "menus/SoundParticle.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Ref.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/GameSceneFixture.h"
#include "progress/InitScript.h"
#include "scenes/ClassWideState.h"
#include "sound/SoundBase.h"
#include "support/TempFolder.h"
#include "vocabulary/ObjectNames.h"

namespace fs = std::filesystem;
using platform::GameObject;

namespace {

class SoundBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetClassWideState(); }
  // Runs while the engine and backend still exist, since the fixture's members are destroyed only
  // after TearDown.
  void TearDown() override { ResetClassWideState(); }

  SoundBase* AddSoundBase() {
    auto* sounds = GameObject::Create("SoundBase")->AddComponent<SoundBase>();
    sounds->UseDefaultClips();
    return sounds;
  }

  std::vector<platform::PlayedSound>& played() { return backend.sounds().played; }

  // Must be declared before the engine, which is built from it; destruction runs in reverse, so
  // the engine goes first.
  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};

// Gathers the 17 single clips and the entries of both tables, 25 names with the default clips. A
// clip added to SoundBase must be added here too, or neither the file check nor the silence check
// covers it.
std::vector<std::string> AllClips(const SoundBase& s) {
  std::vector<std::string> clips = {
      s.click,      s.bug,     s.bugDissapier, s.pops,     s.boiling,     s.hit,
      s.kreakWheel, s.spark,   s.winSound,     s.gameOver, s.scoringStar, s.scoring,
      s.alert,      s.aplauds, s.OutOfMoves,   s.Boom,     s.black_hole};
  clips.insert(clips.end(), s.combo.begin(), s.combo.end());
  clips.insert(clips.end(), s.swish.begin(), s.swish.end());
  return clips;
}

TEST_F(SoundBaseTest, DefaultClipsNameSoundFilesThatExist) {
  SoundBase* sounds = AddSoundBase();
  EXPECT_EQ(sounds->combo.size(), 6u);
  EXPECT_EQ(sounds->swish.size(), 2u);
  for (const std::string& clip : AllClips(*sounds)) {
    // Clip names carry neither folder nor extension, so both are added here.
    EXPECT_TRUE(fs::exists(fs::path(POPSLING_SOURCE_ASSETS) / "Sounds" / (clip + ".wav")))
        << "no sound file for clip \"" << clip << "\"";
  }
}

TEST_F(SoundBaseTest, SurvivesASceneLoadAndKeepsPlaying) {
  engine.RegisterScene("menu", 0, [this] { AddSoundBase(); });
  engine.RegisterScene("map", 1, [] {});
  engine.LoadSceneNow("menu");
  SoundBase* sounds = SoundBase::Instance.get();
  ASSERT_NE(sounds, nullptr);

  // The map scene creates nothing, so a SoundBase found after the step can only be the one made by
  // the menu.
  engine.LoadScene("map");
  engine.Step();
  ASSERT_EQ(engine.activeSceneName(), "map");
  EXPECT_EQ(SoundBase::Instance, sounds);
  EXPECT_NE(engine.Find("SoundBase"), nullptr);
  SoundBase::Play(&SoundBase::click);
  EXPECT_EQ(backend.sounds().CountOf("click"), 1);
}

TEST_F(SoundBaseTest, WithTheEffectsVolumeAtZeroEveryOneShotIsSilent) {
  const fs::path folder = FreshTempFolder("popsling-soundbase");
  // The settings go into a file of this test's own and are stored before the components are
  // created, so no component can start from other values.
  platform::Prefs::Open(folder / "progress.db");
  platform::Prefs::SetInt("Lauched", 1);
  platform::Prefs::SetInt("Sound", 0);
  platform::Prefs::SetInt("Music", 1);
  platform::Prefs::Save();
  SoundBase* sounds = AddSoundBase();
  auto* music = GameObject::Create("Music")->AddComponent<platform::AudioSource>();
  GameObject* progress = GameObject::Create("InitScript");
  progress->AddComponent<InitScriptName::InitScript>();

  for (const std::string& clip : AllClips(*sounds)) SoundBase::Play(clip);
  SoundBase::Play(&SoundBase::hit, 1);
  // The number after a table is an index: 5 is the last of the six combo clips.
  SoundBase::Play(&SoundBase::combo, 5);
  auto* particle = GameObject::Create("Effect")->AddComponent<SoundParticle>();
  // Called by name here, so the test also notices when the component no longer answers to either
  // name.
  EXPECT_TRUE(particle->CallMethod("Stop"));
  EXPECT_TRUE(particle->CallMethod("Hit"));

  // The loop plays 25 clips, and hit, combo and the two particle events add four, which makes 29.
  // A silent sound is still recorded, with volume 0, so the count shows that none was simply
  // skipped.
  ASSERT_EQ(played().size(), AllClips(*sounds).size() + 4);
  for (const auto& sound : played()) EXPECT_EQ(sound.volume, 0) << sound.clip;
  EXPECT_FLOAT_EQ(music->volume, 1) << "music has its own switch";

  // The order matters: this save needs the preferences still open, and they are closed before
  // their folder is removed.
  engine.DestroyImmediate(progress);  // it saves when it goes
  platform::Prefs::Close();
  RemoveTempFolder(folder);
}

TEST_F(SoundBaseTest, ParticleEventsPlaySwishAndHitAtFullVolume) {
  AddSoundBase();
  auto* particle = GameObject::Create("Effect")->AddComponent<SoundParticle>();
  particle->Stop();
  particle->Hit();
  ASSERT_EQ(played().size(), 2u);
  EXPECT_EQ(played()[0].clip, "swish0");
  EXPECT_EQ(played()[1].clip, "hit");
  EXPECT_EQ(played()[1].volume, 1);
}

TEST_F(SoundBaseTest, NoSoundBaseOrAMissingTableEntryPlaysNothing) {
  SoundBase::Play(&SoundBase::click);
  SoundBase::Play(&SoundBase::swish, 0);
  GameObject::Create("Effect")->AddComponent<SoundParticle>()->Stop();
  AddSoundBase();
  // Index 6 is one past the last of the six combo clips. The calls before AddSoundBase cover the
  // other case, where there is no instance at all.
  SoundBase::Play(&SoundBase::combo, 6);
  SoundBase::Instance->swish.clear();
  SoundBase::Play(&SoundBase::swish, 1);
  EXPECT_TRUE(played().empty());
}

// An effect sorted for the interface shows over the whole level: in the game
// scene's layer order it lies in front of every ball, the front-most layer.
class ParticleSortingTest : public GameSceneFixture {};

TEST_F(ParticleSortingTest, AnEffectShowsInFrontOfEveryBallOfTheLevel) {
  LoadLevel();
  GameObject* effect = GameObject::Create("BubbleExplosion");
  auto* renderer = effect->AddComponent<platform::SpriteRenderer>();
  effect->AddComponent<ParticleSorting>()->sortingOrder = 7;
  GameObject::Create("Bare")->AddComponent<ParticleSorting>();  // no renderer: left alone
  engine.Step();

  const int effectLayer = platform::SortingLayers::IndexOf(renderer->sortingLayerName);
  // The names are listed from back to front, so the last index is the front-most layer.
  EXPECT_EQ(effectLayer, static_cast<int>(platform::SortingLayers::Names().size()) - 1);
  EXPECT_EQ(renderer->sortingOrder, 7);
  int balls = 0;
  for (const auto* look : engine.FindObjectsOfType<platform::SpriteRenderer>()) {
    if (!look->gameObject().name().starts_with(object_names::kBallNamePrefix)) continue;
    ++balls;
    EXPECT_GT(effectLayer, platform::SortingLayers::IndexOf(look->sortingLayerName))
        << look->gameObject().name();
  }
  // Without this count the loop would also pass when no object's name had the ball prefix and
  // nothing was compared.
  EXPECT_GT(balls, 10) << "the level's balls were seen";
}

// --- AutoDestroy ---

class AutoDestroyTest : public SoundBaseTest {
 protected:
  // Game time runs at 60 frames a second in the headless backend.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
};

TEST_F(AutoDestroyTest, HidesAfterThreeSecondsAndAgainAfterBeingShownAgain) {
  GameObject* notice = GameObject::Create("Notice");
  notice->AddComponent<AutoDestroy>();
  // Tells hiding from destroying: the reference would turn empty if the object were gone, while
  // activeSelf alone only shows that it is hidden.
  const platform::Ref<GameObject> alive(notice);

  // At 60 frames a second this is 174 frames, and the next 0.2 seconds add 12, so the check
  // brackets the hide due at frame 180 from both sides.
  RunSeconds(2.9);
  EXPECT_TRUE(notice->activeSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(notice->activeSelf());
  ASSERT_TRUE(alive) << "hidden, not destroyed";

  notice->SetActive(true);
  RunSeconds(2.9);
  EXPECT_TRUE(notice->activeSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(notice->activeSelf());
}

TEST_F(AutoDestroyTest, ShowingAgainBeforeItHidRestartsTheThreeSeconds) {
  GameObject* notice = GameObject::Create("Notice");
  notice->AddComponent<AutoDestroy>();
  RunSeconds(2);
  notice->SetActive(false);
  notice->SetActive(true);
  // Now 4 seconds in, past the 3 at which the first hide was due but short of the 5 for the new
  // one. The 1.1 seconds below reach 5.1, when the notice must be hidden.
  RunSeconds(2);
  EXPECT_TRUE(notice->activeSelf()) << "the first hide must not cut the new showing short";
  RunSeconds(1.1);
  EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
