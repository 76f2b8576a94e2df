/*
 * Pins the exact text of the simulator's JSON, from the escaping of a single string to a whole
 * report. The quoting test runs JsonWriter::Quote over a table of inputs and expected results; the
 * report tests fill a SimReport and compare or search what ToJson returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/JsonWriter.h"
#include "sim/SimReport.h"

namespace {

struct QuoteCase {
  const char* name;
  std::string text;
  std::string quoted;
};

class JsonQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(JsonQuote, KeepsTheStringValidJson) {
  EXPECT_EQ(JsonWriter::Quote(GetParam().text), GetParam().quoted);
}

// In the OtherControl row the literal is split after \x01 because a hex escape takes every hex
// digit that follows, and the 'b' would become part of it. Its four characters are 'a', 0x01, 'b'
// and 0x1f.
INSTANTIATE_TEST_SUITE_P(
    Strings, JsonQuote,
    ::testing::Values(QuoteCase{"Plain", "red", "\"red\""}, QuoteCase{"Empty", "", "\"\""},
                      QuoteCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                      QuoteCase{"NewlineAndTab", "a\nb\tc\r", "\"a\\nb\\tc\\r\""},
                      QuoteCase{"OtherControl",
                                std::string("a\x01"
                                            "b\x1f",
                                            4),
                                "\"a\\u0001b\\u001f\""},
                      QuoteCase{"Utf8PassesThrough", "gr\xc3\xbcn", "\"gr\xc3\xbcn\""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SimReport, WritesEveryFieldOnOneLineInItsOrder) {
  SimReport report;
  report.state = "Win";
  report.score = 1230;
  report.stars = 2;
  report.moves_left = 3;
  report.shots = 4;
  report.popped = 9;
  report.fallen = 5;
  report.balls_left = 0;
  report.targets = 6;
  report.frames = 812;
  report.colors = {"blue", "red"};
  report.shot_colors = {"red", "red", "blue", "red"};
  report.panel = "MenuComplete";
  report.spiders = 3;
  report.bug_hits = 7;
  report.moves_at_win = 5;
  // The whole string is compared, so the order of the keys and the lack of spaces and of a final
  // newline are checked too.
  EXPECT_EQ(report.ToJson(),
            "{\"state\":\"Win\",\"score\":1230,\"stars\":2,\"moves_left\":3,\"shots\":4,"
            "\"popped\":9,\"fallen\":5,\"balls_left\":0,\"targets\":6,\"frames\":812,"
            "\"colors\":[\"blue\",\"red\"],\"shot_colors\":[\"red\",\"red\",\"blue\",\"red\"],"
            "\"panel\":\"MenuComplete\",\"spiders\":3,\"bug_hits\":7,\"moves_at_win\":5}");
}

TEST(SimReport, NoPanelAndNoShotsAreNullAndEmpty) {
  SimReport report;
  report.state = "Playing";
  const std::string json = report.ToJson();
  // Fields never set are still written, as null or an empty list, so a reader finds the same keys
  // in each report. Searching for single pieces keeps this test independent of the other fields.
  EXPECT_NE(json.find("\"panel\":null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"shot_colors\":[]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"moves_at_win\":null"), std::string::npos) << json;
}

}  // namespace
