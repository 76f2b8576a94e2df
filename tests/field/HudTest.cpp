// The HUD around the counters: the score bar and its star markers, the
// target's picture and description, and the mission bookkeeping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/MissionManager.h"
#include "field/ProgressBarScript.h"
#include "levels/LevelData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/GameSceneFixture.h"
#include "play/mainscript.h"

namespace {

using platform::GameObject;

// A bar of its own, `width` reference pixels wide, with the two markers.
class ScoreBarTest : public ::testing::Test {
 protected:
  // The thresholds are static and outlive each test's engine, so they are zeroed here to keep one
  // bar's stars out of the next test.
  void TearDown() override { LevelData::star1 = LevelData::star2 = LevelData::star3 = 0; }

  // Sets the thresholds before loading a scene that holds only the bar, so they are in place when
  // the script starts. The single step lets it start before Instance is handed back.
  ProgressBarScript& MakeBar(float width, int star1, int star2, int star3) {
    LevelData::star1 = star1;
    LevelData::star2 = star2;
    LevelData::star3 = star3;
    engine.RegisterScene("bar", 0, [width] {
      GameObject* bar = GameObject::Create("Bar");
      bar->AddComponent<platform::RectTransform>()->sizeDelta = {width, 30};
      // The slider begins full, so an empty bar afterwards is the script's doing and not a
      // default.
      bar->AddComponent<platform::Slider>()->SetValueWithoutNotify(1);
      for (const char* name : {"Star1", "Star2"}) {
        GameObject::Create(name, &bar->transform())->AddComponent<platform::RectTransform>();
      }
      // Added last, when the bar's rectangle, its slider and both marker children already exist.
      bar->AddComponent<ProgressBarScript>();
    });
    engine.LoadSceneNow("bar");
    engine.Step();
    return *ProgressBarScript::Instance;
  }

  float MarkerX(const char* name) {
    return engine.Find("Bar")
        ->transform()
        .Find(name)
        ->gameObject()
        .GetComponent<platform::RectTransform>()
        ->anchoredPosition.x;
  }
  float Value() { return ProgressBarScript::Instance->slider->value(); }

  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};

// Percentages are cut to whole numbers, not rounded. 1000 of 3000 gives 33 %, which is 99 of 300
// and, less half the width, -51. 2000 of 3000 gives 66 %, so 198 - 150 = 48, where rounding up to
// 67 % would give 51.
TEST_F(ScoreBarTest, MarkersSitAtTheirWholePercentOfTheBar) {
  MakeBar(300, 1000, 2000, 3000);
  EXPECT_FLOAT_EQ(MarkerX("Star1"), -51) << "33 % of 300, from the middle";
  EXPECT_FLOAT_EQ(MarkerX("Star2"), 48) << "66 % of 300, from the middle";
}

TEST_F(ScoreBarTest, TheBarNeverOverfillsAndEmptiesWhenReportedFull) {
  ProgressBarScript& bar = MakeBar(300, 1000, 2000, 3000);
  EXPECT_FLOAT_EQ(Value(), 0) << "a new bar starts empty";
  // A fraction above 1 is capped at maxWidth. The next UpdateDisplay replaces the value, while
  // AddValue adds to it: 0.25 + 0.5 = 0.75.
  bar.UpdateDisplay(1.7f);
  EXPECT_FLOAT_EQ(Value(), bar.maxWidth);
  bar.UpdateDisplay(0.25f);
  bar.AddValue(0.5f);
  EXPECT_FLOAT_EQ(Value(), 0.75f);
  EXPECT_FALSE(bar.IsFull());
  bar.AddValue(0.5f);
  // IsFull changes what it reports on: when it answers true it also empties the bar, so the value
  // has to be read after it and a second call would not answer true again.
  EXPECT_TRUE(bar.IsFull());
  EXPECT_FLOAT_EQ(Value(), 0) << "reported full once, then emptied";
}

TEST_F(ScoreBarTest, ALevelWithoutThresholdsHidesTheMarkersAndShowsNoFill) {
  ProgressBarScript& bar = MakeBar(300, 0, 0, 0);
  EXPECT_FALSE(engine.Find("Bar")->transform().Find("Star1")->gameObject().activeSelf());
  // With all thresholds at 0 there is no top score to measure against, and the fraction has to
  // come out as an empty bar.
  bar.UpdateDisplay(mainscript::ProgressFraction());
  EXPECT_FLOAT_EQ(Value(), 0);
}

class HudSceneTest : public GameSceneFixture {
 protected:
  // Gives null when the HUD has no such child; the HUD itself must be in the loaded scene.
  GameObject* HudChild(std::string_view name) {
    platform::Transform* found = Find("HUD")->transform().Find(name);
    return found ? &found->gameObject() : nullptr;
  }
};

TEST_F(HudSceneTest, TheFieldFillsTheScoreBarAndLightsItsStars) {
  LoadLevel();
  StartPlaying();
  engine.Step();
  ASSERT_TRUE(ProgressBarScript::Instance);
  // The score is set directly, and one step carries it to the bar and the stars. 150 lies past the
  // first star's threshold but short of the second's.
  mainscript::SetScore(150);
  engine.Step();
  EXPECT_FLOAT_EQ(ProgressBarScript::Instance->slider->value(), 0.5f) << "150 of 300";
  EXPECT_TRUE(Field().starsObject[0]->activeSelf());
  EXPECT_FALSE(Field().starsObject[1]->activeSelf());
}

struct ModeLook {
  const char* name;
  std::string_view level;
  const char* icon;
  const char* description;
};

class TargetLookTest : public HudSceneTest, public ::testing::WithParamInterface<ModeLook> {};

TEST_P(TargetLookTest, TheTargetShowsItsPictureAndWhatToDo) {
  LoadLevel(GetParam().level);
  engine.Step();
  engine.Step();
  EXPECT_EQ(HudChild("TargetIcon")->GetComponent<platform::Image>()->sprite, GetParam().icon);
  EXPECT_EQ(HudChild("TargetDescription")->GetComponent<platform::Text>()->text(),
            GetParam().description);
  // The start card says it too, on the strip under its picture.
  GamePlay::GetPreTutorialReady();
  EXPECT_EQ(CanvasChild("PreTutorial/TargetDescription")->GetComponent<platform::Text>()->text(),
            GetParam().description);
}

// The first row has the eleven entries that SIZE gives as its width; the second stops after its
// sixth entry, the A. The view points at a string literal, so the test cases can keep it for the
// whole run.
constexpr std::string_view kAnimalsLevel =
    "MODE 2\nSIZE 11/2\nLIMIT 0/10\nCOLOR LIMIT 2\nSTARS 100/200/300\n1 2 1 2 1 2 1 2 1 2 1\n"
    "0 0 0 0 0 A\n";

INSTANTIATE_TEST_SUITE_P(
    Modes, TargetLookTest,
    ::testing::Values(ModeLook{"Vertical", kSmallLevel, "target_star", "Clear the top"},
                      ModeLook{"Rounded", kSmallWheel, "target_chicken", "Rescue the chicken"},
                      ModeLook{"Animals", kAnimalsLevel, "target_animal", "Rescue the cubs"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The longest goal fills its line: the line ends clear of the screen's right
// edge, as far in as the HUD's other texts.
TEST_F(HudSceneTest, TheGoalLineEndsClearOfTheScreensRightEdge) {
  constexpr float kMarginPixels = 12;  // of the 450-pixel-wide test screen
  LoadLevel(kSmallWheel);
  engine.Step();
  // ScreenRect is in screen pixels, like the margin: on the 450 pixel screen the line may reach
  // 438 at most.
  const platform::Rect line =
      HudChild("TargetDescription")->GetComponent<platform::RectTransform>()->ScreenRect();
  EXPECT_LE(line.max().x, engine.backend().screenWidth() - kMarginPixels);
}

// The lost card cheers "So close!" only when at least half the targets were reached.
TEST_F(HudSceneTest, TheLostCardSaysSoCloseOnlyWhenItWas) {
  struct Case {
    const char* name;
    std::string_view level;
    int reached;
    const char* line;
  };
  // 2 of 6 and 3 of 6 sit on either side of the boundary, and exactly half already counts as
  // close. The wheel has a single goal, so with the chicken not freed nothing was reached.
  const Case cases[] = {
      {"0 of 6", kSmallLevel, 0, "Not this time. Try it once more!"},
      {"2 of 6", kSmallLevel, 2, "Not this time. Try it once more!"},
      {"3 of 6", kSmallLevel, 3, "So close! Try it once more."},
      {"5 of 6 animals", kAnimalsLevel, 5, "So close! Try it once more."},
      {"the chicken never freed", kSmallWheel, 0, "Not this time. Try it once more!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadLevel(c.level);
    engine.Step();
    // The count must be in place before the card is shown, because the line is read right after
    // SetActive with no step between. Each case loads its level anew, so the card starts closed.
    Field().SetTargetCounter1(c.reached);
    CanvasChild("MenuGameOver")->SetActive(true);
    EXPECT_EQ(CanvasChild("MenuGameOver/Image/Cheer")->GetComponent<platform::Text>()->text(),
              c.line);
  }
}

struct MissionCase {
  const char* name;
  std::vector<Mission> requested;
  std::vector<Mission> reached;
  bool won;
};

class MissionTest : public ::testing::TestWithParam<MissionCase> {
 protected:
  // The requested list is static, so it would otherwise reach into later tests.
  void TearDown() override { LevelData::requestMissions.clear(); }
};

// AddScore is called once for each reached entry, so amounts of one kind have to add up across
// calls and may come in another order than requested.
TEST_P(MissionTest, IsWinWhenEveryRequestedMissionIsReached) {
  LevelData::requestMissions = GetParam().requested;
  MissionManager missions;
  missions.InitScore(GetParam().requested);
  for (const Mission& reached : GetParam().reached) missions.AddScore(reached.amount, reached.type);
  EXPECT_EQ(missions.IsWin(), GetParam().won);
  // Building a manager is enough to make it the Instance, with no scene or engine around it.
  EXPECT_EQ(MissionManager::Instance, &missions);
}

// An empty request is won at once. In BothReached the stars arrive as 1 + 1 = 2 after the
// entities; in SecondShort 2 of 3 entities lose although the stars are complete. Five of a kind
// nobody asked for leave the one requested star at 0.
INSTANTIATE_TEST_SUITE_P(
    Lists, MissionTest,
    ::testing::Values(
        MissionCase{"NoneRequested", {}, {}, true},
        MissionCase{"BothReached",
                    {{MissionType::Stars, 2}, {MissionType::Entity, 3}},
                    {{MissionType::Entity, 3}, {MissionType::Stars, 1}, {MissionType::Stars, 1}},
                    true},
        MissionCase{"SecondShort",
                    {{MissionType::Stars, 2}, {MissionType::Entity, 3}},
                    {{MissionType::Stars, 2}, {MissionType::Entity, 2}},
                    false},
        MissionCase{"AKindNeverRequestedCountsForNothing",
                    {{MissionType::Stars, 1}},
                    {{MissionType::CircleEntity, 5}},
                    false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
