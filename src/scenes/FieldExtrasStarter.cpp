#include "scenes/FieldExtrasStarter.h"

#include "platform/GameObject.h"
#include "play/mainscript.h"

void FieldExtrasStarter::Start() {
  auto* controller = GetComponent<mainscript>();
  if (!controller) return;
  controller->StartCoroutine(controller->startBonusLiana());
  controller->StartCoroutine(controller->startBonusScore());
  controller->StartCoroutine(controller->startButterfly());
  controller->StartCoroutine(controller->ShowArrows());
}
