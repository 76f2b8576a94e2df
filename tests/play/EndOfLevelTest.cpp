// The win and lose sequences: moves spent as bonus shots, what a won level
// stores, and when the continue offer shows.
#include <algorithm>

#include "balls/Grid.h"
#include "balls/ShotSceneFixture.h"
#include "play/GameSceneFixture.h"
#include "session/LevelSession.h"

namespace {

// Follows a level from the win or the loss to its closing panel and looks at what reaches
// platform::Prefs. A win spends leftover moves through the catapult, one per frame, before the
// level-complete panel shows, while a loss shows a banner and then, with no moves left, the
// continue offer. Stars and score are stored as bests, and early enough to survive the game being
// killed during the countdown. The wait for the panel removes objects tagged Ball on each poll so
// that they do not hold it up.
class WinSequenceTest : public GameSceneFixture {
 protected:
  bool RunUntilLevelCompletePanel() {
    return RunUntil([this] {
      RemoveTagged("Ball");
      return CanvasChildShown("MenuComplete");
    });
  }
};

TEST_F(WinSequenceTest, LeftoverMovesAreSpentOnePerFrameDownToZero) {
  LoadLevel();
  StartPlaying();
  ASSERT_TRUE(RunUntil([] { return CatapultBall() != nullptr; }));
  LevelData::SetLimitAmount(4);
  SetState(GameState::Win);

  int spendingFrames = 0;
  // The cap ends the loop if spending stalls, and the check for zero after it then fails.
  for (int frame = 0; frame < 600 && LevelData::LimitAmount() > 0; ++frame) {
    const float before = LevelData::LimitAmount();
    engine.Step();
    const float spent = before - LevelData::LimitAmount();
    ASSERT_LE(spent, 1) << "frame " << frame;
    if (spent > 0) ++spendingFrames;
  }
  EXPECT_EQ(LevelData::LimitAmount(), 0);
  // Four moves in four frames with at most one in each means exactly one every time: 4, 3, 2, 1,
  // 0.
  EXPECT_EQ(spendingFrames, 4);
  RunSeconds(0.5f);
  EXPECT_EQ(LevelData::LimitAmount(), 0) << "the win never spends below zero";
}

TEST_F(WinSequenceTest, AnEmptyCatapultSpendsNothing) {
  LoadLevel();
  StartPlaying();
  ASSERT_TRUE(RunUntil([] { return CatapultBall() != nullptr; }));
  // Freeze the queue with an empty catapult.
  LevelSession::Current()->waitForAnim = true;
  engine.DestroyImmediate(CatapultBall());
  LevelData::SetLimitAmount(3);
  SetState(GameState::Win);
  // Long enough for the spending to have begun if a ball had been there.
  RunSeconds(4);
  EXPECT_EQ(LevelData::LimitAmount(), 3);

  LevelSession::Current()->waitForAnim = false;
  EXPECT_TRUE(RunUntil([] { return LevelData::LimitAmount() == 0; }));
}

struct StoredResultCase {
  const char* name;
  int level;
  int storedStars;  // -1: nothing stored yet
  int storedScore;
  int reachedScore;
  const char* starsKey;
  const char* scoreKey;
  int expectedStars;
  int expectedScore;
};

class StoredResultTest : public WinSequenceTest,
                         public ::testing::WithParamInterface<StoredResultCase> {};

// With thresholds of 100/200/300, a score of 150 earns one star and 250 earns two. A replay at 150
// over a stored 3 and 900 changes nothing, while 250 over 1 and 120 stores 2 and 250.
TEST_P(StoredResultTest, AWonLevelKeepsTheBestStarsAndScore) {
  const StoredResultCase& c = GetParam();
  // A negative storedStars skips both writes, so storedScore is ignored and the keys are absent at
  // the start.
  if (c.storedStars >= 0) {
    platform::Prefs::SetInt(c.starsKey, c.storedStars);
    platform::Prefs::SetInt(c.scoreKey, c.storedScore);
  }
  LoadLevel(kSmallLevel, c.level);
  StartPlaying();
  mainscript::SetScore(c.reachedScore);
  // No leftover moves means no bonus shots, so the score stored is the one just set.
  LevelData::SetLimitAmount(0);
  SetState(GameState::Win);
  ASSERT_TRUE(RunUntilLevelCompletePanel());

  // The default of -1 tells a key that was not written from a stored zero.
  EXPECT_EQ(platform::Prefs::GetInt(c.starsKey, -1), c.expectedStars);
  EXPECT_EQ(platform::Prefs::GetInt(c.scoreKey, -1), c.expectedScore);
  EXPECT_FALSE(CanvasChildShown("LevelCleared"));
}

// Level 100/200/300 star thresholds (kSmallLevel).
INSTANTIATE_TEST_SUITE_P(
    Results, StoredResultTest,
    ::testing::Values(StoredResultCase{"WeakerReplayLowersNothing", 1, 3, 900, 150,
                                       "Level.001.StarsCount", "Score1", 3, 900},
                      StoredResultCase{"BetterReplayRaisesBoth", 1, 1, 120, 250,
                                       "Level.001.StarsCount", "Score1", 2, 250},
                      StoredResultCase{"LevelSevenKeysPadOnlyTheStars", 7, -1, 0, 250,
                                       "Level.007.StarsCount", "Score7", 2, 250}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// One shot at the cell under the second and third balls pops the row and
// wins with 29 moves left to spend.
constexpr std::string_view kWinWithMovesLeft =
    "MODE 0\nSIZE 11/1\nLIMIT 0/30\nCOLOR LIMIT 1\nSTARS 10/3000/100000\n"
    "1 1 1 1 1 1 1 0 0 0 0\n";

struct KillCase {
  const char* name;
  float secondsIntoTheWin;
};

class KilledDuringTheWinTest : public ShotSceneFixture,
                               public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledDuringTheWinTest, TheNextRunFindsTheWinInTheStore) {
  PlayLevel(kWinWithMovesLeft);
  ReleaseAt(CellPos(1, 2).xy());
  ASSERT_TRUE(RunUntil([] { return State() == GameState::Win; }));
  // The delay picks the moment of the kill: at the decision, during the banner or among the bonus
  // shots.
  RunSeconds(GetParam().secondsIntoTheWin);
  // Read one frame before the kill, so the store has a frame to catch up. It may hold more by
  // then, hence the comparisons with at least.
  const int shownScore = mainscript::Score();
  const int shownStars = Field().stars;
  engine.Step();
  // Once the panel is up, a save made at the end of the sequence would also pass, and the test
  // would prove nothing about the countdown.
  ASSERT_FALSE(CanvasChildShown("MenuComplete")) << "the countdown still runs";

  KillAndReopenTheStore();

  // The floor of one keeps a missing key, read as zero, from passing when the shown value is zero
  // too.
  EXPECT_GE(platform::Prefs::GetInt("Level.001.StarsCount"), std::max(shownStars, 1));
  EXPECT_GE(platform::Prefs::GetInt("Score1"), std::max(shownScore, 1))
      << "a stored score opens the next level";
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledDuringTheWinTest,
                         ::testing::Values(KillCase{"AsTheWinIsDecided", 0},
                                           KillCase{"WhileTheBannerShows", 1.5f},
                                           KillCase{"WhileTheBonusBallsFall", 4.0f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct LoseCase {
  const char* name;
  // Zero leaves the limit alone; a positive value is put in half a second into the banner.
  float movesBoughtDuringTheBanner;
  bool offerShown;
};

class LoseSequenceTest : public GameSceneFixture, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(LoseSequenceTest, TheContinueOfferShowsOnlyWithNoMovesLeft) {
  LoadLevel();
  StartPlaying();
  LevelData::SetLimitAmount(0);
  engine.Step();
  ASSERT_EQ(State(), GameState::GameOver);
  EXPECT_TRUE(CanvasChildShown("OutOfMoves"));

  RunSeconds(0.5f);
  if (GetParam().movesBoughtDuringTheBanner > 0) {
    LevelData::SetLimitAmount(GetParam().movesBoughtDuringTheBanner);
  }
  // Brings the total to 1.7 seconds, past the end of the banner, when the offer is decided from
  // the moves left at that moment.
  RunSeconds(1.2f);
  EXPECT_FALSE(CanvasChildShown("OutOfMoves"));
  EXPECT_EQ(CanvasChildShown("MenuPreGameOver"), GetParam().offerShown);
  EXPECT_FALSE(platform::Prefs::HasKey("Score1")) << "a lost level stores nothing";
}

INSTANTIATE_TEST_SUITE_P(Offers, LoseSequenceTest,
                         ::testing::Values(LoseCase{"NoMoves", 0, true},
                                           LoseCase{"MovesCameBack", 12, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
