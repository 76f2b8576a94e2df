#include "ads/TestAdBanner.h"

#include "ads/AdSimulation.h"
#include "ads/AdUi.h"
#include "ads/BannerStrip.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "vocabulary/ObjectNames.h"

using platform::GameObject;
using platform::Vec2;

namespace {
// Over the game, under a full-screen test ad.
constexpr int kBannerOrder = 900;
// The banners' sizes in reference pixels; the game keeps out of a shown banner's height.
constexpr Vec2 kStandardSize{640, 100};
constexpr Vec2 kSmartSize{720, 100};
constexpr float kLabelLeft = 110;
}  // namespace

platform::Ref<GameObject> TestAdBanner::Show(const std::string& label, bool fullWidth,
                                             Vec2 anchor) {
  if (!AdSimulation::drawPanels || !platform::Engine::Exists()) return {};
  GameObject* overlay = AdUi::CreateOverlay(std::string(object_names::kTestBanner), kBannerOrder);
  const Vec2 size = fullWidth ? kSmartSize : kStandardSize;
  overlay->AddComponent<BannerStrip>()->Keep(anchor.y > 0.5f, size.y);
  GameObject& strip =
      AdUi::CreateImage("Strip", *overlay, "ad_test_banner", anchor, {}, size)->gameObject();
  // The strip is seen, not pressed; the game keeps out from under it.
  strip.GetComponent<platform::Image>()->raycastTarget = false;
  GameObject* text =
      AdUi::CreateRect("Text", strip, {0, 0.5f}, {kLabelLeft, 0}, {size.x - kLabelLeft - 20, 80});
  platform::Text* caption = AdUi::CreateLabel(*text, label, 34, platform::Color::White());
  caption->alignment = platform::TextAnchor::MiddleLeft;
  return overlay;
}

void TestAdBanner::Remove(platform::Ref<GameObject>& strip) {
  if (GameObject* object = strip.get()) platform::Destroy(object);
  strip = nullptr;
}
