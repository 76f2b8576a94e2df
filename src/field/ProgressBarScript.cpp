/*
 * Shows a share of the full score as a slider value and spreads two star markers along the bar.
 * Start takes the slider's initial value as the full mark, and later updates scale to it. AddValue
 * and IsFull read the progress back from the slider itself.
 */
#include "field/ProgressBarScript.h"

#include <cassert>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "session/LevelValues.h"

using platform::RectTransform;

void ProgressBarScript::Start() {
  Instance = this;
  slider = GetComponent<platform::Slider>();
  assert(slider && GetComponent<RectTransform>() && transform().Find(kFirstMarker) &&
         transform().Find(kSecondMarker) && "the scene builds the bar with its two markers");
  // Must be read before the bar is emptied on the next line, or 0 would become the full value.
  maxWidth = slider->value();
  UpdateDisplay(0);
  PrepareStars();
}

void ProgressBarScript::UpdateDisplay(float x) {
  // A level whose thresholds give no number shows an empty bar, not a full one.
  if (std::isnan(x)) x = 0;
  float value = maxWidth * x;
  // The negated test also catches a NaN product, such as 0 times infinity, and turns it into the
  // full value.
  if (!(value < maxWidth)) value = maxWidth;
  slider->SetValue(value);
}

void ProgressBarScript::AddValue(float x) {
  if (maxWidth == 0) return;
  // Turns the slider value back into a share before adding: 30 of 60 with x 0.25 gives 0.75.
  UpdateDisplay(slider->value() * 100 / maxWidth / 100 + x);
}

bool ProgressBarScript::IsFull() {
  if (slider->value() < maxWidth) return false;
  UpdateDisplay(0);
  return true;
}

void ProgressBarScript::ResetBar() { UpdateDisplay(0); }

void ProgressBarScript::PrepareStars() {
  const float width = GetComponent<RectTransform>()->sizeDelta.x;
  PlaceMarker(kFirstMarker, LevelValues::star1, LevelValues::star3, width);
  PlaceMarker(kSecondMarker, LevelValues::star2, LevelValues::star3, width);
}

void ProgressBarScript::PlaceMarker(const char* name, int threshold, int full, float width) {
  platform::Transform* marker = transform().Find(name);
  // Without a third threshold there is no scale to place the markers on.
  marker->gameObject().SetActive(full > 0);
  if (full <= 0) return;
  // Whole percents, rounded down: 1000 of 3000 gives 33, and on a bar 300 wide the marker gets x =
  // 99 - 150 = -51.
  const int percent = threshold * 100 / full;
  if (auto* place = marker->gameObject().GetComponent<RectTransform>()) {
    place->anchoredPosition.x = width * static_cast<float>(percent) / 100 - width * 0.5f;
  }
  const platform::Vec3 local = marker->localPosition();
  marker->SetLocalPosition({local.x, local.y, 0});
}
