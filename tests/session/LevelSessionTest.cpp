/*
 * Asks a lone LevelSession for things that need an answer from elsewhere and checks that the
 * missing answer is reported by request and object name. Each parameter pairs a request name with
 * the call that makes it. Builds with NDEBUG must log one line and carry on; the others must die
 * with that text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/headless/HeadlessBackend.h"
#include "session/LevelSession.h"

namespace {

// A request the balls cannot do without, made of a session no controller answers.
struct UnansweredRequest {
  // Serves as both the method name expected in the message and the test's suffix, so it must be
  // unique and hold only letters, digits or underscores.
  const char* name;
  std::function<void(LevelSession&)> ask;
};

class UnansweredRequestTest : public ::testing::TestWithParam<UnansweredRequest> {
 protected:
  // A session on its own, as a scene that forgot its field controller would have it.
  static void AskOnce(const std::string& objectName) {
    // Backend, engine and session are new on each call, so a second call repeats the request from
    // a different object of the same name.
    platform::HeadlessBackend backend;
    platform::Engine engine{backend};
    LevelSession* session = platform::GameObject::Create(objectName)->AddComponent<LevelSession>();
    GetParam().ask(*session);
  }
};

TEST_P(UnansweredRequestTest, IsLoudWithItsNameAndTheObject) {
  const std::string objectName = std::string("session of ") + GetParam().name;
  // The closing quote is left off here and added only for the exact comparison; the death test
  // takes this text as a pattern found anywhere in the error output.
  const std::string line =
      "no method \"" + std::string(GetParam().name) + "\" answers a call on \"" + objectName;
#ifdef NDEBUG
  std::vector<std::string> lines;
  platform::SetLogSink([&](std::string_view logged) { lines.emplace_back(logged); });
  AskOnce(objectName);
  AskOnce(objectName);
  // Reset before the assertions, since a failed ASSERT returns at once and the sink would keep a
  // reference to the dead local vector.
  platform::SetLogSink({});
  ASSERT_EQ(lines.size(), 1u) << "logged once, however often it happens";
  EXPECT_EQ(lines[0], line + "\"");
#else
  // The child process runs the test binary afresh up to the death statement instead of carrying on
  // from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(AskOnce(objectName), line);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Requests, UnansweredRequestTest,
    ::testing::Values(
        UnansweredRequest{"comboCountAsked", [](LevelSession& s) { s.SetComboCount(1); }},
        UnansweredRequest{
            "catapultBallAsked",
            [](LevelSession& s) {
              // Where the request is only logged, the caller still gets a null ball back.
              EXPECT_EQ(s.MakeCatapultBall({0, 0, 0}), nullptr) << "no ball comes from nowhere";
            }},
        UnansweredRequest{"gridCollidersAsked", [](LevelSession& s) { s.SetGridColliders(true); }},
        UnansweredRequest{"wheelTurnAsked",
                          [](LevelSession& s) {
                            s.TurnWheel({1, 1, 0}, {0, 0, 0});
                          }},
        UnansweredRequest{"fieldColoursAsked", [](LevelSession& s) { s.RefreshFieldColours(); }},
        UnansweredRequest{"cutOffFallAsked", [](LevelSession& s) { s.DropCutOff({}); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
