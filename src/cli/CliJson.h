#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/CodePage.h"

// Writing ambrel-cli's JSON.

// A string of the document's single-byte text as JSON wants it: UTF-8, quoted, escaped.
inline void WriteJsonString(std::FILE* out, const std::string& singleByte)
{
    std::string text = "\"";
    for (char byte : CodePage::ToUtf8(singleByte)) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            text += escape;
        } else {
            text += static_cast<char>(c);
        }
    }
    text += '"';
    std::fputs(text.c_str(), out);
}

// ', "key": value' after an earlier field.
inline void JsonField(std::FILE* out, const char* key, int64_t value)
{
    std::fprintf(out, ", \"%s\": %lld", key, static_cast<long long>(value));
}

// ', "key": true' or false after an earlier field.
inline void JsonFlag(std::FILE* out, const char* key, int32_t value)
{
    std::fprintf(out, ", \"%s\": %s", key, value ? "true" : "false");
}

// A JSON number that reads back as the same double.
inline std::string JsonNumber(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}
