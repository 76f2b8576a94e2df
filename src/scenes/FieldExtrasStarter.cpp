/*
 * Starts four coroutines side by side on the controller itself, not on this component, which
 * therefore has to sit on the controller's object.
 */
#include "scenes/FieldExtrasStarter.h"

#include <cassert>

#include "platform/GameObject.h"
#include "play/mainscript.h"

void FieldExtrasStarter::Start() {
  auto* controller = GetComponent<mainscript>();
  assert(controller && "the scene puts the starter beside the field controller");
  controller->StartCoroutine(controller->startBonusLiana());
  controller->StartCoroutine(controller->startBonusScore());
  controller->StartCoroutine(controller->startButterfly());
  controller->StartCoroutine(controller->ShowArrows());
}
