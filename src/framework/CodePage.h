#pragma once

#include <string>
#include <string_view>

// Ambrel holds texts as single-byte Windows-1252, the code page of the files
// it shares with Windows. These convert at the edges of the program.
namespace CodePage {

// A character Windows-1252 cannot hold becomes this.
constexpr char kDefaultChar = '?';

// One code point to Windows-1252, or kDefaultChar.
char FromCodePoint(char32_t codePoint);
char32_t ToCodePoint(unsigned char c);

// UTF-16 code units (surrogate pairs decoded) to Windows-1252.
std::string FromUtf16(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

// UTF-8 to Windows-1252; malformed bytes become kDefaultChar.
std::string FromUtf8(std::string_view text);
std::string ToUtf8(std::string_view text);

}  // namespace CodePage
