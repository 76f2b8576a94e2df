#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SortingLayers.h"
#include "progress/InitScript.h"
#include "scenes/AdScenery.h"
#include "scenes/GameScene.h"
#include "scenes/MapScene.h"
#include "scenes/MenuScene.h"
#include "vocabulary/SceneNames.h"

void RegisterScenes(platform::Engine& engine) {
  platform::SortingLayers::SetOrder(
      {"Background", "Default", "New Layer 1", "Balls", "Front", "UI layer"});
  engine.RegisterScene("menu", 0, [] {
    MenuScene::Build();
    BuildMoreGames();
    BuildAdsManager();
  });
  engine.RegisterScene("map", 1, [] {
    MapScene::Build();
    BuildHouseAdBanner();
    BuildAdsManager();
  });
  engine.RegisterScene("game", 2, [] {
    BuildGameScene();
    BuildAdsManager();
  });
}

std::string StartSceneFor(int level, const std::string& scene) {
  if (level > 0) platform::Prefs::SetInt(InitScriptName::InitScript::Keys::OpenLevel, level);
  if (!scene.empty()) return scene;
  return level > 0 ? "game" : "menu";
}

bool IsSceneName(const std::string& name) {
  return name == scene_names::kMenu || name == scene_names::kMap || name == scene_names::kGame;
}
