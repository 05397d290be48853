// What loading and saving do with files that are not what they seem: links,
// devices, FIFOs, unreadable and read-only files, other writers.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "document/AmbrelDoc.h"
#include "document/DocumentFile.h"
#include "support/FileBytes.h"
#include "support/MemoryLimit.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using DocumentFile::Result;

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// A document with one set named `name`, as file bytes.
std::string DocumentBytes(const char* name)
{
    CAmbrelDoc doc;
    CAmbrelSet set;
    set.m_strName = name;
    doc.AddSet(set);
    return doc.Store();
}

class FileSafety : public testing::Test {
protected:
    void SetUp() override
    {
        CAmbrelSet set;
        set.m_strName = "open";
        doc.AddSet(set);
        doc.SetModifiedFlag();
    }
    // The open document is still the one it was.
    void ExpectUnchanged()
    {
        ASSERT_EQ(doc.Sets().GetCount(), 1);
        EXPECT_EQ(doc.Sets()[0].m_strName, "open");
        EXPECT_TRUE(doc.IsModified());
    }
    std::vector<std::string> Entries() const { return folder.Entries(); }

    TempFolder folder;
    CAmbrelDoc doc;
};

}  // namespace

// Each of these once crashed, blocked or read until memory ran out.
TEST_F(FileSafety, OnlyRegularFilesAreRead)
{
    ::mkfifo((folder / "fifo.amb").c_str(), 0600);
    fs::create_directory(folder / "folder.amb");
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {"/proc/self/mem", EIO},  // a read error in the middle of reading
        {"/dev/zero", EINVAL},  // never ends
        {folder / "fifo.amb", EINVAL},  // blocks in open()
        {folder / "folder.amb", EISDIR}, {folder / "missing.amb", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto loaded = DocumentFile::Load(doc, c.path);
        EXPECT_EQ(loaded, Result::OpenFailed);
        EXPECT_EQ(loaded.error, c.error);
        ExpectUnchanged();
    }
}

// A sparse file of 2 GB, past the largest document, is refused by its size
// before any of it is read: with little memory to spare, and at once.
TEST_F(FileSafety, AFileTooLargeIsRefusedByItsSizeUnread)
{
    const std::string path = folder / "huge.amb";
    Write(path, DocumentBytes("start"));
    fs::resize_file(path, uintmax_t{2} << 30);
    const auto loaded = DocumentFile::Load(doc, path);
    EXPECT_EQ(loaded, Result::OpenFailed);
    EXPECT_EQ(loaded.error, EFBIG);
    ExpectUnchanged();
    if (AMBREL_MEMORY_LIMITS_WORK) {
        const int code = RunWithSpareMemory(64 << 20, [&] {
            CAmbrelDoc other;
            return DocumentFile::Load(other, path).error == EFBIG ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
    }
}

TEST_F(FileSafety, ALinkIsFollowedAndItsTargetReplaced)
{
    fs::create_directory(folder / "real");
    const std::string real = folder / "real/f.amb";
    Write(real, DocumentBytes("old"));
    fs::create_symlink("real/f.amb", folder / "link.amb");

    ASSERT_EQ(DocumentFile::Save(doc, folder / "link.amb"), Result::Ok);
    EXPECT_TRUE(fs::is_symlink(folder / "link.amb")) << "the link stays a link";
    EXPECT_EQ(Read(real), doc.Store()) << "the file the link names is the one saved";
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.amb", "real"}));
}

TEST_F(FileSafety, SavesOnlyOntoRegularFilesOrNewOnes)
{
    ::mkfifo((folder / "fifo.amb").c_str(), 0600);
    fs::create_symlink("nowhere/f.amb", folder / "dangling.amb");
    fs::create_directory(folder / "folder.amb");
    std::vector<std::string> refused = {"fifo.amb", "dangling.amb", "folder.amb"};
    // Root may make a device node; saving must not turn it into a file.
    if (::mknod((folder / "device.amb").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        refused.push_back("device.amb");
    const auto before = Entries();
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DocumentFile::Save(doc, folder / name), Result::SaveFailed);
        EXPECT_TRUE(doc.IsModified());
    }
    EXPECT_EQ(Entries(), before) << "nothing replaced, nothing left behind";
    EXPECT_TRUE(fs::is_fifo(folder / "fifo.amb"));
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

TEST_F(FileSafety, AFileWithoutWritePermissionIsRefusedEvenForRoot)
{
    const std::string path = folder / "read-only.amb";
    Write(path, "old bytes");
    ::chmod(path.c_str(), 0444);
    const auto saved = DocumentFile::Save(doc, path);
    EXPECT_EQ(saved, Result::SaveFailed);
    EXPECT_EQ(saved.error, EACCES);
    EXPECT_EQ(Read(path), "old bytes");
    EXPECT_EQ(ModeOf(path), 0444u);
}

TEST_F(FileSafety, ASaveKeepsTheModeAndTheCopyIsNeverWider)
{
    const std::string path = folder / "private.amb";
    Write(path, "old bytes");
    ::chmod(path.c_str(), 0600);
    mode_t tempMode = 0;
    std::string tempName;
    const auto inspect = [&](int fd, const std::string& bytes) {
        struct stat st {};
        ::fstat(fd, &st);
        tempMode = st.st_mode & 07777;
        char name[4096] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        if (::readlink(link.c_str(), name, sizeof name - 1) > 0)
            tempName = fs::path(name).filename().string();
        return DocumentFile::WriteAll(fd, bytes);
    };
    ASSERT_EQ(DocumentFile::WriteSafely(path, "new bytes", inspect), Result::Ok);
    EXPECT_EQ(tempMode & 077, 0u) << "others could read the copy of a private file";
    EXPECT_EQ(tempName.rfind(".private.amb.ambrel-save-", 0), 0u) << tempName;
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(Read(path), "new bytes");

    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(DocumentFile::WriteSafely(path, "newer bytes"), Result::Ok);
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST_F(FileSafety, RootKeepsAnotherUsersOwnership)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can save another user's file as theirs";
    const std::string path = folder / "theirs.amb";
    Write(path, "old bytes");
    ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
    ASSERT_EQ(DocumentFile::Save(doc, path), Result::Ok);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 23456u);
}

TEST_F(FileSafety, AFailedSaveLeavesNoCopyBehind)
{
    const std::string path = folder / "keep.amb";
    Write(path, "old bytes");
    const auto failing = [](int, const std::string&) {
        errno = EIO;
        return false;
    };
    EXPECT_EQ(DocumentFile::WriteSafely(path, "new", failing).error, EIO);
    EXPECT_EQ(Entries(), std::vector<std::string>{"keep.amb"});
    EXPECT_EQ(Read(path), "old bytes");
}

TEST_F(FileSafety, TheStampChangesWithEverySave)
{
    const std::string path = folder / "a.amb";
    DocumentFile::FileStamp saved, loaded;
    ASSERT_EQ(DocumentFile::Save(doc, path, &saved), Result::Ok);
    ASSERT_EQ(DocumentFile::Load(doc, path, &loaded), Result::Ok);
    EXPECT_EQ(saved, loaded);
    EXPECT_EQ(DocumentFile::StampOf(path), saved);
    ASSERT_EQ(DocumentFile::WriteSafely(path, DocumentBytes("other")), Result::Ok);
    EXPECT_NE(DocumentFile::StampOf(path), saved);
    EXPECT_FALSE(DocumentFile::StampOf(folder / "none.amb"));
}

TEST_F(FileSafety, ALockIsHeldUntilReleasedAndFollowsAReplacedFile)
{
    const std::string path = folder / "locked.amb";
    DocumentFile::FileLock first;
    ASSERT_TRUE(first.Acquire(path, true).Ok());
    EXPECT_TRUE(fs::exists(path)) << "a missing file is made, empty, to hold the lock";

    DocumentFile::FileLock second;
    const auto waited = second.Acquire(path, true, 50);
    EXPECT_FALSE(waited.Ok());
    EXPECT_EQ(waited.error, EWOULDBLOCK);

    // The holder replaces the file; whoever waited must lock the new one.
    ASSERT_EQ(DocumentFile::WriteSafely(path, DocumentBytes("new")), Result::Ok);
    first.KeepCreatedFile();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        first.Release();
    });
    EXPECT_TRUE(second.Acquire(path, true, 5000).Ok());
    release.join();
    EXPECT_EQ(Read(path), DocumentBytes("new"));
}

TEST_F(FileSafety, AMadeFileIsRemovedWhenNothingWasSaved)
{
    const std::string path = folder / "new.amb";
    {
        DocumentFile::FileLock lock;
        ASSERT_TRUE(lock.Acquire(path, true).Ok());
    }
    EXPECT_FALSE(fs::exists(path));
    DocumentFile::FileLock lock;
    EXPECT_EQ(lock.Acquire(path, false), Result::OpenFailed) << "nothing there to change";
}
