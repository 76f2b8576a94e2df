#pragma once

#include <functional>
#include <string>
#include <string_view>

// The engine vendor's video-ad service, simulated: initialise with a game
// identifier, ask whether a video is ready, show one in a placement and get
// its result from a later frame. After a show the next video loads.
//
// A rewarded video reports Finished the moment it has been watched, while its
// last card still shows: a phone may kill the app before the card is closed.
class EngineAds {
 public:
  enum class ShowResult { Failed, Skipped, Finished };
  // What the placement is set up for: a plain video pays nothing and says nothing of a reward.
  enum class Video { Plain, Rewarded };

  static bool isSupported();
  static bool isInitialized() { return initialized_; }
  static void Initialize(std::string gameId, bool testMode);
  // Whether a video is ready (every placement shares the one fill).
  static bool IsReady(std::string_view placementId = {});
  // A show that cannot happen reports Failed. The result comes once.
  static void Show(std::string_view placementId, Video video,
                   std::function<void(ShowResult)> resultCallback);

  static const std::string& gameId() { return gameId_; }
  static bool testMode() { return testMode_; }
  // Tests: back to not initialised.
  static void Reset();

 private:
  static void Load();

  static inline bool initialized_ = false;
  static inline bool ready_ = false;
  static inline bool testMode_ = false;
  static inline std::string gameId_;
  // Results of loads started before a Reset are dropped.
  static inline int generation_ = 0;
};
