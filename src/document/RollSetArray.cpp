#include "document/RollSetArray.h"

#include <algorithm>
#include <unordered_set>

CAmbrelSet& RollSetArray::Append(const CAmbrelSet& set)
{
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

void RollSetArray::RemoveAt(int index) { m_sets.erase(m_sets.begin() + index); }

std::unique_ptr<CAmbrelSet> RollSetArray::Detach(int index)
{
    std::unique_ptr<CAmbrelSet> set = std::move(m_sets[static_cast<size_t>(index)]);
    m_sets.erase(m_sets.begin() + index);
    return set;
}

CAmbrelSet& RollSetArray::Insert(int index, std::unique_ptr<CAmbrelSet> set)
{
    index = std::clamp(index, 0, GetCount());
    return **m_sets.insert(m_sets.begin() + index, std::move(set));
}

void RollSetArray::Remove(const std::vector<const CAmbrelSet*>& sets)
{
    const std::unordered_set<const CAmbrelSet*> doomed(sets.begin(), sets.end());
    std::erase_if(m_sets, [&](const auto& element) { return doomed.count(element.get()) != 0; });
}

void RollSetArray::RemoveAll()
{
    m_sets.clear();
    m_sets.shrink_to_fit();
}
