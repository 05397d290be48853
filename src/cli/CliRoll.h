#pragma once

#include <cstdio>

#include "cli/CliOptions.h"
#include "document/AmbrelDoc.h"

// ambrel-cli roll: rolls the chosen sets and prints the transcript, or with
// --csv the roll log's rows.
void RollCommand(CAmbrelDoc& doc, const CliOptions& o, std::FILE* out);

// ambrel-cli test: the Test Roll mean of each chosen set; how far it is on a
// terminal, and its notes, on `err`.
void TestCommand(const CAmbrelDoc& doc, const CliOptions& o, std::FILE* out, std::FILE* err);
