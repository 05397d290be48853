#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/notation/DiceChoices.h"

// The command line of ambrel-cli, parsed but not yet checked against a file.
struct CliOptions {
    enum class Command { None, List, Roll, Test, Odds, Add, Delete, Help, Version };

    Command command = Command::None;
    // help: the command asked about ("ambrel-cli odds --help"), or all of them
    std::optional<Command> helpFor;
    std::string file;
    bool json = false;
    std::optional<uint32_t> seed;
    std::vector<uint32_t> sets;

    // add: the texts and choices as a user would enter them in the add dialog
    std::optional<std::string> name;  // UTF-8 as given
    std::optional<std::string> die;
    std::optional<std::string> count;
    std::optional<std::string> constant;
    bool eachDie = false;
    std::optional<RollMode> mode;
    std::optional<std::string> keep;
    std::optional<std::string> high;
    std::optional<std::string> low;
    bool doubles = false;

    // roll, test, add: the set as typed notation, UTF-8 (odds: one or more
    // sets); roll: how many times
    std::vector<std::string> notations;
    std::optional<uint32_t> times;
    // roll: a CSV row per roll (time, set, notation, dice, total) instead of the transcript
    bool csv = false;

    // odds: each set's chance of at least this total; the chances that the
    // first of two sets rolls higher, the same or lower than the second
    std::optional<int32_t> atLeast;
    bool versus = false;
    // odds: a line for every total shown, where many are put in bins
    bool allTotals = false;
};

// Parses argv; on a usage error returns nothing and sets `error`.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error);

// The name of every option ("--json", "--notation", ...), or of those `command` takes.
std::vector<std::string> CliOptionNames(std::optional<CliOptions::Command> command = std::nullopt);

// What the value that follows the option `name` is called ("N",
// "add|multiply|keep"); empty for a switch.
std::string CliOptionValue(const std::string& name);

// The word that runs `command` ("list", "odds", ...); empty for Help and Version.
std::string CliCommandName(CliOptions::Command command);

// The --help text: of every command, or of `command` alone.
std::string CliUsage(std::optional<CliOptions::Command> command = std::nullopt);
