// The help from the title and the map: the pages of every level open to the
// player, turned with two arrows; a new player gets how to play alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "progress/InitScript.h"
#include "scenes/SceneFlowFixture.h"

using InitScriptName::InitScript;
using platform::Prefs;

namespace {

constexpr int kLevels = 16;

class HelpBookTest : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    for (int level = 3; level <= kLevels; ++level) WriteLevel(level, kFlowLevelOne);
  }
  void Won(int levels) {
    for (int level = 1; level <= levels; ++level) Prefs::SetInt(InitScript::ScoreKey(level), 10);
  }
  platform::GameObject& OnThePage(const char* child) {
    return engine()
        .Find("Canvas")
        ->transform()
        .Find(std::string("Tutorial/Image/") + child)
        ->gameObject();
  }
  std::string PageText() { return OnThePage("Text").GetComponent<platform::Text>()->text(); }
  void OpenHelpOnTheTitle() {
    StartGame("menu");
    Tap("Help");
    LetPanelOpen();
    ASSERT_TRUE(Shown("Tutorial"));
  }
};

TEST_F(HelpBookTest, ANewPlayerGetsHowToPlayAlone) {
  OpenHelpOnTheTitle();
  EXPECT_EQ(PageText(), "Touch to aim, let go to shoot. Three or more of one colour pop!");
  EXPECT_FALSE(Shown("HelpNext"));
  EXPECT_FALSE(Shown("HelpPrevious"));
}

// Levels 1 to 15 won, 16 open: the pages of levels 1-8, 11 and 15.
TEST_F(HelpBookTest, ThePagesOfEveryOpenLevelTurnFromTheFirstToTheLast) {
  Won(kLevels - 1);
  OpenHelpOnTheTitle();
  EXPECT_FALSE(Shown("HelpPrevious"));
  int turned = 0;
  while (Shown("HelpNext") && turned < 20) {
    Tap("HelpNext");
    ++turned;
  }
  EXPECT_EQ(turned, 9);
  EXPECT_EQ(PageText(), "A rainbow ball takes the colour of each shot and pops with its group.");
  EXPECT_EQ(OnThePage("Picture").GetComponent<platform::Image>()->sprite, "tutorial_rainbow");
  Tap("HelpPrevious");
  EXPECT_EQ(PageText(), "Make the three bear cubs fall to rescue them. Stones never pop.");
  EXPECT_TRUE(Shown("HelpNext"));
}

}  // namespace
