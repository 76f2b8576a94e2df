/*
 * Moves the object's sprite renderer to the UI layer at Start; without a renderer nothing changes.
 */
#include "menus/ParticleSorting.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

void ParticleSorting::Start() {
  if (auto* renderer = GetComponent<platform::SpriteRenderer>()) {
    renderer->sortingLayerName = "UI layer";
    renderer->sortingOrder = sortingOrder;
  }
}
