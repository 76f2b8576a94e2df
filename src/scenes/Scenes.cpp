#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "platform/SortingLayers.h"
#include "scenes/MenuScene.h"
#include "scenes/PlaceholderScene.h"

void RegisterScenes(platform::Engine& engine) {
  platform::SortingLayers::SetOrder({"Background", "Default", "Balls", "Front", "UI layer"});
  engine.RegisterScene("menu", 0, [] { MenuScene::Build(); });
  engine.RegisterScene("map", 1, [] { PlaceholderScene::Build("Level map"); });
  engine.RegisterScene("game", 2, [] { PlaceholderScene::Build("Level"); });
}
