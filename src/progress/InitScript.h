#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "field/ProgressReadout.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "progress/LivesValues.h"
#include "vocabulary/BoostType.h"
#include "vocabulary/Target.h"

namespace InitScriptName {

// The player's progress: lives, gems, boosts, the life timer and the level
// chosen on the map, over the persistent store. Every change of lives, gems
// or boosts is written and saved at once, so a crash loses nothing shown.
//
// One lives in each scene; its Awake reloads everything from the store. What
// must outlast a scene without a reload is class-wide.
class InitScript : public ProgressReadout, public LivesValues {
 public:
  // The store of the current scene; none once it is destroyed.
  static inline platform::Ref<InitScript> Instance;
  // Gems of a finished reward not yet credited (PurchaseSucceded credits them).
  static inline int waitedPurchaseGems = 0;
  // The lives, their cap, countdown and exit time are LivesValues.
  static inline int Gems = 0;

  int FiveBallsBoost = 0;
  int ColorBallBoost = 0;
  int FireBallBoost = 0;
  // The notice panel shown when a rewarded ad failed (scene data).
  platform::Ref<platform::GameObject> NoShow;
  // Target of the level chosen on the map.
  Target currentTarget = Target::Top;

  // The persistent keys this class owns the layout of.
  struct Keys : LivesKeys {
    static constexpr std::string_view Lauched = "Lauched";
    static constexpr std::string_view Gems = "Gems";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view OpenLevel = "OpenLevel";
    static constexpr std::string_view isEcape = "isEcape";
    static constexpr std::string_view noSound = "noSound";
  };
  // "Level.007.StarsCount": at least three digits, zero-padded.
  static std::string StarsKey(int level);
  // A level's stored stars, 0 to 3 whatever the store holds (one log line when outside).
  static int StoredStars(int level);
  // "Score7": plain decimal.
  static std::string ScoreKey(int level);

  void AddGems(int count);
  // No balance check: callers check first.
  void SpendGems(int count);
  // Never above CapOfLife.
  void AddLife(int count);
  // Lowers a stored count above the cap to the cap.
  int GetLife() override;
  // Does nothing at 0 lives.
  void SpendLife(int count);
  void RestoreLifes();
  void PurchaseSucceded();
  // Pays price; stores count unless the boost is FiveBallsBoost.
  void BuyBoost(BoostType boostType, int count, int price);
  // Five more moves, or the catapult ball becomes a boost ball; one used up.
  void SpendBoost(BoostType boostType);
  void ReloadBoosts();
  // This instance's count of the boost (0 for an unknown type).
  int BoostCount(BoostType boostType) const override;
  // What the HUD's counters read of the rest.
  int GemsCount() const override { return Gems; }
  int OpenLevel() const override;
  Target ChosenTarget() const override { return currentTarget; }
  void InternetProblem();
  // Stores "OpenLevel" and opens the map's level panel ("Canvas"/"MenuPlay");
  // ignored while that panel is already open.
  void OnLevelClicked(int number);

  // Seam for the field controller, which owns the catapult: turns the ball
  // waiting in the catapult box into a boost ball (its SetBoost) and answers
  // whether a ball took it. The hook is called only while `owner` lives; a
  // colour or fire boost that no ball takes is kept in its count.
  static void SetCatapultBoostHook(platform::Behaviour& owner, std::function<bool(BoostType)> hook);
  static void ClearCatapultBoostHook();
  // Lives, gems, the timer and the pending purchase back to a fresh start (the
  // next InitScript reloads them from the store), for test fixtures.
  static void ResetClassState();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HideLevelPanelOnMap();
  void LoadFromStore();
  void WriteFirstLaunchDefaults();
  void ApplyVolumes();
  bool TurnCatapultBallIntoBoost(BoostType boostType);
  static int InitScript::*BoostField(BoostType boostType);

  static inline platform::Ref<platform::Behaviour> catapultHookOwner_;
  static inline std::function<bool(BoostType)> catapultHook_;
};

}  // namespace InitScriptName
