#include "scenes/MenuScene.h"

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "scenes/SceneServices.h"
#include "scenes/SceneUi.h"

using namespace platform;

namespace {
// --- Tuning: canvas reference pixels (720 x 1280, y up) ---
constexpr UiPlace kTitlePlate{{0.5f, 1}, {0, -300}, {660, 220}};
// The plate's ribbon band sits a little above its middle.
constexpr float kTitleLift = 14;
constexpr int kTitleFontSize = 72;
constexpr Color kTitleColor{1, 0.97f, 0.88f, 1};
constexpr Color kTitleShadow{0.35f, 0.05f, 0.1f, 0.85f};
constexpr Vec2 kTitleShadowOffset{0, -5};

constexpr UiPlace kPlayButton{{0.5f, 0.5f}, {0, -170}, {360, 140}};
constexpr float kPlayLabelLift = 6;
constexpr int kPlayFontSize = 60;
constexpr Color kLabelColor = Color::White();
constexpr Color kLabelShadow{0.05f, 0.25f, 0.05f, 0.7f};
constexpr Vec2 kLabelShadowOffset{0, -4};

void BuildTitle(GameObject& canvas) {
  Image* plate = CreateImage("TitlePlate", canvas, "title_plate", kTitlePlate);
  plate->raycastTarget = false;
  Text* title = CreateLabel("Title", plate->gameObject(), "Popsling", kTitleFontSize, kTitleLift);
  StyleLabel(*title, kTitleColor, kTitleShadow, kTitleShadowOffset);
}

void BuildPlayButton(GameObject& canvas) {
  Button* play = CreateButton("PlayButton", canvas, "button_play", kPlayButton,
                              [] { SceneManager::LoadScene("map"); });
  Text* label = CreateLabel("Label", play->gameObject(), "Play", kPlayFontSize, kPlayLabelLift);
  StyleLabel(*label, kLabelColor, kLabelShadow, kLabelShadowOffset);
}
}  // namespace

void MenuScene::Build() {
  CreateSoundTable();
  CreateMenuBackdrop();
  GameObject* canvas = CreateCanvas("Canvas");
  BuildTitle(*canvas);
  BuildPlayButton(*canvas);
  CreateProgressStore();
}
