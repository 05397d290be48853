#include "document/DocumentFile.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "document/AmbrelDoc.h"
#include "framework/Archive.h"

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
    if (bytes.empty())
        return Result::Empty;
    try {
        document.Load(std::as_bytes(std::span(bytes.data(), bytes.size())));
    } catch (const ArchiveException&) {
        return Result::BadFormat;
    } catch (const std::bad_alloc&) {
        return Result::OpenFailed;
    }
    return Result::Ok;
}

bool WriteAtomically(const std::string& path, const std::string& bytes)
{
    const fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec))
        return false;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path temp = target;
    temp += ".ambrel-" + std::to_string(stamp) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    // Keep the permissions of the file being replaced.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old))
        fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

Result Save(const CAmbrelDoc& document, const std::string& path)
{
    return WriteAtomically(path, document.Store()) ? Result::Ok : Result::SaveFailed;
}

}  // namespace DocumentFile
