// The level's boost panel, pause button and help pages in the real "game" scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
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
  // Takes a slash-separated path below the canvas and gives null when nothing is there. The
  // helpers below use the result unchecked, so their paths must exist in the scene.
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
  // Setting the boost is also what opens the panel and pauses the level; no separate call shows
  // it.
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
  // The pause is checked after a frame, which gives the open panel an update in which to put it
  // back.
  engine.Step();
  EXPECT_EQ(State(), GameState::Pause);
  CanvasChild("BoostShop")->GetComponent<AnimationManager>()->CloseMenu();
  EXPECT_EQ(State(), GameState::WaitAfterClose);
  // Closing does not resume play at once. The level sits in WaitAfterClose first, and 70 frames
  // are enough to see it through to Playing.
  engine.RunFrames(70);
  EXPECT_EQ(State(), GameState::Playing);
}

TEST_F(LevelPanelsTest, BuyingOnTheBoostPanelPaysOrOffersGems) {
  LoadLevel();
  StartPlaying();
  const int price = Shop()->PriceOf(BoostType::FiveBallsBoost);
  // Read before any purchase, as both the refused and the paid attempt are measured against it.
  const float moves = LevelData::LimitAmount();
  Shop()->SetBoost(BoostType::FiveBallsBoost);
  // One gem short: the gem shop must open while gems and moves stay as they were.
  InitScript::Gems = price - 1;
  Shop()->BuyBoost();
  EXPECT_TRUE(CanvasChild("GemsShop")->activeSelf());
  EXPECT_EQ(InitScript::Gems, price - 1);
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves);
  // Hidden directly instead of through its close button. The shop still remembers its boost, so
  // the second BuyBoost needs no new SetBoost.
  CanvasChild("GemsShop")->SetActive(false);
  InitScript::Gems = price;
  Shop()->BuyBoost();
  // Starting from exactly the price, zero shows that it was taken once, and that the refused
  // attempt before it left no debt.
  EXPECT_EQ(InitScript::Gems, 0);
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves + 5);
  EXPECT_FALSE(CanvasChild("BoostShop")->activeSelf());
  EXPECT_EQ(State(), GameState::WaitAfterClose);
}

TEST_F(LevelPanelsTest, ABoostButtonWithNoneOwnedOffersOneAndDoesNothingWhilePaused) {
  LoadLevel();
  StartPlaying();
  auto* buttons = engine.Find("HudButtons")->GetComponent<AnimationManager>();
  // The same press is made in both states, so the state alone explains why the panel stays shut
  // first and opens afterwards.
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
  // The button is handed the menu it should open, so the test can watch that same object open and
  // close.
  buttons->PauseLevel(pause);
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(State(), GameState::Pause);
  pause->GetComponent<AnimationManager>()->CloseMenu();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_EQ(State(), GameState::WaitAfterClose);
  // Not while the level is already over or frozen.
  SetState(GameState::GameOver);
  // The menu was closed above, so it would show here only if the press were accepted after the
  // level's end.
  buttons->PauseLevel(pause);
  EXPECT_FALSE(pause->activeSelf());
}

TEST_F(LevelPanelsTest, HelpPagesByLevel) {
  struct Case {
    int level;
    bool shown;
    // Index into the tutorial's labels and pictures, compared only when a page is shown.
    int entry;
  };
  // The index is not simply the level minus one: level 8 has entry 7, level 9 has no page, and
  // level 11 has entry 8.
  const Case cases[] = {{1, true, 0}, {8, true, 7}, {9, false, 0}, {11, true, 8}, {41, true, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The cases share one layout and differ in level number, so the number alone decides which
    // page appears.
    LoadLevel(kSmallLevel, c.level);
    StartPlaying();
    // The level held while the page would show; a level without one plays on.
    SetState(GameState::Tutorial);
    GameObject* page = CanvasChild("Tutorial");
    // Activating the page makes it look up its level. With no entry it hides itself again and sets
    // the level playing, which is why activeSelf can be false right after this call.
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
  // Stops the test on a wrong count, since the pages are then compared by index.
  ASSERT_EQ(tutorial.labels.size(), static_cast<size_t>(Tutorial::kPages));
  for (size_t i = 0; i < tutorial.labels.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a text with itself.
    for (size_t j = i + 1; j < tutorial.labels.size(); ++j)
      EXPECT_NE(tutorial.labels[i], tutorial.labels[j]);
  }
  EXPECT_EQ(Tutorial::EntryFor(41), 12);
  EXPECT_EQ(Tutorial::EntryFor(9), std::nullopt);
}

// The rainbow, the light, the cloud and the black hole each show their own
// ball: a picture no other page uses, drawn from a sprite that exists.
TEST(TutorialPages, EachSpecialBallsPageHasAPictureOfItsOwn) {
  Tutorial tutorial;
  tutorial.UseDefaultPages();
  for (int level : {15, 17, 26, 41}) {
    SCOPED_TRACE(level);
    // The optional is dereferenced directly, so the levels in this list must be ones that have a
    // page.
    const std::string& picture = tutorial.pictures[*Tutorial::EntryFor(level)];
    // A count of one is the page's own use of the picture; two would mean another page shares it.
    EXPECT_EQ(std::count(tutorial.pictures.begin(), tutorial.pictures.end(), picture), 1);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(POPSLING_SOURCE_ASSETS) / "Sprites" /
                                        (picture + ".svg")));
  }
}

// A shipped level file as a help page needs it: its mode and its special balls.
struct ShippedLevel {
  // Stays 0 when the file names no mode.
  int mode = 0;
  std::set<char> specials;
};

// Splits the level file at blanks. The number after MODE is read as part of that token, so "MODE
// 2" sets mode 2. Special balls go into a set, so a letter repeated over many cells counts once. A
// file that cannot be opened gives mode 0 and no specials.
ShippedLevel ReadShippedLevel(int level) {
  std::ifstream in(std::filesystem::path(POPSLING_SOURCE_ASSETS) / "Levels" /
                   (std::to_string(level) + ".txt"));
  ShippedLevel shipped;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream tokens(line);
    std::string token;
    while (tokens >> token) {
      if (token == "MODE") tokens >> shipped.mode;
      // Header words are longer; a lone capital is a special ball's cell.
      if (token.size() == 1 && std::isupper(static_cast<unsigned char>(token[0])))
        shipped.specials.insert(token[0]);
    }
  }
  return shipped;
}

// Lets a search find a word wherever it stands in a sentence. The lambda takes unsigned char
// because tolower is undefined for negative values other than EOF.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Each page speaks of what its level brings first: the special balls and the
// goals that no level before it had, and the mode picture of its own mode.
TEST(TutorialPages, EachPageTeachesWhatItsLevelBringsFirst) {
  // The word a page must contain when its level is the first with that letter. Letters not listed
  // here are not checked.
  const std::map<char, std::string> ballWords = {{'A', "cub"},     {'E', "stone"},
                                                 {'R', "rainbow"}, {'L', "light"},
                                                 {'C', "cloud"},   {'H', "black hole"}};
  // Mode 0 has no entry, so no page has to name it.
  const std::map<int, std::string> modeWords = {{1, "chicken"}, {2, "rescue"}};
  // Pictures outside this table belong to no mode and are not compared.
  const std::map<std::string, int> modePictures = {
      {"pre_tutorial_vertical", 0}, {"pre_tutorial_rounded", 1}, {"pre_tutorial_animals", 2}};
  Tutorial tutorial;
  tutorial.UseDefaultPages();
  std::set<char> ballsSeen;
  std::set<int> modesSeen;
  constexpr int kShippedLevels = 48;
  // The levels must be walked in ascending order, because "first" is judged from what the earlier
  // ones have already added to the two sets.
  for (int level = 1; level <= kShippedLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const ShippedLevel shipped = ReadShippedLevel(level);
    if (const std::optional<int> entry = Tutorial::EntryFor(level)) {
      const std::string text = Lower(tutorial.labels[*entry]);
      for (char ball : shipped.specials) {
        // If R is on levels n and n + 1, only a page at level n has to say "rainbow".
        if (!ballsSeen.contains(ball) && ballWords.contains(ball)) {
          EXPECT_NE(text.find(ballWords.at(ball)), std::string::npos) << text;
        }
      }
      if (!modesSeen.contains(shipped.mode) && modeWords.contains(shipped.mode)) {
        EXPECT_NE(text.find(modeWords.at(shipped.mode)), std::string::npos) << text;
      }
      const auto picture = modePictures.find(tutorial.pictures[*entry]);
      // Unlike the words, this is checked on each page that uses a mode picture, not just where
      // the mode is new.
      if (picture != modePictures.end()) {
        EXPECT_EQ(picture->second, shipped.mode) << picture->first;
      }
    }
    // Added after the checks, or a level's own balls would already count as seen and nothing would
    // be tested. Levels without a page add theirs too, so a ball first met there is not demanded
    // of a later page.
    ballsSeen.insert(shipped.specials.begin(), shipped.specials.end());
    modesSeen.insert(shipped.mode);
  }
}

// The swap is the button beside the catapult; the catapult itself does not swap.
TEST(TutorialPages, TheSwapPagePointsAtTheButtonBesideTheCatapult) {
  Tutorial tutorial;
  tutorial.UseDefaultPages();
  // Lowered so the phrase is found even if it opens a sentence with a capital.
  const std::string text = Lower(tutorial.labels[*Tutorial::EntryFor(5)]);
  EXPECT_EQ(tutorial.pictures[*Tutorial::EntryFor(5)], "tutorial_swap");
  EXPECT_NE(text.find("button beside the catapult"), std::string::npos) << text;
}

}  // namespace
