#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/SortingLayers.h"
#include "progress/InitScript.h"
#include "scenes/AdScenery.h"
#include "scenes/GameScene.h"
#include "scenes/MapScene.h"
#include "scenes/MenuScene.h"

void RegisterScenes(platform::Engine& engine) {
  platform::SortingLayers::SetOrder({"Background", "Default", "Balls", "Front", "UI layer"});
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

std::string StartSceneFor(int level) {
  if (level <= 0) return "menu";
  platform::Prefs::SetInt(InitScriptName::InitScript::Keys::OpenLevel, level);
  return "game";
}
