#pragma once

#include <memory>
#include <vector>

#include "model/AmbrelSet.h"

// The document's ordered roll sets. Each set keeps its address for as long as
// it is in the array, so views may hold pointers to sets while the array grows,
// other sets are removed or the list is sorted.
class RollSetArray {
public:
    int GetCount() const { return static_cast<int>(m_sets.size()); }
    bool IsEmpty() const { return m_sets.empty(); }
    CAmbrelSet& operator[](int index) { return *m_sets[static_cast<size_t>(index)]; }
    const CAmbrelSet& operator[](int index) const { return *m_sets[static_cast<size_t>(index)]; }

    // Appends a new set assigned from `set` (so with no last result and no list item).
    CAmbrelSet& Append(const CAmbrelSet& set);
    // The position of `set`, or -1 when it is not in the array.
    int IndexOf(const CAmbrelSet* set) const;
    void RemoveAt(int index);
    // Removes every set in `sets` in one pass; the others keep their order.
    void Remove(const std::vector<const CAmbrelSet*>& sets);

    // A set out of the array, with the position it had there.
    struct Placed {
        int position;
        std::unique_ptr<CAmbrelSet> set;
    };
    // Takes the sets of `sets` that are in the array out, whole, in one pass:
    // in array order, each with the position it had.
    std::vector<Placed> DetachAll(const std::vector<const CAmbrelSet*>& sets);
    // Puts sets back in one pass. In ascending order of position, each goes
    // where it was among the ones before it (clamped to the array), as
    // inserting them one after another would; returns them in that order.
    std::vector<CAmbrelSet*> InsertAll(std::vector<Placed> sets);
    void RemoveAll();
    void Swap(RollSetArray& other) noexcept { m_sets.swap(other.m_sets); }

private:
    std::vector<std::unique_ptr<CAmbrelSet>> m_sets;
};
