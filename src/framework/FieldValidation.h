#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Translatable.h"

// Reading numbers and texts from dialog fields, with the messages a user sees
// when a value is refused. Shared by the dialogs and ambrel-cli.
namespace FieldValidation {

// The messages, with %1 and %2 standing for the numbers.
constexpr const char* kNotPositiveInteger = AMBREL_TEXT("FieldValidation", "Please enter a positive integer.");
constexpr const char* kOutOfRange = AMBREL_TEXT("FieldValidation", "Please enter an integer between %1 and %2.");
constexpr const char* kTooLong = AMBREL_TEXT("FieldValidation", "Please enter no more than %1 characters.");

// One of the messages above in the user's language, %1 (and %2) filled in.
std::string FormatMessage(const char* format, uint64_t first = 0, uint64_t second = 0);

// An unsigned decimal number, blanks around the digits allowed. Empty text, a
// sign, any other character or a value past 32 bits gives nothing.
std::optional<uint32_t> ParseUnsigned(std::string_view text);

// The message for a refused field, or nothing when the value is accepted.
std::optional<std::string> CheckRange(uint32_t value, uint32_t lowest, uint32_t highest);
std::optional<std::string> CheckMaxChars(std::string_view text, size_t maxChars);

}  // namespace FieldValidation
