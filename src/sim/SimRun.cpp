/*
 * Plays one level frame by frame and gathers its report. Play prepares the surroundings, then Run
 * opens the level, closes the picture, takes the listed or the bot's shots, lets the field settle
 * and reads the result. After the opening frame, every wait and shot advances through Step, which
 * alone checks the frame budget, so a false from it unwinds the phase in hand. Settle and Report
 * still follow, so a run cut short is reported too.
 */
#include "sim/SimRun.h"

#include <chrono>
#include <cmath>

#include "levels/LevelData.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "scenes/GameScene.h"
#include "sim/ScratchFolder.h"
#include "vocabulary/FieldStats.h"
#include "vocabulary/SceneNames.h"

namespace {

// Above every field: where a shot goes when the bot finds no cell.
constexpr float kStraightUpY = 4;
// Degrees a wheel may turn in a frame and still count as at rest.
constexpr float kStillTurn = 0.01f;

using Clock = std::chrono::steady_clock;

long long MicrosSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

}  // namespace

std::optional<SimReport> SimRun::Play(const Input& input, const Front& front) {
  // The game's development log would bury the report; a run keeps quiet.
  platform::SetLogSink([](std::string_view) {});
  std::optional<SimReport> report;
  {
    // The inner block ends before the log sink is reset, so the run and then the scratch folder
    // are torn down while the log is still quiet.
    ScratchFolder scratch;
    if (scratch.ok()) {
      ServeLevelText(input.level.level, input.level.text);
      SimRun run(input, front);
      report = run.Run();
    }
  }
  platform::SetLogSink({});
  return report;
}

// The initialisers rely on the member order in the class: backend_ exists before `front` wraps it,
// and front_ before the engine takes it. Without a front the engine runs on backend_ directly.
SimRun::SimRun(const Input& input, const Front& front)
    : input_(input),
      front_(front ? front(backend_) : nullptr),
      engine_(front_ ? *front_ : backend_) {}

SimReport SimRun::Run() {
  OpenLevel();
  ClosePicture();
  if (input_.bot) {
    PlayWithBot();
  } else {
    for (const Shot& shot : input_.shots) {
      if (!TakeShot(shot)) break;
    }
  }
  Settle();
  return Report();
}

// Seeds and resets before the scene loads, so that building the level already draws from the run's
// own random sequence.
void SimRun::OpenLevel() {
  platform::Random::Seed(input_.seed);
  FieldStats::Reset();
  engine_.RegisterScene(std::string(scene_names::kGame), scene_names::kGameBuildIndex,
                        BuildGameScene);
  const Clock::time_point start = Clock::now();
  engine_.LoadSceneNow(scene_names::kGame);
  // The grid builder lays out the level when the scene's objects start, in its first frame.
  engine_.Step();
  // This frame bypasses Step: it counts towards the budget but is timed as part of the load, not
  // in frameTimes_.
  ++frames_;
  loadMicros_ = MicrosSince(start);
}

void SimRun::ClosePicture() {
  while (!field_.PictureShown()) {
    if (!Step()) return;
  }
  field_.ClosePicture();
}

bool SimRun::Step() {
  if (OutOfFrames()) return false;
  if (input_.timing) {
    const Clock::time_point start = Clock::now();
    engine_.Step();
    frameTimes_.Add(MicrosSince(start));
  } else {
    engine_.Step();
  }
  ++frames_;
  // Only the first frame seen in the Win state stores the limit; later frames find movesAtWin_ set
  // and leave it alone.
  if (!movesAtWin_ && field_.StateName() == "Win") {
    movesAtWin_ = static_cast<int>(LevelData::LimitAmount());
  }
  return true;
}

// --- Shots ---

bool SimRun::WaitForReadyBall() {
  while (!field_.ReadyBall()) {
    if (field_.PlayOver() || !Step()) return false;
  }
  return true;
}

bool SimRun::TakeShot(const Shot& shot) {
  if (!WaitForReadyBall()) return false;
  // A cell that does not exist (yet) gets no shot; the next one goes on.
  const std::optional<platform::Vec2> aim = field_.AimPoint(shot);
  if (!aim) return true;
  // Held from before the press, since after the release ReadyBall() may give another ball or none,
  // while the colour and the launch test concern this one.
  const platform::Ref<platform::GameObject> shotBall = field_.ReadyBall();
  // Spent as the boost buttons spend it; its ball reads by its boost, having no colour.
  if (shot.boost && InitScriptName::InitScript::Instance) {
    InitScriptName::InitScript::Instance->SpendBoost(*shot.boost);
  }
  // Press and release each get a frame of their own, so the game sees the touch held before it
  // ends. Both go to backend_, even when the engine runs on a front.
  backend_.PressAtWorld(*aim);
  if (!Step()) return false;
  std::string colour = shotBall ? SimField::ColourOf(*shotBall) : std::string();
  if (shot.boost) colour = *shot.boost == BoostType::FireBallBoost ? "fire" : "color";
  backend_.ReleaseAtWorld(*aim);
  if (!Step()) return false;
  // A release that launched nothing adds neither a count nor a colour, so shots_ matches the
  // length of shotColours_; the run still goes on to the next shot.
  if (SimField::Launched(shotBall.get())) {
    ++shots_;
    shotColours_.push_back(colour);
  }
  return true;
}

// --- The bot ---

void SimRun::PlayWithBot() {
  // A true result means a ball is ready, so BotField has a shot to offer and TakeShot presses
  // without waiting further.
  while (WaitForBotTurn()) {
    const std::optional<AimBot::Aim> aim = AimBot::Choose(field_.BotField());
    // A field with no cell to aim at still gets its shot, straight up.
    const platform::Vec2 point = aim ? aim->point : platform::Vec2{0, kStraightUpY};
    if (!TakeShot(Shot::AtPoint(point))) return;
  }
}

// Both counters start afresh for each turn. On a wheel that never stops, quietFrames stays at 0,
// but after 600 frames `waited` makes the field count as rested and the next ready ball is shot.
bool SimRun::WaitForBotTurn() {
  int quietFrames = 0;
  int waited = 0;
  platform::Vec3 lastPosition = field_.FieldPosition();
  float lastTurn = field_.FieldTurn();
  while (true) {
    if (field_.PlayOver()) return false;
    const bool rested = quietFrames >= kBotLookFrames || waited >= kBotPatienceFrames;
    if (rested && field_.ReadyBall()) return true;
    if (!Step()) return false;
    ++waited;
    const platform::Vec3 position = field_.FieldPosition();
    const float turn = field_.FieldTurn();
    const bool still = platform::Vec3::Distance(position, lastPosition) < kStillDistance &&
                       std::abs(turn - lastTurn) < kStillTurn;
    // One restless frame starts the count again: 1, 2, 0, 1, 2, 3 gives a turn only at the final
    // 3.
    quietFrames = field_.Quiet() && still ? quietFrames + 1 : 0;
    lastPosition = position;
    lastTurn = turn;
  }
}

// --- After the last shot ---

void SimRun::Settle() {
  // Needs 120 quiet frames in a row unless an end panel shows first. The turn is not compared
  // here, so a wheel that keeps turning does not by itself hold up the end.
  int quietFrames = 0;
  platform::Vec3 lastPosition = field_.FieldPosition();
  while (!field_.Ended() && quietFrames < kSettleFrames) {
    if (!Step()) return;
    const platform::Vec3 position = field_.FieldPosition();
    const bool still = platform::Vec3::Distance(position, lastPosition) < kStillDistance;
    quietFrames = field_.Quiet() && still ? quietFrames + 1 : 0;
    lastPosition = position;
  }
}

SimReport SimRun::Report() const {
  SimReport report;
  report.state = field_.StateName();
  report.score = mainscript::score;
  // Without a controller instance stars and targets keep their zeros; the score is static and is
  // read either way.
  if (const mainscript* field = mainscript::Instance.get()) {
    report.stars = field->stars;
    report.targets = field->TargetCounter;
  }
  report.moves_left = static_cast<int>(LevelData::LimitAmount());
  report.shots = shots_;
  report.popped = FieldStats::popped;
  report.fallen = FieldStats::fallen;
  report.balls_left = field_.BallsLeft();
  report.frames = frames_;
  report.colors = field_.ColoursInPlay();
  report.shot_colors = shotColours_;
  report.panel = field_.ShownEndPanel();
  report.moves_at_win = movesAtWin_;
  report.spiders = field_.SpidersOnPlaces();
  report.bug_hits = FieldStats::bugHits;
  if (input_.timing) {
    report.timing = SimReport::Timing{.frameP50 = frameTimes_.Percentile(50),
                                      .frameP99 = frameTimes_.Percentile(99),
                                      .frameMax = frameTimes_.Max(),
                                      .load = loadMicros_};
  }
  return report;
}
