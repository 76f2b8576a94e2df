/*
 * Builds a bare scene in order: camera, canvas, title, and a button that loads the menu.
 */
#include "scenes/PlaceholderScene.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "scenes/SceneUi.h"

using namespace platform;

namespace {
constexpr float kVisibleHalfWidth = 4;
constexpr Color kBackdrop{0.45f, 0.72f, 0.55f, 1};
// The width of 640 leaves 40 free pixels on each side of the 720 wide canvas.
constexpr UiPlace kTitle{{0.5f, 0.5f}, {0, 200}, {640, 160}};
constexpr int kTitleFontSize = 72;
constexpr UiPlace kBackButton{{0.5f, 0.5f}, {0, -200}, {360, 140}};
constexpr int kBackFontSize = 52;
constexpr float kLabelLift = 6;
}  // namespace

void PlaceholderScene::Build(const std::string& title) {
  CreateMainCamera(kVisibleHalfWidth, kBackdrop);
  GameObject* canvas = CreateCanvas("Canvas");
  GameObject* titleBox = CreateUiObject("Title", *canvas, kTitle);
  // The label stretches over the title box, so kTitle alone decides where the text goes.
  Text* label = CreateLabel("Label", *titleBox, title, kTitleFontSize);
  label->SetBold(true);
  label->SetColor(Color::White());

  // The handler captures nothing and depends only on a scene being registered as "menu".
  Button* back = CreateButton("BackButton", *canvas, "button_plain", kBackButton,
                              [] { SceneManager::LoadScene("menu"); });
  Text* backLabel = CreateLabel("Label", back->gameObject(), "Menu", kBackFontSize, kLabelLift);
  backLabel->SetBold(true);
  backLabel->SetColor(Color::White());
}
