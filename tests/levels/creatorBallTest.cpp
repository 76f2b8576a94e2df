/*
 * Runs small level texts through the level builder and reads the outcome off the field: where
 * cells and balls land, how the field scrolls in or turns, which ball colours and spiders come,
 * and what an unreadable level leaves behind. The helpers at the top write the level text, and the
 * fixture loads it as level 3. The scroll tests load and step by themselves, because the balls
 * appear in the first frame and their height has to be read before the field moves. The last test
 * hangs a probe on the builder's object to look inside the frame in which the level is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "balls/ColorBallScript.h"
#include "balls/ball.h"
#include "field/Bug.h"
#include "levels/LockLevelRounded.h"
#include "levels/creatorBall.h"
#include "menus/LevelNotice.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "play/GameSceneFixture.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"
#include "vocabulary/ObjectNames.h"

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr float kNear = 1e-3f;
constexpr int kLevel = 3;
// No such level is shipped.
constexpr int kMissingLevel = 9999;

std::string Level(int mode, const std::string& rows) {
  // An Animals level needs a target total to be read at all.
  return "MODE " + std::to_string(mode) + (mode == 2 ? "\nTARGETS 6" : "") +
         "\nSIZE 11/70\nLIMIT 0/25\nCOLOR LIMIT 3\nSTARS 100/200/300\n" + rows;
}

// `count` full rows of three colours.
std::string Rows(int count) {
  std::string rows;
  for (int r = 0; r < count; ++r) {
    // Odd rows are shifted by one colour, so no cell has the colour of the cell in the same column
    // one row up or down.
    rows += r % 2 == 0 ? "1 2 3 1 2 3 1 2 3 1 2\n" : "2 3 1 2 3 1 2 3 1 2 3\n";
  }
  return rows;
}

float LowestBallY(const std::vector<GameObject*>& balls) {
  // An empty list returns this 100, which would pass for a very high field, so callers need balls
  // on the field first.
  float lowest = 100;
  for (GameObject* b : balls) lowest = std::min(lowest, b->transform().position().y);
  return lowest;
}

class creatorBallTest : public GameSceneFixture {
 protected:
  void StartLevel(const std::string& text) { OpenLevel(text, kLevel); }

  int CountNamed(std::string_view name) const {
    int n = 0;
    for (const auto& object : engine.objects()) {
      // The list is filtered by IsAlive so that an object already destroyed but still listed is
      // not counted.
      if (object->IsAlive() && object->name() == name) ++n;
    }
    return n;
  }
  std::vector<Bug*> Spiders() const { return engine.FindObjectsOfType<Bug>(); }
};

TEST_F(creatorBallTest, EmptyTopCellsOfAVerticalLevelHoldTargetStarsAndTopBallsAreTargets) {
  // The first row has four zeros and seven colours, which gives the 4 stars and 7 targets expected
  // below. The second row is full, so a target there would show up as a lower one.
  StartLevel(Level(0, "1 0 2 0 3 0 1 0 2 3 1\n1 2 3 1 2 3 1 2 3 1 2\n"));

  EXPECT_EQ(CountNamed("TargetStar"), 4);
  int topTargets = 0, lowerTargets = 0;
  const float topY = Builder().GetSquare(0, 0)->transform().position().y;
  for (GameObject* b : GridBalls()) {
    // A ball belongs to the top row when it is level with cell (0, 0); the balls are not asked for
    // their row.
    const bool top = std::abs(b->transform().position().y - topY) < kNear;
    if (b->GetComponent<ball>()->isTarget) (top ? topTargets : lowerTargets)++;
  }
  EXPECT_EQ(topTargets, 7);
  EXPECT_EQ(lowerTargets, 0);
}

TEST_F(creatorBallTest, ARoundedLevelSitsFourRowsLowerTurnsAndDoesNotScroll) {
  StartLevel(Level(1, "1 1 1 1 1 7 1 1 1 1 1\n"));
  engine.RunFrames(120);

  GameObject* field = Find(object_names::kMeshesParent);
  EXPECT_NEAR(field->transform().position().y, creatorBall::kRoundedLift, kNear);
  EXPECT_NE(field->GetComponent<LockLevelRounded>(), nullptr);
  // Without a parent the border keeps its place when the field object moves or turns.
  EXPECT_EQ(Find("TopBorder")->transform().parent(), nullptr);
  // The text has a single row, yet its first ball must sit on the cell of grid row 4: four rows
  // lower than written.
  const Vec3 cell = Builder().GetSquare(4, 0)->transform().position();
  const auto balls = GridBalls();
  ASSERT_EQ(balls.size(), 11u);
  EXPECT_NEAR(Vec3::Distance(balls[0]->transform().position(), cell), 0, kNear);
  EXPECT_EQ(State(), GameState::PreTutorial);
}

TEST_F(creatorBallTest, OpeningScrollBringsOnlyLowFieldsUp) {
  struct Case {
    int rows;
    bool lifted;
  };
  // Two rows hang well above -1.3: no move. Twelve reach below it, and the
  // lowest ball comes up to 1.2.
  for (const Case& c : {Case{2, false}, Case{12, true}}) {
    SCOPED_TRACE(c.rows);
    LoadLevel(Level(0, Rows(c.rows)), kLevel);
    // The first frame makes the balls. Their height is taken right after it, before the opening
    // has moved the field.
    engine.Step();
    const float lowestBefore = LowestBallY(GridBalls());
    // Guards the case table: if the scroll line or the row spacing changes, this stops the test
    // here instead of letting a case check the wrong branch.
    ASSERT_EQ(lowestBefore < creatorBall::kScrollLine, c.lifted);
    RunUntilPreTutorial();
    // A further second after the opening has ended shows that the field has come to rest.
    engine.RunFrames(60);

    EXPECT_NEAR(LowestBallY(GridBalls()), c.lifted ? 1.2f : lowestBefore, 0.01f);
    EXPECT_EQ(State(), GameState::PreTutorial);
  }
}

// A field the opening lifts first stays put with its top in view, then glides
// up without overshooting, and play waits until it is in place.
TEST_F(creatorBallTest, ATallFieldOpensOnItsTopThenGlidesToItsPlace) {
  LoadLevel(Level(0, Rows(12)), kLevel);
  engine.Step();  // the balls are made
  GameObject* field = Find(object_names::kMeshesParent);
  const float startY = field->transform().position().y;
  // Balls move with the field, so the field has to rise by as much as the lowest ball lacks to
  // 1.2. With that ball at -3, the place would be 4.2 above the start.
  const float placeY = startY + 1.2f - LowestBallY(GridBalls());
  ASSERT_GT(placeY, startY + 1) << "the field must be low enough to be lifted";

  int framesAtTop = 0;
  float lastY = startY;
  for (int frame = 0; frame < 180; ++frame) {
    engine.Step();
    const float y = field->transform().position().y;
    EXPECT_GE(y, lastY - kNear) << "the opening never moves the field back down";
    EXPECT_LE(y, placeY + kNear) << "nor past its place";
    // As the field never moves down, this counts the frames before the glide begins.
    if (y <= startY + kNear) ++framesAtTop;
    if (y < placeY - kNear) {
      EXPECT_EQ(State(), GameState::BlockedGame) << "nothing starts while it is still gliding";
    }
    lastY = y;
  }
  // Most of a second on the top at 60 frames a second.
  EXPECT_GE(framesAtTop, 45);
  EXPECT_NEAR(lastY, placeY, kNear);
  EXPECT_EQ(State(), GameState::PreTutorial);
}

TEST_F(creatorBallTest, CatapultBallTakesAFieldColourOnlyWhilePlaying) {
  struct Case {
    GameState state;
    bool goneColourMayCome;
  };
  for (const Case& c : {Case{GameState::PreTutorial, true}, Case{GameState::Playing, false}}) {
    SCOPED_TRACE(GameStateName(c.state));
    // Blue and red make the palette; then blue leaves the field.
    StartLevel(Level(0, "1 3 3 3 3 3 3 3 3 3 1\n"));
    // Removing the balls and stepping once brings colorsDict down to red alone, while the level's
    // palette still has blue.
    for (GameObject* b : GridBalls()) {
      if (b->CompareTag("blue")) platform::DestroyImmediate(b);
    }
    engine.Step();
    ASSERT_EQ(mainscript::colorsDict.size(), 1u);
    SetState(c.state);

    const Vec3 catapult = Find(object_names::kCatapultBox)->transform().position();
    std::set<std::string> tags;
    // Forty draws make a chance result negligible: with two equally likely colours, one of them
    // would be missed with a probability of 0.5 to the 40th.
    for (int i = 0; i < 40; ++i) {
      tags.insert(Builder().createBall(catapult, BallColor::random, true, 1)->tag());
    }
    EXPECT_EQ(tags.count("blue") == 1, c.goneColourMayCome);
    EXPECT_EQ(tags.count("red"), 1u);
  }
}

TEST_F(creatorBallTest, AtMostSixSpidersThenAPlainOneIsRecoloured) {
  StartLevel(Level(0, "1 2 3 1 2 3 1 2 3 1 2\n"));
  engine.Step();
  ASSERT_EQ(Spiders().size(), 2u);  // the two of the level's start
  // Two spiders from the start and these four make six, the limit. The next request must therefore
  // recolour a spider instead of adding one.
  for (int i = 0; i < 4; ++i) Builder().CreateBug({0, -3, 0}, 1);
  engine.Step();
  ASSERT_EQ(Spiders().size(), 6u);

  Builder().CreateBug({0, -3, 0}, 1);
  engine.Step();
  auto spiders = Spiders();
  EXPECT_EQ(spiders.size(), 6u);
  EXPECT_EQ(std::count_if(spiders.begin(), spiders.end(), [](Bug* s) { return s->color == 1; }), 1);

  // With every spider coloured 2 there is no plain one left, so the following request for colour 1
  // must change nothing.
  for (Bug* s : spiders) s->ChangeColor(2);
  Builder().CreateBug({0, -3, 0}, 1);
  engine.Step();
  spiders = Spiders();
  EXPECT_EQ(spiders.size(), 6u);
  EXPECT_TRUE(std::all_of(spiders.begin(), spiders.end(), [](Bug* s) { return s->color == 2; }));
}

TEST_F(creatorBallTest, WheelTurnsAgainstTheSideTheShotStuckOn) {
  StartLevel(Level(1, "1 1 1 1 1 7 1 1 1 1 1\n"));
  engine.Step();
  LockLevelRounded& wheel = *LockLevelRounded::Instance;
  const Vec3 centre = wheel.transform().position();
  // Offset of the sticking point from the wheel's centre, and the sign its turning angle must
  // have.
  struct Case {
    float dx, dy;
    int sign;
  };
  // Right of the centre turns by the negated angle; on the line towards the catapult not at all.
  for (const Case& c : {Case{1, 1, -1}, Case{-1, 1, 1}, Case{0, -1, 0}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    const int creaksBefore = backend.sounds().CountOf(SoundBase::Instance->kreakWheel);
    wheel.Rotate({}, centre + Vec3{c.dx, c.dy, 0});
    if (c.sign == 0) {
      EXPECT_NEAR(wheel.angle, 0, kNear);
    } else {
      EXPECT_GT(wheel.angle * static_cast<float>(c.sign), 0);
    }
    // The creak is heard once for each stick, even when the angle is zero and the wheel stays
    // where it is.
    EXPECT_EQ(backend.sounds().CountOf(SoundBase::Instance->kreakWheel), creaksBefore + 1);
  }
}

TEST_F(creatorBallTest, SecondStickStartsFromTheCurrentRotation) {
  StartLevel(Level(1, "1 1 1 1 1 7 1 1 1 1 1\n"));
  engine.Step();
  LockLevelRounded& wheel = *LockLevelRounded::Instance;
  const Vec3 centre = wheel.transform().position();
  wheel.Rotate({}, centre + Vec3{1, 1, 0});
  const float firstTarget = wheel.newRot.ZAngle();
  engine.RunFrames(5);
  const float reached = wheel.transform().rotation().ZAngle();
  // The wheel must still be on its way. Had it arrived, a turn counted from the old target could
  // not be told from one counted from the current rotation.
  ASSERT_LT(std::abs(reached), std::abs(firstTarget));  // eased part of the way

  wheel.Rotate({}, centre + Vec3{1, 1, 0});
  // The new target is the rotation reached less the angle. With 10 degrees reached and an angle of
  // -40 it is 50, whatever the first target was.
  EXPECT_NEAR(wheel.newRot.ZAngle(), reached - wheel.angle, 0.01f);
}

// Sees the builder's work before the end of the frame in which it left the level.
struct BuildSeen {
  size_t cells = 0;
  size_t balls = 0;
};
class BuildProbe : public platform::Behaviour {
 public:
  explicit BuildProbe(BuildSeen& seen) : seen_(seen) {}
  void LateUpdate() override {
    if (creatorBall* builder = creatorBall::Instance.get()) seen_.cells = builder->squares.size();
    if (GameObject* container = platform::Engine::Get().Find(object_names::kBallsParent)) {
      seen_.balls = container->transform().children().size();
    }
  }

 private:
  // Refers to a struct of the test, because the counts are read after the probe's own scene has
  // been left.
  BuildSeen& seen_;
};

TEST_F(creatorBallTest, AnUnreadableLevelLeavesForTheMapWithANoticeAndBuildsNothing) {
  struct Case {
    const char* name;
    int level;
    std::string text;  // served as the level's file; none when empty
    std::string logged;
  };
  const Case cases[] = {
      {"missing", kMissingLevel, "", "Levels/9999: "},
      {"bad token", kLevel, Level(0, "1 2 x 1 2 3 1 2 3 1 2\n"), "Levels/3: line 6"},
  };
  engine.RegisterScene("map", 1, [] {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A previous level's cells must not come back.
    LevelData::map.fill(2);
    // The missing level has no text to serve, so the level number is stored directly and the scene
    // loaded without LoadLevel.
    if (c.text.empty()) {
      platform::Prefs::SetInt(InitScriptName::InitScript::Keys::OpenLevel, c.level);
      engine.LoadSceneNow("game");
    } else {
      LoadLevel(c.text, c.level);
    }
    // 99 is a value the build cannot leave by accident: a zero afterwards proves that the probe
    // ran and found nothing built.
    BuildSeen seen{99, 99};
    Find(object_names::kCreator)->AddComponent<BuildProbe>(seen);
    ::testing::internal::CaptureStderr();
    engine.Step();
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(seen.cells, 0u);
    EXPECT_EQ(seen.balls, 0u);
    // rfind with position 0 matches only at the very start, so this tests that the log begins with
    // the expected text.
    EXPECT_EQ(log.rfind(c.logged, 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line: " << log;
    EXPECT_EQ(LevelNotice::Take(), "Level " + std::to_string(c.level) + " could not be loaded");
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "map");
  }
}

}  // namespace
