#pragma once

#include <cstdio>

#include "cli/CliOptions.h"

// The commands that change FILE, under its lock and saved safely.

// ambrel-cli add: builds a set as the add dialog and the Add command do,
// appends it and saves; the exit code.
int AddCommand(const CliOptions& o, std::FILE* err);

// ambrel-cli delete: removes the set at --set I and saves; the exit code.
int DeleteCommand(const CliOptions& o, std::FILE* err);
