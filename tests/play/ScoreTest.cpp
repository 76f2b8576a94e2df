// Score and combo: the combo's sounds, spiders and double score, and the
// floating score label every award shows.
#include <string>
#include <vector>

#include "field/Bug.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "play/GameSceneFixture.h"
#include "vocabulary/FieldStats.h"

namespace {

// Judges a combo by its traces in the scene: the headless backend's list of played clips, and the
// children of "Spiders" and "CanvasScore".
class ScoreTest : public GameSceneFixture {
 protected:
  // How often each combo clip played since the last call.
  std::vector<int> ComboClipsPlayed() {
    std::vector<int> counts(6, 0);
    // The list only grows, so an index into it is enough to tell old sounds from new ones.
    auto& played = backend.sounds().played;
    for (size_t i = seenSounds_; i < played.size(); ++i) {
      for (int k = 0; k < 6; ++k) {
        // Clip numbers start at 0 while combos start at 1: combo 3 is heard as "combo2", counted
        // at index 2.
        if (played[i].clip == "combo" + std::to_string(k)) ++counts[static_cast<size_t>(k)];
      }
    }
    // Moves the mark to the end, so a second call counts nothing twice.
    seenSounds_ = played.size();
    return counts;
  }
  void ForgetSoundsSoFar() { seenSounds_ = backend.sounds().played.size(); }

  // A place under "Spiders" exists whether or not it is taken, so only places with a child count.
  // The pointers last no longer than the spiders; fetch them again after a step that may send some
  // away.
  std::vector<Bug*> Spiders() const {
    std::vector<Bug*> found;
    for (platform::GameObject* place : Find("Spiders")->transform().children()) {
      if (place->transform().childCount() > 0) {
        found.push_back(place->transform().GetChild(0)->gameObject().GetComponent<Bug>());
      }
    }
    return found;
  }

  // Sets the combo as a popping shot would, then lets new spiders take their places.
  void PopWithCombo(int combo) {
    Field().SetComboCount(combo);
    engine.Step();
  }

  std::vector<platform::GameObject*> ScoreLabels() const {
    std::vector<platform::GameObject*> labels;
    for (platform::GameObject* child : Find("CanvasScore")->transform().children()) {
      labels.push_back(child);
    }
    return labels;
  }

 private:
  // Index of the first played sound not yet counted.
  size_t seenSounds_ = 0;
};

struct ComboSoundCase {
  const char* name;
  int combo;
  std::vector<int> expected;  // plays of combo0 .. combo5
};

class ComboSoundTest : public ScoreTest, public ::testing::WithParamInterface<ComboSoundCase> {};

// No frame runs between setting the combo and counting, so the clips have to be played inside
// SetComboCount itself.
TEST_P(ComboSoundTest, EachComboStepPlaysItsClip) {
  LoadLevel();
  StartPlaying();
  engine.Step();
  // Loading and starting may have made sounds of their own; the counts must hold only this
  // combo's.
  ForgetSoundsSoFar();
  Field().SetComboCount(GetParam().combo);
  EXPECT_EQ(ComboClipsPlayed(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Combos, ComboSoundTest,
    ::testing::Values(ComboSoundCase{"FirstPop", 1, {1, 0, 0, 0, 0, 0}},
                      ComboSoundCase{"Third", 3, {0, 0, 1, 0, 0, 0}},
                      ComboSoundCase{"Fifth", 5, {0, 0, 0, 0, 1, 0}},
                      ComboSoundCase{"SixthPlaysTheTopClipTwice", 6, {0, 0, 0, 0, 0, 2}},
                      ComboSoundCase{"BeyondSixStaysOnTheTopClip", 11, {0, 0, 0, 0, 0, 2}},
                      ComboSoundCase{"AMissIsSilent", 0, {0, 0, 0, 0, 0, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ScoreTest, TheSixthComboDoublesThePotsUntilAShotPopsNothing) {
  LoadLevel();
  StartPlaying();
  // The same object is checked throughout: the effect is switched on and off, not made anew.
  platform::GameObject* fire = Field().FireEffect.get();
  ASSERT_NE(fire, nullptr);

  // Climbs one step at a time to show that 5 is still below the threshold.
  for (int combo = 1; combo <= 5; ++combo) PopWithCombo(combo);
  EXPECT_EQ(Field().doubleScore, 1);
  EXPECT_FALSE(fire->activeSelf());

  PopWithCombo(6);
  EXPECT_EQ(Field().doubleScore, 2);
  EXPECT_TRUE(fire->activeSelf());

  // A combo set lower without a miss in between (a special ball) keeps the double.
  PopWithCombo(2);
  EXPECT_EQ(Field().doubleScore, 2);
  EXPECT_TRUE(fire->activeSelf());

  // A combo of 0 is how a miss is reported, and it alone ends the double here.
  PopWithCombo(0);
  EXPECT_EQ(Field().doubleScore, 1);
  EXPECT_FALSE(fire->activeSelf());
}

TEST_F(ScoreTest, EveryPopAsksForASpiderAndAFullFieldRecoloursOne) {
  LoadLevel();
  StartPlaying();
  engine.Step();
  ASSERT_EQ(Spiders().size(), 2u) << "a level opens with two spiders";

  // Combos that call no stronger kind.
  for (int combo : {1, 2, 4, 7}) PopWithCombo(combo);
  // Two spiders from the opening and one for each of the four pops: 2 + 4 = 6, so no place is
  // free.
  ASSERT_EQ(Spiders().size(), 6u);
  // All must still have colour 0, or the count after the next pop would include spiders recoloured
  // earlier.
  for (Bug* spider : Spiders()) ASSERT_EQ(spider->color, 0);

  PopWithCombo(8);
  const std::vector<Bug*> spiders = Spiders();
  EXPECT_EQ(spiders.size(), 6u) << "six places hold six spiders at most";
  int recoloured = 0;
  for (Bug* spider : spiders) recoloured += spider->color != 0 ? 1 : 0;
  EXPECT_EQ(recoloured, 1);
}

TEST_F(ScoreTest, AMissSendsTwoSpidersAwayOrTheLastOne) {
  LoadLevel();
  StartPlaying();
  for (int combo = 1; combo <= 2; ++combo) PopWithCombo(combo);
  // Two from the opening plus one for each of two pops.
  ASSERT_EQ(Spiders().size(), 4u);

  PopWithCombo(0);
  EXPECT_EQ(Spiders().size(), 2u);

  // Takes one of the two away by hand, so that the next miss finds a single spider rather than a
  // pair.
  engine.DestroyImmediate(&Spiders().front()->gameObject());
  PopWithCombo(0);
  EXPECT_TRUE(Spiders().empty());

  PopWithCombo(0);  // nobody left to send away
  EXPECT_TRUE(Spiders().empty());
}

struct PopupCase {
  const char* name;
  int value;
  const char* shown;
};

class PopupScoreTest : public ScoreTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupScoreTest, AnAwardAddsItsPointsAndShowsThemBriefly) {
  LoadLevel();
  StartPlaying();
  // Starting from 100 tells adding from overwriting: an award of 60 must give 160.
  mainscript::SetScore(100);
  const platform::Vec3 where{1, 2, 0};
  Field().PopupScore(GetParam().value, where);
  EXPECT_EQ(mainscript::Score(), 100 + GetParam().value);

  const std::vector<platform::GameObject*> labels = ScoreLabels();
  ASSERT_EQ(labels.size(), 1u) << "the label lives under CanvasScore";
  platform::GameObject* label = labels.front();
  EXPECT_NEAR(label->transform().position().x, where.x, 1e-4f);
  EXPECT_NEAR(label->transform().position().y, where.y, 1e-4f);
  auto* text = label->GetComponentInChildren<platform::TextMesh>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), GetParam().shown);

  RunSeconds(0.7f);
  // Besides the count, this guards `text`, which belongs to the label and would dangle if the
  // label were already gone.
  ASSERT_EQ(ScoreLabels().size(), 1u);
  EXPECT_GT(text->transform().position().y, where.y + 0.3f) << "the label rises";
  EXPECT_LT(text->color().a, 0.9f) << "and fades";

  // 0.7 s and 0.4 s make 1.1 s, just past the label's life.
  RunSeconds(0.4f);
  EXPECT_TRUE(ScoreLabels().empty()) << "gone after a second";
}

INSTANTIATE_TEST_SUITE_P(Awards, PopupScoreTest,
                         ::testing::Values(PopupCase{"Points", 60, "60"},
                                           PopupCase{"ZeroStillShows", 0, "0"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The values are set before any scene is loaded. They are class-wide, so they stay unless loading
// a level clears them.
TEST_F(ScoreTest, ANewLevelStartsFromZero) {
  mainscript::SetScore(4321);
  FieldStats::popped = 12;
  FieldStats::fallen = 3;
  FieldStats::shots = 5;
  LoadLevel();
  engine.Step();
  EXPECT_EQ(mainscript::Score(), 0);
  EXPECT_EQ(FieldStats::popped + FieldStats::fallen + FieldStats::shots, 0);
}

}  // namespace
