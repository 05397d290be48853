#pragma once

#include <cstdio>

#include "cli/CliOptions.h"
#include "document/AmbrelDoc.h"

// ambrel-cli odds: the odds of each chosen set as a table or JSON, the
// chance of at least a total, and with --vs how the two sets compare.
void OddsCommand(const CAmbrelDoc& doc, const CliOptions& o, std::FILE* out);
