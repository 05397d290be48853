#include "model/SideKind.h"

#include <cctype>

SideKind KindOfSides(int32_t sides)
{
    for (const DieKind& kind : kDieKinds)
        if (kind.kind != SIDE_FUDGE && kind.kind != SIDE_OTHER && kind.sides == sides)
            return kind.kind;
    return SIDE_OTHER;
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
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(word[i]));
        if (same)
            return &kind;
    }
    return nullptr;
}
