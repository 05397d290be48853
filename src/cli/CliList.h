#pragma once

#include <cstdio>

#include "cli/CliOptions.h"
#include "document/AmbrelDoc.h"

// ambrel-cli list: a line per set, or with --json every field of each.
void ListCommand(const CAmbrelDoc& doc, const CliOptions& o, std::FILE* out);
