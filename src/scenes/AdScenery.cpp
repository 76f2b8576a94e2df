#include "scenes/AdScenery.h"

#include "ads/AdsManager.h"
#include "platform/GameObject.h"
#include "vocabulary/ObjectNames.h"

void BuildAdsManager() {
  platform::GameObject::Create(std::string(object_names::kAdsManager))->AddComponent<AdsManager>();
}
