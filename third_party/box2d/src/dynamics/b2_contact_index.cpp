// Popsling's addition to Box2D 2.4.1 (see PATCHES.md), under Box2D's licence.

#include "box2d/b2_contact_index.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace
{
constexpr size_t kSmallestCapacity = 64;
// At most this share of the slots is taken, so a search ends after a few slots.
constexpr size_t kLoadPercent = 60;

bool SamePart(const b2ContactIndex::Part& a, const b2ContactIndex::Part& b)
{
	return a.fixture == b.fixture && a.child == b.child;
}
}  // namespace

void b2ContactIndex::Clear()
{
	m_slots.assign(std::max(kSmallestCapacity, m_slots.size()), Slot{});
	m_mask = m_slots.size() - 1;
	m_count = 0;
}

void b2ContactIndex::Order(Part& a, Part& b)
{
	const bool bFirst = a.fixture != b.fixture ? std::less<>{}(b.fixture, a.fixture) : b.child < a.child;
	if (bFirst)
	{
		std::swap(a, b);
	}
}

size_t b2ContactIndex::Home(const Part& low, const Part& high) const
{
	uint64_t key = reinterpret_cast<uintptr_t>(low.fixture) * 0x9e3779b97f4a7c15ull;
	key ^= reinterpret_cast<uintptr_t>(high.fixture) + static_cast<uint32_t>(low.child) * 31u +
		   static_cast<uint32_t>(high.child);
	key *= 0xff51afd7ed558ccdull;
	return static_cast<size_t>(key >> 32) & m_mask;
}

size_t b2ContactIndex::Find(const Part& low, const Part& high) const
{
	size_t i = Home(low, high);
	while (m_slots[i].low.fixture && !(SamePart(m_slots[i].low, low) && SamePart(m_slots[i].high, high)))
	{
		i = (i + 1) & m_mask;
	}
	return i;
}

void b2ContactIndex::Insert(Part a, Part b)
{
	if (m_slots.empty())
	{
		Clear();
	}
	Order(a, b);
	if (m_slots[Find(a, b)].low.fixture)
	{
		return;
	}
	if ((m_count + 1) * 100 > m_slots.size() * kLoadPercent)
	{
		Grow();
	}
	m_slots[Find(a, b)] = {a, b};
	++m_count;
}

void b2ContactIndex::Erase(Part a, Part b)
{
	if (m_slots.empty())
	{
		return;
	}
	Order(a, b);
	size_t hole = Find(a, b);
	if (!m_slots[hole].low.fixture)
	{
		return;
	}
	--m_count;
	// Pull back later pairs of the run that a search for them would no longer reach.
	for (size_t i = (hole + 1) & m_mask; m_slots[i].low.fixture; i = (i + 1) & m_mask)
	{
		const size_t home = Home(m_slots[i].low, m_slots[i].high);
		const bool reachable = ((i - home) & m_mask) < ((i - hole) & m_mask);
		if (reachable)
		{
			continue;
		}
		m_slots[hole] = m_slots[i];
		hole = i;
	}
	m_slots[hole] = Slot{};
}

bool b2ContactIndex::Contains(Part a, Part b) const
{
	if (m_slots.empty())
	{
		return false;
	}
	Order(a, b);
	return m_slots[Find(a, b)].low.fixture != nullptr;
}

void b2ContactIndex::Grow()
{
	std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(m_slots.size() * 2));
	m_mask = m_slots.size() - 1;
	for (const Slot& slot : old)
	{
		if (slot.low.fixture)
		{
			m_slots[Find(slot.low, slot.high)] = slot;
		}
	}
}
