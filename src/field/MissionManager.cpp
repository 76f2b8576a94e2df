/*
 * Keeps a running tally for the missions and compares it with what the level requests. InitScore
 * must run before AddScore, which adds nothing for a kind without a record. IsWin reads the
 * level's own request list on each call.
 */
#include "field/MissionManager.h"

#include "session/LevelValues.h"

MissionManager::MissionManager() { Instance = this; }

MissionManager::~MissionManager() {
  // An older manager that goes late must not clear a newer one's entry.
  if (Instance == this) Instance = nullptr;
}

void MissionManager::InitScore(const std::vector<Mission>& missions) {
  missionScores.clear();
  for (const Mission& mission : missions) missionScores.push_back({mission.type, 0});
}

void MissionManager::AddScore(int amount, MissionType missionType) {
  for (Mission& mission : missionScores) {
    if (mission.type == missionType) {
      mission.amount += amount;
      return;
    }
  }
}

std::optional<Mission> MissionManager::GetMission(MissionType missionType) const {
  for (const Mission& mission : missionScores) {
    if (mission.type == missionType) return mission;
  }
  return std::nullopt;
}

bool MissionManager::IsWin() const {
  // Two requests of one kind, say 3 and 5, are both measured against the first record, so 5
  // satisfies both.
  for (const Mission& requested : LevelValues::requestMissions) {
    // A requested kind without a record has reached nothing.
    const std::optional<Mission> reached = GetMission(requested.type);
    if (!reached || reached->amount < requested.amount) return false;
  }
  return true;
}
