/*
 * Gives the engine a builder for each of the three scenes and picks the one to start with. Every
 * builder makes its scene first and ends with BuildShopsAndAds, so the notice and the ads manager
 * are added last.
 */
#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SortingLayers.h"
#include "progress/InitScript.h"
#include "scenes/AdScenery.h"
#include "scenes/GameScene.h"
#include "scenes/MapScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PanelKit.h"
#include "scenes/ShopScenery.h"
#include "vocabulary/SceneNames.h"

namespace {

// What every scene adds once its own panels are built.
void BuildShopsAndAds() {
  BuildInternetNotice();
  BuildAdsManager();
}

}  // namespace

void RegisterScenes(platform::Engine& engine) {
  // Layers run from back to front, and sprites refer to them by these exact names.
  platform::SortingLayers::SetOrder(
      {"Background", "Default", "New Layer 1", "Balls", "Front", "UI layer"});
  engine.RegisterScene(std::string(scene_names::kMenu), scene_names::kMenuBuildIndex, [] {
    MenuScene::Build();
    BuildMoreGames();
    BuildShopsAndAds();
  });
  engine.RegisterScene(std::string(scene_names::kMap), scene_names::kMapBuildIndex, [] {
    MapScene::Build();
    BuildHouseAdBanner();
    // The panels cover the house ad; the notice of a failed video covers them.
    panel_kit::RaisePanels();
    BuildShopsAndAds();
  });
  engine.RegisterScene(std::string(scene_names::kGame), scene_names::kGameBuildIndex, [] {
    BuildGameScene();
    BuildShopsAndAds();
  });
}

// Level 5 with no scene stores 5 and gives the game scene; level 5 with a named scene stores 5 but
// returns that name; level 0 with no scene gives the menu and stores nothing. The name is returned
// unchecked.
std::string StartSceneFor(int level, const std::string& scene) {
  if (level > 0) platform::Prefs::SetInt(InitScriptName::InitScript::Keys::OpenLevel, level);
  if (!scene.empty()) return scene;
  return std::string(level > 0 ? scene_names::kGame : scene_names::kMenu);
}

// An exact match, so an empty name or different case is refused.
bool IsSceneName(const std::string& name) {
  return name == scene_names::kMenu || name == scene_names::kMap || name == scene_names::kGame;
}
