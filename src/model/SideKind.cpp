/*
 * Looks up the one table of die kinds by side count, kind number or typed word, with no state kept
 * between calls.
 */
#include "model/SideKind.h"

#include <cctype>

SideKind KindOfSides(int32_t sides)
{
    // Fudge dice have six sides too, so they are passed over and 6 gives SIDE_D6.
    for (const DieKind& kind : kDieKinds)
        if (kind.kind != SIDE_FUDGE && kind.kind != SIDE_OTHER && kind.sides == sides)
            return kind.kind;
    return SIDE_OTHER;
}

int32_t SidesOfKind(int32_t kind, uint32_t otherSides)
{
    // The kind is the table index, so the rows must stay in enum order.
    return kind >= 0 && kind < SIDE_OTHER ? kDieKinds[kind].sides : static_cast<int32_t>(otherSides);
}

const DieKind* KindOfWord(std::string_view word)
{
    for (const DieKind& kind : kDieKinds) {
        if (!kind.word)
            continue;
        const std::string_view name(kind.word);
        if (name.size() != word.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same =
                std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(word[i]));
        if (same)
            return &kind;
    }
    return nullptr;
}
