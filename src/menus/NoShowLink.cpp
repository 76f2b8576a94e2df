/*
 * Gives the progress store its notice panel at Start, provided a store exists by then.
 */
#include "menus/NoShowLink.h"

#include "platform/Log.h"
#include "progress/InitScript.h"

void NoShowLink::Start() {
  InitScriptName::InitScript* store = InitScriptName::InitScript::Instance.get();
  if (!store) {
    platform::Log("NoShowLink: no progress store for the notice");
    return;
  }
  // A NoShow that is already set is kept.
  if (!store->NoShow) store->NoShow = notice;
}
