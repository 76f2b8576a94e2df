/*
 * Starts the clip on each enable, and does nothing without an Animation.
 */
#include "scenes/PanelOpening.h"

#include "platform/Animation.h"
#include "platform/GameObject.h"

void PanelOpening::OnEnable() {
  if (auto* animation = GetComponent<platform::Animation>()) animation->Play(kClip);
}
