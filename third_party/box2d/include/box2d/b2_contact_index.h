// Popsling's addition to Box2D 2.4.1 (see PATCHES.md), under Box2D's licence.

#ifndef B2_CONTACT_INDEX_H
#define B2_CONTACT_INDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "b2_api.h"
#include "b2_types.h"

/// The contacts of one world as a set of unordered pairs of shape parts (a fixture and
/// the index of its child): "is there a contact between these two?" answered without
/// walking a body's list of contacts.
class B2_API b2ContactIndex
{
public:
	struct Part
	{
		const void* fixture = nullptr;
		int32 child = 0;
	};

	void Clear();
	/// Adding a pair already there, or removing one that is not, changes nothing.
	void Insert(Part a, Part b);
	void Erase(Part a, Part b);
	bool Contains(Part a, Part b) const;
	size_t GetCount() const { return m_count; }

private:
	struct Slot
	{
		Part low, high;  // low.fixture is null in an empty slot
	};

	static void Order(Part& a, Part& b);
	size_t Home(const Part& low, const Part& high) const;
	// The slot holding the pair, or the empty slot where it would go.
	size_t Find(const Part& low, const Part& high) const;
	void Grow();

	std::vector<Slot> m_slots;
	size_t m_mask = 0;
	size_t m_count = 0;
};

#endif
