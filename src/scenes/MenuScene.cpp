/*
 * Builds the start screen as a tree of UI objects and wires its buttons to AnimationManager
 * controllers. Build sets up language, sounds, backdrop and music, then fills the canvas from back
 * to front: title and buttons first, panels after them. The play button, the corner buttons and
 * the panels each have a controller of their own, and the handlers test their Ref to it before
 * making a call. The corner controller is linked to the exit panel once both exist.
 */
#include "scenes/MenuScene.h"

#include <string>

#include "menus/AnimationManager.h"
#include "menus/Language.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneServices.h"
#include "scenes/SceneUi.h"
#include "vocabulary/PanelNames.h"

using namespace platform;
using namespace panel_kit;

namespace {
constexpr const char* kMusic = "music_menu";

// --- Tuning: canvas reference pixels (720 x 1280, y up) ---
constexpr UiPlace kTitlePlate{{0.5f, 1}, {0, -300}, {660, 220}};
// The plate's ribbon band sits a little above its middle.
constexpr float kTitleLift = 14;
constexpr int kTitleFontSize = 72;
constexpr Color kTitleShadow{0.35f, 0.05f, 0.1f, 0.85f};
constexpr Vec2 kTitleShadowOffset{0, -5};

constexpr UiPlace kPlayButton{{0.5f, 0.5f}, {0, -170}, {360, 140}};
constexpr float kPlayLabelLift = 6;
constexpr int kPlayFontSize = 60;
constexpr Color kLabelShadow{0.05f, 0.25f, 0.05f, 0.7f};
constexpr Vec2 kLabelShadowOffset{0, -4};

constexpr UiPlace kHelpButton{{0, 0}, {80, 80}, {96, 96}};
constexpr UiPlace kSettingsButton{{1, 0}, {-80, 80}, {96, 96}};
constexpr UiPlace kExitButton{{0.5f, 0}, {0, 80}, {240, 96}};

constexpr Vec2 kExitCard{540, 520};
constexpr UiPlace kExitQuestion{{0.5f, 1}, {0, -200}, {460, 100}};
// The two offsets lie 240 apart and each button is 220 wide, which leaves a gap of 20 between quit
// and stay.
constexpr UiPlace kQuitButton{{0.5f, 0}, {-120, 100}, {220, 104}};
constexpr UiPlace kStayButton{{0.5f, 0}, {120, 100}, {220, 104}};

void BuildTitle(GameObject& canvas) {
  Image* plate = CreateImage("TitlePlate", canvas, "title_plate", kTitlePlate);
  plate->raycastTarget = false;
  Text* title = CreateLabel("Title", plate->gameObject(), Texts::Get("menu.title"), kTitleFontSize,
                            kTitleLift);
  StyleLabel(*title, kLightText, kTitleShadow, kTitleShadowOffset);
}

// The play button is its own controller: "PlayMain" opens the map.
void BuildPlayButton(GameObject& canvas) {
  // Created with an empty handler, because the handler needs the controller that is added to this
  // button's own object next.
  Button* play =
      CreateButton(std::string(panel_names::kPlayMain), canvas, "button_play", kPlayButton, {});
  auto* controller = play->gameObject().AddComponent<AnimationManager>();
  controller->PlayOnShow = false;
  Ref<AnimationManager> owner = controller;
  play->onClick = [owner] {
    if (owner) owner->Play();
  };
  Text* label = CreateLabel("Label", play->gameObject(), Texts::Get("menu.play"), kPlayFontSize,
                            kPlayLabelLift);
  StyleLabel(*label, Color::White(), kLabelShadow, kLabelShadowOffset);
}

// "Leave the game?" with quit and stay.
GameObject* BuildExitPanel(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kMoreGames), canvas);
  // The panel's controller points at its own root here, and Build stores the same object in the
  // corner controller, so both refer to one exit panel.
  panel->moreGames = &panel->gameObject();
  GameObject* card = CreateCard(panel->gameObject(), Texts::Get("exit.title"), kExitCard);
  CreateText("Question", *card, kExitQuestion, Texts::Get("exit.question"), 34, kBodyColor);
  Ref<AnimationManager> owner = panel;
  CreateTextButton("Quit", *card, "button_plain", kQuitButton, Texts::Get("exit.quit"), [owner] {
    if (!owner) return;
    owner->PlaySoundButton();
    owner->Quit();
  });
  // Stay, not Quit, is registered as the back button, so going back from this question leads to
  // NoQuit.
  panel->backButton =
      CreateTextButton("Stay", *card, "button_play", kStayButton, Texts::Get("exit.stay"), [owner] {
        if (!owner) return;
        owner->PlaySoundButton();
        owner->NoQuit();
      });
  return &panel->gameObject();
}

AnimationManager* BuildCornerButtons(GameObject& canvas) {
  // A zero-sized object that just carries the controller; the buttons themselves are children of
  // the canvas.
  GameObject* holder = CreateUiObject("MenuButtons", canvas, {{0.5f, 0.5f}, {}, {0, 0}});
  auto* controller = holder->AddComponent<AnimationManager>();
  controller->PlayOnShow = false;
  Ref<AnimationManager> owner = controller;
  Ref<GameObject> canvasRef = &canvas;
  CreateIconButton("Help", canvas, "icon_help", kHelpButton, [owner] {
    if (!owner) return;
    owner->PlaySoundButton();
    owner->Info();
  });
  CreateIconButton("SettingsButton", canvas, "icon_gear", kSettingsButton, [owner, canvasRef] {
    if (!owner || !canvasRef) return;
    // Looked up at click time because the settings panel is built after these buttons. The name
    // must match the one Build passes to BuildSettings; if nothing is found, ShowSettings receives
    // null.
    Transform* settings = canvasRef->transform().Find(panel_names::kSettings);
    owner->ShowSettings(settings ? &settings->gameObject() : nullptr);
  });
  CreateTextButton("ExitButton", canvas, "button_plain", kExitButton, Texts::Get("menu.exit"),
                   [owner] {
                     if (!owner) return;
                     owner->PlaySoundButton();
                     owner->Exit();
                   });
  return controller;
}
}  // namespace

void MenuScene::Build() {
  // The builders read their texts while they create the labels, so the language has to be applied
  // before the first of them runs.
  Language::Apply();
  CreateSoundTable();
  CreateMenuBackdrop();
  BuildMusic(kMusic);
  GameObject* canvas = CreateCanvas(std::string(panel_names::kCanvas));
  BuildTitle(*canvas);
  BuildPlayButton(*canvas);
  AnimationManager* corner = BuildCornerButtons(*canvas);
  // The panels come after the title and buttons on the canvas and are therefore drawn over them,
  // with no need for RaisePanels.
  BuildSettings(std::string(panel_names::kSettings), *canvas, false);
  BuildTutorial(*canvas);
  corner->moreGames = BuildExitPanel(*canvas);
  CreateProgressStore();
}
