#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading numbers and texts from dialog fields, with the messages a user sees
// when a value is refused. Shared by the dialogs and ambrel-cli.
namespace FieldValidation {

// The messages, with %1 and %2 standing for the numbers.
constexpr const char* kNotPositiveInteger = "Please enter a positive integer.";
constexpr const char* kOutOfRange = "Please enter an integer between %1 and %2.";
constexpr const char* kTooLong = "Please enter no more than %1 characters.";

// Fills %1 (and %2) of a message.
std::string FormatMessage(std::string_view format, uint64_t first, uint64_t second = 0);

// An unsigned decimal number, blanks around the digits allowed. Empty text, a
// sign, any other character or a value past 32 bits gives nothing.
std::optional<uint32_t> ParseUnsigned(std::string_view text);

// The message for a refused field, or nothing when the value is accepted.
std::optional<std::string> CheckRange(uint32_t value, uint32_t lowest, uint32_t highest);
std::optional<std::string> CheckMaxChars(std::string_view text, size_t maxChars);

}  // namespace FieldValidation
