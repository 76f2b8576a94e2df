// Popsling's addition to Box2D 2.4.1 (see PATCHES.md), under Box2D's licence.

#include "box2d/b2_contact_index.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr size_t kSmallestCapacity = 64;
// At most this share of the slots is taken, so a search ends after a few slots.
constexpr size_t kLoadPercent = 40;
constexpr uint64_t kEmpty = 0;
}  // namespace

void b2ContactIndex::Clear()
{
	m_slots.assign(std::max(kSmallestCapacity, m_slots.size()), kEmpty);
	m_mask = m_slots.size() - 1;
	m_count = 0;
}

uint64_t b2ContactIndex::Key(int32 a, int32 b)
{
	const uint32_t low = static_cast<uint32_t>(std::min(a, b));
	const uint32_t high = static_cast<uint32_t>(std::max(a, b));
	return (static_cast<uint64_t>(low) << 32) | high;
}

size_t b2ContactIndex::Home(uint64_t key) const
{
	key *= 0x9e3779b97f4a7c15ull;
	return static_cast<size_t>(key ^ (key >> 32)) & m_mask;
}

size_t b2ContactIndex::Find(uint64_t key) const
{
	size_t i = Home(key);
	while (m_slots[i] != kEmpty && m_slots[i] != key)
	{
		i = (i + 1) & m_mask;
	}
	return i;
}

void b2ContactIndex::Insert(int32 proxyA, int32 proxyB)
{
	if (m_slots.empty())
	{
		Clear();
	}
	const uint64_t key = Key(proxyA, proxyB);
	if (m_slots[Find(key)] != kEmpty)
	{
		return;
	}
	if ((m_count + 1) * 100 > m_slots.size() * kLoadPercent)
	{
		Grow();
	}
	m_slots[Find(key)] = key;
	++m_count;
}

void b2ContactIndex::Erase(int32 proxyA, int32 proxyB)
{
	if (m_slots.empty())
	{
		return;
	}
	size_t hole = Find(Key(proxyA, proxyB));
	if (m_slots[hole] == kEmpty)
	{
		return;
	}
	--m_count;
	// Pull back later pairs of the run that a search for them would no longer reach.
	for (size_t i = (hole + 1) & m_mask; m_slots[i] != kEmpty; i = (i + 1) & m_mask)
	{
		const size_t home = Home(m_slots[i]);
		const bool reachable = ((i - home) & m_mask) < ((i - hole) & m_mask);
		if (reachable)
		{
			continue;
		}
		m_slots[hole] = m_slots[i];
		hole = i;
	}
	m_slots[hole] = kEmpty;
}

bool b2ContactIndex::Contains(int32 proxyA, int32 proxyB) const
{
	if (m_slots.empty())
	{
		return false;
	}
	return m_slots[Find(Key(proxyA, proxyB))] != kEmpty;
}

void b2ContactIndex::Grow()
{
	std::vector<uint64_t> old = std::exchange(m_slots, std::vector<uint64_t>(m_slots.size() * 2, kEmpty));
	m_mask = m_slots.size() - 1;
	for (const uint64_t key : old)
	{
		if (key != kEmpty)
		{
			m_slots[Find(key)] = key;
		}
	}
}
