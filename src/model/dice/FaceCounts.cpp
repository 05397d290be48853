#include "model/dice/FaceCounts.h"

#include <algorithm>

#include "model/dice/DieGenerator.h"

bool CountFaces(uint32_t sides, uint32_t count, std::vector<uint32_t>& faces)
{
    constexpr uint32_t kMostCountedFaces = 1u << 16;
    if (sides == 0 || sides > kMostCountedFaces)
        return false;
    faces.assign(sides, 0);  // a vector of the caller's thread, kept from roll to roll
    if (sides <= DieGenerator::kCountedSides) {
        DieGenerator::CountDice(sides, count, faces.data());
        return true;
    }
    const uint32_t start = DieGenerator::State();
    int32_t block[DieGenerator::kMaxBlock];
    uint32_t state = start;
    for (uint32_t left = count; left > 0;) {
        const size_t n = std::min<size_t>(left, DieGenerator::kMaxBlock);
        DieGenerator::FillDice(state, sides, block, n);
        for (size_t i = 0; i < n; ++i)
            ++faces[static_cast<size_t>(block[i] - 1)];
        state = DieGenerator::SkipDice(state, n);
        left -= static_cast<uint32_t>(n);
    }
    DieGenerator::SetState(state);
    return true;
}
