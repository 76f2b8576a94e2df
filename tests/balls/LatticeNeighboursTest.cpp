// A freshly built field hands every grid ball its neighbours and every cell its
// ball from the cell indices; they must be exactly what the overlap searches
// find, in their order, or the first clean-up of a level would see another field.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "balls/Grid.h"
#include "balls/SupportSearch.h"
#include "balls/ball.h"
#include "levels/creatorBall.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "play/GameSceneFixture.h"
#include "vocabulary/ObjectNames.h"

namespace {

struct FieldCase {
  std::string name;
  std::string text;
};

void PrintTo(const FieldCase& field, std::ostream* out) { *out << field.name; }

std::string FullField(int rows) {
  std::string text = "MODE 0\nSIZE 11/" + std::to_string(rows) +
                     "\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\n";
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 11; ++c) text += std::string(c ? " " : "") + (r % 3 == c % 3 ? "2" : "1");
    text += "\n";
  }
  return text;
}

// Holes, a ragged edge and special balls (a random one, a rainbow, a chicken).
constexpr std::string_view kHoles =
    "MODE 0\n"
    "SIZE 11/5\n"
    "LIMIT 0/10\n"
    "COLOR LIMIT 3\n"
    "STARS 100/200/300\n"
    "1 0 1 1 0 2 2 0 1 1 0\n"
    "0 2 0 1 2 0 6 1 0 2 1\n"
    "1 1 2 0 0 1 2 2 1 0 0\n"
    "0 0 1 10 1 0 0 1 2 7 1\n"
    "2 0 0 1 0 0 0 0 1 0 2\n";

class LatticeNeighboursTest : public GameSceneFixture,
                              public ::testing::WithParamInterface<FieldCase> {};

TEST_P(LatticeNeighboursTest, EveryGridBallHoldsTheListTheOverlapSearchFinds) {
  LoadLevel(GetParam().text);
  engine.Step();
  int balls = 0;
  int fullLists = 0;
  for (platform::GameObject* object : engine.ActiveObjects()) {
    const ball* gridBall = object->GetComponent<ball>();
    if (!gridBall || object->layer() != SupportSearch::kGridBallLayer) continue;
    ++balls;
    const SupportSearch::ObjectList searched =
        SupportSearch::NearBalls(object->transform().position().xy());
    EXPECT_EQ(gridBall->nearBalls, searched)
        << object->name() << " at " << object->transform().position().x << ", "
        << object->transform().position().y;
    EXPECT_EQ(gridBall->countNEarBalls, static_cast<int32_t>(searched.size()));
    if (searched.size() == SupportSearch::kMaxNeighbours) ++fullLists;
  }
  EXPECT_GT(balls, 0);
  EXPECT_GT(fullLists, 0) << "no ball reached a full list; the case shows nothing";
}

// After a shot the search for the whole field runs again: every list must be
// what the search one by one finds, those that changed and those that did not.
TEST_P(LatticeNeighboursTest, TheFieldsSearchMendsTheListsAShotChanged) {
  LoadLevel(GetParam().text);
  engine.Step();
  std::vector<platform::GameObject*> gridBalls;
  for (platform::GameObject* object : engine.ActiveObjects()) {
    if (object->GetComponent<ball>() && object->layer() == SupportSearch::kGridBallLayer)
      gridBalls.push_back(object);
  }
  ASSERT_GE(gridBalls.size(), 4u);
  // Two popped, one shifted towards its neighbours.
  platform::Destroy(gridBalls[0]);
  platform::Destroy(gridBalls[2]);
  gridBalls[3]->transform().SetPosition(gridBalls[3]->transform().position() +
                                        platform::Vec3{0.3f, 0, 0});
  engine.Step();
  Field().connectNearBallsGlobal();
  int changed = 0;
  for (platform::GameObject* object : engine.ActiveObjects()) {
    const ball* gridBall = object->GetComponent<ball>();
    if (!gridBall || object->layer() != SupportSearch::kGridBallLayer) continue;
    const SupportSearch::ObjectList searched =
        SupportSearch::NearBalls(object->transform().position().xy());
    EXPECT_EQ(gridBall->nearBalls, searched) << object->name();
    EXPECT_EQ(gridBall->countNEarBalls, static_cast<int32_t>(searched.size()));
    changed += std::any_of(gridBall->nearBalls.begin(), gridBall->nearBalls.end(),
                           [&](const auto& near) { return near == gridBalls[3]; });
  }
  EXPECT_GT(changed, 0) << "the shifted ball is nobody's neighbour; the case shows nothing";
}

// Each cell must hold the ball the old search around the cell found there.
TEST_P(LatticeNeighboursTest, EveryCellHoldsTheBallTheOverlapSearchFindsOnIt) {
  LoadLevel(GetParam().text);
  engine.Step();
  int held = 0;
  for (platform::GameObject* cell : engine.FindGameObjectsWithTag(tags::kMesh)) {
    const Grid* grid = cell->GetComponent<Grid>();
    ASSERT_NE(grid, nullptr);
    const auto hits = platform::Physics2D::OverlapCircleAll(cell->transform().position().xy(),
                                                            creatorBall::kRelinkRadius,
                                                            1 << creatorBall::kBallLayer);
    platform::GameObject* searched = hits.empty() ? nullptr : &hits.back()->gameObject();
    EXPECT_EQ(grid->Busy(), searched) << cell->name();
    if (searched) {
      ++held;
      const ball* gridBall = searched->GetComponent<ball>();
      ASSERT_NE(gridBall, nullptr);
      EXPECT_EQ(gridBall->mesh, cell) << cell->name();
    }
  }
  EXPECT_GT(held, 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, LatticeNeighboursTest,
                         ::testing::Values(FieldCase{"ThreeRows", std::string(kSmallLevel)},
                                           FieldCase{"TurningWheel", std::string(kSmallWheel)},
                                           FieldCase{"HolesAndSpecials", std::string(kHoles)},
                                           FieldCase{"FullFieldOf40Rows", FullField(40)}),
                         [](const ::testing::TestParamInfo<FieldCase>& testInfo) {
                           return testInfo.param.name;
                         });

}  // namespace
