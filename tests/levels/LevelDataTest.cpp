/*
 * Checks how LevelData turns level files and strings into its class-wide fields: the mode preview
 * made by LoadLevel, GetTarget and GetScoreTarget, the key-value form and the XML form. The
 * fixture gives each test a temporary assets folder and freshly reset fields. Tests that call the
 * two Process functions pass the text directly, while the others go through a written file. Many
 * tests first plant a value or read a fuller level, because the main risk with shared fields is
 * that something of an earlier level survives. The last test covers the colour names alone and
 * needs no fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "LevelDataFixture.h"
#include "levels/LevelData.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "support/TempFolder.h"

namespace {

// Level files written to a folder of their own, which becomes the assets folder.
class LevelDataTest : public LevelDataFixture {
 protected:
  void SetUp() override {
    // The base saves the current assets root, so it has to run before SetAssetsRoot below.
    LevelDataFixture::SetUp();
    root_ = FreshTempFolder("popsling-levels");
    std::filesystem::create_directories(root_ / "Levels");
    platform::Resources::SetAssetsRoot(root_);
  }

  void TearDown() override {
    RemoveTempFolder(root_);
    LevelDataFixture::TearDown();
  }

  void WriteLevel(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends exactly as the test wrote them; text mode could turn "\n"
    // into "\r\n" on some platforms.
    std::ofstream(root_ / "Levels" / (name + ".txt"), std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

TEST_F(LevelDataTest, TargetFollowsTheModeOfTheLevelFile) {
  struct Case {
    const char* mode;
    int target;
  };
  // The second case ends its MODE line with a carriage return, which must not spoil the number.
  // All three cases rewrite the same file, so each read has to go back to disk.
  for (const Case c : {Case{"MODE 0", 0}, Case{"MODE 1\r", 1}, Case{"MODE 2", 2}}) {
    WriteLevel("3", std::string(c.mode) + "\nSIZE 11/1\n1 2 3\n");
    EXPECT_EQ(static_cast<int>(LevelData::GetTarget(3)), c.target) << c.mode;
  }
}

TEST_F(LevelDataTest, LevelSevenIsReadFromLevelsSevenWithoutLeadingZeros) {
  WriteLevel("7", "MODE 1\n");
  // The two files differ in mode, so the target tells which was read: mode 1 gives Chicken, while
  // a read of "007" would give the target of mode 0.
  WriteLevel("007", "MODE 0\n");

  EXPECT_EQ(LevelData::GetTarget(7), Target::Chicken);
  EXPECT_EQ(LevelData::ResourcePath(7), "Levels/7");
}

TEST_F(LevelDataTest, ModePreviewReadsNothingButTheMode) {
  WriteLevel("4", "MODE 1\nSIZE 11/1\nLIMIT 0/12\nSTARS 1/2/3\n5 5 5\n");
  // Planted so that the clearing of the palette can be seen below.
  LevelData::colorsDict = {{0, BallColor::green}};

  ASSERT_TRUE(LevelData::LoadLevel(4));

  EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
  EXPECT_TRUE(MapIsEmpty());
  // The file says 12; 40 is the amount left by the reset in SetUp, so the LIMIT line was passed
  // over.
  EXPECT_EQ(LevelData::LimitAmount(), 40.0f);
  EXPECT_EQ(LevelData::star3, 0);
  EXPECT_TRUE(LevelData::colorsDict.empty());  // the preview clears the palette, as in play
}

TEST_F(LevelDataTest, MissingLevelLeavesTheModeAlone) {
  LevelData::mode = ModeGame::Rounded;
  EXPECT_FALSE(LevelData::LoadLevel(99));
  // With no file to read, the target comes from the mode already set, and Rounded means Chicken.
  EXPECT_EQ(LevelData::GetTarget(99), Target::Chicken);
}

TEST_F(LevelDataTest, ModePreviewKeepsNoModeOfAnEarlierLevel) {
  for (const char* text : {"MODE x\n", "MODE 7\n", "MODE -1\n", "SIZE 11/1\n1\n", ""}) {
    // Set anew for each text, so a Vertical result can only come from this read. A MODE that is no
    // number, out of range or absent falls back to Vertical, and the load still succeeds because
    // the file exists.
    LevelData::mode = ModeGame::Rounded;
    WriteLevel("5", text);
    EXPECT_TRUE(LevelData::LoadLevel(5));
    EXPECT_EQ(LevelData::mode, ModeGame::Vertical) << '"' << text << '"';
  }
}

TEST_F(LevelDataTest, KeyValueFormReadsModeMovesMissionsAndGrid) {
  LevelData::colorsDict = {{0, BallColor::blue}};
  // The MNS numbers are amounts by position: Stars, CircleEntity, Entity. A zero makes no mission,
  // so 1500/0/4 gives two missions and not three. The grid rows mix blanks and line ends on
  // purpose.
  LevelData::ProcessGameDataFromString("GM=1\nLMT=-3\nMNS 1500/0/4\ndata=\n1, 2,3\r\n4,5\n");

  EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
  EXPECT_EQ(LevelData::LimitAmount(), -3.0f);  // stored as written, past the setter
  ASSERT_EQ(LevelData::requestMissions.size(), 2u);
  EXPECT_EQ(LevelData::GetMission(MissionType::Stars)->amount, 1500);
  EXPECT_FALSE(LevelData::GetMission(MissionType::CircleEntity).has_value());
  EXPECT_EQ(LevelData::GetMission(MissionType::Entity)->amount, 4);
  EXPECT_EQ(LevelData::map[2], 3);
  // Row 1 starts at 1 * 11 + 0 = 11 although the row above has just three cells; 4 lands there and
  // 5 at index 12.
  EXPECT_EQ(LevelData::map[11], 4);  // fixed stride 11
  EXPECT_EQ(LevelData::map[12], 5);
  EXPECT_EQ(LevelData::colorsDict.size(), 1u);  // the palette is not this form's business
}

TEST_F(LevelDataTest, KeyValueFormKeepsNothingOfTheLevelBefore) {
  // Leaves a mode, a limit, a Stars mission and four cells behind, each of which the next read
  // must clear.
  LevelData::ProcessGameDataFromString("GM=1\nLMT=12\nMNS 900\ndata=\n1,2,3\n4\n");

  // No grid section: the rows of the earlier file must not be read as grid.
  LevelData::ProcessGameDataFromString("MNS 0/3\n5,5\n");

  EXPECT_EQ(LevelData::mode, ModeGame::Vertical);
  EXPECT_EQ(LevelData::LimitAmount(), LevelData::kStartLimitAmount);
  EXPECT_FALSE(LevelData::GetMission(MissionType::Stars).has_value());
  EXPECT_EQ(LevelData::GetMission(MissionType::CircleEntity)->amount, 3);
  EXPECT_TRUE(MapIsEmpty());
}

TEST_F(LevelDataTest, ScoreTargetIsTheStarsMissionOfTheLevel) {
  WriteLevel("1", "GM=0\nMNS 900/2\n");
  WriteLevel("2", "GM=0\nMNS 0/2\n");

  EXPECT_EQ(LevelData::GetScoreTarget(1), 900);
  EXPECT_EQ(LevelData::GetScoreTarget(1), 900);  // a second read does not pile up missions
  // One Stars and one CircleEntity mission. Two reads that added to the list would have left four.
  EXPECT_EQ(LevelData::requestMissions.size(), 2u);
  EXPECT_EQ(LevelData::GetScoreTarget(2), 0);
  // A level without a file gives 0, the same answer as one whose Stars amount is 0.
  EXPECT_EQ(LevelData::GetScoreTarget(42), 0);
}

// ---------------------------------------------------------------------------
// The XML form

std::string XmlLevel(int mode, int colors, const std::vector<int>& gids) {
  // Builds a small level with fixed limit and star values; the mode, colour count and tiles vary.
  // The tiles are written in row order, 11 to a row, and may stop early. "OTHER" is there as a
  // property with no matching field, which the reader has to get past.
  std::string xml = "<?xml version=\"1.0\"?>\n<map version=\"1.0\" width=\"11\" height=\"70\">";
  xml += "<properties>";
  xml += "<property name=\"GM\" value=\"" + std::to_string(mode) + "\"/>";
  xml += "<property name=\"LMT\" value=\"22\"/>";
  xml += "<property name=\"COLORS\" value=\"" + std::to_string(colors) + "\"/>";
  xml += "<property name=\"STAR1\" value=\"100\"/><property name=\"STAR2\" value=\"200\"/>";
  xml += "<property name=\"STAR3\" value=\"300\"/><property name=\"OTHER\" value=\"x\"/>";
  xml += "</properties><layer><data>";
  for (int gid : gids) xml += "<tile gid=\"" + std::to_string(gid) + "\"/>";
  return xml + "</data></layer></map>";
}

TEST_F(LevelDataTest, XmlFormReadsPropertiesAndTilesRowByRow) {
  // Twelve tiles fill row 0 and the first cell of row 1, so index 11 shows whether the row wraps
  // at the right place.
  std::vector<int> gids(12, 0);
  gids[1] = 3;
  gids[5] = 1;
  gids[11] = 3;  // row 1, column 0
  // A leftover cell far beyond the twelve tiles, to show that the read clears the whole map first.
  LevelData::map[700] = 4;

  LevelData::ProcessGameDataFromXML(XmlLevel(0, 3, gids));

  EXPECT_EQ(LevelData::mode, ModeGame::Vertical);
  EXPECT_EQ(LevelData::LimitAmount(), 22.0f);
  EXPECT_EQ(LevelData::colors, 3);
  EXPECT_EQ(LevelData::star1, 100);
  EXPECT_EQ(LevelData::star3, 300);
  EXPECT_EQ(LevelData::map[1], 3);
  EXPECT_EQ(LevelData::map[11], 3);
  EXPECT_EQ(LevelData::map[700], 0);  // no tile there
  // Colours are keyed in order of first appearance: gid 3 at index 1 becomes key 0, gid 1 at index
  // 5 becomes key 1, and the second 3 adds nothing. `key` ends at 2, the next free key.
  EXPECT_EQ(LevelData::colorsDict,
            (std::map<int, BallColor>{{0, BallColor::red}, {1, BallColor::blue}}));
  EXPECT_EQ(LevelData::key, 2);
}

TEST_F(LevelDataTest, XmlFallbackPaletteLeavesVioletOutOfRoundedLevels) {
  struct Case {
    int mode;
    int colors;
    std::set<BallColor> palette;
  };
  // Asking for 5 colours gives a Rounded level the same four as asking for 4, while a Vertical
  // level gets violet as the fifth.
  const std::vector<Case> cases = {
      {1, 4, {BallColor::yellow, BallColor::red, BallColor::blue, BallColor::green}},
      {1, 5, {BallColor::yellow, BallColor::red, BallColor::blue, BallColor::green}},
      {0,
       5,
       {BallColor::yellow, BallColor::red, BallColor::blue, BallColor::green, BallColor::violet}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", colors " + std::to_string(c.colors));
    platform::Random::Seed(5);
    // Gids 0, 7 and 6 name no colour, so the palette has to be made up from the colour count
    // instead of read from the tiles.
    LevelData::ProcessGameDataFromXML(XmlLevel(c.mode, c.colors, {0, 7, 6}));

    std::set<BallColor> palette;
    for (const auto& [key, color] : LevelData::colorsDict) palette.insert(color);
    EXPECT_EQ(palette, c.palette);
    // The set drops duplicates and the map does not, so a colour stored under two keys would make
    // the sizes differ.
    EXPECT_EQ(LevelData::colorsDict.size(), c.palette.size()) << "repeated colour";
    EXPECT_EQ(LevelData::colorsDict.at(0), BallColor::yellow);
  }
}

TEST_F(LevelDataTest, XmlFormKeepsItsHeaderAndNothingOfTheLevelBefore) {
  // Sets the mode, limit, colour count, stars and map[1]. The next level has no properties and one
  // tile, so anything left of these would show.
  LevelData::ProcessGameDataFromXML(XmlLevel(1, 3, {1, 7}));

  LevelData::ProcessGameDataFromXML(
      "<map version=\"1.2\" orientation=\"hexagonal\" width=\"11\" height=\"70\" "
      "tilewidth=\"67\" tileheight=\"58\"><layer><data><tile gid=\"2\"/></data></layer></map>");

  EXPECT_EQ(LevelData::mode, ModeGame::Vertical);
  EXPECT_EQ(LevelData::LimitAmount(), LevelData::kStartLimitAmount);
  EXPECT_EQ(LevelData::colors, 0);
  EXPECT_EQ(LevelData::star3, 0);
  EXPECT_EQ(LevelData::map[1], 0);
  // `map` is the game's own header type here, not std::map. Its fields hold the attributes as
  // text, so they are compared as strings.
  const map& header = LevelData::xmlHeader;
  EXPECT_EQ(std::vector<std::string>({header.version, header.orientation, header.width,
                                      header.height, header.tilewidth, header.tileheight}),
            std::vector<std::string>({"1.2", "hexagonal", "11", "70", "67", "58"}));
}

TEST_F(LevelDataTest, BrokenXmlChangesNothing) {
  LevelData::mode = ModeGame::Rounded;
  // The text breaks off inside a tag, after a complete GM value of 0. Had that value been applied
  // before the parse failed, the mode would no longer be Rounded.
  LevelData::ProcessGameDataFromXML("<map><property name=\"GM\" value=\"0\"");
  EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
}

TEST(BallColorTest, NamesRoundTripAndUnknownNamesGiveNothing) {
  // The values 1 to 7 are cast straight to BallColor, so renumbering the enum would also change
  // what this loop covers.
  for (int value = 1; value <= 7; ++value) {
    const auto color = static_cast<BallColor>(value);
    EXPECT_EQ(BallColorFromName(BallColorName(color)), color);
  }
  EXPECT_EQ(BallColorName(BallColor::chicken), "chicken");
  EXPECT_FALSE(BallColorFromName("Ball").has_value());
  EXPECT_FALSE(BallColorFromName("Red").has_value());
}

}  // namespace
