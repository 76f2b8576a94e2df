// The level's boost panel, pause button and help pages in the real "game" scene.
#include <gtest/gtest.h>

#include <string>

#include "menus/AnimationManager.h"
#include "menus/BoostShop.h"
#include "menus/Tutorial.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "play/GameSceneFixture.h"
#include "progress/InitScript.h"

using InitScriptName::InitScript;
using platform::GameObject;

namespace {

class LevelPanelsTest : public GameSceneFixture {
 protected:
  GameObject* CanvasChild(const std::string& path) {
    platform::Transform* found = engine.Find("Canvas")->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  }
  BoostShop* Shop() { return CanvasChild("BoostShop")->GetComponent<BoostShop>(); }
  std::string TextOf(const std::string& path) {
    return CanvasChild(path)->GetComponent<platform::Text>()->text();
  }
};

TEST_F(LevelPanelsTest, TheBoostPanelHoldsTheLevelPausedAndShowsItsBoost) {
  LoadLevel();
  StartPlaying();
  Shop()->SetBoost(BoostType::FireBallBoost);
  EXPECT_EQ(State(), GameState::Pause);
  EXPECT_TRUE(CanvasChild("BoostShop")->activeSelf());
  EXPECT_EQ(TextOf("BoostShop/Image/BoostTitle"), "Fire ball");
  EXPECT_EQ(CanvasChild("BoostShop/Image/Icon")->GetComponent<platform::Image>()->sprite,
            "boost_fire");
  EXPECT_EQ(TextOf("BoostShop/Image/Buy/Price"),
            std::to_string(Shop()->PriceOf(BoostType::FireBallBoost)));
  // Anything that resumes the level meanwhile is overruled while the panel is open.
  SetState(GameState::Playing);
  engine.Step();
  EXPECT_EQ(State(), GameState::Pause);
  CanvasChild("BoostShop")->GetComponent<AnimationManager>()->CloseMenu();
  EXPECT_EQ(State(), GameState::WaitAfterClose);
  engine.RunFrames(70);
  EXPECT_EQ(State(), GameState::Playing);
}

TEST_F(LevelPanelsTest, BuyingOnTheBoostPanelPaysOrOffersGems) {
  LoadLevel();
  StartPlaying();
  const int price = Shop()->PriceOf(BoostType::FiveBallsBoost);
  const float moves = LevelData::LimitAmount();
  Shop()->SetBoost(BoostType::FiveBallsBoost);
  InitScript::Gems = price - 1;
  Shop()->BuyBoost();
  EXPECT_TRUE(CanvasChild("GemsShop")->activeSelf());
  EXPECT_EQ(InitScript::Gems, price - 1);
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves);
  CanvasChild("GemsShop")->SetActive(false);
  InitScript::Gems = price;
  Shop()->BuyBoost();
  EXPECT_EQ(InitScript::Gems, 0);
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves + 5);
  EXPECT_FALSE(CanvasChild("BoostShop")->activeSelf());
  EXPECT_EQ(State(), GameState::WaitAfterClose);
}

TEST_F(LevelPanelsTest, ABoostButtonWithNoneOwnedOffersOneAndDoesNothingWhilePaused) {
  LoadLevel();
  StartPlaying();
  auto* buttons = engine.Find("HudButtons")->GetComponent<AnimationManager>();
  SetState(GameState::Pause);
  buttons->ColorBallBoost();
  EXPECT_FALSE(CanvasChild("BoostShop")->activeSelf());
  SetState(GameState::Playing);
  buttons->ColorBallBoost();
  EXPECT_TRUE(CanvasChild("BoostShop")->activeSelf());
  EXPECT_EQ(Shop()->boostType, BoostType::ColorBallBoost);
}

TEST_F(LevelPanelsTest, ThePauseButtonHoldsAPlayingLevelUntilResumed) {
  LoadLevel();
  StartPlaying();
  auto* buttons = engine.Find("HudButtons")->GetComponent<AnimationManager>();
  GameObject* pause = CanvasChild("MenuPause");
  buttons->PauseLevel(pause);
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(State(), GameState::Pause);
  pause->GetComponent<AnimationManager>()->CloseMenu();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_EQ(State(), GameState::WaitAfterClose);
  // Not while the level is already over or frozen.
  SetState(GameState::GameOver);
  buttons->PauseLevel(pause);
  EXPECT_FALSE(pause->activeSelf());
}

TEST_F(LevelPanelsTest, HelpPagesByLevel) {
  struct Case {
    int level;
    bool shown;
    int entry;
  };
  const Case cases[] = {{1, true, 0}, {8, true, 7}, {9, false, 0}, {11, true, 8}, {41, true, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LoadLevel(kSmallLevel, c.level);
    StartPlaying();
    // The level held while the page would show; a level without one plays on.
    SetState(GameState::Tutorial);
    GameObject* page = CanvasChild("Tutorial");
    page->SetActive(true);
    EXPECT_EQ(page->activeSelf(), c.shown);
    EXPECT_EQ(State(), c.shown ? GameState::Tutorial : GameState::Playing);
    if (!c.shown) continue;
    auto* tutorial = page->GetComponent<Tutorial>();
    EXPECT_EQ(tutorial->label->text(), tutorial->labels[c.entry]);
    EXPECT_EQ(tutorial->picture->sprite, tutorial->pictures[c.entry]);
  }
}

TEST(TutorialPages, EveryListedLevelHasItsOwnText) {
  Tutorial tutorial;
  tutorial.UseDefaultPages();
  ASSERT_EQ(tutorial.labels.size(), static_cast<size_t>(Tutorial::kPages));
  for (size_t i = 0; i < tutorial.labels.size(); ++i) {
    for (size_t j = i + 1; j < tutorial.labels.size(); ++j)
      EXPECT_NE(tutorial.labels[i], tutorial.labels[j]);
  }
  EXPECT_EQ(Tutorial::EntryFor(41), 12);
  EXPECT_EQ(Tutorial::EntryFor(9), std::nullopt);
}

}  // namespace
