#pragma once

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "vocabulary/BoostType.h"

// The controller of every menu panel and of a few scene-wide buttons. Each
// panel under "Canvas" carries one; its buttons call the operations below,
// and what an operation does depends on the name of the panel it sits on and
// on the scene that is loaded. It moves the player between "menu", "map" and
// "game", shows and hides panels, handles the back key, switches sound and
// music, counts up the won level's stars and score, and asks for an ad at
// each transition.
class AnimationManager : public platform::Behaviour {
 public:
  // Gems the continue costs and the moves it gives.
  static constexpr int kContinueGems = 12;
  static constexpr int kContinueMoves = 12;
  static constexpr int kStarImages = 3;
  static constexpr float kStarInterval = 0.5f;
  static constexpr int kScoreStep = 500;
  // The won panel's next-level button, under "Image".
  static constexpr std::string_view kNextLevelButton = "NextLevel";

  // The controller that receives rewarded-ad results; none once it is gone.
  static AnimationManager* instance() { return instance_.get(); }
  static void SetInstance(AnimationManager* controller) { instance_ = controller; }

  // Plays the panel-show swish each time the panel is shown.
  bool PlayOnShow = true;
  // The exit panel of the "menu" scene.
  platform::Ref<platform::GameObject> moreGames;
  // The rewarded gem pack last chosen.
  platform::Ref<platform::GameObject> pack;
  // The button the back key presses while this panel is the one on top (its
  // close button); a controller without one is no panel the key closes.
  platform::Ref<platform::Button> backButton;

  // --- Buttons and events ---
  void Play();
  void CloseMenu();
  void Next();
  void ShowGameOver();
  // Shows the settings or pause panel, or hides it when it is shown.
  void ShowSettings(platform::GameObject* menuSettings);
  // The switches; `Off` is the switch's crossed-out overlay.
  void SoundOff(platform::GameObject* Off);
  void MusicOff(platform::GameObject* Off);
  void Info();
  void PlayTutorial();
  void Quit();
  void Exit();
  void NoQuit();
  void PlaySoundButton();
  // The end of the panel's opening animation.
  void OnFinished();
  // The pause button: holds a running level and shows its pause panel.
  void PauseLevel(platform::GameObject* menuPause);
  // The won panel's next-level button and the lost panel's retry: a new
  // start costs a life, as from the level panel.
  void PlayNextLevel();
  void Retry();
  // A level that has cost a life is left only once the player says so: the
  // leave panel ("LeaveLevel") asks, and its Leave button goes to `scene`.
  void AskToLeaveLevel(std::string_view scene);
  void LeaveLevel();
  // Shows `panel` in place of the panel on top, which comes back when it closes.
  static void ShowOnTop(platform::GameObject* panel);
  // The active panel drawn last under "Canvas" that the back key can close.
  static AnimationManager* TopPanel();
  // A tap on the won-level panel while it counts, or before it began to (the
  // tap that skipped the bonus phase): stars and score at once.
  void SkipCountUp();
  bool countingUp() const { return starsRunning_ || scoreRunning_; }

  // --- Shops (AnimationManagerShop.cpp) ---
  void BuyGems();
  // The gem shop, saying first that `price` is more than the player has.
  void ShortOfGems(int price);
  // Opens the life shop unless the lives are full.
  void BuyLifeShop();
  // Shows the boost panel for the type; it pauses the level.
  void OpenBoostShop(BoostType boosType);
  // Buys one boost and uses it at once; too few gems open the gems shop.
  void BuyBoost(BoostType boostType, int price);
  // A life offer: a full set of lives for the gems on its "Price" label.
  void BuyLife(platform::GameObject* button);
  // A gem pack ("Pack1" ... "Pack4"): asks for a rewarded video; the shop closes at once.
  void Buy(platform::GameObject* pack);
  // The ad layer's results: the video was watched (credits the pack), or failed.
  void RevardedAdsComplete();
  void ReverdedAdFailed();
  // The level's three boost buttons: use an owned boost or offer one.
  void FiveBallsBoost();
  void ColorBallBoost();
  void FireBallBoost();

  // --- Hooks ---
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool CallMethod(std::string_view method) override;

 private:
  bool Named(std::string_view panel) const { return name() == panel; }
  void PlayOnPreGameOver();
  void PlayOnLevelPanel();
  // Spends a life and loads the level in "OpenLevel"; with none left, the life shop.
  void StartLevelWithLife();
  void ShowNextLevelButton();
  void ShowLevelPanelStars();
  void ShowSwitchOverlays();
  void HandleBackKey();
  platform::GameObject* ExitPanel() const;
  void UseOrOfferBoost(BoostType type);
  void HidePanel();
  void ToggleSwitch(platform::GameObject* Off, std::string_view key, bool music);
  // "Star" + i under "Image"; none when the panel lacks it.
  platform::GameObject* StarImage(int i) const;
  void SetScoreLabel(int value);
  platform::Routine StarsRoutine();
  platform::Routine ScoreRoutine();

  static inline platform::Ref<AnimationManager> instance_;
  // The panel this one was shown over, shown again when this one closes.
  platform::Ref<platform::GameObject> under_;
  // Where the leave panel's Leave button goes.
  std::string_view leaveTo_;
  void ShowFinalResult();

  // The count-up is skipped as soon as the panel has grown in.
  bool skipCountUp_ = false;
  bool starsRunning_ = false;
  bool scoreRunning_ = false;
  platform::RoutineHandle stars_;
  platform::RoutineHandle score_;
};
