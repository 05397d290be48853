// What the next open makes of a save that was killed while it wrote over
// its file: the sets from before the save, or those of the save, never a
// mixture, and no journal left behind.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "document/AmbrelDoc.h"
#include "document/DocumentFile.h"
#include "support/FileBytes.h"
#include "support/KilledSave.h"
#include "support/OtherUsers.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using DocumentFile::Result;
using namespace OtherUsers;

// A document of `count` sets named `prefix` and their number, as file bytes.
std::string Sets(const std::string& prefix, int count)
{
    CAmbrelDoc doc;
    for (int i = 0; i < count; ++i) {
        CAmbrelSet set;
        set.m_strName = prefix + std::to_string(i);
        set.m_nRollCount = i % 50 + 1;
        doc.AddSet(set);
    }
    return doc.Store();
}

// How an open went.
enum Opened {
    kOld = 1,  // the sets from before the save, without a question
    kNew,  // the sets of the save
    kRestored,  // the sets from before the save, once restored
    kMixture,  // anything else: what must never be
    kRefused,  // not opened (a journal that cannot be read)
};

// Opens `path` as a user does: a torn file is restored first.
Opened Open(const std::string& path, const std::string& old, const std::string& saved)
{
    CAmbrelDoc doc;
    auto loaded = DocumentFile::Load(doc, path);
    const bool interrupted = loaded == Result::Interrupted;
    if (interrupted) {
        if (!DocumentFile::Restore(path).Ok())
            return kMixture;
        loaded = DocumentFile::Load(doc, path);
    }
    if (!loaded.Ok())
        return loaded == Result::OpenFailed && !loaded.journal.empty() ? kRefused : kMixture;
    const std::string bytes = doc.Store();
    if (bytes == old)
        return interrupted ? kRestored : kOld;
    return bytes == saved && !interrupted ? kNew : kMixture;
}

// This user's index of journals, in a folder of the test's own.
class StateHome {
public:
    StateHome()
    {
        if (const char* was = std::getenv("XDG_STATE_HOME"))
            m_was = was;
        ::setenv("XDG_STATE_HOME", m_folder.path().c_str(), 1);
    }
    ~StateHome()
    {
        if (m_was)
            ::setenv("XDG_STATE_HOME", m_was->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    StateHome(const StateHome&) = delete;
    StateHome& operator=(const StateHome&) = delete;
    // The notes the index holds.
    size_t Notes() const
    {
        const fs::path notes = m_folder.path() / "ambrel" / "journals";
        return fs::exists(notes) ? static_cast<size_t>(std::distance(fs::directory_iterator(notes), {})) : 0;
    }

private:
    TempFolder m_folder;
    std::optional<std::string> m_was;
};

class InterruptedSave : public testing::Test {
protected:
    // The names in the folder that are journals.
    std::vector<std::string> Journals() const
    {
        std::vector<std::string> found;
        for (const std::string& name : folder.Entries())
            if (name.find(".ambrel-journal-") != std::string::npos)
                found.push_back(name);
        return found;
    }
    // Puts `bytes` in the file itself, as its other names see it.
    void Overwrite(const std::string& bytes) const { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }
    void LinkAnotherName() const { fs::create_hard_link(path, folder / "other-name.amb"); }

    StateHome state;
    TempFolder folder;
    const std::string path = folder / "team.amb";
    const std::string old = Sets("old set ", 300);
    const std::string saved = Sets("new set ", 290);  // shorter: a whole write still leaves old bytes after it
};

// Why a file is written over instead of replaced, and who saves and opens it.
struct InPlaceReason {
    const char* what;
    std::function<bool(const std::string& path, const TempFolder& folder)> makeShared;  // false: cannot here
    std::function<bool()> saver;  // who saves (empty: the test itself)
    std::function<bool()> opener;  // who opens next
};

bool Chown(const std::string& path, uid_t owner, mode_t mode)
{
    return ::chown(path.c_str(), owner, kShared) == 0 && ::chmod(path.c_str(), mode) == 0;
}

const InPlaceReason kReasons[] = {
    {"a file with another name",
     [](const std::string& path, const TempFolder& folder) {
         fs::create_hard_link(path, folder / "other-name.amb");
         return true;
     },
     {},
     {}},
    {"a group's file saved by a member",
     [](const std::string& path, const TempFolder& folder) {
         return CanBecomeOthers() && ::chmod(folder.path().c_str(), 0777) == 0 && Chown(path, kOwner, 0660);
     },
     [] { return Become(kMember, {kShared}); }, [] { return Become(kOwner, {kShared}); }},
    {"an attribute the saver may not set",
     [](const std::string& path, const TempFolder& folder) {
         return CanBecomeOthers() && ::chmod(folder.path().c_str(), 0777) == 0 && Chown(path, kMember, 0660) &&
             ::setxattr(path.c_str(), "security.ambrel-test", "x", 1, 0) == 0;
     },
     [] { return Become(kMember, {kShared}); }, [] { return Become(kMember, {kShared}); }},
};

}  // namespace

// Killed at the moment the new bytes go in: before any, halfway, with all
// but the last, and with all of them but before the old tail is cut off.
TEST_F(InterruptedSave, AKilledSaveOpensAsTheOldSetsForEachReasonToWriteInPlace)
{
    struct Kill {
        size_t written;
        Opened expected;
    };
    const Kill kills[] = {
        {0, kOld}, {saved.size() / 2, kRestored}, {saved.size() - 1, kRestored}, {saved.size(), kRestored}};
    int tried = 0;
    for (const InPlaceReason& reason : kReasons) {
        for (const Kill& kill : kills) {
            SCOPED_TRACE(std::string(reason.what) + ", killed after " + std::to_string(kill.written) + " bytes");
            for (const std::string& name : folder.Entries())
                fs::remove(folder / name);
            Write(path, old);
            if (!reason.makeShared(path, folder))
                break;
            ++tried;
            ASSERT_TRUE(KillSaveAfter(path, saved, kill.written, reason.saver));
            ASSERT_EQ(Journals().size(), 1u) << "the journal is there to put it right";
            if (kill.expected == kRestored) {
                EXPECT_NE(Read(path), old) << "the file itself is torn";
            }
            const int opened = InChild([&] { return Open(path, old, saved); }, reason.opener);
            EXPECT_EQ(opened, kill.expected);
            EXPECT_EQ(Journals(), std::vector<std::string>{});
            EXPECT_EQ(Read(path), old);
        }
    }
    if (tried < 12)
        std::printf("only %d of 12 cases could be made here (the others need root)\n", tried);
}

// A hard link in another folder has no journal beside it: this user's index
// finds the journal beside the name the file was saved by, and the note
// goes with it.
TEST_F(InterruptedSave, AKilledSaveOpensAsTheOldSetsThroughANameInAnotherFolder)
{
    TempFolder elsewhere;
    const std::string other = elsewhere / "linked.amb";
    for (const size_t written : {saved.size() / 2, saved.size()}) {
        SCOPED_TRACE("killed after " + std::to_string(written) + " bytes");
        fs::remove(other);
        Write(path, old);
        fs::create_hard_link(path, other);
        ASSERT_TRUE(KillSaveAfter(path, saved, written));
        ASSERT_EQ(Journals().size(), 1u);
        EXPECT_EQ(state.Notes(), 1u);
        EXPECT_TRUE(Read(other) != old) << "the file itself is torn";
        EXPECT_EQ(Open(other, old, saved), kRestored);
        EXPECT_EQ(Journals(), std::vector<std::string>{});
        EXPECT_EQ(state.Notes(), 0u) << "the note goes with the journal it named";
        EXPECT_TRUE(Read(path) == old);
    }
    // A save that finishes leaves no note behind.
    ASSERT_TRUE(DocumentFile::WriteSafely(path, saved).Ok());
    EXPECT_EQ(Open(other, old, saved), kNew);
    EXPECT_EQ(state.Notes(), 0u);
}

TEST_F(InterruptedSave, ASaveKilledAfterItsNewContentWasSyncedOpensAsTheNewSets)
{
    Write(path, old);
    LinkAnotherName();
    ASSERT_TRUE(KillSaveAfter(path, saved, saved.size() / 2));
    Overwrite(saved);  // the rest of the save, up to removing its journal
    EXPECT_EQ(Open(path, old, saved), kNew);
    EXPECT_EQ(Journals(), std::vector<std::string>{});
}

// A save killed while its journal was written never touched the file. Its
// journal is removed by an open through any name of the file where the
// journal got far enough to say whose it is, else through its own.
TEST_F(InterruptedSave, AJournalThatIsNotCompleteIsRemovedAndTheFileOpensAsItIs)
{
    struct Cut {
        const char* what;
        std::function<void(const std::string& journal)> cut;
        const char* openedAs;
    };
    const Cut cuts[] = {
        {"empty", [](const std::string& journal) { fs::resize_file(journal, 0); }, "team.amb"},
        {"part of its header", [](const std::string& journal) { fs::resize_file(journal, 40); }, "other-name.amb"},
        {"half of the old content",
         [this](const std::string& journal) { fs::resize_file(journal, fs::file_size(journal) - old.size() / 2); },
         "team.amb"},
        {"all but the last byte",
         [](const std::string& journal) { fs::resize_file(journal, fs::file_size(journal) - 1); }, "other-name.amb"},
        {"zeros where the content was not yet written",
         [this](const std::string& journal) {
             const auto size = fs::file_size(journal);
             fs::resize_file(journal, size - old.size() / 2);
             fs::resize_file(journal, size);
         },
         "other-name.amb"},
    };
    Write(path, old);
    LinkAnotherName();
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(KillSaveAfter(path, saved, 0));
        ASSERT_EQ(Journals().size(), 1u);
        c.cut(folder / Journals().front());
        EXPECT_EQ(Open(folder / c.openedAs, old, saved), kOld);
        EXPECT_EQ(Journals(), std::vector<std::string>{});
    }
}

TEST_F(InterruptedSave, AJournalIsReadableAsTheFileIs)
{
    for (const mode_t mode : {0600, 0640, 0604, 0644, 0660}) {
        SCOPED_TRACE(mode);
        Write(path, old);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        if (fs::hard_link_count(path) == 1)
            LinkAnotherName();
        ASSERT_TRUE(KillSaveAfter(path, saved, saved.size() / 2));
        ASSERT_EQ(Journals().size(), 1u);
        struct stat journal {};
        ASSERT_EQ(::stat((folder / Journals().front()).c_str(), &journal), 0);
        EXPECT_EQ(journal.st_mode & 0077, mode & 0066) << "read and emptied as the file is read and written";
        EXPECT_EQ(Open(path, old, saved), kRestored);
    }
}

// The owner of a group's file reads the journal a member left only where
// the owner is in the group; otherwise the open stops and names it.
TEST_F(InterruptedSave, AJournalTheOpenerCannotReadStopsTheOpen)
{
    if (!CanBecomeOthers())
        GTEST_SKIP() << "making files of other users needs root";
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    Write(path, old);
    ASSERT_TRUE(Chown(path, kOwner, 0660));
    ASSERT_TRUE(KillSaveAfter(path, saved, saved.size() / 2, [] { return Become(kMember, {kShared}); }));
    ASSERT_EQ(Journals().size(), 1u);
    const std::string journal = Journals().front();
    const int opened = InChild(
        [&] {
            CAmbrelDoc doc;
            const auto loaded = DocumentFile::Load(doc, path);
            const bool named = DocumentFile::Detail(loaded, path).find(journal) != std::string::npos;
            return loaded == Result::OpenFailed && loaded.error == EACCES && named ? kRefused : kMixture;
        },
        [] { return Become(kOwner, {kOwner}); });
    EXPECT_EQ(opened, kRefused) << "an owner outside the group cannot read the journal";
    EXPECT_EQ(Journals().size(), 1u);
    EXPECT_EQ(InChild([&] { return Open(path, old, saved); }, [] { return Become(kMember, {kShared}); }), kRestored);
    EXPECT_EQ(Journals(), std::vector<std::string>{});
}

// In a sticky folder only a journal's saver removes it. Where another user
// restores, the journal is emptied instead: left whole, it would take the
// next whole save for a torn one.
TEST_F(InterruptedSave, AJournalThatCannotBeRemovedIsNeverUsedAgain)
{
    if (!CanBecomeOthers())
        GTEST_SKIP() << "making files of other users needs root";
    ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
    Write(path, old);
    ASSERT_TRUE(Chown(path, kOwner, 0660));
    LinkAnotherName();
    const auto owner = [] { return Become(kOwner, {kShared}); };
    ASSERT_TRUE(KillSaveAfter(path, saved, saved.size() / 2, [] { return Become(kMember, {kShared}); }));
    EXPECT_EQ(InChild([&] { return Open(path, old, saved); }, owner), kRestored);
    ASSERT_EQ(Journals().size(), 1u) << "the folder keeps it";
    EXPECT_EQ(fs::file_size(folder / Journals().front()), 0u);

    ASSERT_EQ(InChild([&] { return DocumentFile::WriteSafely(path, saved).Ok() ? 0 : 1; }, owner), 0);
    EXPECT_EQ(InChild([&] { return Open(path, old, saved); }, owner), kNew);
    EXPECT_EQ(Read(path), saved);
}

// The journal is the file's by its inode and its birth: a new document put
// in the torn one's place is opened as it is, while the torn one, renamed
// within the folder, is still put right.
TEST_F(InterruptedSave, AJournalBelongsToItsFileWhateverItsName)
{
    const std::string other = Sets("another document ", 10);
    Write(path, old);
    LinkAnotherName();
    ASSERT_TRUE(KillSaveAfter(path, saved, saved.size() / 2));
    fs::rename(path, folder / "renamed.amb");
    Write(folder / "new.amb", other);
    fs::rename(folder / "new.amb", path);

    EXPECT_EQ(Open(path, other, saved), kOld) << "the new document, untouched";
    EXPECT_EQ(Journals().size(), 1u) << "the torn file is still in the folder";
    EXPECT_EQ(Open(folder / "other-name.amb", old, saved), kRestored);
    EXPECT_EQ(Read(folder / "renamed.amb"), old);
    EXPECT_EQ(Journals(), std::vector<std::string>{});
}

// A file system soon gives a removed file's inode to the next new file.
TEST_F(InterruptedSave, ANewFileInARemovedTornOnesInodeIsNotRestored)
{
    const std::string other = Sets("another document ", 10);
    Write(path, old);
    LinkAnotherName();
    ASSERT_TRUE(KillSaveAfter(path, saved, saved.size() / 2));
    fs::remove(path);
    fs::remove(folder / "other-name.amb");
    Write(path, other);
    EXPECT_EQ(Open(path, other, saved), kOld);
    EXPECT_EQ(Read(path), other);
    EXPECT_EQ(Journals(), std::vector<std::string>{}) << "its file is gone";
}

// A save over a torn file makes the journal of the killed save moot; saves
// killed one over another are put back newest first.
TEST_F(InterruptedSave, SavesKilledOneOverAnotherAreUndoneInTurn)
{
    const std::string third = Sets("third ", 280);
    Write(path, old);
    LinkAnotherName();
    ASSERT_TRUE(KillSaveAfter(path, saved, saved.size() / 2));
    ASSERT_TRUE(KillSaveAfter(path, third, third.size() / 2));
    ASSERT_EQ(Journals().size(), 2u);
    EXPECT_EQ(Open(path, old, saved), kRestored) << "back to the last whole content";
    EXPECT_EQ(Journals(), std::vector<std::string>{});

    ASSERT_TRUE(KillSaveAfter(path, saved, saved.size() / 2));
    ASSERT_EQ(DocumentFile::WriteSafely(path, third), Result::Ok);
    EXPECT_EQ(Open(path, third, saved), kOld) << "the whole save that followed";
    EXPECT_EQ(Journals(), std::vector<std::string>{});
}

// A journal whose writer still runs is left alone, and the file is not read.
TEST_F(InterruptedSave, AnOpenWhileASaveWritesInPlaceWaitsForIt)
{
    Write(path, old);
    LinkAnotherName();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const auto halfThenWait = [&](int fd, const std::string& content) {
            (void)!::write(fd, content.data(), content.size() / 2);
            (void)!::write(ready[1], "x", 1);
            ::pause();
            return false;
        };
        DocumentFile::WriteSafely(path, saved, halfThenWait);
        ::_exit(1);
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    CAmbrelDoc doc;
    const auto loaded = DocumentFile::Load(doc, path);
    EXPECT_EQ(loaded, Result::OpenFailed);
    EXPECT_EQ(loaded.error, EWOULDBLOCK);
    EXPECT_EQ(Journals().size(), 1u);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(Open(path, old, saved), kRestored);
}

// Enough sets for a write that takes a while; the sanitizers make each
// open and save of them some ten times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kLargeSets = 20000;
#else
constexpr int kLargeSets = 100000;
#endif

// Kills at random moments of real saves of a large hard-linked document:
// half of them anywhere from the start of the save to its end, half while
// the new bytes go in.
TEST_F(InterruptedSave, SavesKilledAtRandomMomentsOpenAsTheOldOrTheNewSets)
{
    const std::string large = Sets("a longer name for the old set ", kLargeSets);
    const std::string larger = Sets("the new set ", kLargeSets - kLargeSets / 20);
    Write(path, large);
    LinkAnotherName();
    // The child says on a pipe when it begins to write over the file, and how long that took.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const auto save = [&] {
        const auto signalled = [&](int fd, const std::string& bytes) {
            (void)!::write(pipe[1], "w", 1);
            const auto start = std::chrono::steady_clock::now();
            const bool ok = DocumentFile::WriteAll(fd, bytes);
            const int64_t us =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
            (void)!::write(pipe[1], &us, sizeof us);
            return ok;
        };
        return DocumentFile::WriteSafely(path, larger, signalled).Ok() ? 0 : 1;
    };
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(InChild(save), 0);
    const auto saveUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    char began;
    int64_t writeUs = 0;
    ASSERT_EQ(::read(pipe[0], &began, 1), 1);
    ASSERT_EQ(::read(pipe[0], &writeUs, sizeof writeUs), static_cast<ssize_t>(sizeof writeUs));

    std::mt19937 random(12345);
    int counts[kRefused + 1] = {};
    constexpr int kKills = 40;
    for (int kill = 0; kill < kKills; ++kill) {
        Overwrite(large);
        const bool duringWrite = kill % 2 == 1;
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(save());
        if (duringWrite) {
            ASSERT_EQ(::read(pipe[0], &began, 1), 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int64_t>(0, duringWrite ? writeUs : saveUs)(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // What the child said, read or not, goes before the next one speaks.
        ::fcntl(pipe[0], F_SETFL, O_NONBLOCK);
        while (::read(pipe[0], &writeUs, 1) > 0) {}
        ::fcntl(pipe[0], F_SETFL, 0);
        const Opened opened = Open(path, large, larger);
        ++counts[opened];
        ASSERT_NE(opened, kMixture) << "kill " << kill;
        ASSERT_EQ(Journals(), std::vector<std::string>{}) << "kill " << kill;
    }
    ::close(pipe[0]);
    ::close(pipe[1]);
    std::printf("save %.1f ms, its write %.1f ms; %d kills: %d old, %d restored, %d new\n", saveUs / 1000.0,
                writeUs / 1000.0, kKills, counts[kOld], counts[kRestored], counts[kNew]);
}
