#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Slider.h"

// The score bar of the HUD with its two star markers; the right end stands for
// the third star. The field controller fills it every frame.
class ProgressBarScript : public platform::Behaviour {
 public:
  static constexpr const char* kFirstMarker = "Star1";
  static constexpr const char* kSecondMarker = "Star2";

  platform::Ref<platform::Slider> slider;
  static inline platform::Ref<ProgressBarScript> Instance;
  // The slider value of a full bar: the one it had when the bar started.
  float maxWidth = 1;

  void Start() override;
  // x is the share of a full bar; the bar never overfills.
  void UpdateDisplay(float x);
  void AddValue(float x);
  // A full bar is emptied and reported once.
  bool IsFull();
  void ResetBar();
  void PrepareStars();

 private:
  void PlaceMarker(const char* name, int threshold, int full, float width);
};
