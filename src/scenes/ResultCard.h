#pragma once

#include "platform/Behaviour.h"

// Fills an end-of-level card each time it is shown: under its child "Image",
// the star images "Star1" to "Star3" up to the stars earned and the label
// "Scores" with the level's score, and the lost card's "Cheer" line. A card
// without stars shows the score only.
class ResultCard : public platform::Behaviour {
 public:
  static constexpr int kStarImages = 3;

  void OnEnable() override;

 private:
  void ShowStars(int earned);
  void ShowScore(int score);
  void ShowCheer();
};
