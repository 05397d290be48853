#include "cli/CliOptions.h"

#include <algorithm>
#include <sstream>
#include <cstdint>
#include <vector>

#include "model/notation/NotationHelp.h"
#include "model/odds/OddsText.h"
#include "framework/FieldValidation.h"

namespace {

using Command = CliOptions::Command;

// Takes an option's value (empty for a switch) into the options; false, with
// the error said, when it refuses the value.
using Take = bool (*)(CliOptions& options, const std::string& value, std::string& error);

template <bool CliOptions::*field> bool Switch(CliOptions& options, const std::string&, std::string&)
{
    options.*field = true;
    return true;
}

// A text of the add dialog, kept as typed: the document checks it.
template <std::optional<std::string> CliOptions::*field>
bool Text(CliOptions& options, const std::string& value, std::string&)
{
    options.*field = value;
    return true;
}

bool Notation(CliOptions& options, const std::string& value, std::string&)
{
    options.notations.push_back(value);
    return true;
}

// A number of `--times`, `--seed` or `--set`: digits only.
std::optional<uint32_t> Digits(const std::string& value)
{
    auto number = FieldValidation::ParseUnsigned(value);
    if (!number || value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return number;
}

std::optional<uint32_t> Unsigned(const char* name, const std::string& value, std::string& error)
{
    auto number = Digits(value);
    if (!number)
        error = "option '" + std::string(name) + "' needs an unsigned number, not '" + value + "'";
    return number;
}

bool Seed(CliOptions& options, const std::string& value, std::string& error)
{
    options.seed = Unsigned("--seed", value, error);
    return options.seed.has_value();
}

bool Set(CliOptions& options, const std::string& value, std::string& error)
{
    auto number = Unsigned("--set", value, error);
    if (number)
        options.sets.push_back(*number);
    return number.has_value();
}

bool Times(CliOptions& options, const std::string& value, std::string& error)
{
    auto number = Digits(value);
    if (!number || *number == 0) {
        error = "option '--times' needs a number of 1 or more, not '" + value + "'";
        return false;
    }
    options.times = *number;
    return true;
}

bool AtLeast(CliOptions& options, const std::string& value, std::string& error)
{
    const bool negative = !value.empty() && value[0] == '-';
    const auto number = Digits(negative ? value.substr(1) : value);
    const int64_t signedNumber = number ? (negative ? -int64_t{*number} : int64_t{*number}) : 0;
    if (!number || signedNumber < INT32_MIN || signedNumber > INT32_MAX) {
        error = "option '--at-least' needs a whole number from -2147483648 to 2147483647, not '" + value + "'";
        return false;
    }
    options.atLeast = static_cast<int32_t>(signedNumber);
    return true;
}

bool Mode(CliOptions& options, const std::string& value, std::string& error)
{
    if (value == "add")
        options.mode = RollMode::Add;
    else if (value == "multiply")
        options.mode = RollMode::Multiply;
    else if (value == "keep")
        options.mode = RollMode::KeepHighest;
    else {
        error = "--mode takes add, multiply or keep, not '" + value + "'";
        return false;
    }
    return true;
}

// Every option, once: its name, the name of its value (none for a switch),
// the commands that take it, how it is taken, and the line that says what it
// means in --help. An option without that line, and a command listed under
// `ownText`, say what the option does in the command's own text instead.
struct OptionRow {
    const char* name;
    const char* value;
    std::vector<Command> commands;
    Take take;
    const char* help = nullptr;
    std::vector<Command> ownText = {};
};

const OptionRow kOptions[] = {
    {"--set",
     "I",
     {Command::Roll, Command::Test, Command::Odds, Command::Delete},
     Set,
     "--set I picks the set at 0-based position I in file order and may repeat;\n"
     "without it every set is used.\n",
     {Command::Delete}},
    {"--seed", "N", {Command::Roll, Command::Test, Command::Odds}, Seed, "--seed N seeds the dice.\n", {Command::Odds}},
    {"--notation",
     "TEXT",
     {Command::Roll, Command::Test, Command::Odds, Command::Add},
     Notation,
     "--notation TEXT takes the set that dice notation describes, named by TEXT as\n"
     "typed.\n"},
    {"--json", nullptr, {Command::List, Command::Odds}, Switch<&CliOptions::json>},
    {"--at-least", "N", {Command::Odds}, AtLeast},
    {"--vs", nullptr, {Command::Odds}, Switch<&CliOptions::versus>},
    {"--all-totals", nullptr, {Command::Odds}, Switch<&CliOptions::allTotals>},
    {"--times", "N", {Command::Roll}, Times},
    {"--csv", nullptr, {Command::Roll}, Switch<&CliOptions::csv>},
    {"--name", "TEXT", {Command::Add}, Text<&CliOptions::name>},
    {"--die", "d2|d4|d6|d8|d10|d12|d20|d100|dF|N", {Command::Add}, Text<&CliOptions::die>},
    {"--count", "N", {Command::Add}, Text<&CliOptions::count>},
    {"--constant", "N", {Command::Add}, Text<&CliOptions::constant>},
    {"--each-die", nullptr, {Command::Add}, Switch<&CliOptions::eachDie>},
    {"--mode", "add|multiply|keep", {Command::Add}, Mode},
    {"--keep", "N", {Command::Add}, Text<&CliOptions::keep>},
    {"--high", "N", {Command::Add}, Text<&CliOptions::high>},
    {"--low", "N", {Command::Add}, Text<&CliOptions::low>},
    {"--doubles", nullptr, {Command::Add}, Switch<&CliOptions::doubles>},
};

bool Takes(const std::vector<Command>& commands, Command command)
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

const OptionRow* FindRow(const std::string& name)
{
    for (const OptionRow& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

// The option `name` as `command` takes it; nothing when it does not.
const OptionRow* FindOption(Command command, const std::string& name)
{
    const OptionRow* option = FindRow(name);
    return option && Takes(option->commands, command) ? option : nullptr;
}

// Each command: its name, its forms for the usage, each a list of lines that
// name the options (their values come from the rows), and what it does.
struct CommandRow {
    Command command;
    const char* name;
    std::vector<std::vector<const char*>> forms;
    const char* text;
};

const CommandRow kCommands[] = {
    {Command::List,
     "list",
     {{"FILE [--json]"}},
     "list prints one line per set: position, name, notation and last result, separated\n"
     "by tabs; a tab, line break or backslash in a name is written \\t, \\n, \\r or \\\\.\n"
     "list --json prints {\"style\", \"sets\"}; each set has position, name, notation, kind,\n"
     "sides, count, add, multiply, keepHighest, keep, addConstant, constant,\n"
     "constantEachDie, openHigh, high, openLow, low, doubles and lastResult; a set of\n"
     "several terms or new options also has formula, its terms, bands and words (see\n"
     "the manual).\n"},
    {Command::Roll,
     "roll",
     {{"FILE [--seed] [--set]... [--csv]"}, {"--notation [--times] [--seed] [--csv]"}},
     "roll prints what the desktop transcript shows for each set rolled; --times N\n"
     "rolls typed notation N times in a row. --csv prints the roll log instead, as the\n"
     "desktop program saves it: a heading line \"time,set,notation,dice,total\", then a\n"
     "row per roll (local time, the dice blank-separated).\n"},
    {Command::Test,
     "test",
     {{"FILE [--seed] [--set]..."}, {"--notation [--seed]"}},
     "test rolls each set 10,000 times and prints the mean of the rolls.\n"},
    {Command::Odds,
     "odds",
     {{"FILE [--set]... [--seed] [--at-least] [--vs] [--all-totals] [--json]"},
      {"--notation [--notation]... [--seed] [--at-least] [--vs] [--all-totals]", "[--json]"}},
     "odds prints the exact probability of the totals of each set, for ideal dice: a\n"
     "heading, mean, standard deviation, minimum, (lower) median and maximum, then\n"
     "total, probability, at least and at most in percent, in aligned columns. Totals\n"
     "in the far tails, together less than {table-left-out}, are summed up in one line.\n"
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
     "add",
     {{"FILE [--name] [--die] [--count]", "[--constant] [--each-die] [--mode] [--keep]",
       "[--high] [--low] [--doubles]"},
      {"FILE --notation [--name]"}},
     "add appends a set built as the add dialog builds it; a missing FILE is created.\n"
     "--name names it, also one given by --notation.\n"
     "It locks FILE while it changes it and saves it safely (see the manual).\n"},
    {Command::Delete,
     "delete",
     {{"FILE --set"}},
     "delete removes the set at position I. It locks FILE while it changes it and\n"
     "saves it safely (see the manual).\n"},
};

// A line of a form with each option's value after it: "[--seed]" gives "[--seed N]".
std::string WithValues(const std::string& line)
{
    std::string written;
    for (size_t i = 0; i < line.size();) {
        if (line.compare(i, 2, "--") != 0) {
            written += line[i++];
            continue;
        }
        const size_t end = line.find_first_not_of("-abcdefghijklmnopqrstuvwxyz", i);
        const std::string name = line.substr(i, end - i);
        const OptionRow* option = FindRow(name);
        written += name + (option && option->value ? " " + std::string(option->value) : "");
        i = end == std::string::npos ? line.size() : end;
    }
    return written;
}

// A command's forms as the usage shows them; further lines of a form start
// under its first option.
std::string Forms(const CommandRow& command)
{
    std::string prefix = "  ambrel-cli " + std::string(command.name);
    prefix.resize(std::max<size_t>(prefix.size(), 17), ' ');
    prefix += ' ';
    std::string usage;
    for (const std::vector<const char*>& form : command.forms) {
        const std::string first = form.front();
        const std::string indent(prefix.size() + first.find_first_of("-["), ' ');
        for (size_t line = 0; line < form.size(); ++line)
            usage += (line == 0 ? prefix : indent) + WithValues(form[line]) + "\n";
    }
    return usage;
}

const char kFileHelp[] = "FILE is an Ambrel document (.amb).\n";

// `text` wrapped at 80 columns, each line after `lead` or under its end.
std::string Wrapped(std::string lead, const std::string& text)
{
    const size_t indent = lead.size();
    std::string out;
    std::istringstream words(text);
    std::string line = std::move(lead);
    for (std::string word; words >> word;) {
        if (line.size() > indent && line.size() + 1 + word.size() > 80) {
            out += line + "\n";
            line = std::string(indent, ' ');
        }
        line += (line.size() > indent ? " " : "") + word;
    }
    return out + line + "\n";
}

// The examples of the help page on notation, which the window and the man
// page show too, each with what it means.
std::string NotationHelpText()
{
    constexpr size_t kColumn = 26;
    std::string text = "\nNotation (any letter case, blanks between the parts; more in ambrel(1)):\n";
    for (const NotationHelp::Example& example : NotationHelp::Examples()) {
        std::string lead = "  " + std::string(example.notation);
        if (lead.size() + 1 >= kColumn) {
            text += lead + "\n";
            lead.clear();
        }
        lead.resize(kColumn, ' ');
        text += Wrapped(lead, example.meaning);
    }
    return text;
}

// The options part of --help: what FILE is and the options' own lines.
std::string OptionTexts(std::optional<Command> command, bool& notation)
{
    std::string texts = kFileHelp;
    for (const OptionRow& option : kOptions)
        if (option.help && (!command || (Takes(option.commands, *command) && !Takes(option.ownText, *command)))) {
            texts += option.help;
            notation = notation || option.take == Notation;
        }
    return texts;
}

}  // namespace

std::string CliUsage(std::optional<CliOptions::Command> command)
{
    std::string usage = "Usage:\n";
    std::string texts;
    for (const CommandRow& row : kCommands)
        if (!command || row.command == *command) {
            usage += Forms(row);
            texts += row.text;
        }
    if (!command)
        usage += "  ambrel-cli --help | --version\n  ambrel-cli COMMAND --help\n";
    bool notation = false;
    std::string all = usage + "\n" + texts + "\n" + OptionTexts(command, notation);
    if (notation)
        all += NotationHelpText();
    // What the odds leave out follows from the bound that decides it.
    const std::string leftOut = "{table-left-out}";
    if (const size_t at = all.find(leftOut); at != std::string::npos)
        all.replace(at, leftOut.size(), OddsText::TableLeftOut());
    return all;
}

namespace {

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
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const CommandRow& row) { return args[0] == row.name; });
    if (command == std::end(kCommands)) {
        error = "unknown command '" + args[0] + "'";
        return std::nullopt;
    }
    options.command = command->command;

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
        if (option->value && !value) {
            if (i + 1 >= args.size()) {
                error = "option '" + arg + "' needs a value";
                return std::nullopt;
            }
            value = args[++i];
        } else if (!option->value && value) {
            error = "option '" + arg + "' takes no value";
            return std::nullopt;
        }
        if (!option->take(options, value.value_or(""), error))
            return std::nullopt;
    }
    if (!CheckTogether(options, error))
        return std::nullopt;
    return options;
}

std::vector<std::string> CliOptionNames(std::optional<CliOptions::Command> command)
{
    std::vector<std::string> names;
    for (const OptionRow& option : kOptions)
        if (!command || Takes(option.commands, *command))
            names.push_back(option.name);
    return names;
}

std::string CliOptionValue(const std::string& name)
{
    const OptionRow* option = FindRow(name);
    return option && option->value ? option->value : "";
}

std::string CliCommandName(CliOptions::Command command)
{
    for (const CommandRow& row : kCommands)
        if (row.command == command)
            return row.name;
    return {};
}
