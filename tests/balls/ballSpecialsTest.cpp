/*
 * Plays small text levels in a scene fixture and checks what boost balls, black holes, lights,
 * clouds, rainbows, animals and fireworks do to the field, the score and the moves. A test loads
 * its level first, because the balls it asks for by cell belong to that level. It then marks or
 * fetches the special balls, fires or lands a shot, and lets frames run before looking at the
 * result. Balls that may vanish on the way are held in a Ref, which tests false once the object is
 * gone. Score and moves are compared with values read just before the shot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balls/ShotSceneFixture.h"
#include "balls/ball.h"
#include "levels/LevelData.h"
#include "platform/CircleCollider2D.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "session/LevelSession.h"
#include "vocabulary/FieldStats.h"
#include "vocabulary/GameState.h"

using platform::GameObject;
using platform::Ref;

namespace {

// A column up the middle that a straight shot meets ball by ball.
std::vector<std::string> Column(int height) {
  // The two colour codes alternate, so neighbours in the column never match: Column(3) gives 1, 2,
  // 1, each at column 5 of its row.
  std::vector<std::string> rows;
  for (int r = 0; r < height; ++r) {
    rows.push_back(r % 2 == 0 ? "0 0 0 0 0 1 0 0 0 0 0" : "0 0 0 0 0 2 0 0 0 0 0");
  }
  return rows;
}

// A popped ball may be gone already or still be there with its destroyed mark, so either counts.
// The empty test has to come first, since the second half reads through the Ref. A Ref that never
// held a ball also counts as popped, so a setup that might miss its cell needs its own check.
bool Popped(const Ref<GameObject>& b) { return !b || b->GetComponent<ball>()->Destroyed(); }

// Adds ways to get a special ball or a boosted shot into a chosen cell without depending on aim or
// flight.
class SpecialBallTest : public ShotSceneFixture {
 protected:
  // Changes the tag of a ball the level has already placed, so the cell must not be empty. Sprite
  // and name stay those of the old ball; tests that care about them place the special by its level
  // letter.
  static GameObject* MakeSpecial(int row, int col, const std::string& tag) {
    GameObject* b = BallAt(row, col);
    b->SetTag(tag);
    return b;
  }

  // Straight up from the catapult.
  void ShootUp() {
    // The release point shares the ball's x, so the aim has no sideways part.
    const Vec3 from = CatapultBall()->transform().position();
    ReleaseAt({from.x, 3});
  }

  // Skips the flight: the ball is given its boost, moved to the spot and stopped there. The move
  // must come before StopBall, or the ball would stop where the catapult holds it. Callers that
  // let time run keep the result in a Ref, as the blast can take the shot away.
  GameObject* LandBoostAt(Vec3 where, BoostType boostType) {
    GameObject* shot = CatapultBall();
    shot->GetComponent<ball>()->SetBoost(boostType);
    shot->transform().SetPosition(where);
    shot->GetComponent<ball>()->StopBall(true, nullptr);
    return shot;
  }
};

// ===========================================================================
// Boost balls
// ===========================================================================

struct BoostCase {
  const char* name;
  BoostType type;
  const char* sprite;
  // Also decides how many entries fireballArray should hold after the boost: one for true, none
  // for false.
  bool fireBall;
};

class SetBoostTest : public SpecialBallTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(SetBoostTest, TheCatapultBallLosesItsColourAndTakesTheBoostsLook) {
  PlayLevel(AnimalsLevel(Column(3)));
  GameObject* ready = CatapultBall();
  // The boost is spent as the shop and the HUD spend it.
  InitScriptName::InitScript::Instance->SpendBoost(GetParam().type);
  const ball& boosted = *ready->GetComponent<ball>();
  EXPECT_EQ(ready->tag(), "Ball");
  EXPECT_EQ(ready->GetComponent<platform::SpriteRenderer>()->sprite, GetParam().sprite);
  EXPECT_EQ(boosted.fireBall, GetParam().fireBall);
  EXPECT_EQ(boosted.fireballArray.size(), GetParam().fireBall ? 1u : 0u);
  // Code that runs once a frame has had no chance to act yet, so the tag is read again after five
  // frames.
  engine.RunFrames(5);
  EXPECT_EQ(ready->tag(), "Ball") << "the colour watch must not paint a boost ball";
}

// The name becomes the end of the test's name, so gtest needs each one unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Boosts, SetBoostTest,
                         ::testing::Values(BoostCase{"ColourBlast", BoostType::ColorBallBoost,
                                                     "ball_boost_color", false},
                                           BoostCase{"FireBall", BoostType::FireBallBoost,
                                                     "ball_boost_fire", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SpecialBallTest, FiveMoreMovesLeaveTheCatapultBallAsItWas) {
  PlayLevel(AnimalsLevel(Column(3)));
  GameObject* ready = CatapultBall();
  const std::string tag = ready->tag();
  // Goes to SetBoost directly, since only the ball's own answer to this boost type is checked
  // here, not the spending of it.
  ready->GetComponent<ball>()->SetBoost(BoostType::FiveBallsBoost);
  EXPECT_EQ(ready->tag(), tag);
  EXPECT_FALSE(ready->GetComponent<ball>()->fireBall);
}

// ===========================================================================
// The colour-ball blast
// ===========================================================================

TEST_F(SpecialBallTest, ABlastBetweenTwoChickensAndARainbowPopsTheRainbowAndItselfOnly) {
  // The 7s at columns 4 and 6 are the chickens, and the 3 between them is turned into the rainbow
  // below.
  PlayLevel(AnimalsLevel({"0 0 0 0 7 3 7 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 1"}));
  Ref<GameObject> leftChicken = BallAt(0, 4);
  Ref<GameObject> rightChicken = BallAt(0, 6);
  Ref<GameObject> rainbow = BallAt(0, 5);
  // The word in the name is what makes the rainbow here; the tag is left as the level set it.
  rainbow->SetName(rainbow->name() + "Rainbow");
  const int comboBefore = Field().ComboCount();

  Ref<GameObject> shot = LandBoostAt(CellPos(1, 4), BoostType::ColorBallBoost);
  // Read before any frame runs, so the combo has to grow in the landing itself and not in some
  // later step.
  EXPECT_EQ(Field().ComboCount(), comboBefore + 1) << "the blast counts as a popping shot";
  RunSeconds(1.5f);

  EXPECT_TRUE(Popped(rainbow));
  EXPECT_TRUE(Popped(shot));
  ASSERT_TRUE(leftChicken && rightChicken);
  EXPECT_FALSE(leftChicken->GetComponent<ball>()->Destroyed());
  EXPECT_FALSE(rightChicken->GetComponent<ball>()->Destroyed());
  // The rainbow and the shot make two. A chicken counted as popped would bring it to three or
  // more.
  EXPECT_EQ(FieldStats::popped, 2);
}

TEST_F(SpecialBallTest, ABlastWithNothingAroundStillCountsAPopAndEndsTheShot) {
  // The only ball hangs at column 10, eight columns from where the blast lands.
  PlayLevel(AnimalsLevel({"0 0 0 0 0 0 0 0 0 0 1"}));
  const float movesBefore = LevelData::LimitAmount();
  Ref<GameObject> shot = LandBoostAt(CellPos(0, 2), BoostType::ColorBallBoost);
  RunSeconds(1.5f);
  EXPECT_TRUE(Popped(shot));
  // The one pop is the boost ball itself.
  EXPECT_EQ(FieldStats::popped, 1);
  EXPECT_EQ(LevelData::LimitAmount(), movesBefore - 1) << "the blast is a move";
  EXPECT_TRUE(WaitForReadyBall()) << "the next ball comes";
}

// A wheel with two balls left beside the chicken; a blast under them takes both.
constexpr std::string_view kTwoBallsOnAWheel =
    "MODE 1\n"
    "SIZE 11/3\n"
    "LIMIT 0/3\n"
    "COLOR LIMIT 2\n"
    "STARS 10/20/30\n"
    "0 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 1 2 7 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0\n";

struct LastPopCase {
  const char* name;
  // True lands a colour blast under the balls; false pops them one by one with DestroySingle.
  bool blast;
};

class LastPopOnAWheelTest : public SpecialBallTest,
                            public ::testing::WithParamInterface<LastPopCase> {};

// Neither a blast nor a single pop (a burn, a ball over the border) asks for the chicken check.
TEST_P(LastPopOnAWheelTest, FreesTheChickenWhateverPoppedTheLastBalls) {
  PlayLevel(kTwoBallsOnAWheel);
  // The wheel's rows sit four lattice rows down.
  Ref<GameObject> first = BallAt(5, 4);
  // Text row 1 plus those four rows gives lattice row 5, so the blast at (6, 4) lands in the row
  // just below both balls.
  Ref<GameObject> second = BallAt(5, 5);
  ASSERT_TRUE(first && second);
  if (GetParam().blast) {
    LandBoostAt(CellPos(6, 4), BoostType::ColorBallBoost);
  } else {
    // DestroySingle is told which ball to pop, so one component serves for both. No frame runs
    // between the two calls, so the wheel loses its last balls at once.
    ball& any = *first->GetComponent<ball>();
    any.DestroySingle(first.get(), 0);
    any.DestroySingle(second.get(), 0);
  }
  // The limit makes a chicken that never leaves a failure instead of an endless wait.
  ASSERT_TRUE(RunUntil([] { return State() == GameState::Win; }, 300))
      << "the chicken stays stuck with the wheel empty";
  EXPECT_TRUE(Popped(first) && Popped(second));
  EXPECT_EQ(Field().TargetCounter, 1);
}

INSTANTIATE_TEST_SUITE_P(Pops, LastPopOnAWheelTest,
                         ::testing::Values(LastPopCase{"ColourBlast", true},
                                           LastPopCase{"SinglePops", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SpecialBallTest, ABlastLeavesARainbowARainbowAndItStillHoldsTheChicken) {
  // The rainbow hangs beside the chicken, out of the blast's reach.
  PlayLevel(
      "MODE 1\nSIZE 11/3\nLIMIT 0/3\nCOLOR LIMIT 2\nSTARS 10/20/30\n"
      "0 0 0 0 0 0 0 0 0 0 0\n"
      "0 0 0 0 1 2 7 R 0 0 0\n"
      "0 0 0 0 0 0 0 0 0 0 0\n");
  Ref<GameObject> rainbow = BallAt(5, 7);
  ASSERT_TRUE(rainbow);
  const std::string before = rainbow->tag();
  // Lands in the same cell as the blast that frees the chicken in the test above. The level
  // differs only by the rainbow at column 7, so the rainbow alone must account for the other
  // outcome.
  Ref<GameObject> shot = LandBoostAt(CellPos(6, 4), BoostType::ColorBallBoost);
  // A fixed wait, because the test expects something not to happen and so has no state to run
  // until.
  RunSeconds(2.5f);
  ASSERT_TRUE(rainbow);
  EXPECT_FALSE(Popped(rainbow));
  EXPECT_EQ(rainbow->tag(), before) << "a boost shot has no colour to lend";
  EXPECT_EQ(Field().TargetCounter, 0) << "the chicken flew with a rainbow still on the wheel";
  EXPECT_NE(State(), GameState::Win);
}

// ===========================================================================
// The black hole
// ===========================================================================

// A hole under a short column, with reds beside and below it: a shot that
// took a cell under the hole would join two reds and pop them.
const std::vector<std::string> kHoleAmongReds = {
    "0 0 0 0 0 1 0 0 0 0 0",
    "0 0 0 0 0 2 0 0 0 0 0",
    "0 0 0 0 3 H 3 0 0 0 0",
    "0 0 0 3 0 0 3 0 0 0 0",
};

// The parameter is the state the game is put in before the shot is fired.
class BlackHoleTest : public SpecialBallTest, public ::testing::WithParamInterface<GameState> {};

// The chicken check's wait is play too: the hole swallows in it as at any other time.
TEST_P(BlackHoleTest, ASwallowedShotIsGoneForTenPointsMatchesNothingAndSpendsTheMove) {
  PlayLevel(AnimalsLevel(kHoleAmongReds));
  std::vector<Ref<GameObject>> reds = {BallAt(2, 4), BallAt(2, 6), BallAt(3, 3), BallAt(3, 6)};
  Ref<GameObject> hole = BallAt(2, 5);
  // Makes sure the letter H gave a hole; with another ball there the later checks would mean
  // nothing.
  ASSERT_EQ(hole->tag(), "black_hole");
  SetState(GetParam());
  const float movesBefore = LevelData::LimitAmount();
  const int scoreBefore = mainscript::score;
  Ref<GameObject> shot = CatapultBall();
  // Red matches the balls around the hole. With another colour they would stay whatever the hole
  // did, and the test would prove nothing.
  Paint(*shot, BallColor::red);
  ShootUp();
  // Waits for the flight to end and then only five frames more, so that a ball which wrongly took
  // a cell is still there to be seen. The long wait for the pop comes after that.
  ASSERT_TRUE(RunUntil([shot] { return !shot->GetComponent<ball>()->setTarget; }, 300));
  engine.RunFrames(5);
  EXPECT_TRUE(!BallAt(3, 4) && !BallAt(3, 5)) << "it took no cell under the hole";
  RunSeconds(2.0f);
  EXPECT_TRUE(Popped(shot));
  EXPECT_EQ(backend.sounds().CountOf("black_hole"), 1);
  // The score is static, so only the difference across this shot is compared.
  EXPECT_EQ(mainscript::score - scoreBefore, 10) << "its own pop, no group's";
  for (const Ref<GameObject>& red : reds) {
    ASSERT_TRUE(red);
    EXPECT_FALSE(red->GetComponent<ball>()->Destroyed()) << "the reds beside the hole stay";
  }
  ASSERT_TRUE(hole);
  EXPECT_FALSE(hole->GetComponent<ball>()->Destroyed());
  EXPECT_EQ(LevelData::LimitAmount(), movesBefore - 1);
  EXPECT_TRUE(WaitForReadyBall()) << "the next shot comes";
}

INSTANTIATE_TEST_SUITE_P(States, BlackHoleTest,
                         ::testing::Values(GameState::Playing, GameState::WaitForChicken),
                         [](const auto& testInfo) {
                           // The state's own name serves as the suffix, so these cases need no
                           // struct with a name field.
                           return std::string(GameStateName(testInfo.param));
                         });

TEST_F(SpecialBallTest, AFireBallBurnsABlackHoleSpendsTheMoveAndWhatHungFromTheHoleFalls) {
  // The hole holds two blues off to the side of the fire ball's way up.
  PlayLevel(AnimalsLevel({"0 0 0 0 0 1 0 0 0 0 3", "0 0 0 0 0 H 2 2 0 0 0"}));
  Ref<GameObject> hole = BallAt(1, 5);
  ASSERT_EQ(hole->tag(), "black_hole");
  // Sits above the hole, where a fire ball that burnt its way through would come next.
  Ref<GameObject> top = BallAt(0, 5);
  std::vector<Ref<GameObject>> hung = {BallAt(1, 6), BallAt(1, 7)};
  const float movesBefore = LevelData::LimitAmount();
  InitScriptName::InitScript::Instance->SpendBoost(BoostType::FireBallBoost);
  Ref<GameObject> fire = CatapultBall();
  ShootUp();
  RunSeconds(2.5f);
  EXPECT_TRUE(Popped(fire));
  EXPECT_TRUE(Popped(hole));
  ASSERT_TRUE(top);
  EXPECT_FALSE(top->GetComponent<ball>()->Destroyed()) << "the swallowed fire ball burns no more";
  for (const Ref<GameObject>& b : hung) {
    // After this wait a fallen ball may be gone or still on its way down, and either shows that it
    // left the grid.
    EXPECT_TRUE(!b || b->GetComponent<ball>()->falling) << "what hung from the hole falls";
  }
  // One move for the whole shot, though it was boosted and ended in the hole.
  EXPECT_EQ(LevelData::LimitAmount(), movesBefore - 1);
  EXPECT_TRUE(WaitForReadyBall()) << "the next shot may still be played";
}

// ===========================================================================
// Lights
// ===========================================================================

// Lights at (0,4) and (1,5) both touch the cell (1,4); a red ball keeps red in play.
const std::vector<std::string> kTwoLights = {
    "2 2 2 2 1 2 2 2 2 2 3",
    "1 1 1 1 0 1 1 1 1 1 1",
    "2 2 2 2 2 2 2 2 2 2 2",
};

TEST_F(SpecialBallTest, AShotBetweenTwoLightsPopsBothTheirLinesAndItself) {
  PlayLevel(AnimalsLevel(kTwoLights));
  Ref<GameObject> upperLight = MakeSpecial(0, 4, "light");
  Ref<GameObject> sideLight = MakeSpecial(1, 5, "light");
  // Both witnesses stand five cells from their light. The one at (1, 0) lies beyond the shot's
  // cell (1, 4) as seen from the light at (1, 5), so the line must reach past the landed ball.
  Ref<GameObject> upperLine = BallAt(0, 9);
  Ref<GameObject> sideLine = BallAt(1, 0);
  Ref<GameObject> below = BallAt(2, 0);
  Ref<GameObject> shot = LandShotAt(CellPos(1, 4), BallColor::red);
  ASSERT_TRUE(RunUntilSettled(shot.get()));
  EXPECT_TRUE(Popped(upperLight));
  EXPECT_TRUE(Popped(sideLight));
  EXPECT_TRUE(Popped(shot));
  ASSERT_TRUE(upperLine && sideLine);
  EXPECT_TRUE(upperLine->GetComponent<ball>()->falling) << "the upper light's line falls";
  EXPECT_TRUE(sideLine->GetComponent<ball>()->falling) << "the side light's line falls";
  // One spark for each light.
  EXPECT_EQ(backend.sounds().CountOf("spark"), 2);
  RunSeconds(2.0f);
  EXPECT_TRUE(!below || below->GetComponent<ball>()->falling) << "what hung from the lines falls";
}

struct CrowdCase {
  const char* name;
  // Balls moved close to the shot, on top of the three that are near it already.
  int fillers;
  bool lightPops;
};

class LightCrowdTest : public SpecialBallTest, public ::testing::WithParamInterface<CrowdCase> {};

// The query meets at most ten balls; crowding the shot's spot shows where it stops.
TEST_P(LightCrowdTest, OnlyTheFirstTenBallsAroundTheShotAreLookedAt) {
  PlayLevel(AnimalsLevel({"2 2 2 2 2 2 2 2 2 2 3", "0 0 0 1 0 0 0 0 0 0 1"}));
  // Column 10 of the last row makes this the last ball in the level text, so the others come
  // before it.
  Ref<GameObject> light = MakeSpecial(1, 10, "light");
  // The landed ball sits under (0,3) and (0,4): with itself three balls made before the light.
  GameObject* landed = BallAt(1, 3);
  const Vec3 spot = landed->transform().position();
  // Columns 3 and 4 are left out because those balls touch the landed one and are counted already.
  const int fillerColumns[] = {0, 1, 2, 5, 6, 7, 8, 9};
  for (int i = 0; i < GetParam().fillers; ++i) {
    BallAt(0, fillerColumns[i])->transform().SetPosition(spot + Vec3{0.02f * i, 0.3f, 0});
  }
  // At 0.3 the light is no farther off than any filler: filler 6 sits at (0.12, 0.3), about 0.32
  // away. So the order in which balls are met leaves the light out, not its distance.
  light->transform().SetPosition(spot + Vec3{0.3f, 0, 0});
  // The balls were moved by hand, so the engine gets a step to take up their new places before
  // FindLight searches around the shot.
  engine.Step();
  landed->GetComponent<ball>()->FindLight(landed);
  EXPECT_EQ(Popped(light), GetParam().lightPops);
}

// Three balls near the shot plus 6 fillers make nine, so the light comes tenth and is still seen.
// With 7 fillers it comes eleventh and is missed.
INSTANTIATE_TEST_SUITE_P(Crowds, LightCrowdTest,
                         ::testing::Values(CrowdCase{"LightIsTheTenth", 6, true},
                                           CrowdCase{"LightIsTheEleventh", 7, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ===========================================================================
// Clouds
// ===========================================================================

TEST_F(SpecialBallTest, ACloudNextToAPoppedGroupTakesAColourInPlayAndPlaysAsThatBall) {
  PlayLevel(AnimalsLevel({"1 1 2 0 0 0 0 0 0 0 3", "0 0 0 0 0 0 0 0 0 0 0"}));
  Ref<GameObject> cloud = MakeSpecial(0, 2, "cloud");
  // Joins the blues at (0, 0) and (0, 1) into a group of three that pops right beside the cloud.
  Ref<GameObject> shot = LandShotAt(CellPos(1, 0), BallColor::blue);
  ASSERT_TRUE(RunUntilSettled(shot.get()));
  RunSeconds(0.5f);
  ASSERT_TRUE(cloud);
  EXPECT_NE(cloud->tag(), "cloud");
  // Any known colour will do, as the test does not fix which one the cloud takes.
  const auto colour = BallColorFromName(cloud->tag());
  ASSERT_TRUE(colour.has_value()) << cloud->tag();
  // Tag and sprite must change together, or the ball would look like one colour and match as
  // another.
  EXPECT_EQ(cloud->GetComponent<platform::SpriteRenderer>()->sprite, "ball_" + cloud->tag());
  EXPECT_FALSE(cloud->GetComponent<ball>()->Destroyed());
}

TEST_F(SpecialBallTest, ACloudBeyondOneUnitOfAPopStaysACloud) {
  // The same pop as in the test above, but the gap at column 2 puts the cloud two columns from the
  // nearest popped ball.
  PlayLevel(AnimalsLevel({"1 1 0 2 0 0 0 0 0 0 3", "0 0 0 0 0 0 0 0 0 0 0"}));
  Ref<GameObject> cloud = MakeSpecial(0, 3, "cloud");
  Ref<GameObject> shot = LandShotAt(CellPos(1, 0), BallColor::blue);
  ASSERT_TRUE(RunUntilSettled(shot.get()));
  // As long a wait as the cloud that does change is given, so an unchanged tag is not just one
  // read too early.
  RunSeconds(0.5f);
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->tag(), "cloud");
}

struct StateCase {
  const char* name;
  GameState state;
  // Whether light, shot and cloud all change; a state either lets all three react or none.
  bool reacts;
};

class LightStateTest : public SpecialBallTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(LightStateTest, LightsAndCloudsReactToALandedShotOnlyInPlay) {
  PlayLevel(AnimalsLevel({"2 2 2 2 2 2 2 2 2 2 3", "0 0 0 1 0 0 0 0 0 0 0"}));
  Ref<GameObject> light = MakeSpecial(0, 3, "light");
  Ref<GameObject> cloud = MakeSpecial(0, 4, "cloud");
  Ref<GameObject> landed = BallAt(1, 3);
  SetState(GetParam().state);
  // Calls the search directly, with no shot in flight, so the cases differ only in the state. The
  // results are read before another frame runs, so nothing else the state sets off can mix in.
  landed->GetComponent<ball>()->FindLight(landed.get());
  EXPECT_EQ(Popped(light), GetParam().reacts);
  EXPECT_EQ(Popped(landed), GetParam().reacts) << "a light takes the shot with it";
  EXPECT_EQ(cloud->tag() != "cloud", GetParam().reacts);
}

INSTANTIATE_TEST_SUITE_P(States, LightStateTest,
                         ::testing::Values(StateCase{"Playing", GameState::Playing, true},
                                           StateCase{"WaitForChicken", GameState::WaitForChicken,
                                                     true},
                                           StateCase{"Win", GameState::Win, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ===========================================================================
// Special balls from the level text
// ===========================================================================

TEST_F(SpecialBallTest, EachLetterOfTheLevelPlacesItsSpecialBall) {
  // R, L, C, H, E and A stand at columns 1 to 6 of the second row, with plain balls on both sides
  // for comparison.
  PlayLevel(AnimalsLevel({"1 1 1 1 1 1 1 1 1 1 3", "1 R L C H E A 2 0 0 3"}));
  struct Expected {
    int col;
    const char* tag;
    const char* sprite;
  };
  for (const Expected& e :
       {Expected{1, "rainbow", "ball_rainbow"}, Expected{2, "light", "ball_light"},
        Expected{3, "cloud", "ball_cloud"}, Expected{4, "black_hole", "ball_black_hole"},
        Expected{5, "empty", "ball_empty"}, Expected{6, "animal", "ball_animal"}}) {
    GameObject* special = BallAt(1, e.col);
    // The letter E has to give a real object tagged "empty", unlike a 0, which leaves the cell
    // without a ball.
    ASSERT_TRUE(special) << e.tag;
    EXPECT_EQ(special->tag(), e.tag);
    EXPECT_EQ(special->GetComponent<platform::SpriteRenderer>()->sprite, e.sprite);
    EXPECT_EQ(special->layer(), ball::kGridBallLayer);
  }
  // The same word the blast test adds by hand, so a rainbow from the level text is known by its
  // name as well.
  EXPECT_NE(BallAt(1, 1)->name().find("Rainbow"), std::string::npos);
  EXPECT_TRUE(BallAt(1, 6)->GetComponent<ball>()->isTarget) << "an animal is a target";
  EXPECT_FALSE(BallAt(1, 0)->GetComponent<ball>()->isTarget);
}

// No TARGETS line: the one animal is the level's target.
constexpr std::string_view kOneAnimal =
    "MODE 2\n"
    "SIZE 11/2\n"
    "LIMIT 0/10\n"
    "STARS 10/20/30\n"
    "1 1 0 0 0 0 0 0 0 0 3\n"
    "A 0 0 0 0 0 0 0 0 0 0\n";

TEST_F(SpecialBallTest, AnAnimalsLevelIsWonWhenItsLastAnimalReachesTheCounter) {
  PlayLevel(kOneAnimal);
  EXPECT_EQ(Field().TotalTargets, 1);
  Ref<GameObject> animal = BallAt(1, 0);
  // Gives a win check that fires too early the time to show itself.
  engine.RunFrames(30);
  EXPECT_EQ(State(), GameState::Playing) << "not won before its animal is rescued";

  // Pops the two blues it hangs from: it falls and flies to the counter.
  GameObject* shot = LandShotAt(CellPos(0, 2), BallColor::blue);
  ASSERT_TRUE(RunUntilSettled(shot));
  ASSERT_TRUE(RunUntil([] { return State() == GameState::Win; }, 600));
  EXPECT_EQ(Field().TargetCounter1(), 1);
  // The win can come before the animal's object is removed, so a little more time runs before the
  // Ref is tested.
  RunSeconds(1.0f);
  EXPECT_FALSE(animal) << "the animal flew off to the counter";
}

// ===========================================================================
// Fireworks
// ===========================================================================

TEST_F(SpecialBallTest, FireworksSoundOnlyOnTheirFirstTwoShowsOfTheLevel) {
  PlayLevel(AnimalsLevel(Column(2)));
  // Any ball will do, since the count of shows is kept by the level session and not by the ball.
  ball& any = *BallAt(0, 5)->GetComponent<ball>();
  for (int i = 0; i < 4; ++i) any.ShowFirework();
  EXPECT_EQ(backend.sounds().CountOf("hit"), 2);
  // Silent shows are counted too: four shows, two sounds.
  EXPECT_EQ(LevelSession::Current()->fireworks, 4);
}

}  // namespace
