#include "cli/CliCommon.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <variant>

#include "document/TypedNotation.h"
#include "framework/CodePage.h"

namespace {

// Why the output first failed; a later flush of a stream in error no longer says.
thread_local int t_outputError = 0;

}  // namespace

void PrintUsageError(std::FILE* err, const std::string& error)
{
    std::fprintf(err, "ambrel-cli: %s\n\n%s", error.c_str(), CliUsage().c_str());
}

int SetOutOfRange(std::FILE* err, const CliOptions& o, uint32_t position, const CAmbrelDoc& doc)
{
    PrintUsageError(err,
                    "--set " + std::to_string(position) + ": " + o.file + " has " +
                        std::to_string(doc.Sets().GetCount()) + " sets");
    return kExitUsage;
}

std::vector<const CAmbrelSet*> ChosenSets(const CAmbrelDoc& doc, const CliOptions& o)
{
    std::vector<const CAmbrelSet*> chosen;
    for (int i = 0; i < doc.Sets().GetCount(); ++i)
        if (o.sets.empty() || std::find(o.sets.begin(), o.sets.end(), static_cast<uint32_t>(i)) != o.sets.end())
            chosen.push_back(&doc.Sets()[i]);
    return chosen;
}

int FileError(std::FILE* err, const DocumentFile::Outcome& outcome, const std::string& path)
{
    std::fprintf(err, "%s\n%s\n", DocumentFile::Message(outcome), DocumentFile::Detail(outcome, path).c_str());
    return kExitFileError;
}

DocumentFile::Outcome LoadFile(CAmbrelDoc& doc, const std::string& file, std::FILE* err,
                               const DocumentFile::FileLock* held)
{
    const auto loaded = DocumentFile::Load(doc, file, nullptr, held);
    if (loaded.result != DocumentFile::Result::Interrupted)
        return loaded;
    if (auto restored = DocumentFile::Restore(file, held); !restored.Ok())
        return restored;
    std::fprintf(err,
                 "ambrel-cli: %s: the last save was interrupted while writing over the file; "
                 "restored the sets from before it (from %s)\n",
                 file.c_str(), loaded.journal.c_str());
    return DocumentFile::Load(doc, file, nullptr, held);
}

std::optional<AddRollValues> ReadNotation(const CliOptions& o, const std::string& text, std::FILE* err)
{
    std::optional<std::string> name;
    if (o.name)
        name = CodePage::FromUtf8(*o.name);
    auto read = TypedNotation::Read(CodePage::FromUtf8(text), name);
    if (auto* refusal = std::get_if<TypedNotation::Refusal>(&read)) {
        std::fprintf(err, "%s\n", CodePage::ToUtf8(refusal->message).c_str());
        return std::nullopt;
    }
    return std::get<AddRollValues>(read);
}

bool FlushOutput(std::FILE* out)
{
    errno = 0;
    if (std::fflush(out) == 0 && !std::ferror(out))
        return true;
    if (t_outputError == 0)
        t_outputError = errno ? errno : EIO;
    return false;
}

int CheckOutput(std::FILE* out, std::FILE* err, int code)
{
    if (FlushOutput(out))
        return code;
    std::fprintf(err, "ambrel-cli: cannot write output: %s\n", std::strerror(t_outputError));
    return kExitFileError;
}

void ForgetOutputError() { t_outputError = 0; }
