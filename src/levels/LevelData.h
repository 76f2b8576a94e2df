#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "levels/map.h"
#include "session/LevelValues.h"
#include "vocabulary/Mission.h"
#include "vocabulary/Target.h"

// The level reader. What it reads is the current level (LevelValues), which
// outlives the level scene and is only overwritten by the next read. The level
// text form used in play is read by LevelTextReader; this class reads the mode
// for the level map and carries the key=value and XML forms.
class LevelData : public LevelValues {
 public:
  // A Rounded level's file rows sit this many lattice rows lower.
  static constexpr int kRoundedRowShift = 4;

  static inline bool startReadData = false;
  // The header of the last XML level read.
  static inline ::map xmlHeader;

  // Mode only, for the level map's preview; true when the file was found.
  static bool LoadLevel(int levelNumber);
  static void ProcesDataFromString(std::string_view text);
  // Reads the mode of the level; Animals gives the value 2, which names no target.
  static Target GetTarget(int levelNumber);

  // The key=value form.
  static std::optional<Mission> GetMission(MissionType type);
  // The amount of the level's Stars mission, 0 when it has none.
  static int GetScoreTarget(int level);
  static bool LoadDataFromLocal(int level);
  static void ProcessGameDataFromString(std::string_view text);

  // The XML form.
  static bool LoadDataFromXML(int level);
  static void ProcessGameDataFromXML(std::string_view xmlString);
  static void LoadDataFromURL(int level);

  // Shared with the level text reader.
  // Everything a level text or XML read fills, back to its value at start,
  // so nothing of an earlier level survives a read.
  static void ClearLevel();
  // ClearLevel and the missions, the read flag and the XML header: the state
  // of a fresh start, for test fixtures (a level outlives its scene otherwise).
  static void ResetClassState();
  // "Levels/7": plain decimal, no leading zeros.
  static std::string ResourcePath(int levelNumber);
  // The text of a level for the loaders used in play, which try twice.
  static std::optional<std::string> LoadLevelText(int levelNumber);
  // Yellow and red, then colors - 2 further distinct colours drawn from blue,
  // green and (when allowed) violet. False when colors asks for more than exist;
  // the palette then holds all that do.
  static bool AddFallbackPalette(bool violetAllowed);
  // Adds the colour of a cell code 1-5 under the next key unless already there.
  static void AddToPalette(int cellCode);
};
