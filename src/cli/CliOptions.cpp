#include "cli/CliOptions.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "document/TypedNotation.h"
#include "framework/FieldValidation.h"

namespace {

using Command = CliOptions::Command;

// Each command's lines of the usage and what it does: the whole --help is
// every command's, "ambrel-cli CMD --help" that command's alone.
struct CommandHelp {
    Command command;
    const char* usage;
    const char* text;
};

const CommandHelp kHelp[] = {
    {Command::List, "  ambrel-cli list FILE [--json]\n",
     "list prints one line per set: position, name, notation and last result, separated\n"
     "by tabs; a tab, line break or backslash in a name is written \\t, \\n, \\r or \\\\.\n"
     "list --json prints {\"style\", \"sets\"}; each set has position, name, notation, kind,\n"
     "sides, count, add, multiply, keepHighest, keep, addConstant, constant,\n"
     "constantEachDie, openHigh, high, openLow, low, doubles and lastResult; a set of\n"
     "several terms or new options also has formula, its terms (see the manual).\n"},
    {Command::Roll,
     "  ambrel-cli roll FILE [--seed N] [--set I]... [--csv]\n"
     "  ambrel-cli roll --notation TEXT [--times N] [--seed N] [--csv]\n",
     "roll prints what the desktop transcript shows for each set rolled; --times N\n"
     "rolls typed notation N times in a row. --csv prints the roll log instead, as the\n"
     "desktop program saves it: a heading line \"time,set,notation,dice,total\", then a\n"
     "row per roll (local time, the dice blank-separated).\n"},
    {Command::Test,
     "  ambrel-cli test FILE [--seed N] [--set I]...\n"
     "  ambrel-cli test --notation TEXT [--seed N]\n",
     "test rolls each set 10,000 times and prints the mean of the rolls.\n"},
    {Command::Odds,
     "  ambrel-cli odds FILE [--set I]... [--seed N] [--at-least N] [--vs] [--all-totals] [--json]\n"
     "  ambrel-cli odds --notation TEXT [--notation TEXT]... [--seed N] [--at-least N] [--vs] [--all-totals]\n"
     "                  [--json]\n",
     "odds prints the exact probability of the totals of each set, for ideal dice: a\n"
     "heading, mean, standard deviation, minimum, (lower) median and maximum, then\n"
     "total, probability, at least and at most in percent, in aligned columns. Totals\n"
     "in the far tails, together less than 0.0000001%, are summed up in one line.\n"
     "Past 300 totals, neighbouring totals share a line, as the bars of the window's\n"
     "chart do: each line gives the chance of a total in its bin, of at least its first\n"
     "and of at most its last total; --all-totals prints a line for every total.\n"
     "A set too large to compute exactly is estimated from 1,000,000 rolls (fewer of\n"
     "many dice; at most 2 s), with 95% intervals; --seed N makes it repeatable.\n"
     "--json prints an array of {name, notation, exact, reason, estimated, rolls and\n"
     "meanMargin (when not exact), omitted, mean, sd, min, max, median,\n"
     "outcomes: [[total, p]]} with every total computed or rolled.\n"
     "--at-least N adds each set's chance of a total of N or more (\"at least N: P%\";\n"
     "JSON \"atLeast\": p). --vs compares exactly two sets: \"A beats B P%, ties P%,\n"
     "loses P%\"; JSON {\"sets\": [A, B], \"win\": p, \"tie\": p, \"lose\": p}.\n"},
    {Command::Add,
     "  ambrel-cli add  FILE [--name TEXT] [--die d2|d4|d6|d8|d10|d12|d20|d100|dF|N] [--count N]\n"
     "                       [--constant N] [--each-die] [--mode add|multiply|keep] [--keep N]\n"
     "                       [--high N] [--low N] [--doubles]\n"
     "  ambrel-cli add  FILE --notation TEXT [--name TEXT]\n",
     "add appends a set built as the add dialog builds it; a missing FILE is created.\n"
     "--name names it, also one given by --notation.\n"
     "It locks FILE while it changes it and saves it safely (see the manual).\n"},
    {Command::Delete, "  ambrel-cli delete FILE --set I\n",
     "delete removes the set at position I. It locks FILE while it changes it and\n"
     "saves it safely (see the manual).\n"},
};

// What the options several commands share mean, and which commands take them.
struct OptionHelp {
    const char* text;
    std::vector<Command> commands;
};

const OptionHelp kOptionHelp[] = {
    {"FILE is an Ambrel document (.amb).\n",
     {Command::List, Command::Roll, Command::Test, Command::Odds, Command::Add, Command::Delete}},
    {"--set I picks the set at 0-based position I in file order and may repeat;\n"
     "without it every set is used.\n",
     {Command::Roll, Command::Test, Command::Odds}},
    {"--seed N seeds the dice.\n", {Command::Roll, Command::Test}},
    {"--notation TEXT takes the set that dice notation describes, named by TEXT as\n"
     "typed.\n",
     {Command::Roll, Command::Test, Command::Odds, Command::Add}},
};

}  // namespace

std::string CliUsage(std::optional<CliOptions::Command> command)
{
    std::string usage = "Usage:\n";
    std::string texts;
    for (const CommandHelp& help : kHelp)
        if (!command || help.command == *command) {
            usage += help.usage;
            texts += help.text;
        }
    if (!command)
        usage += "  ambrel-cli --help | --version\n  ambrel-cli COMMAND --help\n";
    std::string options;
    bool notation = false;
    for (const OptionHelp& help : kOptionHelp)
        if (!command || std::find(help.commands.begin(), help.commands.end(), *command) != help.commands.end()) {
            options += help.text;
            notation = notation || std::string(help.text).rfind("--notation", 0) == 0;
        }
    std::string all = usage + "\n" + texts + "\n" + options;
    if (notation)
        all += "\nNotation:\n" + std::string(TypedNotation::kForms) + "\n";
    return all;
}

namespace {

const std::map<std::string, Command> kCommands = {
    {"list", Command::List}, {"roll", Command::Roll}, {"test", Command::Test},
    {"odds", Command::Odds}, {"add", Command::Add},   {"delete", Command::Delete},
};

// Every option: its name, whether a value follows it, and the commands that take it.
struct OptionRow {
    const char* name;
    bool takesValue;
    std::vector<Command> commands;
};

const OptionRow kOptions[] = {
    {"--json", false, {Command::List, Command::Odds}},
    {"--notation", true, {Command::Roll, Command::Test, Command::Odds, Command::Add}},
    {"--at-least", true, {Command::Odds}},
    {"--vs", false, {Command::Odds}},
    {"--all-totals", false, {Command::Odds}},
    {"--times", true, {Command::Roll}},
    {"--csv", false, {Command::Roll}},
    {"--seed", true, {Command::Roll, Command::Test, Command::Odds}},
    {"--set", true, {Command::Roll, Command::Test, Command::Odds, Command::Delete}},
    {"--name", true, {Command::Add}},
    {"--die", true, {Command::Add}},
    {"--count", true, {Command::Add}},
    {"--constant", true, {Command::Add}},
    {"--each-die", false, {Command::Add}},
    {"--mode", true, {Command::Add}},
    {"--keep", true, {Command::Add}},
    {"--high", true, {Command::Add}},
    {"--low", true, {Command::Add}},
    {"--doubles", false, {Command::Add}},
};

// The option `name` as `command` takes it; nothing when it does not.
const OptionRow* FindOption(Command command, const std::string& name)
{
    for (const OptionRow& option : kOptions)
        if (name == option.name)
            return std::find(option.commands.begin(), option.commands.end(), command) != option.commands.end()
                ? &option
                : nullptr;
    return nullptr;
}

// A number of `--times`, `--seed` or `--set`: digits only.
std::optional<uint32_t> Digits(const std::string& value)
{
    auto number = FieldValidation::ParseUnsigned(value);
    if (!number || value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return number;
}

// Takes one option's value into `options`; false, with `error` said, when it is refused.
bool TakeOption(CliOptions& options, const std::string& name, const std::optional<std::string>& value,
                std::string& error)
{
    if (name == "--json") {
        options.json = true;
    } else if (name == "--vs") {
        options.versus = true;
    } else if (name == "--csv") {
        options.csv = true;
    } else if (name == "--all-totals") {
        options.allTotals = true;
    } else if (name == "--notation") {
        options.notations.push_back(*value);
    } else if (name == "--at-least") {
        const bool negative = !value->empty() && (*value)[0] == '-';
        const auto number = Digits(negative ? value->substr(1) : *value);
        const int64_t signedNumber = number ? (negative ? -int64_t{*number} : int64_t{*number}) : 0;
        if (!number || signedNumber < INT32_MIN || signedNumber > INT32_MAX) {
            error = "option '--at-least' needs a whole number from -2147483648 to 2147483647, not '" + *value + "'";
            return false;
        }
        options.atLeast = static_cast<int32_t>(signedNumber);
    } else if (name == "--each-die") {
        options.eachDie = true;
    } else if (name == "--doubles") {
        options.doubles = true;
    } else if (name == "--times") {
        auto number = Digits(*value);
        if (!number || *number == 0) {
            error = "option '--times' needs a number of 1 or more, not '" + *value + "'";
            return false;
        }
        options.times = *number;
    } else if (name == "--seed" || name == "--set") {
        auto number = Digits(*value);
        if (!number) {
            error = "option '" + name + "' needs an unsigned number, not '" + *value + "'";
            return false;
        }
        if (name == "--seed")
            options.seed = *number;
        else
            options.sets.push_back(*number);
    } else if (name == "--mode") {
        static const std::map<std::string, RollMode> kModes = {
            {"add", RollMode::Add}, {"multiply", RollMode::Multiply}, {"keep", RollMode::KeepHighest}};
        auto mode = kModes.find(*value);
        if (mode == kModes.end()) {
            error = "--mode takes add, multiply or keep, not '" + *value + "'";
            return false;
        }
        options.mode = mode->second;
    } else {
        const std::map<std::string, std::optional<std::string>*> texts = {
            {"--name", &options.name},         {"--die", &options.die},   {"--count", &options.count},
            {"--constant", &options.constant}, {"--keep", &options.keep}, {"--high", &options.high},
            {"--low", &options.low},
        };
        *texts.at(name) = *value;
    }
    return true;
}

// Options that make sense alone but not together; false, with `error`, for those.
bool CheckTogether(const CliOptions& options, std::string& error)
{
    const bool typed = !options.notations.empty();
    const bool rollsNotation = typed && options.command != Command::Add;
    if (options.notations.size() > 1 && options.command != Command::Odds)
        error = "only odds takes more than one --notation";
    else if (options.notations.size() > 1 && options.name)
        error = "--name names a single --notation";
    else if (rollsNotation && !options.file.empty())
        error = "give FILE or --notation, not both";
    else if (rollsNotation && !options.sets.empty())
        error = "--set picks sets of a FILE; --notation has none";
    else if (options.times && !typed)
        error = "--times goes with --notation";
    else if (typed && options.command == Command::Add &&
             (options.die || options.count || options.constant || options.eachDie || options.mode || options.keep ||
              options.high || options.low || options.doubles))
        error = "--notation says everything about the set: it takes no --die, --count, --constant, "
                "--each-die, --mode, --keep, --high, --low or --doubles";
    else if (options.file.empty() && !rollsNotation)
        error = "no FILE given";
    else if (options.command == Command::Delete && options.sets.size() != 1)
        error = "delete needs exactly one --set I";
    return error.empty();
}

}  // namespace

std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error)
{
    CliOptions options;
    if (args.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        options.command = Command::Help;
        return options;
    }
    if (args[0] == "--version") {
        options.command = Command::Version;
        return options;
    }
    auto command = kCommands.find(args[0]);
    if (command == kCommands.end()) {
        error = "unknown command '" + args[0] + "'";
        return std::nullopt;
    }
    options.command = command->second;

    for (size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.helpFor = options.command;
            options.command = Command::Help;
            return options;
        }
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (!options.file.empty()) {
                error = "unexpected argument '" + arg + "'";
                return std::nullopt;
            }
            options.file = arg;
            continue;
        }
        std::optional<std::string> value;
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
        }
        const OptionRow* option = FindOption(options.command, arg);
        if (!option) {
            error = "unknown option '" + arg + "' for " + args[0];
            return std::nullopt;
        }
        if (option->takesValue && !value) {
            if (i + 1 >= args.size()) {
                error = "option '" + arg + "' needs a value";
                return std::nullopt;
            }
            value = args[++i];
        } else if (!option->takesValue && value) {
            error = "option '" + arg + "' takes no value";
            return std::nullopt;
        }
        if (!TakeOption(options, arg, value, error))
            return std::nullopt;
    }
    if (!CheckTogether(options, error))
        return std::nullopt;
    return options;
}

std::vector<std::string> CliOptionNames()
{
    std::vector<std::string> names;
    for (const OptionRow& option : kOptions)
        names.push_back(option.name);
    return names;
}
