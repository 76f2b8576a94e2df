#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FrameTimes.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "sim/LevelFile.h"
#include "sim/Shot.h"
#include "sim/SimField.h"
#include "sim/SimOptions.h"
#include "sim/SimReport.h"

// One level played headless in the real "game" scene: the picture panel is
// closed, each shot waits for a ready catapult ball and is a press and a
// release at its point, then the run goes on until the field is quiet, the
// level has shown its end panel, or the frame budget is spent. With the bot,
// each shot is aimed on the field as it stands once it has come to rest.
class SimRun {
 public:
  struct Input {
    LevelFile level;
    uint32_t seed = SimOptions::kDefaultSeed;
    std::vector<Shot> shots;
    // The bot aims instead of `shots`, until the level is over.
    bool bot = false;
    int maxFrames = SimOptions::kDefaultMaxFrames;
    bool timing = false;
  };
  // Makes the backend the engine runs on around the run's headless one (a
  // window that also draws the game); the run plays the same on it.
  using Front = std::function<std::unique_ptr<platform::Backend>(platform::HeadlessBackend&)>;

  // How long the field must stay quiet before the run counts it as settled:
  // long enough for what follows a shot late (the end-of-level test, a
  // chicken check) to show.
  static constexpr int kSettleFrames = 120;
  // A field that moves less than this in a frame is not scrolling.
  static constexpr float kStillDistance = 1e-4f;
  // The bot looks once the field has been quiet this long, so that it sees
  // where the balls have come to rest...
  static constexpr int kBotLookFrames = 3;
  // ...but a field that will not come to rest gets its shot after this.
  static constexpr int kBotPatienceFrames = 600;

  // Plays the level; the same input always gives the same report. Nothing
  // when no scratch folder could be made for the run.
  static std::optional<SimReport> Play(const Input& input, const Front& front = {});

 private:
  SimRun(const Input& input, const Front& front);

  SimReport Run();
  void OpenLevel();
  void ClosePicture();
  // False when the level ended or the budget ran out before the shot.
  bool TakeShot(const Shot& shot);
  bool WaitForReadyBall();
  void PlayWithBot();
  // False when the level ended or the budget ran out first.
  bool WaitForBotTurn();
  void Settle();
  SimReport Report() const;

  // One frame, if the budget allows; false once it is spent.
  bool Step();
  bool OutOfFrames() const { return frames_ >= input_.maxFrames; }

  const Input& input_;
  platform::HeadlessBackend backend_;
  std::unique_ptr<platform::Backend> front_;
  platform::Engine engine_;
  SimField field_{engine_};
  int frames_ = 0;
  std::optional<int> movesAtWin_;
  int shots_ = 0;
  std::vector<std::string> shotColours_;
  platform::FrameTimes frameTimes_;
  long long loadMicros_ = 0;
};
