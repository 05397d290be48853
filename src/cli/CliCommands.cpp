#include "cli/CliCommands.h"

#include <new>
#include <string>

#include "Version.h"
#include "cli/CliChange.h"
#include "cli/CliCommon.h"
#include "cli/CliList.h"
#include "cli/CliOdds.h"
#include "cli/CliRoll.h"
#include "model/dice/DieGenerator.h"

int RunCliCommand(const CliOptions& o, std::FILE* out, std::FILE* err)
{
    using Command = CliOptions::Command;
    if (o.command == Command::Help) {
        std::fputs(CliUsage(o.helpFor).c_str(), out);
        return CheckOutput(out, err, kExitOk);
    }
    if (o.command == Command::Version) {
        std::fprintf(out, "ambrel-cli %s\n", kAmbrelVersion);
        return CheckOutput(out, err, kExitOk);
    }

    if (o.command == Command::Add)
        return AddCommand(o, err);
    if (o.command == Command::Delete)
        return DeleteCommand(o, err);

    CAmbrelDoc doc;
    if (!o.notations.empty()) {
        // A document of its own, holding the typed sets.
        for (const std::string& text : o.notations) {
            auto read = ReadNotation(o, text, err);
            if (!read)
                return kExitUsage;
            doc.AddSet(read->MakeSet());
        }
    } else if (auto loaded = LoadFile(doc, o.file, err); !loaded.Ok()) {
        return FileError(err, loaded, o.file);
    }
    for (uint32_t position : o.sets)
        if (position >= static_cast<uint32_t>(doc.Sets().GetCount()))
            return SetOutOfRange(err, o, position, doc);

    if (const size_t chosen = ChosenSets(doc, o).size(); o.versus && chosen != 2) {
        PrintUsageError(err, "--vs compares exactly two sets, not " + std::to_string(chosen));
        return kExitUsage;
    }

    DieGenerator::Seed(o.seed ? *o.seed : DieGenerator::TickCount());
    switch (o.command) {
    case Command::List:
        ListCommand(doc, o, out);
        break;
    case Command::Roll:
        RollCommand(doc, o, out);
        break;
    case Command::Test:
        TestCommand(doc, o, out, err);
        break;
    case Command::Odds:
        OddsCommand(doc, o, out);
        break;
    default:
        return kExitUsage;
    }
    return CheckOutput(out, err, kExitOk);
}

int RunCli(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    ForgetOutputError();
    std::string error;
    auto options = ParseCliOptions(args, error);
    if (!options) {
        PrintUsageError(err, error);
        return kExitUsage;
    }
    try {
        return RunCliCommand(*options, out, err);
    } catch (const std::bad_alloc&) {
        // A file may hold more than this machine (or its memory limit) can
        // take in: say so, as of any other file that cannot be read.
        std::fputs("ambrel-cli: not enough memory\n", err);
        return kExitFileError;
    }
}
