#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The best-score line of the level panel: the stored best score of the
// chosen level while shown, nothing while hidden. Its label is the text on
// the child "Slot/Score".
class Offlineleadboard : public platform::Behaviour {
 public:
  platform::Ref<platform::Text> label;

  void OnEnable() override;
  void OnDisable() override;
};
