/*
 * Turns each call into a new butterfly copied from the template that Start selects, so Start has
 * to run first.
 */
#include "field/creatorButterFly.h"

#include <cassert>

#include "field/butterfly.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void creatorButterFly::Start() {
  theTemplate = butterFly_hd;
  assert(theTemplate && "the scene gives the maker its butterfly");
}

void creatorButterFly::createButterFly(int revertButterFly) {
  // The butterfly places itself when it starts.
  platform::GameObject* made =
      platform::Instantiate(theTemplate, platform::Vec3{}, transform().rotation());
  // butterfly::Start reads this side to place itself, so it must be set before that runs.
  if (auto* flier = made->GetComponent<butterfly>()) flier->revertButterFly = revertButterFly;
}
