#pragma once

#include "platform/Behaviour.h"

// Placeholder for the spider: only what the grid builder needs (its kind,
// the recolouring, and a free place taken at start). Walking in on an arc,
// the hits and the jump away come with the spiders themselves.
class Bug : public platform::Behaviour {
 public:
  // 0 a plain spider; 1 and 2 the stronger kinds.
  int color = 0;

  void Start() override;
  void ChangeColor(int newColor);
  // Sends the spider away; the placeholder just removes it.
  void MoveOut();

 private:
  void TakeFreePlace();
};
