// Every text of every screen fits its box in every language: measured with the
// game's own font, it needs to shrink no further than a reader can still read.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdLoadingCard.h"
#include "menus/Language.h"
#include "menus/LevelNotice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Rect.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TextAnchor.h"
#include "platform/Texts.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/TextCache.h"
#include "scenes/ClassWideState.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// A text may be drawn smaller than its size to fit its box, down to this share.
constexpr float kSmallestShrink = 0.8f;

// Texts that a screen shows in a box only now and then: each key in the box
// of the first object of that path.
struct KeyedBox {
  const char* scene;
  const char* path;
  std::vector<std::string> keys;
};

std::vector<KeyedBox> ChangingTexts() {
  std::vector<std::string> pages;
  for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 11, 15, 17, 26, 41}) {
    pages.push_back("tutorial.level" + std::to_string(level));
  }
  return {
      {"map", "Canvas/Tutorial/Image/Text", pages},
      {"map",
       "Canvas/MenuPlay/Image/TargetDescription",
       {"target.top", "target.chicken", "target.animals"}},
      {"map", "Canvas/LiveShop/Image/LifeTimer", {"lives.full", "lives.countdown"}},
      {"map", "Canvas/GemsShop/Image/ShortOfGems", {"gems.short"}},
      {"game",
       "Canvas/BoostShop/Image/BoostTitle",
       {"boost.moves.title", "boost.blast.title", "boost.fire.title"}},
      {"game",
       "Canvas/BoostShop/Image/Description",
       {"boost.moves.text", "boost.blast.text", "boost.fire.text"}},
      {"game", "HUD/TargetDescription", {"target.top", "target.chicken", "target.animals"}},
      {"game",
       "Canvas/PreTutorial/TargetDescription",
       {"target.top", "target.chicken", "target.animals"}},
      {"game", "Canvas/MenuGameOver/Image/Cheer", {"lost.cheer", "lost.again"}},
  };
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* up = object.transform().parent(); up; up = up->parent()) {
    path = up->gameObject().name() + "/" + path;
  }
  return path;
}

class TextFit : public ::testing::TestWithParam<std::string_view> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  void SetUp() override {
    ResetClassWideState();
    folder_ = FreshTempFolder("popsling-text-fit");
    Prefs::Open(folder_ / "progress.db");
    Prefs::SetString(Language::kKey, GetParam());
    RegisterScenes(engine_);
  }
  void TearDown() override {
    Prefs::Close();
    RemoveTempFolder(folder_);
    Texts::Use(Language::kFolder, Language::kEnglish, Language::kEnglish);
  }

  Rect BoxOf(const Text& label) {
    return label.GetComponent<RectTransform>()->CanvasRect(backend_.viewport());
  }
  TextSize SizeOf(const Text& label, const std::string& text) {
    const Rect box = BoxOf(label);
    const int wrapWidth = label.wrap ? std::max(1, static_cast<int>(box.width)) : 0;
    return measure_.Measure(
        text, {label.fontSize(), label.bold(), wrapWidth, static_cast<int>(label.alignment) % 3});
  }
  // How much `text` must shrink to fit the box of `label`; 1 when it fits.
  float ShrinkFor(const Text& label, const std::string& text) {
    const Rect box = BoxOf(label);
    const TextSize size = SizeOf(label, text);
    if (size.width <= 0 || size.height <= 0) return 1;
    float shrink = std::min(1.0f, box.width / static_cast<float>(size.width));
    if (label.wrap) shrink = std::min(shrink, box.height / static_cast<float>(size.height));
    return shrink;
  }
  // Where the text is drawn in its box, as the canvas draws it.
  Rect InkOf(const Text& label) {
    const Rect box = BoxOf(label);
    const TextSize size = SizeOf(label, label.text());
    const float shrink = ShrinkFor(label, label.text());
    const float w = static_cast<float>(size.width) * shrink;
    const float h = static_cast<float>(size.height) * shrink;
    return {box.x + (box.width - w) * AnchorFractionX(label.alignment),
            box.y + (box.height - h) * AnchorFractionY(label.alignment), w, h};
  }

  void Check(const Text& label, const std::string& text, std::vector<std::string>& tooLong) {
    const float shrink = ShrinkFor(label, text);
    if (shrink < kSmallestShrink) {
      tooLong.push_back(PathOf(label.gameObject()) + " \"" + text + "\" would be drawn at " +
                        std::to_string(static_cast<int>(shrink * 100)) + "%");
    }
  }

  // Two texts side by side (siblings, or one on the other's object's child)
  // that run into each other: a caption over its number.
  void CheckNeighbours(const std::vector<const Text*>& labels, std::vector<std::string>& tooLong) {
    for (const Text* a : labels) {
      for (const Text* b : labels) {
        const Transform* pa = a->transform().parent();
        const Transform* pb = b->transform().parent();
        const bool neighbours =
            a < b && (pa == pb || pb == &a->transform() || pa == &b->transform());
        if (!neighbours || !Overlap(InkOf(*a), InkOf(*b))) continue;
        tooLong.push_back(PathOf(a->gameObject()) + " \"" + a->text() + "\" runs into " +
                          PathOf(b->gameObject()) + " \"" + b->text() + "\"");
      }
    }
  }

  std::vector<std::string> TooLongIn(const std::string& scene) {
    // The map shows its notice plate only when there is news: the longest pair
    // the store can tell at once.
    if (scene == "map") {
      LevelNotice::Post(Texts::Get("notice.store_started_afresh") + "\n" +
                        Texts::Get("notice.cannot_save"));
    }
    engine_.LoadSceneNow(scene);
    // The card a slow video's wait shows over any screen.
    if (scene == "map") AdLoadingCard::Show([] {});
    engine_.RunFrames(2);
    std::vector<std::string> tooLong;
    std::vector<const Text*> labels;
    for (const auto& object : engine_.objects()) {
      const Text* label = object->GetComponent<Text>();
      if (!label || !label->enabled || label->text().empty()) continue;
      Check(*label, label->text(), tooLong);
      labels.push_back(label);
    }
    CheckNeighbours(labels, tooLong);
    EXPECT_TRUE(scene != "map" || AdLoadingCard::showing()) << "the loading card was measured";
    AdLoadingCard::Hide();
    for (const KeyedBox& box : ChangingTexts()) {
      if (scene != box.scene) continue;
      const GameObject* object = FindPath(box.path);
      EXPECT_NE(object, nullptr) << box.path;
      if (!object) continue;
      for (const std::string& key : box.keys) {
        Check(*object->GetComponent<Text>(), Texts::Format(key, {"14", "59"}), tooLong);
      }
    }
    return tooLong;
  }

  const GameObject* FindPath(const std::string& path) {
    for (const auto& object : engine_.objects()) {
      if (PathOf(*object) == path && object->GetComponent<Text>()) return object.get();
    }
    return nullptr;
  }

  std::filesystem::path folder_;
  // The canvas's reference size, so a box is measured in its own pixels.
  HeadlessBackend backend_{720, 1280};
  Engine engine_{backend_};
  TextCache measure_{nullptr};
};

TEST_P(TextFit, EveryTextOfEveryScreenFitsItsBox) {
  for (const char* scene : {"menu", "map", "game"}) {
    SCOPED_TRACE(scene);
    const std::vector<std::string> tooLong = TooLongIn(scene);
    EXPECT_EQ(Texts::language(), GetParam());
    for (const std::string& line : tooLong) ADD_FAILURE() << line;
  }
}

TEST_P(TextFit, TheFontHasEveryCharacterOfTheLanguage) {
  ASSERT_EQ(measure_.MissingGlyphs("Kanji \u6F22", false), "\u6F22") << "the check itself";
  Texts::Use(Language::kFolder, GetParam(), Language::kEnglish);
  for (const std::string& key : Texts::table().Keys()) {
    for (bool bold : {false, true}) {
      EXPECT_EQ(measure_.MissingGlyphs(Texts::Get(key), bold), "") << key << (bold ? " bold" : "");
    }
  }
  for (const char* meta : {"@name", "@thousands"}) {
    EXPECT_EQ(measure_.MissingGlyphs(Texts::Get(meta), true), "") << meta;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(Language::All()),
                         [](const auto& testInfo) {
                           std::string name(testInfo.param);
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
