#include <box2d/b2_leaf_grid.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// Each shape found, and whether it moved.
using Found = std::vector<std::pair<int32, bool>>;

struct Finds {
  const b2DynamicTree& tree;
  Found found;
  bool QueryCallback(int32 proxyId) {
    found.emplace_back(proxyId, tree.WasMoved(proxyId));
    return true;
  }
};

Found TreeFinds(const b2DynamicTree& tree, const b2AABB& box) {
  Finds finds{tree, {}};
  tree.Query(&finds, box);
  return finds.found;
}

Found GridFinds(const b2DynamicTree& tree, b2LeafGrid& grid, const b2AABB& box) {
  Finds finds{tree, {}};
  grid.Query(&finds, box);
  return finds.found;
}

b2AABB Box(float x, float y, float w, float h) { return {{x, y}, {x + w, y + h}}; }

// A falling pack's boxes, with what trips a grid up: boxes that only touch (they
// overlap for the tree), a wall spanning the whole height, boxes far off, and a tree
// reshaped by moves and removals.
TEST(LeafGridTest, FindsWhatTheTreeFindsInTheTreesOrder) {
  b2DynamicTree tree;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-5, 5), y(-2, 30), size(0.2f, 3);
  std::vector<int32> proxies;
  for (int i = 0; i < 400; ++i)
    proxies.push_back(
        tree.CreateProxy(Box(x(random), y(random), size(random), size(random)), nullptr));
  for (int i = 0; i < 10; ++i) {
    proxies.push_back(tree.CreateProxy(Box(static_cast<float>(i), 40, 1, 1), nullptr));
  }
  const int32 wall = tree.CreateProxy(Box(-6, -3, 1, 45), nullptr);
  proxies.push_back(wall);
  proxies.push_back(tree.CreateProxy(Box(40, 60, 1, 1), nullptr));  // far off
  for (int i = 0; i < 100; ++i) {
    const int32 proxy = proxies[static_cast<size_t>(i * 3)];
    tree.MoveProxy(proxy, Box(x(random), y(random), size(random), size(random)), {0, -1});
  }
  std::vector<int32> kept;
  for (size_t i = 0; i < proxies.size(); ++i) {
    if (i % 7 == 1 && i < 140) {
      tree.DestroyProxy(proxies[i]);
    } else {
      kept.push_back(proxies[i]);
    }
  }

  b2LeafGrid grid;
  ASSERT_TRUE(grid.Take(tree));
  for (const int32 proxy : kept) {
    const b2AABB& box = tree.GetFatAABB(proxy);
    ASSERT_EQ(GridFinds(tree, grid, box), TreeFinds(tree, box)) << "around proxy " << proxy;
  }
  // Touching only the wall's left edge: that is an overlap.
  const float edge = tree.GetFatAABB(wall).lowerBound.x;
  const b2AABB beside{{edge - 1, 10}, {edge, 11}};
  EXPECT_EQ(GridFinds(tree, grid, beside), TreeFinds(tree, beside));
  EXPECT_FALSE(GridFinds(tree, grid, beside).empty());
}

TEST(LeafGridTest, ABoxThatIsNotFiniteLeavesTheSearchToTheTree) {
  b2DynamicTree tree;
  tree.CreateProxy(Box(0, 0, 1, 1), nullptr);
  b2LeafGrid grid;
  EXPECT_TRUE(grid.Take(tree));
  tree.CreateProxy({{0, 0}, {std::numeric_limits<float>::infinity(), 1}}, nullptr);
  EXPECT_FALSE(grid.Take(tree));
}

}  // namespace
