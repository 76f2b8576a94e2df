// Pots swallow the balls that fall into them and pay out their value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balls/ShotSceneFixture.h"
#include "field/Pot.h"
#include "platform/TextMesh.h"

namespace {

// Drops grid balls onto named pots and compares score, sounds, splashes and labels before and
// after. DropOnto places the balls and hands back a Ref for each, RunSeconds lets them land, and
// the Refs turn false as the pots swallow them. Score and sound counts are measured as
// differences, since loading and playing a level may already have added to them.
class PotTest : public ShotSceneFixture {
 protected:
  int Splashes() const {
    int count = 0;
    for (GameObject* object : engine.ActiveObjects()) count += object->name() == "PotSplash";
    return count;
  }

  Pot& PotNamed(const char* name) { return *engine.Find(name)->GetComponent<Pot>(); }

  // Lets one grid ball drop from just above each named pot, all at once.
  std::vector<platform::Ref<GameObject>> DropOnto(const std::vector<const char*>& pots) {
    // Takes the top row's balls from column 0 onwards, one for each pot. Each is set falling
    // before it is moved, so it is no longer part of the grid when it appears 1.2 above its pot.
    std::vector<platform::Ref<GameObject>> dropped;
    for (size_t i = 0; i < pots.size(); ++i) {
      GameObject* b = BallAt(0, static_cast<int>(i));
      b->GetComponent<ball>()->StartFall();
      b->transform().SetPosition(PotNamed(pots[i]).transform().position() + Vec3{0, 1.2f, 0});
      dropped.emplace_back(b);
    }
    return dropped;
  }
};

TEST_F(PotTest, FiveBallsAtOnceSplashFiveTimesButStartOnlyThreePops) {
  PlayLevel(kTwoRowsOfBalls);
  const int scoreBefore = mainscript::Score();
  const int popsBefore = backend.sounds().CountOf("pops");
  auto dropped = DropOnto({"Pot1", "Pot2", "Pot3", "Pot4", "Pot5"});
  RunSeconds(0.5f);
  for (const auto& b : dropped) EXPECT_FALSE(b) << "every ball that landed is gone";
  EXPECT_EQ(mainscript::Score() - scoreBefore, 100 + 50 + 200 + 50 + 100);
  // The cap applies to the sound alone: all five landings still pay, 500 points together.
  EXPECT_EQ(backend.sounds().CountOf("pops") - popsBefore, 3);
}

TEST_F(PotTest, EachLandingSplashesAndShowsItsPointsOnce) {
  PlayLevel(kTwoRowsOfBalls);
  auto dropped = DropOnto({"Pot1", "Pot2", "Pot3", "Pot4", "Pot5"});
  RunSeconds(0.3f);
  EXPECT_EQ(Splashes(), 5);
  // One label for each landing; a ball paid twice would leave more than five.
  EXPECT_EQ(engine.Find("CanvasScore")->transform().childCount(), 5);
  RunSeconds(2.0f);
  EXPECT_EQ(Splashes(), 0) << "each splash goes within 2 s";
}

TEST_F(PotTest, ADoubledScoreDoublesTheLabelAndThePayout) {
  PlayLevel(kTwoRowsOfBalls);
  Pot& side = PotNamed("Pot2");
  ASSERT_EQ(side.score, 50);
  // The step below refreshes the label: 50 * 2 = 100. The payout has to use the same factor, so
  // the one ball adds 100.
  Field().doubleScore = 2;
  engine.Step();
  EXPECT_EQ(side.label->text(), "100");
  const int scoreBefore = mainscript::Score();
  DropOnto({"Pot2"});
  RunSeconds(0.5f);
  EXPECT_EQ(mainscript::Score() - scoreBefore, 100);
  Field().doubleScore = 1;
  engine.Step();
  EXPECT_EQ(side.label->text(), "50");
}

TEST_F(PotTest, SomethingThatIsNotABallJustRestsOnThePot) {
  PlayLevel(kTwoRowsOfBalls);
  const Pot& middle = PotNamed("Pot3");
  GameObject* b = BallAt(0, 0);
  // Only the name changes; the object is still a falling ball with the same component. A pot
  // therefore has to go by the name when it decides what to swallow.
  b->SetName("stone");
  b->GetComponent<ball>()->StartFall();
  b->transform().SetPosition(middle.transform().position() + Vec3{0, 1.2f, 0});
  platform::Ref<GameObject> stone = b;
  const int scoreBefore = mainscript::Score();
  RunSeconds(0.5f);
  EXPECT_TRUE(stone);
  EXPECT_EQ(mainscript::Score(), scoreBefore);
}

}  // namespace
