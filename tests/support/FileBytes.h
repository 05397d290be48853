/*
 * Replaces a file with a string's bytes or reads them back; a file that cannot be opened reads as
 * empty.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>

// A file's bytes, written and read whole.
inline void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
