/*
 * Keeps the sets as owning pointers in one vector, so growing, removing and merging move pointers
 * and never the sets themselves. Removal destroys a set, while detaching hands its ownership to
 * the caller, who can later give it back with its old position.
 */
#include "document/RollSetArray.h"

#include <algorithm>
#include <unordered_set>

CAmbrelSet& RollSetArray::Append(const CAmbrelSet& set)
{
    // The copy is complete before the vector changes, so an assignment that throws leaves the
    // array as it was.
    auto element = std::make_unique<CAmbrelSet>();
    *element = set;
    m_sets.push_back(std::move(element));
    return *m_sets.back();
}

int RollSetArray::IndexOf(const CAmbrelSet* set) const
{
    for (size_t i = 0; i < m_sets.size(); ++i)
        if (m_sets[i].get() == set)
            return static_cast<int>(i);
    return -1;
}

// The index must be in range: the -1 that IndexOf gives for an absent set may not be passed on.
void RollSetArray::RemoveAt(int index) { m_sets.erase(m_sets.begin() + index); }

void RollSetArray::Remove(const std::vector<const CAmbrelSet*>& sets)
{
    const std::unordered_set<const CAmbrelSet*> doomed(sets.begin(), sets.end());
    // Pointers that match no element are ignored, and pointers to the sets removed here dangle
    // afterwards.
    std::erase_if(m_sets, [&](const auto& element) { return doomed.count(element.get()) != 0; });
}

std::vector<RollSetArray::Placed> RollSetArray::DetachAll(const std::vector<const CAmbrelSet*>& sets)
{
    const std::unordered_set<const CAmbrelSet*> going(sets.begin(), sets.end());
    std::vector<Placed> detached;
    std::vector<std::unique_ptr<CAmbrelSet>> staying;
    staying.reserve(m_sets.size());
    for (size_t i = 0; i < m_sets.size(); ++i) {
        // The position is the index before anything is taken out: B and D out of A B C D get 1 and
        // 3.
        if (going.count(m_sets[i].get()))
            detached.push_back({static_cast<int>(i), std::move(m_sets[i])});
        else
            staying.push_back(std::move(m_sets[i]));
    }
    m_sets = std::move(staying);
    return detached;
}

std::vector<CAmbrelSet*> RollSetArray::InsertAll(std::vector<Placed> sets)
{
    std::stable_sort(sets.begin(), sets.end(),
                     [](const Placed& a, const Placed& b) { return a.position < b.position; });
    // In ascending order a set put back never moves the ones put back before
    // it, so one merge of the two orders places every set.
    std::vector<std::unique_ptr<CAmbrelSet>> merged;
    merged.reserve(m_sets.size() + sets.size());
    std::vector<CAmbrelSet*> inserted;
    inserted.reserve(sets.size());
    size_t old = 0;
    for (Placed& placed : sets) {
        const size_t at = static_cast<size_t>(std::max(placed.position, 0));
        // With A C left and B, D returning at 1 and 3, this adds A before B and C before D; a
        // position past the end runs out of old sets and appends.
        while (merged.size() < at && old < m_sets.size())
            merged.push_back(std::move(m_sets[old++]));
        // Taken before the move on the next line empties the pointer.
        inserted.push_back(placed.set.get());
        merged.push_back(std::move(placed.set));
    }
    while (old < m_sets.size())
        merged.push_back(std::move(m_sets[old++]));
    m_sets = std::move(merged);
    return inserted;
}

void RollSetArray::RemoveAll()
{
    m_sets.clear();
    m_sets.shrink_to_fit();
}
