#include "menus/AutoDestroy.h"

#include "platform/GameObject.h"
#include "platform/NamedMethods.h"

void AutoDestroy::OnEnable() {
  // A hide still pending from before would cut the new 3 s short.
  CancelInvoke("Hide");
  Invoke("Hide", kShownSeconds);
}

void AutoDestroy::Hide() { gameObject().SetActive(false); }

bool AutoDestroy::CallMethod(std::string_view method) {
  static const platform::NamedMethods<AutoDestroy> methods{{"Hide", &AutoDestroy::Hide}};
  return methods.Call(*this, method);
}
