/*
 * Reserves a share of the screen for a banner through the engine's screen insets, and gives it
 * back on disable if those insets are still its own.
 */
#include "ads/BannerStrip.h"

#include <cassert>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void BannerStrip::Keep(bool atTop, float height) {
  const platform::Canvas* overlay = GetComponent<platform::Canvas>();
  assert(overlay && "a banner strip sits on its overlay canvas");
  platform::Engine& engine = platform::Engine::Get();
  // A banner 100 high on an overlay 1000 high takes a share of 0.1.
  const float share = height / overlay->Size(engine.backend().viewport()).y;
  kept_ = atTop ? platform::ScreenInsets{share, 0} : platform::ScreenInsets{0, share};
  Apply();
}

void BannerStrip::OnEnable() { Apply(); }

void BannerStrip::OnDisable() {
  platform::Engine& engine = platform::Engine::Get();
  // A newer banner may have taken the screen's strips over already.
  if (engine.screenInsets() == kept_) engine.SetScreenInsets({});
}

void BannerStrip::Apply() {
  // Being enabled before Keep leaves another strip's insets alone.
  if (!kept_.none()) platform::Engine::Get().SetScreenInsets(kept_);
}
