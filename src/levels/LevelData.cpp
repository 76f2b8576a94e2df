/*
 * Fills the shared static level state from level files in three forms: a scan for the mode alone,
 * key=value text, and XML. The Load functions fetch a file by number and hand its text to the
 * matching Process function, which resets fields and then reads line by line or element by
 * element. The helpers in the unnamed namespace write straight into LevelData's static members, so
 * a read replaces what the earlier one left there. Unreadable values are skipped and the first one
 * is logged. The palette functions also serve the reader of the format used in play.
 */
#include "levels/LevelData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <pugixml.hpp>
#include <utility>

#include "levels/LevelTextParse.h"
#include "levels/SpecialCells.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"

using leveltext::NonEmptyLines;
using leveltext::ParseInt;
using leveltext::RemoveAll;
using leveltext::SplitDroppingEmpty;
using leveltext::StartsWith;

namespace {

bool PaletteHolds(BallColor color) {
  return std::any_of(LevelData::colorsDict.begin(), LevelData::colorsDict.end(),
                     [color](const auto& entry) { return entry.second == color; });
}

// Bad data in the forms no game path uses is logged once per read and skipped.
class OneComplaint {
 public:
  explicit OneComplaint(std::string source) : source_(std::move(source)) {}
  void About(int lineNumber, std::string_view reason) {
    if (said_) return;
    said_ = true;
    std::string line = source_;
    if (lineNumber > 0) line += ": line " + std::to_string(lineNumber);
    platform::Log(line + ": " + std::string(reason));
  }

 private:
  std::string source_;
  bool said_ = false;
};

// The number a line holds once every occurrence of its key is removed.
std::optional<int> NumberAfter(std::string_view line, std::string_view key, int lineNumber,
                               OneComplaint& complaint) {
  // "GM=2" becomes "2", and "MODE 1" becomes " 1", whose blank ParseInt accepts.
  const auto value = ParseInt(RemoveAll(line, key));
  if (!value) complaint.About(lineNumber, std::string(key) + " value is not a number");
  return value;
}

// A number as it stands, or the letter of a special ball.
std::optional<int> CellCodeOf(std::string_view text) {
  // The whole text must be a number here, so "12" gives 12, where the play format takes its first
  // character alone.
  if (const auto number = ParseInt(text)) return number;
  const std::string_view letter = leveltext::Trim(text);
  if (letter.size() != 1) return std::nullopt;
  const special_cells::SpecialCell* special = special_cells::OfLetter(letter.front());
  if (!special) return std::nullopt;
  return special->code;
}

std::string UnknownCell(size_t column, std::string_view text) {
  return "column " + std::to_string(column + 1) + ": cell " + leveltext::Quoted(text) +
         " is neither a number nor one of " + special_cells::KnownLetters();
}

void ReadKeyValueMissions(std::string_view values, int lineNumber, OneComplaint& complaint) {
  const auto parts = SplitDroppingEmpty(values, '/');
  // The place among the non-empty pieces is the mission type: "0/5" stores nothing for type 0 and
  // an amount of 5 for type 1.
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto amount = ParseInt(parts[i]);
    if (!amount) {
      complaint.About(lineNumber, "mission amount is not a number");
      continue;
    }
    if (*amount > 0) {
      LevelData::requestMissions.push_back({static_cast<MissionType>(i), *amount});
    }
  }
}

void ReadKeyValueRow(std::string_view line, int row, int lineNumber, OneComplaint& complaint) {
  const std::string cleaned = RemoveAll(line, "\r");
  const auto parts = SplitDroppingEmpty(cleaned, ',');
  for (size_t i = 0; i < parts.size(); ++i) {
    // Cells are stored row after row, 11 to a row, so the fourth cell of row 2 (i = 3) lands at
    // index 25.
    const size_t index = static_cast<size_t>(LevelData::kMapColumns) * row + i;
    if (index >= LevelData::map.size()) {
      complaint.About(lineNumber, "grid row does not fit the map");
      return;
    }
    const auto code = CellCodeOf(parts[i]);
    if (!code) {
      complaint.About(lineNumber, UnknownCell(i, parts[i]));
      continue;
    }
    LevelData::map[index] = *code;
  }
}

std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, std::string_view name) {
  struct Collector : pugi::xml_tree_walker {
    std::string_view wanted;
    std::vector<pugi::xml_node> found;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_element && wanted == node.name()) found.push_back(node);
      // Returning false would end the walk at this node. The walk is depth first, so the nodes
      // come back in document order, which the tile loop relies on for cell positions.
      return true;
    }
  } collector;
  collector.wanted = name;
  // traverse is not const, so it runs on a copy of the handle. The copy still points at the same
  // node, and the found nodes stay valid only while the document lives.
  pugi::xml_node start = root;
  start.traverse(collector);
  return collector.found;
}

bool IsXmlPropertyRead(std::string_view name) {
  constexpr std::array<std::string_view, 6> kRead{"GM", "LMT", "COLORS", "STAR1", "STAR2", "STAR3"};
  return std::find(kRead.begin(), kRead.end(), name) != kRead.end();
}

// Modes the game knows; any other leaves Vertical and is reported.
void StoreMode(int value, int lineNumber, OneComplaint& complaint) {
  if (value < static_cast<int>(ModeGame::Vertical) || value > static_cast<int>(ModeGame::Animals)) {
    complaint.About(lineNumber, "mode " + std::to_string(value) + " is not 0, 1 or 2");
    return;
  }
  LevelData::mode = static_cast<ModeGame>(value);
}

void ReadXmlHeader(const pugi::xml_document& document) {
  // pugixml answers a missing node or attribute with a null one whose value is an empty string, so
  // a document without this element gives an empty header rather than an error.
  const pugi::xml_node root = document.child("map");
  LevelData::xmlHeader = {
      root.attribute("version").value(),   root.attribute("orientation").value(),
      root.attribute("width").value(),     root.attribute("height").value(),
      root.attribute("tilewidth").value(), root.attribute("tileheight").value()};
}

void StoreXmlProperty(std::string_view name, int value, OneComplaint& complaint) {
  if (name == "GM") StoreMode(value, 0, complaint);
  if (name == "LMT") LevelData::limitAmount = static_cast<float>(value);
  if (name == "COLORS") LevelData::colors = value;
  if (name == "STAR1") LevelData::star1 = value;
  if (name == "STAR2") LevelData::star2 = value;
  if (name == "STAR3") LevelData::star3 = value;
}

void ReadXmlProperty(const pugi::xml_node& property, OneComplaint& complaint) {
  const std::string_view name = property.attribute("name").value();
  // Names are checked before values, so a property this reader does not use may hold any text
  // without causing a complaint.
  if (!IsXmlPropertyRead(name)) return;
  const auto value = ParseInt(property.attribute("value").value());
  if (!value) {
    complaint.About(0, "property " + std::string(name) + " is not a number");
    return;
  }
  StoreXmlProperty(name, *value, complaint);
}

// The two forms no game path uses load once, unlike the loaders used in play.
std::optional<std::string> LoadTextOnce(int level) {
  auto text = platform::Resources::LoadText(LevelData::ResourcePath(level));
  if (!text) platform::Log(LevelData::ResourcePath(level) + ": level file not found");
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers

std::string LevelData::ResourcePath(int levelNumber) {
  return "Levels/" + std::to_string(levelNumber);
}

std::optional<std::string> LevelData::LoadLevelText(int levelNumber) {
  const std::string path = ResourcePath(levelNumber);
  // The loaders used in play try once more before giving up.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto text = platform::Resources::LoadText(path)) return text;
  }
  platform::Log(path + ": level file not found");
  return std::nullopt;
}

void LevelData::ResetClassState() {
  ClearLevel();
  requestMissions.clear();
  startReadData = false;
  xmlHeader = {};
}

void LevelData::ClearLevel() {
  map.fill(0);
  mode = ModeGame::Vertical;
  limitAmount = kStartLimitAmount;
  colorsDict.clear();
  key = 0;
  colors = 0;
  star1 = star2 = star3 = 0;
}

bool LevelData::AddFallbackPalette(bool violetAllowed) {
  // With colors at 4 and violet allowed, two of the three candidates are drawn for keys 2 and 3.
  // At 7 all three are taken and the result is false. At 2 or less the loop does not run, and
  // yellow and red remain.
  std::vector<BallColor> candidates{BallColor::blue, BallColor::green};
  if (violetAllowed) candidates.push_back(BallColor::violet);
  colorsDict[0] = BallColor::yellow;
  colorsDict[1] = BallColor::red;
  // More than the candidates would never find a free colour.
  const int extra = std::min(colors - 2, static_cast<int>(candidates.size()));
  for (int k = 0; k < extra; ++k) {
    BallColor candidate = BallColor::yellow;
    // Yellow is already in the palette, so the loop draws at least once and then redraws until the
    // colour is new. It can end because extra is no larger than the candidate count and the
    // callers start from an empty palette.
    while (PaletteHolds(candidate)) {
      candidate = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
    }
    colorsDict[k + 2] = candidate;
  }
  return colors - 2 <= static_cast<int>(candidates.size());
}

void LevelData::AddToPalette(int cellCode) {
  if (cellCode < 1 || cellCode > 5) return;
  const auto color = static_cast<BallColor>(cellCode);
  // The size serves as the next key, which works because keys are handed out from 0 without gaps:
  // codes 3, 1, 3 give key 0 to colour 3 and key 1 to colour 1.
  if (!PaletteHolds(color)) colorsDict[static_cast<int>(colorsDict.size())] = color;
}

// ---------------------------------------------------------------------------
// Mode only

bool LevelData::LoadLevel(int levelNumber) {
  const auto text = LoadLevelText(levelNumber);
  if (!text) return false;
  ProcesDataFromString(*text);
  return true;
}

void LevelData::ProcesDataFromString(std::string_view text) {
  // Clears the palette and mode alone; the map, limit and stars of the current level survive this
  // scan.
  colorsDict.clear();
  mode = ModeGame::Vertical;
  OneComplaint complaint("level text");
  for (const auto& [lineNumber, line] : NonEmptyLines(text)) {
    if (!StartsWith(line, "MODE ")) continue;
    if (const auto value = NumberAfter(line, "MODE", lineNumber, complaint)) {
      StoreMode(*value, lineNumber, complaint);
    }
  }
}

Target LevelData::GetTarget(int levelNumber) {
  // Not a plain lookup: when the file is found, the read overwrites the shared mode and empties
  // the palette.
  LoadLevel(levelNumber);
  return static_cast<Target>(static_cast<int32_t>(mode));
}

// ---------------------------------------------------------------------------
// The key=value form

std::optional<Mission> LevelData::GetMission(MissionType type) {
  for (const Mission& mission : requestMissions) {
    if (mission.type == type) return mission;
  }
  return std::nullopt;
}

int LevelData::GetScoreTarget(int level) {
  // Reads the whole level, so the shared map, mode and limit change too. A missing file gives 0,
  // because the missions are cleared before the load.
  LoadDataFromLocal(level);
  const auto mission = GetMission(MissionType::Stars);
  return mission ? mission->amount : 0;
}

bool LevelData::LoadDataFromLocal(int level) {
  requestMissions.clear();
  const auto text = LoadTextOnce(level);
  if (text) ProcessGameDataFromString(*text);
  return text.has_value();
}

void LevelData::ProcessGameDataFromString(std::string_view text) {
  map.fill(0);
  requestMissions.clear();
  mode = ModeGame::Vertical;
  limitAmount = kStartLimitAmount;
  startReadData = false;
  OneComplaint complaint("key=value level");
  int row = 0;
  for (const auto& [lineNumber, line] : NonEmptyLines(text)) {
    // The keys are tested before the row branch, so a header line after "data=" is still read as a
    // header and does not advance the row.
    if (StartsWith(line, "GM=")) {
      if (const auto value = NumberAfter(line, "GM=", lineNumber, complaint)) {
        StoreMode(*value, lineNumber, complaint);
      }
    } else if (StartsWith(line, "LMT=")) {
      if (const auto value = NumberAfter(line, "LMT=", lineNumber, complaint)) {
        limitAmount = static_cast<float>(*value);
      }
    } else if (StartsWith(line, "MNS")) {
      ReadKeyValueMissions(leveltext::Trim(RemoveAll(line, "MNS")), lineNumber, complaint);
    } else if (StartsWith(line, "data=")) {
      // Rows start on the next line; text after "data=" on this one is not read. Lines before it
      // that match no key are ignored.
      startReadData = true;
    } else if (startReadData) {
      ReadKeyValueRow(line, row, lineNumber, complaint);
      ++row;
    }
  }
}

// ---------------------------------------------------------------------------
// The XML form

bool LevelData::LoadDataFromXML(int level) {
  requestMissions.clear();
  const auto text = LoadTextOnce(level);
  if (text) ProcessGameDataFromXML(*text);
  return text.has_value();
}

void LevelData::ProcessGameDataFromXML(std::string_view xmlString) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xmlString.data(), xmlString.size());
  // The failure returns before ClearLevel runs, so a broken document leaves the earlier map, mode
  // and palette in place.
  if (!parsed) {
    platform::Log("XML level: " + std::string(parsed.description()) + " at offset " +
                  std::to_string(parsed.offset));
    return;
  }
  ClearLevel();
  ReadXmlHeader(document);
  OneComplaint complaint("XML level");
  // Properties must be read before the fallback palette is drawn, since colors sets its size and
  // the mode decides on violet.
  for (const pugi::xml_node& property : ElementsNamed(document, "property")) {
    ReadXmlProperty(property, complaint);
  }

  const auto tiles = ElementsNamed(document, "tile");
  for (size_t index = 0; index < map.size(); ++index) {
    // A document with fewer tiles leaves the rest of the map empty.
    int code = 0;
    if (index < tiles.size()) {
      const std::string_view text = tiles[index].attribute("gid").value();
      const auto gid = CellCodeOf(text);
      if (!gid) {
        // Messages count from 1: tile index 13 is reported as row 2, column 3.
        complaint.About(0, "tile row " + std::to_string(index / kMapColumns + 1) + ", " +
                               UnknownCell(index % kMapColumns, text));
      }
      code = gid.value_or(0);
    }
    const size_t paletteBefore = colorsDict.size();
    AddToPalette(code);
    // key ends up as the number of colours the tiles named; the fallback palette below does not
    // raise it.
    if (colorsDict.size() > paletteBefore) ++key;
    map[index] = code;
  }
  // Rounded levels never get violet from the fallback.
  if (colorsDict.empty() && !AddFallbackPalette(mode != ModeGame::Rounded)) {
    // The level still loads, with every colour the fallback may use but fewer than COLORS asked
    // for.
    complaint.About(0, "COLORS asks for more colours than the fallback palette has");
  }
}

// Stub: will read a level served from the network; levels come from the shipped files today.
void LevelData::LoadDataFromURL(int /*level*/) {}
