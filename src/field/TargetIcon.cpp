/*
 * Uses the level mode as an index; a mode beyond the list leaves the picture as it is.
 */
#include "field/TargetIcon.h"

#include "levels/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

void TargetIcon::Start() {
  const auto mode = static_cast<size_t>(LevelData::mode);
  auto* image = GetComponent<platform::Image>();
  if (image && mode < targets.size()) image->sprite = targets[mode];
}
