/*
 * Fills the level panel's score text whenever the panel is enabled and empties it when disabled.
 */
#include "progress/Offlineleadboard.h"

#include <cassert>
#include <string>

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Texts.h"
#include "platform/Transform.h"
#include "progress/InitScript.h"

using InitScriptName::InitScript;

void Offlineleadboard::OnEnable() {
  platform::Transform* score = transform().Find("Slot/Score");
  label = score ? score->gameObject().GetComponent<platform::Text>() : nullptr;
  assert(label && "the map builds the best score line, \"Slot/Score\"");
  // Read once per showing, so the chosen level must be stored before the panel opens; level 7
  // reads the key "Score7".
  const int level = platform::Prefs::GetInt(InitScript::Keys::OpenLevel);
  label->SetText(platform::Texts::Number(platform::Prefs::GetInt(InitScript::ScoreKey(level))));
}

void Offlineleadboard::OnDisable() {
  // When the scene is torn down the text may go first.
  if (label) label->SetText("");
}
