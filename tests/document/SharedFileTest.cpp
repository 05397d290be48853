// What a save leaves of a file that others share: its other names, its
// owner and group, its extended attributes, and the copies a killed save left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "document/DocumentFile.h"
#include "support/FileBytes.h"
#include "support/KilledSave.h"
#include "support/OtherUsers.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using DocumentFile::Result;
using namespace OtherUsers;

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

std::string Attribute(const std::string& path, const char* name)
{
    char value[256] = {};
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "(none)" : std::string(value, static_cast<size_t>(n));
}

class SharedFile : public testing::Test {
protected:
    std::vector<std::string> Entries() const { return folder.Entries(); }

    TempFolder folder;
    const std::string path = folder / "team.amb";
};

}  // namespace

TEST_F(SharedFile, EveryNameOfAHardLinkedFileSeesTheSave)
{
    Write(path, "old bytes");
    fs::create_hard_link(path, folder / "other-name.amb");
    const ino_t inode = StatOf(path).st_ino;

    ASSERT_EQ(DocumentFile::WriteSafely(path, "new"), Result::Ok);
    EXPECT_EQ(Read(folder / "other-name.amb"), "new");
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(path).st_nlink, 2u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"other-name.amb", "team.amb"})) << "the old content's copy is gone";
}

TEST_F(SharedFile, AFailedWriteInPlacePutsTheOldContentBack)
{
    Write(path, "old bytes, longer than the new");
    fs::create_hard_link(path, folder / "other-name.amb");
    const auto halfThenFail = [](int fd, const std::string& bytes) {
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size() / 2), static_cast<ssize_t>(bytes.size() / 2));
        errno = ENOSPC;
        return false;
    };
    const auto written = DocumentFile::WriteSafely(path, "new bytes", halfThenFail);
    EXPECT_EQ(written, Result::SaveFailed);
    EXPECT_EQ(written.error, ENOSPC);
    EXPECT_EQ(Read(folder / "other-name.amb"), "old bytes, longer than the new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"other-name.amb", "team.amb"}));
}

TEST_F(SharedFile, ASaveKilledWhileWritingInPlaceLeavesTheOldContentBesideTheFile)
{
    Write(path, "old bytes");
    fs::create_hard_link(path, folder / "other-name.amb");
    ASSERT_TRUE(KillSaveAfter(path, "new bytes", 2));
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].rfind(".team.amb.ambrel-journal-", 0), 0u) << entries[0];
    EXPECT_EQ(StatOf(folder / entries[0]).st_mode & 077, StatOf(path).st_mode & 044)
        << "the old content is readable as the file is";
    EXPECT_EQ(Read(path), "ned bytes") << "torn";
    ASSERT_EQ(DocumentFile::Restore(path), Result::Ok);
    EXPECT_EQ(Read(folder / "other-name.amb"), "old bytes");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"other-name.amb", "team.amb"}));
}

TEST_F(SharedFile, ReplacementsLeftByKilledSavesAreRemovedByTheNextSave)
{
    Write(path, "old bytes");
    const std::vector<std::string> kept = {
        ".other.amb.ambrel-save-abc123",  // another file's
        ".team.amb.ambrel-save-abc12",  // not a name a save makes
        ".team.amb.ambrel-backup-abc123",  // old content a save in place left
    };
    for (const std::string& name : kept)
        Write(folder / name, "left");
    Write(folder / ".team.amb.ambrel-save-abc123", "stale");
    Write(folder / ".team.amb.ambrel-save-zz9zz9", "stale");

    ASSERT_EQ(DocumentFile::WriteSafely(path, "new"), Result::Ok);
    auto expected = kept;
    expected.push_back("team.amb");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

TEST_F(SharedFile, AReplacementKeepsTheExtendedAttributes)
{
    Write(path, "old bytes");
    if (::setxattr(path.c_str(), "user.project", "dragons", 7, 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    const ino_t inode = StatOf(path).st_ino;
    ASSERT_EQ(DocumentFile::WriteSafely(path, "new"), Result::Ok);
    EXPECT_NE(StatOf(path).st_ino, inode) << "an unshared file is still replaced";
    EXPECT_EQ(Attribute(path, "user.project"), "dragons");
}

// A group member saves a file of the group's: the owner must still own it,
// and anything the member could not give a new file is kept by writing over
// the old one.
TEST_F(SharedFile, AGroupMembersSaveKeepsOwnerGroupAndAttributes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of other users needs root";
    ::chmod(folder.path().c_str(), 0777);
    struct Case {
        const char* what;
        uid_t owner;
        const char* attribute;  // set by root; the member can read it, not set it
    };
    const Case cases[] = {
        {"another user's file", kOwner, nullptr},
        {"the member's own file with an attribute only root sets", kMember, "security.ambrel-test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(path, "old bytes");
        ASSERT_EQ(::chown(path.c_str(), c.owner, kShared), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
        if (c.attribute && ::setxattr(path.c_str(), c.attribute, "x", 1, 0) != 0)
            continue;  // this file system has no such attributes
        const ino_t inode = StatOf(path).st_ino;

        const int status = AsMember([&] { return DocumentFile::WriteSafely(path, "new").Ok() ? 0 : 1; });
        ASSERT_EQ(status, 0);
        const struct stat st = StatOf(path);
        EXPECT_EQ(Read(path), "new");
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, kShared);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_ino, inode);
        if (c.attribute) {
            EXPECT_EQ(Attribute(path, c.attribute), "x");
        }
        EXPECT_EQ(Entries(), std::vector<std::string>{"team.amb"});
        fs::remove(path);
    }
}
