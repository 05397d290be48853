#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "document/AddRollValues.h"
#include "document/AmbrelDoc.h"
#include "document/DocumentFile.h"

// What the commands of ambrel-cli share: messages, files, the chosen sets
// and the output.

// Exit codes of ambrel-cli.
enum CliExit { kExitOk = 0, kExitFileError = 1, kExitUsage = 2 };

// "ambrel-cli: ERROR", then the usage of every command.
void PrintUsageError(std::FILE* err, const std::string& error);

// Says that --set `position` is past the document's last set; the exit code.
int SetOutOfRange(std::FILE* err, const CliOptions& o, uint32_t position, const CAmbrelDoc& doc);

// The chosen sets in file order, each once; all of them without --set.
std::vector<const CAmbrelSet*> ChosenSets(const CAmbrelDoc& doc, const CliOptions& o);

// Says why `path` could not be read or written; the exit code.
int FileError(std::FILE* err, const DocumentFile::Outcome& outcome, const std::string& path);

// Loads FILE into `doc`. A file that a save killed while writing over it
// left torn is first put back as it was before that save, which standard
// error reports; `held` is the file's lock where the caller holds it.
DocumentFile::Outcome LoadFile(CAmbrelDoc& doc, const std::string& file, std::FILE* err,
                               const DocumentFile::FileLock* held = nullptr);

// The set that a --notation describes, named by --name or the text as typed;
// nothing, after the message, when it cannot be read.
std::optional<AddRollValues> ReadNotation(const CliOptions& o, const std::string& text, std::FILE* err);

// Writes out what the output holds; false once it has failed.
bool FlushOutput(std::FILE* out);

// Output that could not be written is an error of its own, with the system's
// reason: kExitFileError then, else `code`.
int CheckOutput(std::FILE* out, std::FILE* err, int code);

// Forgets how an earlier run's output failed.
void ForgetOutputError();
