#include "framework/FieldValidation.h"

namespace FieldValidation {

std::string FormatMessage(const char* message, uint64_t first, uint64_t second)
{
    return Translatable::Translated("FieldValidation", message, {std::to_string(first), std::to_string(second)});
}

std::optional<uint32_t> ParseUnsigned(std::string_view text)
{
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;
    uint64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        // A number that does not fit 32 bits is refused rather than wrapped.
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

std::optional<std::string> CheckRange(uint32_t value, uint32_t lowest, uint32_t highest)
{
    if (value < lowest || value > highest)
        return FormatMessage(kOutOfRange, lowest, highest);
    return std::nullopt;
}

std::optional<std::string> CheckMaxChars(std::string_view text, size_t maxChars)
{
    if (text.size() > maxChars)
        return FormatMessage(kTooLong, maxChars);
    return std::nullopt;
}

}  // namespace FieldValidation
