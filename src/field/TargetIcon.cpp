/*
 * Sets the image for the level's mode once at start; a mode beyond the list changes nothing.
 */
#include "field/TargetIcon.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "session/LevelValues.h"

void TargetIcon::Start() {
  const auto mode = static_cast<size_t>(LevelValues::mode);
  auto* image = GetComponent<platform::Image>();
  if (image && mode < targets.size()) image->sprite = targets[mode];
}
