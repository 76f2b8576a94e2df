// Popsling's addition to Box2D 2.4.1 (see PATCHES.md), under Box2D's licence.

#include "box2d/b2_leaf_grid.h"

#include <cmath>
#include <limits>

namespace
{
// At most this many cells per shape, so a field of far-flung shapes stays a small grid.
constexpr float kCellsPerLeaf = 4;
}  // namespace

bool b2LeafGrid::Take(const b2DynamicTree& tree)
{
	m_tree = &tree;
	m_leaves.clear();
	m_finite = true;
	// A box that holds every box: the tree's own query meets every shape, in its order.
	const float inf = std::numeric_limits<float>::infinity();
	tree.Query(this, b2AABB{{-inf, -inf}, {inf, inf}});
	if (!m_finite || m_leaves.empty())
	{
		return false;
	}
	Bin();
	m_marks.assign((m_leaves.size() + 63) / 64, 0);
	return true;
}

bool b2LeafGrid::QueryCallback(int32 proxyId)
{
	const b2AABB& box = m_tree->GetFatAABB(proxyId);
	m_finite = m_finite && std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) &&
			   std::isfinite(box.upperBound.x) && std::isfinite(box.upperBound.y);
	m_leaves.push_back({box, proxyId});
	return true;
}

void b2LeafGrid::Bin()
{
	b2AABB bounds = m_leaves.front().box;
	double sizes = 0;
	for (const Leaf& leaf : m_leaves)
	{
		bounds.Combine(leaf.box);
		sizes += (double{leaf.box.upperBound.x} - leaf.box.lowerBound.x +
				  (double{leaf.box.upperBound.y} - leaf.box.lowerBound.y)) /
				 2;
	}
	const double width = double{bounds.upperBound.x} - bounds.lowerBound.x;
	const double height = double{bounds.upperBound.y} - bounds.lowerBound.y;
	const double count = static_cast<double>(m_leaves.size());
	// About a shape's size, but never more cells than the limit.
	const double fewest = std::sqrt(width * height / (count * kCellsPerLeaf));
	const double cellSize = std::max({sizes / count, fewest, 1e-3});
	m_perCell = static_cast<float>(1 / cellSize);
	m_originX = bounds.lowerBound.x;
	m_originY = bounds.lowerBound.y;
	m_columns = static_cast<int32>(width / cellSize) + 1;
	m_rows = static_cast<int32>(height / cellSize) + 1;

	const size_t cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
	m_cellStart.assign(cells + 1, 0);
	for (const Leaf& leaf : m_leaves)
	{
		const CellRange range = CellsOf(leaf.box);
		for (int32 row = range.lowRow; row <= range.highRow; ++row)
		{
			for (int32 column = range.lowColumn; column <= range.highColumn; ++column)
			{
				++m_cellStart[static_cast<size_t>(row * m_columns + column) + 1];
			}
		}
	}
	for (size_t c = 0; c < cells; ++c)
	{
		m_cellStart[c + 1] += m_cellStart[c];
	}
	m_cellLeaves.resize(static_cast<size_t>(m_cellStart[cells]));
	std::vector<int32> filled(m_cellStart.begin(), m_cellStart.end() - 1);
	for (size_t place = 0; place < m_leaves.size(); ++place)
	{
		const CellRange range = CellsOf(m_leaves[place].box);
		for (int32 row = range.lowRow; row <= range.highRow; ++row)
		{
			for (int32 column = range.lowColumn; column <= range.highColumn; ++column)
			{
				int32& next = filled[static_cast<size_t>(row * m_columns + column)];
				m_cellLeaves[static_cast<size_t>(next++)] = static_cast<int32>(place);
			}
		}
	}
}
