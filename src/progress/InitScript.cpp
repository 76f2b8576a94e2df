#include "progress/InitScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "levels/LevelData.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "progress/LivesClock.h"
#include "sound/SoundBase.h"
#include "vocabulary/ObjectNames.h"
#include "vocabulary/PanelNames.h"
#include "vocabulary/SceneNames.h"

namespace InitScriptName {

using platform::Prefs;

namespace {

constexpr int kFirstLaunchGems = 5;
// The map's level panel, "Canvas"/"MenuPlay"; none when the scene lacks it.
platform::GameObject* FindLevelPanel() {
  platform::GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  if (!canvas) return nullptr;
  platform::Transform* panel = canvas->transform().Find("MenuPlay");
  return panel ? &panel->gameObject() : nullptr;
}

}  // namespace

std::string InitScript::StarsKey(int level) {
  // The longest int takes 11 characters, so a key needs at most 28 and the terminator, and is
  // never cut short.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "Level.%03d.StarsCount", level);
  return buffer;
}

std::string InitScript::ScoreKey(int level) { return "Score" + std::to_string(level); }

namespace {

constexpr int kMaxStars = 3;

// A stored value outside what the game ever writes (edited, restored from an
// older build) is held at the nearest end, with one log line per key.
int HeldInRange(std::string_view key, int value, int low, int high) {
  // With stars stored as 5 and a range of 0 to 3, the caller gets 3. The store itself keeps the 5
  // until something writes that key again.
  const int held = std::clamp(value, low, high);
  if (held != value) {
    Prefs::ReportBadValue(key, "holds " + std::to_string(value) + ", outside " +
                                   std::to_string(low) + " to " + std::to_string(high) +
                                   "; read as " + std::to_string(held));
  }
  return held;
}

int StoredInt(std::string_view key, int low, int high) {
  return HeldInRange(key, Prefs::GetInt(key), low, high);
}

}  // namespace

int InitScript::StoredStars(int level) {
  const std::string key = StarsKey(level);
  return StoredInt(key, 0, kMaxStars);
}

// Only memory is reset. The store, Instance and the boost counts of a living InitScript stay as
// they are.
void InitScript::ResetClassState() {
  waitedPurchaseGems = 0;
  Lifes = 0;
  CapOfLife = kDefaultCapOfLife;
  Gems = 0;
  RestLifeTimer = 0;
  DateOfExit.clear();
  ClearCatapultBoostHook();
}

// --- Start-up ---

void InitScript::Awake() {
  Instance = this;
  MakeCurrent(this);
  HideLevelPanelOnMap();
  LoadFromStore();
  if (Prefs::GetInt(Keys::Lauched) == 0) WriteFirstLaunchDefaults();
  ApplyVolumes();
  ReloadBoosts();
}

// OnLevelClicked ignores clicks while the panel is open, so a panel the scene starts with active
// would block the choice of a level.
void InitScript::HideLevelPanelOnMap() {
  if (platform::SceneManager::activeSceneName() != scene_names::kMap) return;
  if (platform::GameObject* panel = FindLevelPanel(); panel && panel->activeSelf()) {
    panel->SetActive(false);
  }
}

void InitScript::LoadFromStore() {
  RestLifeTimer = Prefs::GetFloat(Keys::RestLifeTimer);
  DateOfExit = Prefs::GetString(Keys::DateOfExit);
  // NaN compares false with everything, so the test below zero alone would let it through, and an
  // infinite timer would never run down.
  if (!std::isfinite(RestLifeTimer) || RestLifeTimer < 0) RestLifeTimer = 0;
  Gems = StoredInt(Keys::Gems, 0, std::numeric_limits<int>::max());
  // Above the cap is the life timer's to trim (GetLife); below zero is never right.
  Lifes = StoredInt(Keys::Lifes, 0, std::numeric_limits<int>::max());
}

// A store that lost or garbled only its launch flag keeps every value it holds.
void InitScript::WriteFirstLaunchDefaults() {
  // LoadFromStore has already run by now, so a default has to go into the class-wide value as well
  // as into the store.
  if (!Prefs::HasKey(Keys::Lifes)) {
    Lifes = CapOfLife;
    Prefs::SetInt(Keys::Lifes, Lifes);
  }
  if (!Prefs::HasKey(Keys::Gems)) {
    Gems = kFirstLaunchGems;
    Prefs::SetInt(Keys::Gems, Gems);
  }
  Prefs::SetInt(Keys::Lauched, 1);
  if (!Prefs::HasKey(Keys::Music)) Prefs::SetInt(Keys::Music, 1);
  if (!Prefs::HasKey(Keys::Sound)) Prefs::SetInt(Keys::Sound, 1);
  Prefs::Save();
}

void InitScript::ApplyVolumes() {
  if (platform::GameObject* music = platform::Engine::Get().Find(object_names::kMusic)) {
    if (auto* source = music->GetComponent<platform::AudioSource>()) {
      source->SetVolume(static_cast<float>(StoredInt(Keys::Music, 0, 1)));
    }
  }
  if (platform::AudioSource* effects = SoundBase::Source()) {
    effects->SetVolume(static_cast<float>(StoredInt(Keys::Sound, 0, 1)));
  }
}

// --- Gems and lives ---

void InitScript::AddGems(int count) {
  Gems += count;
  Prefs::SetInt(Keys::Gems, Gems);
  Prefs::Save();
}

void InitScript::SpendGems(int count) {
  Gems -= count;
  Prefs::SetInt(Keys::Gems, Gems);
  Prefs::Save();
}

void InitScript::AddLife(int count) {
  // The cap applies after the addition: with 4 lives and a cap of 5, adding 3 gives 5.
  Lifes += count;
  if (Lifes > CapOfLife) Lifes = CapOfLife;
  Prefs::SetInt(Keys::Lifes, Lifes);
  Prefs::Save();
}

// A getter that may write: it saves only when it had to trim, so an ordinary read leaves the store
// alone.
int InitScript::GetLife() {
  if (Lifes > CapOfLife) {
    Lifes = CapOfLife;
    Prefs::SetInt(Keys::Lifes, Lifes);
    Prefs::Save();
  }
  return Lifes;
}

void InitScript::SpendLife(int count) {
  if (Lifes < 1) return;
  Lifes -= count;
  Prefs::SetInt(Keys::Lifes, Lifes);
  Prefs::Save();
}

void InitScript::RestoreLifes() {
  Lifes = CapOfLife;
  Prefs::SetInt(Keys::Lifes, Lifes);
  Prefs::Save();
}

void InitScript::PurchaseSucceded() {
  AddGems(waitedPurchaseGems);
  // Cleared once credited, so a second call adds 0 gems.
  waitedPurchaseGems = 0;
}

// --- Boosts ---

void InitScript::BuyBoost(BoostType boostType, int count, int price) {
  // The type is checked before the gems are taken, so an unknown boost costs nothing.
  const auto key = BoostTypeName(boostType);
  if (!key) {
    platform::Log("BuyBoost: unknown boost type " + std::to_string(static_cast<int>(boostType)));
    return;
  }
  SpendGems(price);
  if (boostType != BoostType::FiveBallsBoost) {
    // Overwrites the stored number instead of adding to it: with 2 in the store and a count of 3,
    // the key then holds 3.
    Prefs::SetInt(*key, count);
    Prefs::Save();
  }
  ReloadBoosts();
}

void InitScript::SpendBoost(BoostType boostType) {
  const auto key = BoostTypeName(boostType);
  if (!key) {
    platform::Log("SpendBoost: unknown boost type " + std::to_string(static_cast<int>(boostType)));
    return;
  }
  if (boostType == BoostType::FiveBallsBoost) {
    LevelData::SetLimitAmount(LevelData::LimitAmount() + 5);
  } else if (!TurnCatapultBallIntoBoost(boostType)) {
    // Between two shots the catapult can be empty for a moment: a boost paid
    // for then is kept for the next ball, not lost.
    return;
  }
  // May go below 0: a boost bought for one use leaves its count where it was.
  Prefs::SetInt(*key, Prefs::GetInt(*key) - 1);
  Prefs::Save();
  ReloadBoosts();
}

void InitScript::ReloadBoosts() {
  // Both lookups below are used unchecked, so a type added to this list also needs a case in
  // BoostField and a name from BoostTypeName.
  for (BoostType type :
       {BoostType::FiveBallsBoost, BoostType::ColorBallBoost, BoostType::FireBallBoost}) {
    this->*BoostField(type) = Prefs::GetInt(*BoostTypeName(type));
  }
}

int InitScript::OpenLevel() const { return Prefs::GetInt(Keys::OpenLevel, 0); }

int InitScript::BoostCount(BoostType boostType) const {
  const auto field = BoostField(boostType);
  return field ? this->*field : 0;
}

// Gives a pointer to the member, not its value, so ReloadBoosts can write and BoostCount can read
// through the same mapping. A value outside the cases falls out of the switch to null.
int InitScript::*InitScript::BoostField(BoostType boostType) {
  switch (boostType) {
    case BoostType::FiveBallsBoost:
      return &InitScript::FiveBallsBoost;
    case BoostType::ColorBallBoost:
      return &InitScript::ColorBallBoost;
    case BoostType::FireBallBoost:
      return &InitScript::FireBallBoost;
  }
  return nullptr;
}

// There is one hook at a time: a later call replaces both the owner and the function.
void InitScript::SetCatapultBoostHook(platform::Behaviour& owner,
                                      std::function<bool(BoostType)> hook) {
  catapultHookOwner_ = &owner;
  catapultHook_ = std::move(hook);
}

void InitScript::ClearCatapultBoostHook() {
  catapultHookOwner_ = nullptr;
  catapultHook_ = nullptr;
}

bool InitScript::TurnCatapultBallIntoBoost(BoostType boostType) {
  // The order matters: the owner is tested before its hook runs, and calling an empty
  // std::function would throw. With no owner, no hook or a refusal the answer is false, and
  // SpendBoost then leaves the count alone.
  if (catapultHookOwner_ && catapultHook_ && catapultHook_(boostType)) return true;
  platform::Log("SpendBoost: no ball in the catapult; the boost is kept");
  return false;
}

// --- Panels ---

void InitScript::InternetProblem() {
  if (platform::GameObject* panel = NoShow.get()) {
    panel->SetActive(true);
  } else {
    platform::Log("InternetProblem: no NoShow panel");
  }
}

void InitScript::OnLevelClicked(int number) {
  platform::GameObject* panel = FindLevelPanel();
  // Returns before OpenLevel is written, so a click cannot change the chosen level under an open
  // panel.
  if (panel && panel->activeSelf()) return;
  // The level and its target are set before the panel is activated, so whatever runs on activation
  // already finds the new choice. They are kept even when there is no panel to open.
  Prefs::SetInt(Keys::OpenLevel, number);
  Prefs::Save();
  currentTarget = LevelData::GetTarget(number);
  if (panel) {
    panel->SetActive(true);
  } else {
    platform::Log("OnLevelClicked: no Canvas/MenuPlay panel");
  }
}

// --- Saves when leaving ---

void InitScript::OnApplicationPause(bool paused) {
  if (!paused) return;
  // The exit time moves to now only once the time since the last one is
  // credited: a level or the title has no countdown of its own.
  LivesClock::CreditTimeAway();
  // A stopped timer keeps the stored one: it may still hold a countdown.
  if (RestLifeTimer > 0) Prefs::SetFloat(Keys::RestLifeTimer, RestLifeTimer);
  Prefs::SetInt(Keys::Lifes, Lifes);
  Prefs::SetInt(Keys::Gems, Gems);
  Prefs::Save();
}

void InitScript::OnDisable() {
  // The level has no countdown: the map credits its time from the older exit time.
  if (platform::SceneManager::activeSceneBuildIndex() != scene_names::kGameBuildIndex) {
    LivesClock::CreditTimeAway();
  }
  Prefs::SetFloat(Keys::RestLifeTimer, RestLifeTimer);
  Prefs::SetInt(Keys::Lifes, Lifes);
  Prefs::SetInt(Keys::Gems, Gems);
  Prefs::Save();
}

void InitScript::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (Current() == this) MakeCurrent(nullptr);
}

}  // namespace InitScriptName
