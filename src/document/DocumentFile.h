#pragma once

#include <cstdio>
#include <functional>
#include <string>

class CAmbrelDoc;

// Reading and writing document files, with the messages a user sees.
namespace DocumentFile {

enum class Result { Ok, Empty, OpenFailed, BadFormat, SaveFailed };

constexpr const char* kBadFormat = "Unexpected file format.";
constexpr const char* kOpenFailed = "Failed to open document.";
constexpr const char* kSaveFailed = "Failed to save document.";

// The message for a failure; empty for Ok and Empty.
const char* Message(Result result);

// Loads `path` into the document and clears its modified flag. A file of zero
// bytes is not read (Empty): the document keeps its sets, unmodified. Any
// failure leaves the document unchanged.
Result Load(CAmbrelDoc& document, const std::string& path);

// Writes the document to `path` and clears its modified flag; see WriteAtomically.
Result Save(CAmbrelDoc& document, const std::string& path);

// Writes all of `bytes` to an open file; false on any error. Tests put a
// failing writer in its place.
using Writer = std::function<bool(std::FILE* file, const std::string& bytes)>;
bool WriteAll(std::FILE* file, const std::string& bytes);

// Writes `bytes` to a new temporary file in the folder of `path`, flushes it
// to the disk and only then renames it over `path`: a failed save leaves the
// old file intact and no temporary file behind.
bool WriteAtomically(const std::string& path, const std::string& bytes, const Writer& write = WriteAll);

}  // namespace DocumentFile
