#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

// A spider: it jumps on an arc to a free place of "Spiders", waits there as an
// obstacle for the falling balls (each strike scores and makes it recoil; the
// strongest kind also drops an extra ball), and jumps off when sent away.
class Bug : public platform::Behaviour {
 public:
  // Points of a strike before the ball's and the kind's factors.
  static constexpr int kBaseScore = 25;

  platform::Ref<platform::GameObject> spiders;
  // One look per kind, indexed by `color`.
  std::vector<std::string> textures;
  // 0 a plain spider; 1 and 2 the stronger kinds.
  int color = 0;
  int score = kBaseScore;

  void Start() override;
  void ChangeColor(int i);
  void SelectPlace();
  platform::Routine MoveToPlace(platform::Ref<platform::GameObject> place);
  // Sends the spider away: it leaves its place at once and jumps off.
  void MoveOut();
  platform::Routine MoveOutCor();
  void OnCollisionEnter(const platform::Collision2D& collision) override;
  platform::Routine StartAnim(platform::Vec3 dir);
  platform::Routine SoundsCounter();

 private:
  void DropExtraBall();
};
