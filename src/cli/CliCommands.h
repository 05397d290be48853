#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliOptions.h"

// Runs one parsed command, writing to `out` and `err`.
int RunCliCommand(const CliOptions& options, std::FILE* out, std::FILE* err);

// Parses the arguments (without the program name) and runs them.
int RunCli(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
