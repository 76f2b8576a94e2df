/*
 * Checks how text settings of the form "network.key=value" change the simulated ad networks. Apply
 * takes one setting and ApplyList a comma-separated list, and both answer with an empty string on
 * success or a reason on refusal; ApplyFile reads one setting a line and returns the number of bad
 * ones. The results land in static state that the tests read back through AdSimulation::Network,
 * so the fixture resets it around each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/AdSimulation.h"
#include "platform/Log.h"
#include "scenes/ClassWideState.h"
#include "support/TempFolder.h"

namespace {

// Resets on both sides: before, so that leftovers can't change a result, and after, so that these
// settings don't reach the next test.
class AdSimulationTest : public ::testing::Test {
 protected:
  AdSimulationTest() { ResetClassWideState(); }
  ~AdSimulationTest() override { ResetClassWideState(); }
};

TEST_F(AdSimulationTest, SettingsChangeTheirNetworkOnly) {
  EXPECT_EQ(
      AdSimulation::ApplyList(
          "admob.load=fail, admob.message=No ads today,engine.delay=2.5,startapp.video=skipped"),
      "");
  const SimulatedNetwork& admob = AdSimulation::Network(AdNetwork::AdMob);
  EXPECT_FALSE(admob.loadSucceeds);
  EXPECT_EQ(admob.failMessage, "No ads today");
  EXPECT_FLOAT_EQ(AdSimulation::Network(AdNetwork::EngineAds).loadSeconds, 2.5f);
  // The engine's delay was set but not its load, so the load must still hold its default.
  EXPECT_TRUE(AdSimulation::Network(AdNetwork::EngineAds).loadSucceeds);
  EXPECT_EQ(AdSimulation::Network(AdNetwork::StartApp).video, SimulatedVideo::Skipped);
}

TEST_F(AdSimulationTest, AllReachesEveryNetwork) {
  EXPECT_EQ(AdSimulation::Apply("all.video=fails"), "");
  for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::StartApp, AdNetwork::EngineAds}) {
    EXPECT_EQ(AdSimulation::Network(n).video, SimulatedVideo::FailsToShow);
  }
}

TEST_F(AdSimulationTest, IdentifiersAreSettings) {
  EXPECT_EQ(AdSimulation::Apply("admob.bannerId=ca-app-pub-9/9"), "");
  EXPECT_EQ(AdSimulation::Apply("engine.gameId=42"), "");
  EXPECT_EQ(AdSimulation::bannerId, "ca-app-pub-9/9");
  EXPECT_EQ(AdSimulation::engineGameId, "42");
}

class BadSettingTest : public AdSimulationTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(BadSettingTest, IsRefusedWithAReasonAndChangesNothing) {
  EXPECT_NE(AdSimulation::Apply(GetParam()), "");
  // These are the defaults, so a setting that was refused but half applied would show here.
  const SimulatedNetwork& admob = AdSimulation::Network(AdNetwork::AdMob);
  EXPECT_TRUE(admob.loadSucceeds);
  EXPECT_FLOAT_EQ(admob.loadSeconds, 0);
  EXPECT_EQ(admob.video, SimulatedVideo::Watched);
}

// Covers missing parts, words outside a key's choices, negative, non-numeric and huge delays, and
// unknown networks and keys.
INSTANTIATE_TEST_SUITE_P(Settings, BadSettingTest,
                         ::testing::Values("admob", "admob.load", "load=fail", "admob.load=maybe",
                                           "admob.delay=-1", "admob.delay=soon", "admob.delay=1e9",
                                           "admob.video=paused", "facebook.load=fail",
                                           "admob.colour=red", "admob.supported=perhaps"));

TEST_F(AdSimulationTest, FileSkipsCommentsAndBadLinesAndKeepsTheRest) {
  const std::filesystem::path folder = FreshTempFolder("popsling-ads");
  const std::filesystem::path file = folder / "ads.conf";
  // Only the delay line counts as bad. The comment and the blank line are passed over, and the
  // engine line must survive both its trailing comment and the carriage return.
  std::ofstream(file) << "# test networks\n\nengine.load=fail  # no fill\r\nadmob.delay=oops\n"
                         "startapp.seconds=1\n";
  EXPECT_EQ(AdSimulation::ApplyFile(file), 1);
  std::filesystem::remove(file);

  EXPECT_FALSE(AdSimulation::Network(AdNetwork::EngineAds).loadSucceeds);
  EXPECT_FLOAT_EQ(AdSimulation::Network(AdNetwork::StartApp).showSeconds, 1);
  EXPECT_EQ(AdSimulation::ApplyFile(file), 0);  // gone: nothing to read
  RemoveTempFolder(folder);
}

// Many bad lines, some of them binary: one log line in all, the first told with
// its bytes made printable, the rest counted; the good line still applies.
TEST_F(AdSimulationTest, AFileOfBadLinesGivesOneLineWithNoRawBytes) {
  const std::filesystem::path folder = FreshTempFolder("popsling-ads");
  const std::filesystem::path file = folder / "ads.conf";
  std::string lines = "admob\x01\xff=\x1b[2J\nengine.load=fail\n";
  for (int i = 0; i < 1000; ++i) lines += "nonsense\n";
  std::ofstream(file, std::ios::binary) << lines;
  std::vector<std::string> logged;
  // The sink holds a reference to the local vector, so it must be taken out again before the test
  // ends.
  platform::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  EXPECT_EQ(AdSimulation::ApplyFile(file), 1001);
  // A pipe in the file's place is refused at once.
  std::filesystem::remove(file);
  // Opening a pipe with no writer for reading normally blocks, so a reader that did not check the
  // file type would hang here.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(AdSimulation::ApplyFile(file), 0);
  platform::SetLogSink({});
  EXPECT_FALSE(AdSimulation::Network(AdNetwork::EngineAds).loadSucceeds);
  // One line for the whole bad file and one for the pipe.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find(":1: \"admob\\x01\\xff=\\x1b[2J\" is not"), std::string::npos)
      << logged[0];
  EXPECT_NE(logged[0].find("(and 1000 more bad lines, skipped)"), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("is a pipe, not a file"), std::string::npos) << logged[1];
  RemoveTempFolder(folder);
}

}  // namespace
