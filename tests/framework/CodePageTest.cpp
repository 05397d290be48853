/*
 * Converts text between UTF-8, UTF-16 and the one-byte Windows-1252 code page and checks both
 * directions, with a question mark for what the code page lacks.
 */
#include <gtest/gtest.h>

#include "framework/CodePage.h"

TEST(CodePage, AsciiIsUnchangedEveryWay)
{
    EXPECT_EQ(CodePage::FromUtf8("Fireball 8d6"), "Fireball 8d6");
    EXPECT_EQ(CodePage::ToUtf8("Fireball 8d6"), "Fireball 8d6");
    EXPECT_EQ(CodePage::FromUtf16(u"abc"), "abc");
}

TEST(CodePage, Windows1252CharactersRoundTrip)
{
    // é (E9), € (80), “ (93), Ÿ (9F)
    const std::string bytes = "\xE9\x80\x93\x9F";
    EXPECT_EQ(CodePage::ToUtf8(bytes), "\u00e9\u20ac\u201c\u0178");
    EXPECT_EQ(CodePage::FromUtf8("\u00e9\u20ac\u201c\u0178"), bytes);
    EXPECT_EQ(CodePage::FromUtf16(u"\u00e9\u20ac\u201c\u0178"), bytes);
    EXPECT_EQ(CodePage::ToUtf16(bytes), u"\u00e9\u20ac\u201c\u0178");
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(CodePage::FromUtf8("\u4e09d6"), "?d6");
    EXPECT_EQ(CodePage::FromUtf16(u"\U0001F3B2!"), "?!") << "a surrogate pair is one character";
    EXPECT_EQ(CodePage::FromUtf8("\xFF\xC3"), "??") << "malformed UTF-8";
    // The literal is split because the hex escape would otherwise take the A as one more digit.
    EXPECT_EQ(CodePage::FromUtf8("\xC0\x80"
                                 "A\xC1\x81"),
              "??A??")
        << "overlong forms";
    // These three bytes would decode to U+D800; each is refused separately and gives its own mark.
    EXPECT_EQ(CodePage::FromUtf8("\xED\xA0\x80"), "???") << "an encoded surrogate";
}
