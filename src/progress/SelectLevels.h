#pragma once

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Resources.h"

// The map's grid of level buttons, one page at a time. The number of levels
// is the number of consecutive level files from 1 on. The map opens on the
// page that holds the next level to play.
//
// Positions are in the canvas's reference pixels: a button goes to the
// anchored position startPosition + offset.x per column right and offset.y
// per row down.
class SelectLevels : public platform::Behaviour {
 public:
  // The most level files probed; with all of them present the count is 0.
  static constexpr int kMaxLevelFiles = 49999;

  int latestFile = 0;
  platform::Template levelTemplate;
  platform::Vec3 startPosition{};
  platform::Vec2 offset{};
  int countInRow = 4;
  int countInColumn = 4;
  platform::Ref<platform::Button> backButton;
  platform::Ref<platform::Button> nextButton;
  // Zero-based index of the first level on the shown page.
  int firstShownLevelInGrid = 0;

  int pageSize() const { return countInRow * countInColumn; }

  // Rebuilds the page that starts at the zero-based level index genfrom.
  void GenerateGrid(int genfrom);
  // The highest level below the last with stars stored; 0 when none.
  static int GetLatestPassedLevel();
  // The number of consecutive level files from 1 on.
  static int GetLastLevel();
  void ClearLevels();
  void Next();
  void Back();

  void Start() override;
  bool CallMethod(std::string_view method) override;

 private:
  static void SetButtonActive(const platform::Ref<platform::Button>& button, bool active);
};
