#pragma once

#include <optional>
#include <vector>

#include "vocabulary/Mission.h"

// What a level's missions have reached so far, one record per requested kind.
// The level's own win comes from the field controller's target count; this
// is the bookkeeping a mission-driven level would use.
class MissionManager {
 public:
  // The most recently made manager. A plain pointer: a Ref watches scene
  // objects only, and a manager clears this when it goes, so it never dangles.
  static inline MissionManager* Instance = nullptr;

  std::vector<Mission> missionScores;

  MissionManager();
  ~MissionManager();
  MissionManager(const MissionManager&) = delete;
  MissionManager& operator=(const MissionManager&) = delete;

  // One record with nothing reached for each requested mission, in order.
  void InitScore(const std::vector<Mission>& missions);
  void AddScore(int amount, MissionType missionType);
  // The first record of that kind; a copy, since the list may grow.
  std::optional<Mission> GetMission(MissionType missionType) const;
  // Every requested mission of the level is reached (true when none is asked).
  bool IsWin() const;
};
