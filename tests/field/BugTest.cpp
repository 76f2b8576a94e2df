// Spiders: their kind from the combo, the jump to a place, the strikes of
// falling balls (points, sounds, the extra ball) and the jump away.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "balls/ShotSceneFixture.h"
#include "field/Bug.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/SpriteRenderer.h"

namespace {

class BugTest : public ShotSceneFixture {
 protected:
  // Looks exactly two levels down: the children of "Spiders" are places, and a spider counts only
  // while it hangs under one. A spider that has left its place drops out of this list even though
  // its object still exists. The order is that of the places, not of arrival.
  std::vector<Bug*> Spiders() const {
    std::vector<Bug*> found;
    for (GameObject* place : Find("Spiders")->transform().children()) {
      for (GameObject* child : place->transform().children()) {
        if (Bug* spider = child->GetComponent<Bug>()) found.push_back(spider);
      }
    }
    return found;
  }

  // Plays the level with its two opening spiders landed and solid.
  void PlayWithLandedSpiders() {
    PlayLevel(kTwoRowsOfBalls);
    // Waits for both opening spiders, at most 300 frames, so the strike tests below start from
    // solid spiders at rest.
    ASSERT_TRUE(RunUntil([this] { return Landed(2); }, 300));
  }

  // Needs exactly `count` spiders and none of them still a trigger. The size check matters, since
  // all_of is true for an empty list; a third spider on its way in makes Landed(2) false.
  bool Landed(size_t count) const {
    const std::vector<Bug*> spiders = Spiders();
    return spiders.size() == count && std::all_of(spiders.begin(), spiders.end(), [](Bug* s) {
             return !s->GetComponent<platform::CircleCollider2D>()->isTrigger();
           });
  }

  // A strike as the physics would report it: `b` touches `spider` now.
  static void Strike(Bug& spider, GameObject& b) {
    // The handler is called directly, with only gameObject filled in. No engine step passes, so
    // several strikes in a row happen in the same frame and their effects can be read straight
    // after each call.
    platform::Collision2D hit;
    hit.gameObject = &b;
    spider.OnCollisionEnter(hit);
  }

  // The spider the next popping shot with this combo calls in.
  Bug* CallSpiderWithCombo(int combo) {
    // The newcomer may take a place anywhere in the list, so it is found by comparing with the
    // list from before the step, not by taking the last one. Null means that no new spider was on
    // a place after one step.
    const std::vector<Bug*> before = Spiders();
    Field().SetComboCount(combo);
    engine.Step();
    for (Bug* spider : Spiders()) {
      if (std::find(before.begin(), before.end(), spider) == before.end()) return spider;
    }
    return nullptr;
  }
};

struct KindCase {
  int combo;
  int kind;
  const char* look;
};

class SpiderKindTest : public BugTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SpiderKindTest, TheComboAtItsCallGivesItsKindAndLook) {
  PlayLevel(kTwoRowsOfBalls);
  Bug* spider = CallSpiderWithCombo(GetParam().combo);
  ASSERT_NE(spider, nullptr);
  EXPECT_EQ(spider->color, GetParam().kind);
  EXPECT_EQ(spider->GetComponent<platform::SpriteRenderer>()->sprite, GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(
    Combos, SpiderKindTest,
    ::testing::Values(KindCase{4, 0, "spider"}, KindCase{6, 1, "spider_orange"},
                      KindCase{10, 2, "spider_crowned"}, KindCase{15, 2, "spider_crowned"}),
    [](const auto& testInfo) { return "Combo" + std::to_string(testInfo.param.combo); });

TEST_F(BugTest, OpeningSpidersArePlainAndTurnSolidOnlyOnLanding) {
  PlayLevel(kTwoRowsOfBalls);
  const std::vector<Bug*> spiders = Spiders();
  ASSERT_EQ(spiders.size(), 2u) << "each spider takes its place as soon as it sets off";
  for (Bug* spider : spiders) {
    EXPECT_EQ(spider->color, 0);
    EXPECT_TRUE(spider->GetComponent<platform::CircleCollider2D>()->isTrigger())
        << "balls pass through a spider on its way in";
  }
  RunSeconds(2.6f);
  EXPECT_TRUE(Landed(2));
  for (Bug* spider : Spiders()) {
    // The position is measured from the place the spider hangs under, so landing means reaching
    // that place's origin.
    EXPECT_NEAR(spider->transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(spider->transform().localPosition().y, 0, 1e-4);
  }
}

TEST_F(BugTest, ASpiderWithNoFreePlaceNeverComes) {
  PlayLevel(kTwoRowsOfBalls);
  // Four calls on top of the two opening spiders make six, which leaves no place for the one
  // instantiated by hand below.
  for (int combo : {1, 2, 4, 7}) CallSpiderWithCombo(combo);
  ASSERT_EQ(Spiders().size(), 6u);
  platform::Ref<GameObject> extra = platform::Instantiate(creatorBall::Instance->bug, {0, 0, 0});
  engine.Step();
  engine.Step();
  EXPECT_FALSE(extra);
  EXPECT_EQ(Spiders().size(), 6u);
}

TEST_F(BugTest, OneBallsStrikesScoreMoreFromTheSecondSpiderOn) {
  PlayWithLandedSpiders();
  std::vector<Bug*> spiders = Spiders();
  Bug* third = CallSpiderWithCombo(1);
  ASSERT_NE(third, nullptr);
  spiders[1]->ChangeColor(1);
  GameObject* b = BallAt(0, 0);
  b->GetComponent<ball>()->StartFall();
  std::vector<int> gains;
  // The same ball strikes all three, and the score is read anew before each strike. The first pays
  // 25; the third, with its look left unchanged, pays 50; the second, turned orange, pays 100.
  for (Bug* spider : {spiders[0], spiders[1], third}) {
    const int before = mainscript::Score();
    Strike(*spider, *b);
    gains.push_back(mainscript::Score() - before);
  }
  EXPECT_EQ(gains, (std::vector<int>{25, 100, 50}));
}

TEST_F(BugTest, TheCrownedSpiderDropsOneExtraBallThenTurnsOrange) {
  PlayWithLandedSpiders();
  Bug& spider = *Spiders()[0];
  spider.ChangeColor(2);
  const int fallenBefore = FieldStats::fallen;
  Strike(spider, *BallAt(0, 0));
  EXPECT_EQ(FieldStats::fallen - fallenBefore, 1) << "one extra ball drops from the spider";
  EXPECT_EQ(spider.color, 1);
  EXPECT_EQ(spider.GetComponent<platform::SpriteRenderer>()->sprite, "spider_orange");
  // A different ball strikes this time, so the missing extra ball comes from the spider's new kind
  // and not from a ball that has already struck.
  Strike(spider, *BallAt(0, 1));
  EXPECT_EQ(FieldStats::fallen - fallenBefore, 1) << "an orange spider drops nothing";
}

TEST_F(BugTest, SixStrikesAtOnceSoundFourTimesAndScoreSixTimes) {
  PlayWithLandedSpiders();
  const int soundsBefore = backend.sounds().CountOf("bug");
  const int hitsBefore = FieldStats::bugHits;
  Bug& spider = *Spiders()[0];
  // Six different balls strike with no step between them, so all six fall inside one sound window:
  // four are heard, but each one counts as a hit.
  for (int column = 0; column < 6; ++column) Strike(spider, *BallAt(0, column));
  EXPECT_EQ(backend.sounds().CountOf("bug") - soundsBefore, 4);
  EXPECT_EQ(FieldStats::bugHits - hitsBefore, 6);
  RunSeconds(0.35f);
  EXPECT_EQ(Field().bugSounds, 0) << "the count falls back once the window has passed";
}

TEST_F(BugTest, SomethingThatIsNotABallGetsNoReaction) {
  PlayWithLandedSpiders();
  GameObject* stone = BallAt(0, 0);
  // Only the name changes. The object keeps its ball component, so the reaction hinges on the
  // name.
  stone->SetName("stone");
  const int before = mainscript::Score();
  Strike(*Spiders()[0], *stone);
  EXPECT_EQ(mainscript::Score(), before);
  EXPECT_EQ(FieldStats::bugHits, 0);
}

TEST_F(BugTest, AFallingBallReallyStrikesALandedSpider) {
  PlayWithLandedSpiders();
  Bug& spider = *Spiders()[0];
  GameObject* b = BallAt(0, 0);
  b->GetComponent<ball>()->StartFall();
  // Here the physics has to report the touch itself: the ball starts 1.2 above the spider and
  // slightly to one side, and must hit within 60 frames.
  b->transform().SetPosition(spider.transform().position() + Vec3{0.1f, 1.2f, 0});
  const int before = mainscript::Score();
  ASSERT_TRUE(RunUntil([] { return FieldStats::bugHits > 0; }, 60));
  EXPECT_GE(mainscript::Score() - before, Bug::kBaseScore);
}

TEST_F(BugTest, ASpiderSentAwayJumpsOffAndIsGoneAfterItsLeap) {
  PlayWithLandedSpiders();
  Bug& spider = *Spiders()[0];
  // Held as a Ref, which turns false once the object is destroyed. After MoveOut the spider can no
  // longer be found through Spiders().
  platform::Ref<GameObject> leaving = &spider.gameObject();
  spider.MoveOut();
  EXPECT_EQ(Spiders().size(), 1u) << "its place is free at once";
  RunSeconds(1.0f);
  ASSERT_TRUE(leaving);
  EXPECT_GT(leaving->transform().position().y, 0) << "on its way up";
  // That makes 1.75 seconds in all: still alive after the first second, gone by the end.
  RunSeconds(0.75f);
  EXPECT_FALSE(leaving);
}

}  // namespace
