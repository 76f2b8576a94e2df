// Popsling's addition to Box2D 2.4.1 (see PATCHES.md), under Box2D's licence.

#ifndef B2_CONTACT_INDEX_H
#define B2_CONTACT_INDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "b2_api.h"
#include "b2_types.h"

/// The contacts of one world as a set of unordered pairs of broad-phase proxy ids:
/// "is there a contact between these two?" answered without walking a body's list of
/// contacts. A proxy id names one child of one fixture for as long as the proxy
/// lives, and Box2D ends a proxy's contacts with it, so the ids never go stale here.
class B2_API b2ContactIndex
{
public:
	void Clear();
	/// Adding a pair already there, or removing one that is not, changes nothing.
	void Insert(int32 proxyA, int32 proxyB);
	void Erase(int32 proxyA, int32 proxyB);
	bool Contains(int32 proxyA, int32 proxyB) const;
	size_t GetCount() const { return m_count; }

private:
	// Both ids in one word, the lower first; 0 (an empty slot) is no pair of two
	// different proxies.
	static uint64_t Key(int32 a, int32 b);
	size_t Home(uint64_t key) const;
	// The slot holding the key, or the empty slot where it would go.
	size_t Find(uint64_t key) const;
	void Grow();

	// Eight bytes a slot, so the table of a dense pack's ten thousand contacts stays
	// in the cache that its hundreds of look-ups a step go through.
	std::vector<uint64_t> m_slots;
	size_t m_mask = 0;
	size_t m_count = 0;
};

#endif
