#include "scenes/MapScene.h"

#include <optional>
#include <string>

#include "menus/LevelNotice.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "progress/InitScript.h"
#include "scenes/SceneServices.h"
#include "scenes/SceneUi.h"

using namespace platform;

namespace {
// --- Tuning: canvas reference pixels (720 x 1280, y up) ---
constexpr UiPlace kTitlePlate{{0.5f, 1}, {0, -150}, {560, 180}};
constexpr float kTitleLift = 12;
constexpr int kTitleFontSize = 60;

constexpr int kColumns = 3;
constexpr Vec2 kFirstButton{-200, 330};
constexpr Vec2 kButtonStep{200, -190};
constexpr Vec2 kButtonSize{150, 150};
constexpr int kLevelFontSize = 56;
constexpr float kLevelLift = 14;
constexpr Vec2 kStarSize{38, 38};
constexpr float kStarsBelowCentre = -58;
constexpr float kStarSpacing = 40;

constexpr UiPlace kNotice{{0.5f, 0}, {0, 330}, {640, 130}};
constexpr int kNoticeFontSize = 30;

constexpr UiPlace kBackButton{{0.5f, 0}, {0, 150}, {300, 116}};
constexpr int kBackFontSize = 48;
constexpr float kBackLift = 5;

constexpr Color kLightText{1, 0.97f, 0.88f, 1};
constexpr Color kTextShadow{0.2f, 0.08f, 0.05f, 0.8f};
constexpr Color kNoticeText{0.45f, 0.1f, 0.05f, 1};

void BuildTitle(GameObject& canvas) {
  Image* plate = CreateImage("TitlePlate", canvas, "title_plate", kTitlePlate);
  plate->raycastTarget = false;
  Text* title = CreateLabel("Title", plate->gameObject(), "Levels", kTitleFontSize, kTitleLift);
  StyleLabel(*title, kLightText, kTextShadow);
}

void BuildStars(GameObject& button, int earned) {
  for (int i = 0; i < 3; ++i) {
    const UiPlace place{{0.5f, 0.5f}, {(i - 1) * kStarSpacing, kStarsBelowCentre}, kStarSize};
    Image* star = CreateImage("Star" + std::to_string(i + 1), button,
                              i < earned ? "star_on" : "star_off", place);
    star->raycastTarget = false;
  }
}

void BuildLevelButton(GameObject& canvas, int level) {
  const int index = level - 1;
  const Vec2 position{kFirstButton.x + (index % kColumns) * kButtonStep.x,
                      kFirstButton.y + (index / kColumns) * kButtonStep.y};
  Button* button = CreateButton("Level" + std::to_string(level), canvas, "button_play",
                                {{0.5f, 0.5f}, position, kButtonSize},
                                [level] { MapScene::OpenLevel(level); });
  Text* label = CreateLabel("Label", button->gameObject(), std::to_string(level), kLevelFontSize,
                            kLevelLift);
  StyleLabel(*label, kLightText, kTextShadow);
  BuildStars(button->gameObject(), Prefs::GetInt(InitScriptName::InitScript::StarsKey(level), 0));
}

void BuildNotice(GameObject& canvas) {
  std::optional<std::string> notice = LevelNotice::Take();
  if (!notice) return;
  Image* plate = CreateImage("Notice", canvas, "panel", kNotice);
  plate->raycastTarget = false;
  Text* label = CreateLabel("Label", plate->gameObject(), *notice, kNoticeFontSize);
  StyleLabel(*label, kNoticeText, Color::Clear());
  label->wrap = true;
}

void BuildBackButton(GameObject& canvas) {
  Button* back = CreateButton("BackButton", canvas, "button_plain", kBackButton,
                              [] { SceneManager::LoadScene("menu"); });
  Text* label = CreateLabel("Label", back->gameObject(), "Menu", kBackFontSize, kBackLift);
  StyleLabel(*label, kLightText, kTextShadow);
}
}  // namespace

void MapScene::Build() {
  CreateSoundTable();
  CreateMenuBackdrop();
  GameObject* canvas = CreateCanvas("Canvas");
  BuildTitle(*canvas);
  for (int level = 1; level <= kLevelCount; ++level) BuildLevelButton(*canvas, level);
  BuildNotice(*canvas);
  BuildBackButton(*canvas);
  CreateProgressStore();
}

void MapScene::OpenLevel(int level) {
  Prefs::SetInt(InitScriptName::InitScript::Keys::OpenLevel, level);
  Prefs::Save();
  SceneManager::LoadScene("game");
}
