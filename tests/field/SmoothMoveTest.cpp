// Target markers of a Vertical level: counted once, and only a marker made in
// play flies to the counter.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "play/GameSceneFixture.h"
#include "scenes/GameTemplates.h"

namespace {

class SmoothMoveTest : public GameSceneFixture {
 protected:
  // Goes through the registered template, as opposed to building a star by hand, so the marker
  // carries whatever components the template gives it.
  platform::GameObject* MakeMarker(platform::Vec3 at) {
    return platform::Instantiate(platform::Resources::LoadTemplate("Prefabs/TargetStar"), at);
  }
};

TEST_F(SmoothMoveTest, AMarkerMadeBeforePlayCountsAtOnceAndStays) {
  LoadLevel();
  RunUntilPreTutorial();
  const int before = Field().TargetCounter;
  platform::Ref<platform::GameObject> marker = MakeMarker({1, 2, 0});
  // Longer than the 1.3 seconds in which the marker of the next test reaches the counter, so a
  // flight would show by now.
  RunSeconds(2);
  EXPECT_EQ(Field().TargetCounter, before + 1);
  ASSERT_TRUE(marker);
  // Child 0 is the part that flies in the next test; here it must still be at the x = 1 where it
  // was made.
  EXPECT_NEAR(marker->transform().GetChild(0)->position().x, 1, 1e-4);
  EXPECT_EQ(marker->transform().parent(), &Find("-Meshes")->transform())
      << "it scrolls with the field";
}

TEST_F(SmoothMoveTest, AMarkerMadeInPlayDipsFliesToTheCounterAndGoes) {
  LoadLevel();
  StartPlaying();
  engine.Step();
  const int before = Field().TargetCounter;
  platform::Ref<platform::GameObject> marker = MakeMarker({1, 2, 0});
  engine.Step();
  EXPECT_EQ(Field().TargetCounter, before + 1) << "counted when the flight starts";
  // A plain pointer into the marker, so it is read only while the marker still exists.
  platform::Transform* star = marker->transform().GetChild(0);

  RunSeconds(0.2f);
  // It was made at y = 2, so after 0.2 seconds it must have dropped by more than 1.
  EXPECT_LT(star->position().y, 2 - 1) << "it dips first";
  RunSeconds(1.1f);
  ASSERT_TRUE(marker) << "it rests on the counter until its time is up";
  const platform::Vec3 counter = mainscript::kTargetCounterPos;
  EXPECT_NEAR(star->position().x, counter.x, 1e-3);
  EXPECT_NEAR(star->position().y, counter.y, 1e-3);
  // About 2.7 seconds have passed in all (0.2 + 1.1 + 1.4), and the marker must have been
  // destroyed.
  RunSeconds(1.4f);
  EXPECT_FALSE(marker);
  // Arriving and being destroyed must not count the marker a second time.
  EXPECT_EQ(Field().TargetCounter, before + 1);
}

}  // namespace
