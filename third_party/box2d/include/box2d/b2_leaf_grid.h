// Popsling's addition to Box2D 2.4.1 (see PATCHES.md), under Box2D's licence.

#ifndef B2_LEAF_GRID_H
#define B2_LEAF_GRID_H

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "b2_api.h"
#include "b2_collision.h"
#include "b2_dynamic_tree.h"

/// The shapes of a dynamic tree binned in a grid of cells, so that many boxes can each
/// find the shapes they overlap without walking the tree each time. It finds exactly
/// what the tree's own query finds (b2TestOverlap on every candidate), in the same
/// order (the order that query meets the tree's shapes, which is the same for every
/// box), as long as the tree does not change in between.
class B2_API b2LeafGrid
{
public:
	/// False when some box is not finite: then only the tree's own query is sure.
	bool Take(const b2DynamicTree& tree);

	/// Calls callback->QueryCallback(proxyId) for each shape whose box overlaps `box`
	/// (finite, as the tree's own are), in the tree's order, as b2DynamicTree::Query does.
	template <typename T>
	void Query(T* callback, const b2AABB& box);

	/// For Take's walk of the tree.
	bool QueryCallback(int32 proxyId);

private:
	struct Leaf
	{
		b2AABB box;
		int32 proxyId;
	};
	struct CellRange
	{
		int32 lowColumn, lowRow, highColumn, highRow;
	};

	static uint64_t Is(bool condition) { return condition ? 1 : 0; }
	CellRange CellsOf(const b2AABB& box) const
	{
		return {Column(box.lowerBound.x), Row(box.lowerBound.y), Column(box.upperBound.x),
				Row(box.upperBound.y)};
	}
	int32 Column(float x) const { return Cell((x - m_originX) * m_perCell, m_columns); }
	int32 Row(float y) const { return Cell((y - m_originY) * m_perCell, m_rows); }
	// Every step keeps order (rounding too, and cutting a number that is not negative),
	// so a box that reaches another's edge reaches its cell.
	static int32 Cell(float at, int32 count)
	{
		return static_cast<int32>(std::clamp(at, 0.0f, static_cast<float>(count - 1)));
	}
	void Bin();

	const b2DynamicTree* m_tree = nullptr;
	std::vector<Leaf> m_leaves;  // in the tree's order
	bool m_finite = true;
	float m_originX = 0, m_originY = 0, m_perCell = 1;  // cells per unit
	int32 m_columns = 1, m_rows = 1;
	// Each cell's leaves (their places in m_leaves): m_cellStart[c] .. m_cellStart[c + 1].
	std::vector<int32> m_cellStart;
	std::vector<int32> m_cellLeaves;
	// One bit per leaf, all clear between searches.
	std::vector<uint64_t> m_marks;
};

template <typename T>
void b2LeafGrid::Query(T* callback, const b2AABB& box)
{
	const CellRange cells = CellsOf(box);
	// Finds are marked at their place in the tree's order and read back in that order,
	// each once however many cells it shares with the search; tested without branches.
	uint64_t* const marks = m_marks.data();
	size_t lowWord = m_marks.size(), highWord = 0;
	for (int32 row = cells.lowRow; row <= cells.highRow; ++row)
	{
		for (int32 column = cells.lowColumn; column <= cells.highColumn; ++column)
		{
			const size_t cell = static_cast<size_t>(row * m_columns + column);
			const int32 end = m_cellStart[cell + 1];
			for (int32 i = m_cellStart[cell]; i < end; ++i)
			{
				const auto place = static_cast<size_t>(m_cellLeaves[static_cast<size_t>(i)]);
				const b2AABB& leaf = m_leaves[place].box;
				// b2TestOverlap(leaf, box): the boxes are finite, so "not above zero" is "at most zero".
				const uint64_t overlaps = Is(box.lowerBound.x - leaf.upperBound.x <= 0.0f) &
										  Is(box.lowerBound.y - leaf.upperBound.y <= 0.0f) &
										  Is(leaf.lowerBound.x - box.upperBound.x <= 0.0f) &
										  Is(leaf.lowerBound.y - box.upperBound.y <= 0.0f);
				const size_t word = place / 64;
				marks[word] |= overlaps << (place % 64);
				lowWord = std::min(lowWord, word);
				highWord = std::max(highWord, word);
			}
		}
	}
	for (size_t word = lowWord; word <= highWord; ++word)
	{
		for (uint64_t bits = std::exchange(marks[word], 0); bits != 0; bits &= bits - 1)
		{
			const Leaf& leaf = m_leaves[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
			callback->QueryCallback(leaf.proxyId);
		}
	}
}

#endif
