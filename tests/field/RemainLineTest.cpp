// The line scene data can shorten from both ends: where it sits for each
// camera size, and its ends after a cut and a reset.
#include <gtest/gtest.h>

#include <string>

#include "field/RemainLine.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using platform::GameObject;
using platform::Vec3;

// Builds a scene with nothing but a camera and the line, once for each camera size, and follows
// the line's two end points. The size decides the height: 5 puts the line at 5.8 and 6 at 6.7,
// while 7.11 leaves it at the 2 it was placed at. StartLine loads the scene and runs one step, so
// the points are set before the test reads them.
struct CameraCase {
  const char* name;
  float orthographicSize;
  float lineHeight;
};

class RemainLineTest : public ::testing::TestWithParam<CameraCase> {
 protected:
  // A camera of the case's size and the line, first placed at y = 2.
  RemainLine& StartLine() {
    // Copied to a local so the scene's callback can capture it by value and does not depend on the
    // test parameter when the scene is built.
    const float size = GetParam().orthographicSize;
    engine.RegisterScene("line", 0, [size] {
      GameObject* camera = GameObject::Create("Main Camera");
      camera->SetTag("MainCamera");
      camera->AddComponent<platform::Camera>()->orthographicSize = size;
      GameObject* holder = GameObject::Create("RemainLine");
      holder->transform().SetPosition({0, 2, 0});
      holder->AddComponent<platform::LineRenderer>();
      holder->AddComponent<RemainLine>();
    });
    engine.LoadSceneNow("line");
    engine.Step();
    return *engine.Find("RemainLine")->GetComponent<RemainLine>();
  }

  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};

TEST_P(RemainLineTest, SitsForItsCameraAndShortensFromBothEnds) {
  RemainLine& remain = StartLine();
  const float y = GetParam().lineHeight;
  ASSERT_TRUE(remain.line);
  // A reference, so the checks after each call see the current points and not a copy.
  const auto& points = remain.line->points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], (Vec3{-8, y, 0}));
  EXPECT_EQ(points[1], (Vec3{8, y, 0}));

  // The cut is shared by both ends: 4 takes 2 from each, so -8 becomes -6 and 8 becomes 6. The
  // height stays as it was.
  remain.UpdateLine(4);
  EXPECT_EQ(points[0], (Vec3{-6, y, 0}));
  EXPECT_EQ(points[1], (Vec3{6, y, 0}));

  remain.ResetLine();
  EXPECT_EQ(points[0], (Vec3{-8, y, 0}));
  EXPECT_EQ(points[1], (Vec3{8, y, 0}));
}

INSTANTIATE_TEST_SUITE_P(CameraSizes, RemainLineTest,
                         ::testing::Values(CameraCase{"SizeFive", 5, 5.8f},
                                           CameraCase{"SizeSix", 6, 6.7f},
                                           CameraCase{"AnyOtherSizeKeepsItsPlace", 7.11f, 2}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
