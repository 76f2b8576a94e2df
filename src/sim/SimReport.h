#pragma once

#include <optional>
#include <string>
#include <vector>

// The outcome of one simulated level, printed as one JSON object.
struct SimReport {
  // The GameState name at the end of the run.
  std::string state;
  int score = 0;
  int stars = 0;
  int moves_left = 0;
  // Shots that left the catapult.
  int shots = 0;
  int popped = 0;
  int fallen = 0;
  // Coloured balls still hanging in the grid.
  int balls_left = 0;
  int targets = 0;
  int frames = 0;
  // The colours still on the field, in the controller's order.
  std::vector<std::string> colors;
  // The colour of each shot as it left the catapult.
  std::vector<std::string> shot_colors;
  // "MenuComplete" or "MenuPreGameOver" once shown.
  std::optional<std::string> panel;
  // Spiders on their places at the end, and falling balls that struck one.
  int spiders = 0;
  int bug_hits = 0;
  // Moves left at the moment the level was won, before the win spends them; none without a win.
  std::optional<int> moves_at_win;

  // Wall-clock figures, only with --timing: the frame step's percentiles and
  // the level build (the scene load and its first frame), in microseconds.
  struct Timing {
    long long frameP50 = 0, frameP99 = 0, frameMax = 0;
    long long load = 0;
  };
  std::optional<Timing> timing;

  std::string ToJson() const;
};
