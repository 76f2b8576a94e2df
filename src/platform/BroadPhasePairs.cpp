#include "platform/BroadPhasePairs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/LeafGrid.h"

namespace platform {

b2Filter PairFilter(bool layerMeetsAny) {
  b2Filter filter;
  if (!layerMeetsAny) filter.maskBits = 0;
  return filter;
}

}  // namespace platform

#ifdef POPSLING_REPLACES_BOX2D_INTERNALS
namespace {

struct MoveListNotes {
  const b2BroadPhase* owner = nullptr;
  // Entries that came through BufferMove since the owner's last search; -1: unknown.
  int32 entries = -1;
  uint32_t round = 1;
  // By proxy id: the round in which it was last listed.
  std::vector<uint32_t> listedIn;

  void NewRound() {
    entries = 0;
    ++round;
  }
};

// One broad phase at a time is noted; another one (a second world) starts unknown.
MoveListNotes& NotesFor(const b2BroadPhase* phase, int32 moveCount) {
  static MoveListNotes notes;
  if (notes.owner != phase) {
    notes.owner = phase;
    notes.entries = -1;
  }
  // An empty list holds nobody, whatever the notes said.
  if (moveCount == 0) notes.NewRound();
  return notes;
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Box2D's pair search, without the searches that cannot find a pair
// ---------------------------------------------------------------------------
// Each step Box2D searches its tree around every shape that was added or moved
// since the last step. A shot's cell search switches on a field's hundreds of
// cells (triggers on a layer that meets no layer), and searching around each of
// them was a third of the frame in which the shot settles, only to find pairs
// the contact filter throws away. This is Box2D 2.4's own search with this one
// difference: a shape that pairs with nothing does not search. Every pair it
// would have found holds that shape, and Box2D makes no contact for a pair the
// filter refuses, so the world comes out the same: the same contacts, made in
// the same order, and the same tree (the search never changes the tree).
// Box2D calls this through the dynamic linker, which takes the program's own
// definition first; where a Box2D build inlines it, Box2D's own is used.
//
// Many searches at once (a falling pack moves hundreds of boxes a step) look in a
// grid of the tree's shapes instead, which finds the same shapes in the same order.
namespace {
// Fewer searches than this ask the tree itself: the grid costs a walk of every shape.
constexpr int32 kSearchesWorthAGrid = 64;

bool Searches(const b2DynamicTree& tree, int32 proxyId) {
  if (proxyId == b2BroadPhase::e_nullProxy) return false;
  const auto* proxy = static_cast<const b2FixtureProxy*>(tree.GetUserData(proxyId));
  return proxy->fixture->GetFilterData().maskBits != 0;
}

// The tree's query calls back a member of this name.
template <class Found>
struct TreeFinds {
  Found& found;
  const b2DynamicTree& tree;
  bool QueryCallback(int32 proxyId) {
    found(proxyId, tree.WasMoved(proxyId));
    return true;
  }
};
}  // namespace

template <>
void b2BroadPhase::UpdatePairs<b2ContactManager>(b2ContactManager* callback) {
  thread_local std::vector<b2Pair> pairs;
  thread_local platform::LeafGrid grid;
  pairs.clear();
  const auto searches = std::count_if(m_moveBuffer, m_moveBuffer + m_moveCount,
                                      [&](int32 proxyId) { return Searches(m_tree, proxyId); });
  const bool gridded = searches >= kSearchesWorthAGrid && grid.Take(m_tree);
  for (int32 i = 0; i < m_moveCount; ++i) {
    const int32 query = m_moveBuffer[i];
    if (!Searches(m_tree, query)) continue;
    // Box2D's own pairing: never with itself, and once when both moved.
    auto pair = [&](int32 proxyId, bool moved) {
      if (proxyId == query || (moved && proxyId > query)) return;
      pairs.push_back({std::min(proxyId, query), std::max(proxyId, query)});
    };
    // The fat box, so that no pair that may touch later is missed.
    const b2AABB& box = m_tree.GetFatAABB(query);
    if (gridded) {
      grid.ForEachOverlap(box, pair);
    } else {
      TreeFinds<decltype(pair)> finds{pair, m_tree};
      m_tree.Query(&finds, box);
    }
  }
  for (const b2Pair& pair : pairs) {
    callback->AddPair(m_tree.GetUserData(pair.proxyIdA), m_tree.GetUserData(pair.proxyIdB));
  }
  for (int32 i = 0; i < m_moveCount; ++i) {
    if (m_moveBuffer[i] != e_nullProxy) m_tree.ClearMoved(m_moveBuffer[i]);
  }
  m_moveCount = 0;
  m_pairCount = 0;
  NotesFor(this, m_moveCount);
}

// ---------------------------------------------------------------------------
// [SECTION] Box2D's move list, with a note of which shapes are on it
// ---------------------------------------------------------------------------
// Box2D lists the shapes added or moved since its last pair search, and looks
// for each shape it destroys in the whole list. A field moved since the last
// search has its ~1500 shapes on the list, and a shot's cell search then
// withdraws ~770 cells: a million comparisons in one frame, to find none of
// them. These are Box2D 2.4's own two functions, with a note of the search
// round in which each shape was last listed: a shape not listed since the last
// search is not looked for. The note is trusted only while every entry of the
// list came through here; otherwise the list is searched as Box2D does.

void b2BroadPhase::BufferMove(int32 proxyId) {
  MoveListNotes& notes = NotesFor(this, m_moveCount);
  if (m_moveCount == m_moveCapacity) {
    int32* oldBuffer = m_moveBuffer;
    m_moveCapacity *= 2;
    m_moveBuffer = static_cast<int32*>(b2Alloc(m_moveCapacity * static_cast<int32>(sizeof(int32))));
    memcpy(m_moveBuffer, oldBuffer, static_cast<size_t>(m_moveCount) * sizeof(int32));
    b2Free(oldBuffer);
  }
  m_moveBuffer[m_moveCount] = proxyId;
  ++m_moveCount;
  if (notes.entries < 0) return;
  ++notes.entries;
  const auto id = static_cast<size_t>(proxyId);
  if (id >= notes.listedIn.size()) notes.listedIn.resize(id + 1, 0);
  notes.listedIn[id] = notes.round;
}

void b2BroadPhase::UnBufferMove(int32 proxyId) {
  const MoveListNotes& notes = NotesFor(this, m_moveCount);
  const auto id = static_cast<size_t>(proxyId);
  const bool known = notes.entries == m_moveCount;
  if (known && (id >= notes.listedIn.size() || notes.listedIn[id] != notes.round)) return;
  for (int32 i = 0; i < m_moveCount; ++i) {
    if (m_moveBuffer[i] == proxyId) m_moveBuffer[i] = e_nullProxy;
  }
}
#endif
