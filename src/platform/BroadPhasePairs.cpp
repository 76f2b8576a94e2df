#include "platform/BroadPhasePairs.h"

namespace platform {

b2Filter PairFilter(bool layerMeetsAny) {
  b2Filter filter;
  if (!layerMeetsAny) filter.maskBits = 0;
  return filter;
}

}  // namespace platform

// ---------------------------------------------------------------------------
// [SECTION] Box2D's pair search, without the searches that cannot find a pair
// ---------------------------------------------------------------------------
// Each step Box2D searches its tree around every shape that was added or moved
// since the last step. A shot's cell search switches on a field's hundreds of
// cells (triggers on a layer that meets no layer), and searching around each of
// them was a third of the frame in which the shot settles, only to find pairs
// the contact filter throws away. This is Box2D 2.4's own search with that one
// difference: a shape that pairs with nothing does not search. Every pair it
// would have found holds that shape, and Box2D makes no contact for a pair the
// filter refuses, so the world comes out the same: the same contacts, made in
// the same order, and the same tree (the search never changes the tree).
// Box2D calls this through the dynamic linker, which takes the program's own
// definition first; where a Box2D build inlines it, Box2D's own is used.
template <>
void b2BroadPhase::UpdatePairs<b2ContactManager>(b2ContactManager* callback) {
  m_pairCount = 0;
  for (int32 i = 0; i < m_moveCount; ++i) {
    m_queryProxyId = m_moveBuffer[i];
    if (m_queryProxyId == e_nullProxy) continue;
    const auto* proxy = static_cast<const b2FixtureProxy*>(m_tree.GetUserData(m_queryProxyId));
    if (proxy->fixture->GetFilterData().maskBits == 0) continue;
    // The fat box, so that no pair that may touch later is missed.
    m_tree.Query(this, m_tree.GetFatAABB(m_queryProxyId));
  }
  for (int32 i = 0; i < m_pairCount; ++i) {
    const b2Pair& pair = m_pairBuffer[i];
    callback->AddPair(m_tree.GetUserData(pair.proxyIdA), m_tree.GetUserData(pair.proxyIdB));
  }
  for (int32 i = 0; i < m_moveCount; ++i) {
    if (m_moveBuffer[i] != e_nullProxy) m_tree.ClearMoved(m_moveBuffer[i]);
  }
  m_moveCount = 0;
}
