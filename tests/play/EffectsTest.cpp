// The effects the game makes by resource path: a popped ball's burst and the
// target marker.
#include <vector>

#include "platform/SpriteRenderer.h"
#include "play/GameSceneFixture.h"

namespace {

class EffectsTest : public GameSceneFixture {};

TEST_F(EffectsTest, APopsBurstFliesOutFadesAndRemovesItself) {
  LoadLevel();
  StartPlaying();
  const platform::Template burstTemplate =
      platform::Resources::LoadTemplate("Particles/BubbleExplosion");
  ASSERT_TRUE(burstTemplate);
  const platform::Vec3 centre{0.5f, 1.0f, -20};
  // The reference lets the last check see that the burst is gone without touching a destroyed
  // object.
  const platform::Ref<platform::GameObject> burst = platform::Instantiate(burstTemplate, centre);
  std::vector<platform::SpriteRenderer*> drops =
      burst->GetComponentsInChildren<platform::SpriteRenderer>();
  // The loops below would pass on an empty list, so a minimum number of drops is required first.
  ASSERT_GE(drops.size(), 3u);

  RunSeconds(0.3f);
  for (platform::SpriteRenderer* drop : drops) {
    const platform::Vec3 at = drop->transform().position();
    EXPECT_GT((at - centre).xy().Length(), 0.2f) << "every drop flies out";
  }
  RunSeconds(0.35f);
  // This is 0.65 seconds in, while the burst still exists. The drop pointers must not be used
  // after the next wait, which ends at 1.15 seconds with the burst gone.
  for (platform::SpriteRenderer* drop : drops) EXPECT_LT(drop->color.a, 0.05f);

  RunSeconds(0.5f);
  EXPECT_FALSE(burst) << "the burst is gone after about a second";
}

TEST_F(EffectsTest, TheTargetMarkerCarriesTheStarOnItsChild) {
  LoadLevel();
  const platform::Template marker = platform::Resources::LoadTemplate("Prefabs/TargetStar");
  ASSERT_TRUE(marker);
  platform::GameObject* star = platform::Instantiate(marker, {1, 2, 0});
  // The renderer is looked up on the only child, so the child count must hold before GetChild(0)
  // is used.
  ASSERT_EQ(star->transform().childCount(), 1);
  auto* look = star->transform().GetChild(0)->gameObject().GetComponent<platform::SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->sprite, "target_star");
}

}  // namespace
