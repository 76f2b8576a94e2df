/*
 * Builds a level's menu panels and the HUD buttons that act on them. A panel here is an object
 * with an AnimationManager plus a card of texts and buttons, and a tap ends in a method of that
 * manager, so what a tap does is decided there and not here. Panels are tied to the rest of the
 * scene by object name: the scene looks up the won panel right after Build, and the pause button
 * looks up its panel when it is tapped. Button callbacks hold a Ref and test it before each call.
 */
#include "scenes/GamePanels.h"

#include <array>
#include <string>

#include "menus/AnimationManager.h"
#include "menus/BoostShop.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "scenes/PanelKit.h"
#include "scenes/ResultCard.h"
#include "scenes/SceneUi.h"
#include "vocabulary/PanelNames.h"

using namespace platform;
using namespace panel_kit;

namespace {

// --- Tuning: canvas reference pixels (720 x 1280, y up) ---
constexpr Vec2 kEndCard{560, 700};
constexpr float kResultStarsY = -235;
constexpr float kResultStarSpacing = 150;
constexpr float kResultStarSize = 130;
constexpr UiPlace kScoreCaption{{0.5f, 1}, {0, -370}, {400, 50}};
constexpr UiPlace kScore{{0.5f, 1}, {0, -435}, {440, 80}};
// The lost panels have no star row, so their score lines sit 180 higher than on the won card. That
// frees the space for kOfferText: the score ends at -255 - 40 = -295 and the offer starts at -370
// + 55 = -315.
constexpr UiPlace kLostScoreCaption{{0.5f, 1}, {0, -190}, {400, 50}};
constexpr UiPlace kLostScore{{0.5f, 1}, {0, -255}, {440, 80}};
constexpr UiPlace kOfferText{{0.5f, 1}, {0, -370}, {460, 110}};
// Places give the centre, so the pair covers x from -240 to -10 and from 10 to 240. That leaves 20
// between the buttons and 40 to either side of a 560 wide card.
constexpr UiPlace kLeftButton{{0.5f, 0}, {-125, 110}, {230, 110}};
constexpr UiPlace kRightButton{{0.5f, 0}, {125, 110}, {230, 110}};
constexpr UiPlace kWideButton{{0.5f, 0}, {0, 110}, {320, 116}};
constexpr int kCaptionFontSize = 34;
constexpr int kScoreFontSize = 64;

constexpr Vec2 kLeaveCard{560, 520};
constexpr UiPlace kLeaveQuestion{{0.5f, 1}, {0, -210}, {460, 110}};

constexpr Vec2 kBoostCard{560, 680};
constexpr UiPlace kBoostIcon{{0.5f, 1}, {0, -250}, {170, 170}};
constexpr UiPlace kBoostTitle{{0.5f, 1}, {0, -370}, {480, 56}};
// The tightest spot on the card: the text ends 500 below the top, and the wide button's upper edge
// is 680 - 168 = 512 below it. A longer text needs a taller kBoostCard.
constexpr UiPlace kBoostText{{0.5f, 1}, {0, -450}, {460, 100}};
// Five more moves stays within a new player's five gems.
constexpr std::array<int, 3> kBoostPrices{5, 8, 8};

// The HUD's buttons: pause at the top right, the boosts down the left side
// between the pots and the spiders.
constexpr UiPlace kPauseButton{{1, 1}, {-40, -36}, {64, 64}};
constexpr float kBoostColumnX = 52;
// Top to bottom, in the order of the table in BuildHudButtons. Rows are 72 apart and buttons 68
// high, so a larger button needs a wider step too.
constexpr std::array<float, 3> kBoostRowsY{292, 220, 148};
constexpr Vec2 kBoostButtonSize{68, 68};
// Centred near the button's lower right corner, so it sticks out 11 to the right and 9 below.
constexpr UiPlace kBoostBadge{{1, 0}, {-6, 8}, {34, 34}};

void AddScoreLines(GameObject& card, const UiPlace& captionPlace, const UiPlace& scorePlace) {
  CreateText("ScoreCaption", card, captionPlace, Texts::Get("won.score"), kCaptionFontSize,
             kTitleColor);
  CreateText(std::string(panel_names::kScores), card, scorePlace, "0", kScoreFontSize, kScoreColor);
}

// Takes the operation as a member pointer, so one helper serves any AnimationManager method
// without arguments. The callback tests its Ref on each tap and does nothing if the panel is gone.
Button* PanelButton(GameObject& card, const std::string& name, const char* sprite,
                    const UiPlace& place, const std::string& text, AnimationManager& panel,
                    void (AnimationManager::*operation)()) {
  Ref<AnimationManager> owner = &panel;
  return CreateTextButton(name, card, sprite, place, text, [owner, operation] {
    if (owner) ((*owner).*operation)();
  });
}

// ===========================================================================
// [SECTION] End of the level
// ===========================================================================

void BuildLevelComplete(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kMenuComplete), canvas);
  GameObject* card = CreateCard(panel->gameObject(), Texts::Get("won.title"), kEndCard);
  CreateStarRow(*card, kResultStarsY, kResultStarSpacing, kResultStarSize);
  AddScoreLines(*card, kScoreCaption, kScore);
  panel->backButton = PanelButton(*card, "Map", "button_plain", kLeftButton, Texts::Get("won.map"),
                                  *panel, &AnimationManager::CloseMenu);
  // The name comes from AnimationManager's own constant, so the manager and this button cannot
  // disagree about it.
  PanelButton(*card, std::string(AnimationManager::kNextLevelButton), "button_play", kRightButton,
              Texts::Get("won.next"), *panel, &AnimationManager::PlayNextLevel);
  // A tap anywhere else finishes the count at once.
  Ref<AnimationManager> owner = panel;
  // This button sits on the panel object itself, behind the card. GameScene also connects the
  // session's winCountUpSkipAsked to SkipCountUp, so the skip can arrive by two routes.
  panel->gameObject().AddComponent<Button>()->onClick = [owner] {
    if (owner) owner->SkipCountUp();
  };
}

void BuildPreGameOver(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kMenuPreGameOver), canvas);
  GameObject* card = CreateCard(panel->gameObject(), Texts::Get("continue.title"), kEndCard);
  AddScoreLines(*card, kLostScoreCaption, kLostScore);
  // The number of moves here and the gem price below are AnimationManager's constants, which keeps
  // the offer's wording in step with the code that grants it.
  CreateText("Offer", *card, kOfferText,
             Texts::Count("continue.offer", AnimationManager::kContinueMoves), 36, kBodyColor);
  Ref<AnimationManager> owner = panel;
  CreatePriceButton("Continue", *card, kWideButton, std::to_string(AnimationManager::kContinueGems),
                    [owner] {
                      if (owner) owner->Play();
                    });
  CreateGemBalance(*card);
  CreateCloseButton(*card, *panel);
  panel->gameObject().AddComponent<ResultCard>();
}

void BuildGameOver(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kMenuGameOver), canvas);
  GameObject* card = CreateCard(panel->gameObject(), Texts::Get("lost.title"), kEndCard);
  AddScoreLines(*card, kLostScoreCaption, kLostScore);
  CreateText("Cheer", *card, kOfferText, Texts::Get("lost.cheer"), 36, kBodyColor);
  // Map calls the same Play that Continue calls on the out-of-moves panel, so a change to Play
  // touches both panels.
  panel->backButton = PanelButton(*card, "Map", "button_plain", kLeftButton, Texts::Get("lost.map"),
                                  *panel, &AnimationManager::Play);
  PanelButton(*card, "Retry", "button_play", kRightButton, Texts::Get("lost.retry"), *panel,
              &AnimationManager::Retry);
  panel->gameObject().AddComponent<ResultCard>();
}

// ===========================================================================
// [SECTION] The boost panel
// ===========================================================================

void BuildBoostShop(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kBoostShop), canvas);
  GameObject* card = CreateCard(panel->gameObject(), Texts::Get("boost.title"), kBoostCard);
  auto* shop = panel->gameObject().AddComponent<BoostShop>();
  // The shop only asks: its signal passes the boost type and price on, and the panel's
  // AnimationManager does the buying.
  shop->buyAsked.Connect(*panel,
                         [panel](BoostType type, int price) { panel->BuyBoost(type, price); });
  // Icons, titles, descriptions and prices are parallel lists and must keep one order. Index 1,
  // for example, is the blast boost in all four, at a price of 8.
  shop->icons = {"boost_moves", "boost_blast", "boost_fire"};
  shop->titles = {Texts::Get("boost.moves.title"), Texts::Get("boost.blast.title"),
                  Texts::Get("boost.fire.title")};
  shop->descriptions = {Texts::Get("boost.moves.text"), Texts::Get("boost.blast.text"),
                        Texts::Get("boost.fire.text")};
  shop->prices.assign(kBoostPrices.begin(), kBoostPrices.end());
  // The picture, title, description and price are one set of widgets shared by the three boosts.
  // They start with stand-by content, and the shop keeps pointers to them so it can show the
  // chosen boost.
  Image* icon = CreateImage("Icon", *card, "boost_moves", kBoostIcon);
  icon->raycastTarget = false;
  shop->icon = icon;
  shop->title = CreateText("BoostTitle", *card, kBoostTitle, "", 44, kTitleColor);
  shop->description = CreateText("Description", *card, kBoostText, "", 32, kBodyColor);
  Ref<BoostShop> buys = shop;
  Button* buy = CreatePriceButton("Buy", *card, kWideButton, "", [buys] {
    if (buys) buys->BuyBoost();
  });
  // CreatePriceButton must give its button a child named "Price" that carries a Text. The result
  // of Find is used directly, so renaming that child means changing this line as well.
  shop->price = buy->transform().Find("Price")->gameObject().GetComponent<Text>();
  CreateGemBalance(*card);
  CreateCloseButton(*card, *panel);
}

// Asked before a level that has cost a life is left.
void BuildLeaveLevel(GameObject& canvas) {
  AnimationManager* panel = CreatePanel(std::string(panel_names::kLeaveLevel), canvas);
  GameObject* card = CreateCard(panel->gameObject(), Texts::Get("leave.title"), kLeaveCard);
  CreateText("Question", *card, kLeaveQuestion, Texts::Get("leave.question"), 36, kBodyColor);
  PanelButton(*card, "Leave", "button_plain", kLeftButton, Texts::Get("leave.leave"), *panel,
              &AnimationManager::LeaveLevel);
  // Stay, not Leave, is the back button, so going back closes the question and does not give up
  // the level.
  panel->backButton = PanelButton(*card, "Stay", "button_play", kRightButton,
                                  Texts::Get("leave.stay"), *panel, &AnimationManager::CloseMenu);
}

}  // namespace

namespace GamePanels {

// Children added later are drawn over earlier ones, so the order matters where two panels can be
// open together: the leave question comes last and lies above the pause panel.
void Build(GameObject& canvas) {
  BuildLevelComplete(canvas);
  BuildPreGameOver(canvas);
  BuildGameOver(canvas);
  // The pause menu is the settings panel under another name; the HUD's pause button finds it by
  // that name.
  BuildSettings(std::string(panel_names::kMenuPause), canvas, true);
  BuildBoostShop(canvas);
  BuildGemsShop(canvas);
  BuildLiveShop(canvas);
  BuildTutorial(canvas);
  BuildLeaveLevel(canvas);
}

void BuildHudButtons(GameObject& hud, GameObject& canvas) {
  // An empty object of zero size that carries an AnimationManager for the HUD buttons to call. It
  // is no panel, hence PlayOnShow is switched off.
  GameObject* holder = CreateUiObject("HudButtons", hud, {{0.5f, 0.5f}, {}, {0, 0}});
  auto* controller = holder->AddComponent<AnimationManager>();
  controller->PlayOnShow = false;
  Ref<AnimationManager> owner = controller;
  Ref<GameObject> panels = &canvas;
  CreateIconButton("Pause", hud, "icon_pause", kPauseButton, [owner, panels] {
    if (!owner || !panels) return;
    // Looked up on each tap rather than kept from the start. If the canvas has no such child,
    // PauseLevel receives nullptr.
    Transform* pause = panels->transform().Find(panel_names::kMenuPause);
    owner->PauseLevel(pause ? &pause->gameObject() : nullptr);
  });
  struct BoostButton {
    const char* name;
    const char* icon;
    const char* counter;
    void (AnimationManager::*use)();
  };
  // The counter strings repeat the boost names in GameHud's kProgressLabels, so change them
  // together. Note that the first one begins with a digit while its button's name spells the
  // number out.
  const std::array<BoostButton, 3> buttons{{
      {"FiveBallsBoostButton", "boost_moves", "5BallsBoost", &AnimationManager::FiveBallsBoost},
      {"ColorBallBoostButton", "boost_blast", "ColorBallBoost", &AnimationManager::ColorBallBoost},
      {"FireBallBoostButton", "boost_fire", "FireBallBoost", &AnimationManager::FireBallBoost},
  }};
  for (size_t i = 0; i < buttons.size(); ++i) {
    const BoostButton& b = buttons[i];
    // The member pointer is copied into the callback because the table is a local array: a
    // reference to b would dangle once this function returns.
    Button* button = CreateIconButton(b.name, hud, b.icon,
                                      {{0, 0}, {kBoostColumnX, kBoostRowsY[i]}, kBoostButtonSize},
                                      [owner, use = b.use] {
                                        if (owner) ((*owner).*use)();
                                      });
    Image* badge = CreateImage("Badge", button->gameObject(), "plate_small", kBoostBadge);
    // The badge covers a corner of its button, so it must let taps through.
    badge->raycastTarget = false;
    CreateCounterText(b.counter, badge->gameObject(), {{0.5f, 0.5f}, {0, 0}, {34, 34}}, 24,
                      kTitleColor);
  }
}

}  // namespace GamePanels
