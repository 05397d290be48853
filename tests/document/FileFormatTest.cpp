#include <gtest/gtest.h>

#include "support/TestNames.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "document/AmbrelDoc.h"
#include "document/DocumentFile.h"
#include "framework/Archive.h"
#include "document/UpdateHints.h"
#include "model/SideKind.h"
#include "support/RecordingView.h"
#include "support/TempFolder.h"

namespace {

std::string Hex(const std::string& bytes)
{
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

std::string FromHex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

void LoadBytes(CAmbrelDoc& doc, const std::string& bytes)
{
    doc.Load(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

// The 93-byte example: one set, 3d6 + 2, last result 13, list item 0.
const char* const kOneSetHex = "01 00 00 00 00 00 00 00 10 55 6E 6E 61 6D 65 64 20 52 6F 6C 6C 20 53 65 74 "
                               "02 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                               "02 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 "
                               "00 00 00 00 03 00 00 00 06 00 00 00 0D 00 00 00 00 00 00 00";

CAmbrelSet ThreeDicePlusTwo()
{
    CAmbrelSet s;
    s.Init({.name = "Unnamed Roll Set", .count = 3, .constant = 2});
    return s;
}

}  // namespace

TEST(FileFormat, EmptyDocumentIsEightBytes)
{
    CAmbrelDoc doc;
    EXPECT_EQ(Hex(doc.Store()), "01 00 00 00 FF FF FF FF");
    doc.SetViewStyle(0);
    EXPECT_EQ(Hex(doc.Store()), "00 00 00 00 FF FF FF FF");
}

TEST(FileFormat, OneSetIsNinetyThreeBytes)
{
    CAmbrelDoc doc;
    const CAmbrelSet& set = doc.AddSet(ThreeDicePlusTwo());
    doc.RecordResult(set, 13);
    set.m_nListIndex = 0;
    const std::string stored = doc.Store();
    EXPECT_EQ(stored.size(), 93u);
    EXPECT_EQ(Hex(stored), kOneSetHex);
}

TEST(FileFormat, LoadingDropsTheStoredResultAndListIndex)
{
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    LoadBytes(doc, FromHex(kOneSetHex));
    ASSERT_EQ(doc.Sets().GetCount(), 1);
    EXPECT_TRUE(doc.Sets()[0].SameOptions(ThreeDicePlusTwo()));
    EXPECT_EQ(doc.Sets()[0].m_nLastResult, 0);
    EXPECT_EQ(doc.Sets()[0].m_nListIndex, -1);
    EXPECT_EQ(doc.ViewStyle(), 1);
    EXPECT_EQ(view.Hints(), std::vector<int>{HINT_DOC_LOADED});
}

TEST(FileFormat, ExtraBytesAfterTheLastRecordAreIgnored)
{
    CAmbrelDoc doc;
    LoadBytes(doc, FromHex(kOneSetHex) + "garbage");
    EXPECT_EQ(doc.Sets().GetCount(), 1);
}

TEST(FileFormat, NegativeSetCountLoadsNoSetsButTheStyle)
{
    for (const char* count : {"FF FF FF FF", "00 00 00 80", "FE FF FF FF"}) {
        CAmbrelDoc doc;
        doc.AddSet(CAmbrelSet());
        LoadBytes(doc, FromHex(std::string("03 00 00 00 ") + count));
        EXPECT_EQ(doc.Sets().GetCount(), 0);
        EXPECT_EQ(doc.ViewStyle(), 3);
    }
}

TEST(FileFormat, ValuesOutsideTheDialogRangesLoadUnchanged)
{
    CAmbrelDoc doc;
    CAmbrelSet odd;
    odd.m_nSideKind = 42;
    odd.m_nRollCount = -5;
    odd.m_nKeepCount = 2000000000;
    doc.AddSet(odd);
    doc.SetViewStyle(9);
    CAmbrelDoc loaded;
    LoadBytes(loaded, doc.Store());
    EXPECT_EQ(loaded.ViewStyle(), 9);
    EXPECT_TRUE(loaded.Sets()[0].SameOptions(odd));
}

struct PrefixCase {
    size_t length;
    const char* prefix;
};

class NamePrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(NamePrefix, WrittenAndReadBack)
{
    CAmbrelDoc doc;
    CAmbrelSet set;
    set.m_strName = std::string(GetParam().length, 'n');
    doc.AddSet(set);
    const std::string stored = doc.Store();
    const std::string prefix = FromHex(std::string(GetParam().prefix) + " ");
    EXPECT_EQ(Hex(stored.substr(8, prefix.size())), GetParam().prefix);
    EXPECT_EQ(stored.size(), 8 + prefix.size() + GetParam().length + 68);
    CAmbrelDoc loaded;
    LoadBytes(loaded, stored);
    EXPECT_EQ(loaded.Sets()[0].m_strName, set.m_strName);
}

INSTANTIATE_TEST_SUITE_P(FileFormat, NamePrefix,
                         testing::Values(PrefixCase{0, "00"}, PrefixCase{254, "FE"}, PrefixCase{255, "FF FF 00"},
                                         PrefixCase{65533, "FF FD FF"}, PrefixCase{65534, "FF FF FF FE FF 00 00"},
                                         PrefixCase{70000, "FF FF FF 70 11 01 00"}),
                         [](const auto& named) { return "length" + std::to_string(named.param.length); });

TEST(FileFormat, ShortLengthInTheLongFormIsAccepted)
{
    // FF 03 00: a u16 length of 3, which the writer never produces.
    std::string bytes = FromHex("01 00 00 00 00 00 00 00 FF 03 00 ") + "abc" + std::string(68, '\0');
    CAmbrelDoc doc;
    LoadBytes(doc, bytes);
    EXPECT_EQ(doc.Sets()[0].m_strName, "abc");
}

TEST(FileFormat, WideNameIsConvertedAndTheFixedPartFollows)
{
    std::string fixed(68, '\0');
    fixed[0] = 5;  // side kind d12
    std::string bytes = FromHex("01 00 00 00 00 00 00 00 FF FE FF 03 41 00 62 00 E9 00 ") + fixed;
    CAmbrelDoc doc;
    LoadBytes(doc, bytes);
    EXPECT_EQ(doc.Sets()[0].m_strName, "Ab\xE9");
    EXPECT_EQ(doc.Sets()[0].m_nSideKind, SIDE_D12);
}

struct BadFile {
    const char* what;
    std::string bytes;
    ArchiveException::Cause cause;
};

class MalformedFile : public testing::TestWithParam<BadFile> {};

// Any failure leaves the open document exactly as it was and broadcasts nothing.
TEST_P(MalformedFile, FailsWithoutTouchingTheDocument)
{
    CAmbrelDoc doc;
    CAmbrelSet mine;
    mine.m_strName = "mine";
    doc.AddSet(mine);
    doc.SetViewStyle(2);
    RecordingView view;
    doc.AddView(&view);
    try {
        LoadBytes(doc, GetParam().bytes);
        FAIL() << "loaded";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.GetCause(), GetParam().cause);
    }
    ASSERT_EQ(doc.Sets().GetCount(), 1);
    EXPECT_EQ(doc.Sets()[0].m_strName, "mine");
    EXPECT_EQ(doc.ViewStyle(), 2);
    EXPECT_TRUE(view.updates.empty());
}

INSTANTIATE_TEST_SUITE_P(
    FileFormat, MalformedFile,
    testing::Values(
        BadFile{"style cut short", FromHex("01 00 "), ArchiveException::EndOfFile},
        BadFile{"no count", FromHex("01 00 00 00 "), ArchiveException::EndOfFile},
        BadFile{"count promises more", FromHex(kOneSetHex).replace(4, 1, "\x01"), ArchiveException::EndOfFile},
        BadFile{"huge count", FromHex("01 00 00 00 FF FF FF 7F "), ArchiveException::EndOfFile},
        BadFile{"name past the end", FromHex("01 00 00 00 00 00 00 00 40 41 41 "), ArchiveException::EndOfFile},
        BadFile{"four gigabyte name", FromHex("01 00 00 00 00 00 00 00 FF FF FF FF FF FF FF 41 "),
                ArchiveException::EndOfFile},
        BadFile{"wide name past the end", FromHex("01 00 00 00 00 00 00 00 FF FE FF FF FF FF FF FF 7F 41 00 "),
                ArchiveException::EndOfFile},
        BadFile{"second wide marker", FromHex("01 00 00 00 00 00 00 00 FF FE FF FF FE FF 41 00 "),
                ArchiveException::BadFormat},
        BadFile{"record cut short", FromHex(kOneSetHex).substr(0, 92), ArchiveException::EndOfFile}),
    NamedByDescription());

TEST(FileFormat, SecondOfThreeRecordsCutShortKeepsNoneOfThem)
{
    CAmbrelDoc source;
    for (int i = 0; i < 3; ++i)
        source.AddSet(ThreeDicePlusTwo());
    const std::string bytes = source.Store();
    CAmbrelDoc doc;
    CAmbrelSet mine;
    mine.m_strName = "mine";
    doc.AddSet(mine);
    EXPECT_THROW(LoadBytes(doc, bytes.substr(0, 8 + 85 + 40)), ArchiveException);
    ASSERT_EQ(doc.Sets().GetCount(), 1);
    EXPECT_EQ(doc.Sets()[0].m_strName, "mine");
}

class DocumentFileTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder / name; }
    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempFolder folder;
    std::filesystem::path dir = folder.path();
};

TEST_F(DocumentFileTest, SaveAndLoadRoundTrip)
{
    CAmbrelDoc doc;
    doc.AddSet(ThreeDicePlusTwo());
    doc.SetViewStyle(0);
    ASSERT_EQ(DocumentFile::Save(doc, Path("a.amb")), DocumentFile::Result::Ok);
    CAmbrelDoc loaded;
    ASSERT_EQ(DocumentFile::Load(loaded, Path("a.amb")), DocumentFile::Result::Ok);
    EXPECT_EQ(loaded.Store(), doc.Store());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
}

TEST_F(DocumentFileTest, ZeroLengthFileOpensAsAnEmptyDocument)
{
    Write(Path("empty.amb"), "");
    CAmbrelDoc doc;
    doc.AddSet(ThreeDicePlusTwo());
    doc.SetViewStyle(CAmbrelDoc::STYLE_LIST);
    RecordingView view;
    doc.AddView(&view);
    doc.SetModifiedFlag();
    EXPECT_EQ(DocumentFile::Load(doc, Path("empty.amb")), DocumentFile::Result::Ok);
    EXPECT_EQ(doc.Sets().GetCount(), 0) << "the previous sets must not pass for the file's";
    EXPECT_EQ(doc.ViewStyle(), CAmbrelDoc::STYLE_REPORT);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(view.updates[0].hint, HINT_DOC_LOADED);
}

TEST_F(DocumentFileTest, MissingAndMalformedFilesGiveTheirMessages)
{
    CAmbrelDoc doc;
    auto missing = DocumentFile::Load(doc, Path("none.amb"));
    EXPECT_STREQ(DocumentFile::Message(missing), "Failed to open document.");
    EXPECT_STREQ(DocumentFile::Message(DocumentFile::Load(doc, dir.string())), "Failed to open document.");
    Write(Path("bad.amb"), "\x01\x00");
    EXPECT_STREQ(DocumentFile::Message(DocumentFile::Load(doc, Path("bad.amb"))), "Unexpected file format.");
}

TEST_F(DocumentFileTest, FailedWriteLeavesTheOldFileIntactAndNoTemporary)
{
    Write(Path("keep.amb"), "old bytes");
    const auto halfThenFail = [](int fd, const std::string& bytes) {
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size() / 2), static_cast<ssize_t>(bytes.size() / 2));
        errno = ENOSPC;  // as a full disk would
        return false;
    };
    const auto written = DocumentFile::WriteSafely(Path("keep.amb"), "new bytes", halfThenFail);
    EXPECT_EQ(written, DocumentFile::Result::SaveFailed);
    EXPECT_EQ(written.error, ENOSPC);
    EXPECT_EQ(Read(Path("keep.amb")), "old bytes");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

    CAmbrelDoc doc;
    EXPECT_EQ(DocumentFile::Save(doc, Path("no/such/folder.amb")), DocumentFile::Result::SaveFailed);
}

TEST_F(DocumentFileTest, LongFileNamesSave)
{
    const std::string path = (dir / std::string(250, 'k')).string() + ".amb";
    CAmbrelDoc doc;
    EXPECT_EQ(DocumentFile::Save(doc, path), DocumentFile::Result::Ok);
    EXPECT_EQ(Read(path).size(), 8u);
}

TEST_F(DocumentFileTest, LoadAndSaveClearTheModifiedFlag)
{
    CAmbrelDoc doc;
    doc.SetModifiedFlag();
    ASSERT_EQ(DocumentFile::Save(doc, Path("m.amb")), DocumentFile::Result::Ok);
    EXPECT_FALSE(doc.IsModified());
    doc.SetModifiedFlag();
    ASSERT_EQ(DocumentFile::Load(doc, Path("m.amb")), DocumentFile::Result::Ok);
    EXPECT_FALSE(doc.IsModified());
    doc.SetModifiedFlag();
    Write(Path("bad.amb"), "\x01");
    ASSERT_EQ(DocumentFile::Load(doc, Path("bad.amb")), DocumentFile::Result::BadFormat);
    EXPECT_TRUE(doc.IsModified()) << "a failed load changes nothing";
}

TEST_F(DocumentFileTest, SaveOntoAFolderFails)
{
    std::filesystem::create_directory(Path("folder.amb"));
    CAmbrelDoc doc;
    EXPECT_EQ(DocumentFile::Save(doc, Path("folder.amb")), DocumentFile::Result::SaveFailed);
    EXPECT_TRUE(std::filesystem::is_directory(Path("folder.amb")));
}
