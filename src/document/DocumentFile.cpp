#include "document/DocumentFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "document/AmbrelDoc.h"
#include "framework/Archive.h"

#include <unistd.h>  // fsync: a save is on the disk before it replaces the old file

namespace fs = std::filesystem;

namespace DocumentFile {

const char* Message(Result result)
{
    switch (result) {
    case Result::BadFormat: return kBadFormat;
    case Result::OpenFailed: return kOpenFailed;
    case Result::SaveFailed: return kSaveFailed;
    case Result::Ok:
    case Result::Empty: break;
    }
    return "";
}

Result Load(CAmbrelDoc& document, const std::string& path)
{
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return Result::OpenFailed;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Result::OpenFailed;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Result::OpenFailed;
    if (bytes.empty()) {
        // Nothing is read, yet the document now stands for this file.
        document.SetModifiedFlag(false);
        return Result::Empty;
    }
    try {
        document.Load(std::as_bytes(std::span(bytes.data(), bytes.size())));
    } catch (const ArchiveException&) {
        return Result::BadFormat;
    } catch (const std::bad_alloc&) {
        return Result::OpenFailed;
    }
    document.SetModifiedFlag(false);
    return Result::Ok;
}

bool WriteAll(std::FILE* file, const std::string& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

bool WriteAtomically(const std::string& path, const std::string& bytes, const Writer& write)
{
    const fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec))
        return false;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // A short name of our own, created exclusively ("x"), so that two saves
    // never share a temporary file and long target names still fit.
    static unsigned counter = 0;
    std::FILE* file = nullptr;
    fs::path temp;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        // A file left by an earlier process of the same id is skipped (EEXIST).
        temp = folder / (".ambrel-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp");
        file = std::fopen(temp.c_str(), "wbx");
        if (!file && errno != EEXIST)
            return false;
    }
    if (!file)
        return false;
    bool ok = write(file, bytes) && ::fsync(::fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        // Keep the permissions of the file being replaced.
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::exists(old))
            fs::permissions(temp, old.permissions(), ec);
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(temp, ec);
    return ok;
}

Result Save(CAmbrelDoc& document, const std::string& path)
{
    if (!WriteAtomically(path, document.Store()))
        return Result::SaveFailed;
    document.SetModifiedFlag(false);
    return Result::Ok;
}

}  // namespace DocumentFile
