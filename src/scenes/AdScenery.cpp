/*
 * Adds the ad pieces to a scene: the mediator's object, the map's house-ad banner and a row of
 * game buttons on the menu's exit panel. The banner and the row are filled from the same table, so
 * an entry added there turns up in both. Both hang on canvas objects that must exist beforehand,
 * which the asserts check.
 */
#include "scenes/AdScenery.h"

#include <array>
#include <cassert>
#include <string>

#include "ads/AdsManager.h"
#include "ads/CompanyAds.h"
#include "ads/ManagerMoreGames.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "scenes/SceneUi.h"
#include "vocabulary/ObjectNames.h"
#include "vocabulary/PanelNames.h"

using platform::GameObject;

namespace {

// Plain pointers are enough here, as the table fills them with string literals, which last for the
// whole run.
struct HouseGame {
  const char* picture;
  const char* link;
};

// Our other games: their pictures and store pages (settings of the build).
constexpr std::array<HouseGame, 3> kHouseGames{{
    {"house_ad_garden", "https://play.google.com/store/apps/details?id=com.popsling.gardenhop"},
    {"house_ad_rocket", "https://play.google.com/store/apps/details?id=com.popsling.starrocket"},
    {"house_ad_blocks", "https://play.google.com/store/apps/details?id=com.popsling.blocktumble"},
}};

// Map: a small banner low on the screen, above the bottom edge.
constexpr UiPlace kHouseBanner{{0.5f, 0}, {0, 340}, {360, 90}};
constexpr float kHouseAdDelay = 30;
// Exit panel: the game buttons in a row under its card.
constexpr float kMoreGamesChangeTime = 5;
constexpr platform::Vec2 kMoreGamesButtonSize{210, 52};
constexpr float kMoreGamesRowY = -340;
// Measured from centre to centre: with buttons 210 wide, 15 stays free between neighbours.
constexpr float kMoreGamesSpacing = 225;

// Gives null both without a canvas and without such a child, so one check by the caller covers the
// two.
GameObject* CanvasChild(std::string_view name) {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  platform::Transform* child = canvas ? canvas->transform().Find(name) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

}  // namespace

void BuildAdsManager() {
  GameObject::Create(std::string(object_names::kAdsManager))->AddComponent<AdsManager>();
}

void BuildHouseAdBanner() {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  assert(canvas && "the map builds its panels' \"Canvas\" first");
  GameObject& banner =
      CreateImage("CompanyAds", *canvas, kHouseGames[0].picture, kHouseBanner)->gameObject();
  auto* ad = banner.AddComponent<CompanyAds>();
  ad->AutoSmallAd = true;
  ad->AutoSmallOrFullAdDelay = kHouseAdDelay;
  // Picture and link are added in the same pass, so both lists keep the same order and one index
  // fits both.
  for (const HouseGame& game : kHouseGames) {
    ad->GameImages.emplace_back(game.picture);
    ad->GameLinks.emplace_back(game.link);
  }
  // The handler keeps a Ref and tests it, so a press after the component is gone does nothing.
  banner.AddComponent<platform::Button>()->onClick = [ad = platform::Ref<CompanyAds>(ad)] {
    if (ad) ad->GoToStoreButton();
  };
}

void BuildMoreGames() {
  GameObject* panel = CanvasChild(panel_names::kMoreGames);
  assert(panel && "the menu builds its exit panel, \"moreGames\", first");
  auto* more = panel->AddComponent<ManagerMoreGames>();
  more->ChangeTime = kMoreGamesChangeTime;
  // Centres the row on the panel: three buttons give -225 * 2 / 2 = -225, so they stand at -225, 0
  // and 225. The row stays centred when the table grows, only wider.
  const float first = -kMoreGamesSpacing * (kHouseGames.size() - 1) / 2.0f;
  for (size_t i = 0; i < kHouseGames.size(); ++i) {
    const HouseGame& game = kHouseGames[i];
    const UiPlace place{
        {0.5f, 0.5f}, {first + kMoreGamesSpacing * i, kMoreGamesRowY}, kMoreGamesButtonSize};
    // The handler owns a copy of the link as a std::string, so it does not depend on the loop's
    // variables when the press comes much later.
    platform::Button* button =
        CreateButton("Game" + std::to_string(i + 1), *panel, game.picture, place,
                     [more = platform::Ref<ManagerMoreGames>(more), link = std::string(game.link)] {
                       if (more) more->FunctionButtonGame(link);
                     });
    more->ButtonsGames.emplace_back(&button->gameObject());
  }
}
