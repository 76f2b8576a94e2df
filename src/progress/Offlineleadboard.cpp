#include "progress/Offlineleadboard.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "progress/InitScript.h"

using InitScriptName::InitScript;

void Offlineleadboard::OnEnable() {
  platform::Transform* score = transform().Find("Slot/Score");
  label = score ? score->gameObject().GetComponent<platform::Text>() : nullptr;
  if (!label) return;
  const int level = platform::Prefs::GetInt(InitScript::Keys::OpenLevel);
  label->SetText(std::to_string(platform::Prefs::GetInt(InitScript::ScoreKey(level))));
}

void Offlineleadboard::OnDisable() {
  if (label) label->SetText("");
}
