/*
 * Builds the level map screen out of code-made UI objects on one canvas. Small builders each take
 * a parent, create a group of elements from the layout constants at the top and attach the
 * behaviour components: lives countdown, level pages, best score. Elements outside the panels
 * reach shared actions through AnimationManager controllers, while the page arrows talk to
 * SelectLevels directly. Click handlers hold Refs and test them when the click comes, so a handler
 * whose target is gone does nothing. The panels are built after the map, and the settings panel is
 * looked up by name at the click.
 */
#include "scenes/MapScene.h"

#include <array>
#include <optional>
#include <string>

#include "menus/AnimationManager.h"
#include "menus/Language.h"
#include "menus/LevelNotice.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "progress/LIFESAddCounter.h"
#include "progress/Level.h"
#include "progress/Offlineleadboard.h"
#include "progress/SelectLevels.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneServices.h"
#include "scenes/SceneUi.h"
#include "sound/SoundBase.h"
#include "vocabulary/PanelNames.h"

using namespace platform;
using namespace panel_kit;

namespace {
// The title's calm loop goes on over the map.
constexpr const char* kMusic = "music_menu";

// --- Tuning: canvas reference pixels (720 x 1280, y up) ---
constexpr UiPlace kTopBar{{0.5f, 1}, {0, -60}, {720, 120}};
// Offsets count from the anchored edge to the element's centre. On the 720-wide bar, the lives
// plate covers x 20 to 260, the gems plate 290 to 510, help 538 to 622 and settings 628 to 712.
// Widening one means checking its neighbour, above all the 6 pixels between the two icon buttons.
constexpr UiPlace kLivesPlate{{0, 0.5f}, {140, -4}, {240, 80}};
constexpr UiPlace kGemsPlate{{0, 0.5f}, {400, -4}, {220, 80}};
constexpr UiPlace kHelpButton{{1, 0.5f}, {-140, -4}, {84, 84}};
constexpr UiPlace kSettingsButton{{1, 0.5f}, {-50, -4}, {84, 84}};
constexpr int kCounterFontSize = 38;

// Covers 130 to 280 below the canvas top, just under the 120-pixel top bar.
constexpr UiPlace kTitlePlate{{0.5f, 1}, {0, -205}, {460, 150}};
constexpr float kTitleLift = 10;
constexpr int kTitleFontSize = 52;

// The grid of levels: four by four, the first at the top left; its last row
// ends above the house ad over the menu button.
constexpr UiPlace kGrid{{0.5f, 0.5f}, {0, 0}, {720, 760}};
// Centre of the top left button, measured from the grid's centre. Four columns at a step of 160
// run from -240 to 240, so they sit evenly around the middle.
constexpr Vec3 kFirstButton{-240, 290, 0};
// Centre to centre, not a gap: with 116-pixel buttons, 44 pixels stay free between columns and 29
// between rows. The stars hang into that row gap.
constexpr Vec2 kButtonStep{160, 145};
constexpr Vec2 kButtonSize{116, 116};
constexpr int kLevelFontSize = 50;
constexpr float kLevelLift = 4;
constexpr Vec2 kLockSize{56, 56};
constexpr Vec2 kStarSize{36, 36};
// Puts the stars across the button's lower edge, which is at -58. The middle star reaches down to
// -78 and the next row's button starts at -87, so 9 pixels remain; a smaller row step or bigger
// stars would make them touch.
constexpr float kStarsBelowCentre = -60;
constexpr std::array<Vec2, 3> kStarOffsets{{{-36, 6}, {0, 0}, {36, 6}}};

// Shares one line with the menu button. The arrows cover 195 to 305 either side of the centre and
// the menu button 130, which leaves 65 pixels between them.
constexpr UiPlace kBackPage{{0.5f, 0}, {-250, 190}, {110, 110}};
constexpr UiPlace kNextPage{{0.5f, 0}, {250, 190}, {110, 110}};
constexpr UiPlace kMenuButton{{0.5f, 0}, {0, 190}, {260, 104}};

// A notice takes the title's place: the one band between the top bar and the
// first row of levels that no button reaches (the house ad sits low, over the
// menu button). Four lines of the longest language fit.
constexpr UiPlace kNotice{{0.5f, 1}, {0, -206}, {690, 160}};
// The text keeps off the scroll's rolled ends.
constexpr Vec2 kNoticeTextInset{36, 10};
constexpr int kNoticeFontSize = 26;
constexpr Color kNoticeText{0.45f, 0.1f, 0.05f, 1};

// The level panel.
constexpr Vec2 kLevelCard{560, 720};
// The caption ends just before the number, however long the word for "level" is.
constexpr UiPlace kLevelCaption{{0.5f, 1}, {-80, -95}, {240, 90}};
constexpr UiPlace kLevelNumber{{0.5f, 1}, {85, -95}, {120, 90}};
constexpr float kPanelStarsY = -230;
constexpr UiPlace kTargetLine{{0.5f, 1}, {0, -360}, {480, 60}};
constexpr UiPlace kBestCaption{{0.5f, 1}, {0, -430}, {400, 44}};
constexpr UiPlace kBestScore{{0.5f, 1}, {0, -485}, {400, 64}};
// Reaches from 52 to 168 above the card's bottom. The best score ends 517 below the top of the
// 720-pixel card, 203 above its bottom, so 35 pixels lie between them.
constexpr UiPlace kPlayButton{{0.5f, 0}, {0, 110}, {300, 116}};

// A scene-wide controller for buttons outside the panels.
AnimationManager* CreateController(const std::string& name, GameObject& parent,
                                   const UiPlace& place) {
  GameObject* object = CreateUiObject(name, parent, place);
  auto* controller = object->AddComponent<AnimationManager>();
  controller->PlayOnShow = false;
  return controller;
}

// An element as large as its parent.
GameObject* CreateFill(const std::string& name, GameObject& parent) {
  GameObject* object = GameObject::Create(name, &parent.transform());
  object->AddComponent<RectTransform>()->Stretch();
  return object;
}

// Returns null when the canvas has no child of that name, so callers have to allow for it.
GameObject* CanvasPanel(GameObject& canvas, std::string_view name) {
  Transform* found = canvas.transform().Find(name);
  return found ? &found->gameObject() : nullptr;
}

// ===========================================================================
// [SECTION] The top bar: lives with their countdown, gems, help, settings
// ===========================================================================

void BuildCounterPlate(GameObject& bar, const std::string& name, const UiPlace& place,
                       const std::string& icon, std::function<void()> onClick) {
  // The button is called name + "Plate" and the counter inside it has the bare name. BuildTopBar
  // finds the plates again by that suffix, so the two must change together.
  Button* plate = CreateButton(name + "Plate", bar, "plate_small", place, std::move(onClick));
  // Not a raycast target, so a press on the icon goes to the plate beneath it.
  CreateImage("Icon", plate->gameObject(), icon, {{0, 0.5f}, {36, 2}, {70, 70}})->raycastTarget =
      false;
  CreateCounterText(name, plate->gameObject(), {{0, 0.5f}, {100, 0}, {60, 60}}, kCounterFontSize,
                    kTitleColor);
}

void BuildTopBar(GameObject& canvas) {
  Image* bar = CreateImage("TopBar", canvas, "top_bar", kTopBar);
  AnimationManager* controller =
      CreateController("TopBarButtons", bar->gameObject(), {{0.5f, 0.5f}, {}, {0, 0}});
  Ref<AnimationManager> owner = controller;
  Ref<GameObject> canvasRef = &canvas;
  BuildCounterPlate(bar->gameObject(), "Lifes", kLivesPlate, "heart", [owner] {
    if (owner) owner->BuyLifeShop();
  });
  // Find's result is used unchecked: BuildCounterPlate has just created this child under the same
  // bar.
  GameObject& livesPlate = bar->gameObject().transform().Find("LifesPlate")->gameObject();
  GameObject* timer = CreateUiObject("LifeTimer", livesPlate, {{1, 0.5f}, {-62, 0}, {110, 60}});
  auto* timerText = timer->AddComponent<Text>();
  timerText->SetFontSize(30);
  StyleLabel(*timerText, kBodyColor, Color::Clear());
  timer->AddComponent<LIFESAddCounter>();

  BuildCounterPlate(bar->gameObject(), "Gems", kGemsPlate, "gem", [owner] {
    if (owner) owner->BuyGems();
  });
  GameObject& gemsPlate = bar->gameObject().transform().Find("GemsPlate")->gameObject();
  CreateImage("Plus", gemsPlate, "icon_plus", {{1, 0.5f}, {-40, 0}, {44, 44}})->raycastTarget =
      false;

  CreateIconButton("Help", bar->gameObject(), "icon_help", kHelpButton, [owner] {
    if (!owner) return;
    owner->PlaySoundButton();
    owner->Info();
  });
  CreateIconButton("SettingsButton", bar->gameObject(), "icon_gear", kSettingsButton,
                   [owner, canvasRef] {
                     // The panel is searched for at the click because Build creates it after this
                     // bar; a lookup made here would find nothing.
                     if (owner && canvasRef) {
                       owner->ShowSettings(CanvasPanel(*canvasRef, panel_names::kSettings));
                     }
                   });
}

// ===========================================================================
// [SECTION] The pages of levels
// ===========================================================================

void BuildLevelStars(GameObject& button) {
  // Each lit star lies exactly over its empty slot and starts inactive, so a new button shows
  // empty slots. Names count from 1: "Star1" uses offset 0 and sits at (-36, -54). kStarOffsets
  // has three entries, so Level::kStars must not exceed 3.
  for (int i = 0; i < Level::kStars; ++i) {
    const std::string number = std::to_string(i + 1);
    const UiPlace place{
        {0.5f, 0.5f}, {kStarOffsets[i].x, kStarsBelowCentre + kStarOffsets[i].y}, kStarSize};
    CreateImage("Slot" + number, button, "star_off", place)->raycastTarget = false;
    Image* star = CreateImage("Star" + number, button, "star_on", place);
    star->raycastTarget = false;
    star->gameObject().SetActive(false);
  }
}

Template LevelButtonTemplate() {
  // The function builds a fresh button with its own Level on each run. It has no parent yet;
  // whoever instantiates the template places it.
  return {"LevelButton", [] {
            GameObject& object = *GameObject::Create("Level");
            object.AddComponent<RectTransform>()->sizeDelta = kButtonSize;
            object.AddComponent<Image>()->sprite = "level_button";
            auto* button = object.AddComponent<Button>();
            auto* level = object.AddComponent<Level>();
            Ref<Level> starts = level;
            button->onClick = [starts] {
              if (!starts) return;
              SoundBase::Play(&SoundBase::click);
              starts->StartLevel();
            };
            // As large as the button, so it covers the unlocked look completely. The label and the
            // stars are created after it and therefore come later among the siblings.
            Image* lock =
                CreateImage("Lock", object, "level_button_locked", {{0.5f, 0.5f}, {}, kButtonSize});
            lock->raycastTarget = false;
            CreateImage("Padlock", lock->gameObject(), "lock", {{0.5f, 0.5f}, {0, 2}, kLockSize})
                ->raycastTarget = false;
            // The padlock is a child of this object, so switching the one object shows or hides
            // both.
            level->lockimage = &lock->gameObject();
            Text* label = CreateLabel("Label", object, "", kLevelFontSize, kLevelLift);
            StyleLabel(*label, kLightText, kTextShadow);
            level->label = label;
            BuildLevelStars(object);
            return &object;
          }};
}

void BuildLevelGrid(GameObject& canvas) {
  GameObject* grid = CreateUiObject("Levels", canvas, kGrid);
  auto* select = grid->AddComponent<SelectLevels>();
  select->levelTemplate = LevelButtonTemplate();
  select->startPosition = kFirstButton;
  select->offset = kButtonStep;
  Ref<SelectLevels> pages = select;
  // The arrows hang on the canvas, not on the grid, because their places are measured from the
  // canvas's bottom edge. SelectLevels gets them through its two button fields.
  select->backButton = CreateIconButton("BackPage", canvas, "icon_arrow_left", kBackPage, [pages] {
    if (!pages) return;
    SoundBase::Play(&SoundBase::click);
    pages->Back();
  });
  select->nextButton = CreateIconButton("NextPage", canvas, "icon_arrow_right", kNextPage, [pages] {
    if (!pages) return;
    SoundBase::Play(&SoundBase::click);
    pages->Next();
  });
}

void BuildBottom(GameObject& canvas) {
  AnimationManager* controller =
      CreateController("MenuButtonController", canvas, {{0.5f, 0}, {}, {0, 0}});
  Ref<AnimationManager> owner = controller;
  CreateTextButton("MenuButton", canvas, "button_plain", kMenuButton, Texts::Get("map.menu"),
                   [owner] {
                     if (!owner) return;
                     owner->PlaySoundButton();
                     owner->Quit();
                   });
}

void BuildTitle(GameObject& canvas) {
  Image* plate = CreateImage("TitlePlate", canvas, "title_plate", kTitlePlate);
  plate->raycastTarget = false;
  Text* title = CreateLabel("Title", plate->gameObject(), Texts::Get("map.title"), kTitleFontSize,
                            kTitleLift);
  StyleLabel(*title, kLightText, kTextShadow);
}

void BuildNotice(GameObject& canvas, const std::string& notice) {
  Image* plate = CreateImage("Notice", canvas, "panel", kNotice);
  plate->raycastTarget = false;
  Text* label = CreateLabel("Label", plate->gameObject(), notice, kNoticeFontSize);
  // On a stretched label, sizeDelta is the difference from the parent's size, hence the negative
  // double inset: 690 x 160 becomes 618 x 140, or 35 pixels for each of four lines.
  label->gameObject().GetComponent<RectTransform>()->sizeDelta = kNoticeTextInset * -2.0f;
  StyleLabel(*label, kNoticeText, Color::Clear());
  label->wrap = true;
}

// ===========================================================================
// [SECTION] The level panel
// ===========================================================================

void BuildLevelPanel(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kMenuPlay), canvas);
  GameObject* card = CreateCard(panel->gameObject(), "", kLevelCard);
  // Right-aligned, so a longer word grows to the left while its end stays at x = 40 from the
  // card's centre.
  CreateText("LevelCaption", *card, kLevelCaption, Texts::Get("level.caption"), 52, kTitleColor)
      ->alignment = TextAnchor::MiddleRight;
  CreateCounterText("Level", *card, kLevelNumber, 56, kScoreColor);
  CreateStarRow(*card, kPanelStarsY, 140, 110);
  CreateCounterText("TargetDescription", *card, kTargetLine, 38, kBodyColor);
  CreateText("Caption", *card, kBestCaption, Texts::Get("level.best"), 32, kBodyColor);
  // Leadboard and Slot both fill the card, so kBestScore still measures from the card's top edge
  // although the text lies two levels deeper.
  GameObject* board = CreateFill("Leadboard", *card);
  // Kept inactive until the score text and the Offlineleadboard are both in place, so the board
  // first becomes active as a complete tree.
  board->SetActive(false);
  GameObject* score = CreateUiObject("Score", *CreateFill("Slot", *board), kBestScore);
  auto* scoreText = score->AddComponent<Text>();
  scoreText->SetFontSize(48);
  StyleLabel(*scoreText, kScoreColor, Color::Clear());
  board->AddComponent<Offlineleadboard>();
  board->SetActive(true);
  Ref<AnimationManager> owner = panel;
  CreateTextButton("Play", *card, "button_play", kPlayButton, Texts::Get("level.play"), [owner] {
    if (owner) owner->Play();
  });
  CreateCloseButton(*card, *panel);
}

}  // namespace

// The order matters. The language is applied before any builder fetches a text, and the sound
// table exists before the music is set up. The panels follow the title, grid and bars as later
// siblings on the canvas, so they draw over them.
void MapScene::Build() {
  Language::Apply();
  CreateSoundTable();
  CreateMenuBackdrop();
  BuildMusic(kMusic);
  GameObject* canvas = CreateCanvas(std::string(panel_names::kCanvas));
  // The news of the last screen (a level that failed, the store), as it stands now.
  if (std::optional<std::string> notice = LevelNotice::TakeForScreen()) {
    // Notice and title share one band, so only one of them is built. The notice ends 286 below the
    // canvas top; on the 1280-high reference canvas the first row of buttons starts at 292.
    BuildNotice(*canvas, *notice);
  } else {
    BuildTitle(*canvas);
  }
  BuildLevelGrid(*canvas);
  BuildBottom(*canvas);
  BuildTopBar(*canvas);
  BuildLevelPanel(*canvas);
  BuildSettings(std::string(panel_names::kSettings), *canvas, false);
  BuildLiveShop(*canvas);
  BuildGemsShop(*canvas);
  BuildTutorial(*canvas);
  CreateProgressStore();
}
