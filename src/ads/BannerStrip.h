#pragma once

#include "platform/Behaviour.h"
#include "platform/ScreenInsets.h"

// On a shown banner's overlay: while it lives, the game's picture keeps out
// of the banner's strip of the screen, as a phone's layout does for a banner view.
class BannerStrip : public platform::Behaviour {
 public:
  // `height`: the banner's, in its overlay's reference pixels.
  void Keep(bool atTop, float height);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();

  platform::ScreenInsets kept_;
};
