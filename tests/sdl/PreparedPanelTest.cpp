// A hidden panel got ready beforehand shows without rasterising anything in
// the frame it first shows.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/sdl/SdlBackend.h"
#include "support/DrawnInMemory.h"

namespace platform {
namespace {

// Counts what the backend rasterises around the frame in which a hidden panel is first activated.
// SetUp builds the panel and runs the engine while it is inactive, so both tests start from a
// scene that has not shown it. One test calls Prepare first and expects the counters to stand
// still in that frame; the other leaves the call out and expects them to rise, which shows that
// the saving comes from Prepare and not from SetUp.
class PreparedPanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { DrawInMemory(); }

  // A hidden panel on a canvas: a picture with a titled plate on it.
  void SetUp() override {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    panel = GameObject::Create("Panel", &canvas->transform());
    panel->AddComponent<RectTransform>()->sizeDelta = {500, 340};
    panel->AddComponent<Image>()->sprite = "pre_tutorial";
    GameObject* plate = GameObject::Create("Plate", &panel->transform());
    plate->AddComponent<RectTransform>()->sizeDelta = {300, 90};
    plate->AddComponent<Image>()->sprite = "title_plate";
    auto* title = plate->AddComponent<Text>();
    title->SetText("Get ready!");
    title->SetFontSize(38);
    panel->SetActive(false);
    // Runs only after the panel is inactive: frames drawn with it showing would rasterise its
    // pictures and title too early and spoil both tests' baselines.
    engine.RunFrames(2);
  }

  SdlBackend backend{InMemoryWindow()};
  // Declared after backend because it is built on it; members are destroyed in reverse, so the
  // engine goes first.
  Engine engine{backend};
  GameObject* panel = nullptr;
};

// Frames as many as it takes (a few seconds at most) for the art asked for to be made.
void RunUntilTheArtIsMade(Engine& engine, const SdlBackend& backend) {
  constexpr int kEnoughFrames = 600;
  for (int frame = 0; frame < kEnoughFrames && backend.spritesBeingMade(); ++frame) engine.Step();
}

TEST_F(PreparedPanelTest, ItsFirstFrameRasterisesNothing) {
  ASSERT_TRUE(backend.ok());
  const int spritesBefore = backend.spriteRasterCount();
  const int textsBefore = backend.textRasterCount();
  backend.Prepare(*panel);
  EXPECT_EQ(backend.textRasterCount(), textsBefore + 1) << "its title is set when asked";
  // Its pictures are made aside while it is still hidden.
  EXPECT_TRUE(backend.spritesBeingMade());
  RunUntilTheArtIsMade(engine, backend);
  EXPECT_FALSE(backend.spritesBeingMade());
  EXPECT_GT(backend.spriteRasterCount(), spritesBefore) << "its pictures were not made";
  const int sprites = backend.spriteRasterCount();
  const int texts = backend.textRasterCount();
  const int drawn = backend.framesDrawn();

  panel->SetActive(true);
  engine.Step();
  EXPECT_EQ(backend.framesDrawn(), drawn + 1);
  EXPECT_EQ(backend.spriteRasterCount(), sprites);
  EXPECT_EQ(backend.textRasterCount(), texts);
}

// Unprepared, its art is made aside and the last picture stays until it is whole.
TEST_F(PreparedPanelTest, UnpreparedItShowsOnlyOnceItsArtIsMade) {
  ASSERT_TRUE(backend.ok());
  const int sprites = backend.spriteRasterCount();
  const int texts = backend.textRasterCount();
  const int drawn = backend.framesDrawn();
  panel->SetActive(true);
  engine.Step();
  EXPECT_EQ(backend.framesDrawn(), drawn) << "its first frame must not show it half-drawn";
  EXPECT_EQ(backend.textRasterCount(), texts + 1);
  RunUntilTheArtIsMade(engine, backend);
  engine.Step();
  EXPECT_EQ(backend.framesDrawn(), drawn + 1);
  EXPECT_GT(backend.spriteRasterCount(), sprites);
}

}  // namespace
}  // namespace platform
