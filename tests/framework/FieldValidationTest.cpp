/*
 * Checks number parsing and limit checks for entry fields: parsing gives an empty optional for
 * unusable text, and a limit check gives a message or nothing.
 */
#include <gtest/gtest.h>

#include "framework/FieldValidation.h"

using FieldValidation::ParseUnsigned;

TEST(FieldValidation, ReadsUnsignedDecimalWithBlanksAround)
{
    EXPECT_EQ(ParseUnsigned("0"), 0u);
    EXPECT_EQ(ParseUnsigned("  42 "), 42u);
    EXPECT_EQ(ParseUnsigned("\t7"), 7u);
    EXPECT_EQ(ParseUnsigned("4294967295"), 4294967295u);
}

TEST(FieldValidation, RefusesWhatIsNotAPositiveInteger)
{
    // 4294967296 is one past the largest 32-bit value and has to be refused, not wrapped to 0.
    for (const char* text :
         {"", "   ", "-1", "+1", "1a", "a1", "1 2", "4294967296", "99999999999999999999", "0x10", "1.5"})
        EXPECT_FALSE(ParseUnsigned(text).has_value()) << '"' << text << '"';
}

TEST(FieldValidation, Messages)
{
    EXPECT_EQ(FieldValidation::CheckRange(0, 1, 1000000), "Please enter an integer between 1 and 1000000.");
    EXPECT_EQ(FieldValidation::CheckRange(1000001, 0, 1000000), "Please enter an integer between 0 and 1000000.");
    // Both bounds belong to the range, and nothing returned means accepted.
    EXPECT_FALSE(FieldValidation::CheckRange(1000000, 1, 1000000));
    EXPECT_FALSE(FieldValidation::CheckRange(0, 0, 1000000));
    EXPECT_EQ(FieldValidation::CheckMaxChars(std::string(81, 'x'), 80), "Please enter no more than 80 characters.");
    EXPECT_FALSE(FieldValidation::CheckMaxChars(std::string(80, 'x'), 80));
}
