// The "game" scene carries every name, tag and layer the game's code looks
// up, and its layers touch only where the game needs them to.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "balls/ball.h"
#include "field/DrawLine.h"
#include "menus/LevelNotice.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Image.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SortingLayers.h"
#include "platform/Text.h"
#include "play/GameSceneFixture.h"
#include "scenes/GameFieldExtras.h"
#include "sound/SoundBase.h"
#include "vocabulary/FieldStats.h"
#include "vocabulary/GameLayers.h"

namespace {

class GameSceneVocabularyTest : public GameSceneFixture {};

TEST_F(GameSceneVocabularyTest, EveryNameTagAndLayerTheGameLooksUpExists) {
  LoadLevel();
  RunUntilPreTutorial();

  // EXPECT rather than ASSERT lets one run report every missing name, and the streamed name tells
  // which lookup failed.
  for (const char* name : {"Creator", "-Meshes", "-Ball", "TopBorder", "Spiders", "Rabbit",
                           "boxCatapult", "boxSecond", "boxFirst", "Canvas", "CanvasPots",
                           "CanvasScore", "Music", "GameOverBorder", "borderForRoundedLevels"}) {
    EXPECT_NE(Find(name), nullptr) << name;
  }
  // Panels are looked up as children of Canvas, which also finds one that is present but not
  // shown; only their presence is checked here.
  for (const char* panel :
       {"LevelCleared", "MenuComplete", "OutOfMoves", "MenuPreGameOver", "PreTutorial"}) {
    EXPECT_NE(CanvasChild(panel), nullptr) << panel;
  }
  EXPECT_NE(Find("CanvasPots")->transform().Find("Black"), nullptr);
  EXPECT_EQ(Find("Spiders")->transform().childCount(), 6) << "six spider places";
  for (const char* box : {"boxCatapult", "boxSecond", "boxFirst"}) {
    EXPECT_NE(Find(box)->GetComponent<Grid>(), nullptr) << box;
  }
  // Compares object identity: the catapult's Grid must link to the very object named boxSecond,
  // not merely to some box with a Grid.
  EXPECT_EQ(Find("boxCatapult")->GetComponent<Grid>()->boxSecond.get(), Find("boxSecond"));

  platform::GameObject* camera = engine.FindWithTag("MainCamera");
  // The following lines dereference the camera, so a missing tag has to stop the test here.
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<mainscript>(), nullptr);
  // A half width of 4 makes the view 8 world units across; the small tolerance allows for float
  // rounding.
  EXPECT_NEAR(camera->GetComponent<platform::Camera>()->halfWidth(), 4, 1e-3f);
  EXPECT_TRUE(Find("Rabbit")->GetComponent<platform::Animation>()->HasClip("rabbit_move"));
  auto* music = Find("Music")->GetComponent<platform::AudioSource>();
  EXPECT_TRUE(music->loop);
  EXPECT_EQ(music->clip, "music");
  EXPECT_NE(SoundBase::Instance, nullptr);
  EXPECT_TRUE(platform::SortingLayers::Has("UI layer"));

  // The walls and both see-through lines lie on the wall layer.
  for (const char* border : {"GameOverBorder", "borderForRoundedLevels"}) {
    EXPECT_EQ(Find(border)->layer(), GameLayers::kBorder) << border;
  }
  int walls = 0;
  // Counts whatever is active on the wall layer, whatever its name, hence a lower bound rather
  // than an exact number.
  for (platform::GameObject* object : engine.ActiveObjects()) {
    if (object->layer() == GameLayers::kBorder) ++walls;
  }
  EXPECT_GE(walls, 4);
  // Grid balls on "Ball", cells tagged "Mesh" on "Mesh".
  ASSERT_GT(Find("-Ball")->transform().childCount(), 0);
  // A grid ball is recognised by three things at once: its layer, a name that begins with "ball",
  // and a tag that BallColorFromName can turn into a colour. A ball with an unknown tag would have
  // no colour to match.
  for (platform::GameObject* gridBall : Find("-Ball")->transform().children()) {
    EXPECT_EQ(gridBall->layer(), GameLayers::kBall) << gridBall->name();
    EXPECT_TRUE(gridBall->name().starts_with("ball")) << gridBall->name();
    EXPECT_TRUE(BallColorFromName(gridBall->tag())) << "tag " << gridBall->tag();
  }
  const auto cells = engine.FindGameObjectsWithTag("Mesh");
  ASSERT_FALSE(cells.empty());
  // The first cell stands for the rest; reading front() needs the non-empty check above.
  EXPECT_EQ(cells.front()->layer(), GameLayers::kMesh);
}

struct TouchCase {
  const char* name;
  int a;
  int b;
  bool touch;
};
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

// Counts every contact, solid or trigger, of its object.
class TouchCount : public platform::Behaviour {
 public:
  int touches = 0;
  void OnTriggerEnter(platform::Collider2D& /*other*/) override { ++touches; }
  void OnCollisionEnter(const platform::Collision2D& /*collision*/) override { ++touches; }
};

class LayerMatrixTest : public GameSceneFixture, public ::testing::WithParamInterface<TouchCase> {
 protected:
  // A round body on `layer`, well above the field, moving at `velocity`.
  static TouchCount& Body(int layer, float x, platform::Vec2 velocity) {
    platform::GameObject* object = platform::GameObject::Create("probe");
    object->SetLayer(layer);
    object->transform().SetPosition({x, kProbeHeight, 0});
    object->AddComponent<platform::CircleCollider2D>()->SetRadius(kProbeRadius);
    auto* body = object->AddComponent<platform::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetVelocity(velocity);
    return *object->AddComponent<TouchCount>();
  }
  static constexpr float kProbeHeight = 40;
  static constexpr float kProbeRadius = 0.2f;
};

// One body flies into another in the game's own physics; they meet or pass
// through each other as the scene's layers say.
TEST_P(LayerMatrixTest, LayersTouchOnlyWhereTheGameNeedsIt) {
  const TouchCase& c = GetParam();
  LoadLevel();
  TouchCount& mover = Body(c.a, -1, {5, 0});
  TouchCount& resting = Body(c.b, 0, {0, 0});
  RunSeconds(0.5f);

  EXPECT_EQ(mover.touches > 0, c.touch);
  EXPECT_EQ(resting.touches > 0, c.touch);
  // A body that passed through is beyond the other; one that met it is not.
  EXPECT_EQ(mover.transform().position().x < resting.transform().position().x, c.touch);
}

using namespace GameLayers;
INSTANTIATE_TEST_SUITE_P(
    Pairs, LayerMatrixTest,
    ::testing::Values(TouchCase{"ShotBouncesOffWalls", kNewBall, kBorder, true},
                      TouchCase{"ShotStopsOnGridBalls", kNewBall, kBall, true},
                      TouchCase{"ShotStopsAtTheBeam", kNewBall, kTopBorder, true},
                      TouchCase{"ShotPicksUpBonusItems", kNewBall, kPickup, true},
                      TouchCase{"ShotPassesSpidersAndPots", kNewBall, kDefault, false},
                      TouchCase{"ShotIgnoresCells", kNewBall, kMesh, false},
                      TouchCase{"FallingBallsLandInPots", kFalling, kDefault, true},
                      TouchCase{"FallingBallsStayBetweenWalls", kFalling, kBorder, true},
                      TouchCase{"FallingBallsKnockEachOther", kFalling, kFalling, true},
                      TouchCase{"FallingBallsPassTheGrid", kFalling, kBall, false},
                      TouchCase{"FallingBallsPassTheCatapult", kFalling, kNewBall, false},
                      TouchCase{"FallingBallsPassTheBeam", kFalling, kTopBorder, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

namespace {

class OpeningQueueTest : public GameSceneFixture {};

TEST_F(OpeningQueueTest, OncePlayStartsAReadyBallSitsInTheCatapultAndTheNextWaits) {
  LoadLevel();
  RunUntilPreTutorial();
  // A full second in front of the open panel gives a ball made too early time to appear.
  RunSeconds(1);
  EXPECT_EQ(CatapultBall(), nullptr) << "no ball is made before play starts";

  SetState(GameState::Tutorial);
  // A ball in the box is not enough: its newBall flag must be set too, which is how the test tells
  // a ready ball from one that has merely been assigned to the box. RunUntil tests this before
  // each frame and allows 120 frames.
  ASSERT_TRUE(RunUntil(
      [] {
        platform::GameObject* ready = CatapultBall();
        return ready && ready->GetComponent<ball>()->newBall;
      },
      120))
      << "the first ball reaches the catapult";
  // Fetched again because the predicate's pointer was local to it. The same pointer is used below
  // to tell the waiting ball from the ready one.
  platform::GameObject* ready = CatapultBall();
  const platform::Vec3 pouch = Find("boxCatapult")->transform().position();
  // The ball must sit at the box's position in x and y; depth is not compared.
  EXPECT_NEAR(ready->transform().position().x, pouch.x, 1e-3f);
  EXPECT_NEAR(ready->transform().position().y, pouch.y, 1e-3f);
  // The comparison with ready rules out a single ball counted in both boxes.
  EXPECT_TRUE(RunUntil([ready] { return SecondBall() && SecondBall() != ready; }, 60))
      << "the next ball appears in the waiting box";
}

}  // namespace

namespace {

class BrokenLevelTest : public GameSceneFixture {};

TEST_F(BrokenLevelTest, AnUnreadableLevelNeverStartsPlay) {
  // The fixture registers only "game", so the return to the map needs a destination; an empty
  // scene is enough, since just its name is checked.
  engine.RegisterScene("map", 1, [] {});
  // The header lines are well formed and the grid row holds letters, so the level fails on its
  // cells. LoadLevel serves it as level 1 by default, which is the number in the expected notice.
  LoadLevel("MODE 0\nSIZE 11/2\nLIMIT 0/10\nx y z\n");
  RunSeconds(2);
  // The player is sent back to the map, told why, and no field is left to shoot at.
  EXPECT_EQ(engine.activeSceneName(), "map");
  EXPECT_EQ(LevelNotice::Take(), std::optional<std::string>("Level 1 could not be loaded"));
  // Both objects belong to the game scene, so their Instance references must read null once the
  // map has replaced it.
  EXPECT_EQ(mainscript::Instance.get(), nullptr);
  EXPECT_EQ(GamePlay::Instance.get(), nullptr);
}

}  // namespace

namespace {

// A phone's frames, or a slow phone's: at 0.1 s a frame the opening ends in the
// frame after the build, before the quiet frame the panel's art is made in.
constexpr double kPhoneFrame = 1.0 / 60.0;
constexpr double kSlowFrame = 0.1;

struct StartPanelCase {
  const char* name;
  std::string_view level;
  const char* picture;
  const char* mission;
  double frameTime = kPhoneFrame;
};

class StartPanelTest : public GameSceneFixture,
                       public ::testing::WithParamInterface<StartPanelCase> {};

// Its first frame is drawn before its own Start, so all it shows is set up
// when the level loads: no frame of another picture or of an empty mission line.
TEST_P(StartPanelTest, ShowsItsModesPictureAndMissionFromItsFirstFrame) {
  const StartPanelCase& c = GetParam();
  backend.SetFrameTime(c.frameTime);
  LoadLevel(c.level);
  ASSERT_TRUE(RunUntil([this] { return CanvasChildShown("PreTutorial"); }, 600));
  const platform::GameObject* panel = CanvasChild("PreTutorial");
  EXPECT_EQ(panel->GetComponent<platform::Image>()->sprite, c.picture);
  const platform::Transform* mission = panel->transform().Find("TargetDescription");
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->gameObject().GetComponent<platform::Text>()->text(), c.mission);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StartPanelTest,
    ::testing::Values(StartPanelCase{"ClearTheTop", kSmallLevel, "pre_tutorial_vertical",
                                     "Clear the top"},
                      StartPanelCase{"ClearTheTopOnASlowPhone", kSmallLevel,
                                     "pre_tutorial_vertical", "Clear the top", kSlowFrame},
                      StartPanelCase{"RescueTheChicken", kSmallWheel, "pre_tutorial_rounded",
                                     "Rescue the chicken"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

namespace {

class LevelAfterLevelTest : public GameSceneFixture {};

// A level left halfway (the touch stopped by a swap, an aim drawn, a colour
// gone from the field, points won) hands none of it to the next one.
TEST_F(LevelAfterLevelTest, ANewLevelKeepsNothingALevelCutShortLeft) {
  OpenLevel(kSmallWheel);
  mainscript::StopControl = true;
  mainscript::colorsDict = {{0, BallColor::violet}};
  DrawLine::waypoints = {platform::Vec2{3, 3}, platform::Vec2{4, 4}, platform::Vec2{5, 5}};
  mainscript::SetScore(900);
  mainscript::stage = 4;
  FieldStats::shots = 7;
  FieldStats::bugHits = 2;

  LoadLevel(kSmallLevel);
  engine.Step();

  EXPECT_FALSE(mainscript::StopControl) << "the new level can be aimed";
  ASSERT_FALSE(mainscript::colorsDict.empty());
  for (const auto& [key, colour] : mainscript::colorsDict) {
    EXPECT_FALSE(engine.FindGameObjectsWithTag(BallColorName(colour)).empty())
        << "a colour of the new field: " << BallColorName(colour);
  }
  const platform::Vec2 aim = Find(GameFieldExtras::kAimObjectName)->transform().position().xy();
  EXPECT_EQ(DrawLine::waypoints[0].x, aim.x);
  EXPECT_EQ(DrawLine::waypoints[2].x, 0) << "no bounce drawn yet";
  EXPECT_EQ(DrawLine::waypoints[2].y, 0);
  EXPECT_EQ(mainscript::Score(), 0);
  EXPECT_EQ(mainscript::stage, 1);
  EXPECT_EQ(FieldStats::shots + FieldStats::bugHits, 0);
}

}  // namespace
