#pragma once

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

// Loads `path` into the document. A file of zero bytes is not read (Empty):
// the document keeps what it had. Any failure leaves the document unchanged.
Result Load(CAmbrelDoc& document, const std::string& path);

// Writes the document to `path` through a temporary file in the same folder
// that replaces the old file only once it is complete: a failed save leaves
// the old file intact.
Result Save(const CAmbrelDoc& document, const std::string& path);

// Writes `bytes` to `path` the same way.
bool WriteAtomically(const std::string& path, const std::string& bytes);

}  // namespace DocumentFile
