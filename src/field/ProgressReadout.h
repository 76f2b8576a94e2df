#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "vocabulary/BoostType.h"
#include "vocabulary/Target.h"

// What the HUD's counters show of the player's progress. The store owns it and
// derives from this, so a counter reads it without reaching up to the store; in
// a scene without a store the counters show none of it.
class ProgressReadout : public platform::Behaviour {
 public:
  // The store of the current scene; none once it is gone.
  static ProgressReadout* Current() { return current_.get(); }

  virtual int GemsCount() const = 0;
  // Lives; a stored count above the cap is lowered to it first, and saved.
  virtual int GetLife() = 0;
  // The store's count of the boost (0 for an unknown type).
  virtual int BoostCount(BoostType boostType) const = 0;
  // The level chosen on the map, as stored; 0 before any was.
  virtual int OpenLevel() const = 0;
  // Target of the level chosen on the map.
  virtual Target ChosenTarget() const = 0;

 protected:
  static void MakeCurrent(ProgressReadout* store) { current_ = store; }

 private:
  static inline platform::Ref<ProgressReadout> current_;
};
