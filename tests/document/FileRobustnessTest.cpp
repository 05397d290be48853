// Whatever bytes a file holds, loading either succeeds or fails cleanly: no
// crash, no hang, no huge allocation, and a failed load changes nothing.
// Run under the sanitizers in CI.

#include <gtest/gtest.h>

#include <random>

#include "document/AmbrelDoc.h"
#include "framework/Archive.h"
#include "support/RecordingView.h"
#include "support/SetOfNotation.h"

namespace {

std::string ValidFile()
{
    CAmbrelDoc doc;
    const char* names[] = {"Fireball", "", "Sword \xE9", "d100 \"quoted\""};
    for (int i = 0; i < 4; ++i) {
        CAmbrelSet s;
        s.Init(names[i], i * 4, i + 1, i - 1, i & 1, 1, 0, i == 3, 2, 1, 96, i == 2, 5, 1);
        doc.AddSet(s);
    }
    CAmbrelSet longName;
    longName.m_strName = std::string(300, 'L');
    doc.AddSet(longName);
    return doc.Store();
}

// A file whose sets have formulas, which follow in a block of their own:
// terms, pools, bands of totals and the words the dice say.
std::string FileWithFormulas()
{
    CAmbrelDoc doc;
    for (const char* notation :
         {"4d6 Keep 3", "1d8 + 2d6 + 3", "Highest(d8 Hi8, d6 Hi6) - 1", "2d6 Reroll 1-2 Once",
          "6d10>=6 Twice >= 10 f1 Pairs >= 10 Add 2: Critical Success, 3+ Success, Else Botch",
          "5d10>=8 Twice >= 10 f1!: Botch, Glitch", "2d6 + 1: 10+ Strong Hit, 7-9 Weak Hit, Else Miss"})
        doc.AddSet(SetOf(notation));
    return doc.Store();
}

// Loads bytes into a document that already holds one set; checks that a
// failure left it alone and that a success gave a consistent document.
void LoadAndCheck(const std::string& bytes)
{
    CAmbrelDoc doc;
    CAmbrelSet mine;
    mine.m_strName = "before";
    doc.AddSet(mine);
    doc.SetViewStyle(2);
    RecordingView view;
    doc.AddView(&view);
    try {
        doc.Load(std::as_bytes(std::span(bytes.data(), bytes.size())));
        ASSERT_EQ(view.updates.size(), 1u);
        // Every set read must store again and load to the same document.
        CAmbrelDoc again;
        const std::string stored = doc.Store();
        again.Load(std::as_bytes(std::span(stored.data(), stored.size())));
        ASSERT_EQ(again.Store(), stored);
    } catch (const ArchiveException&) {
        ASSERT_EQ(doc.Sets().GetCount(), 1);
        ASSERT_EQ(doc.Sets()[0].m_strName, "before");
        ASSERT_EQ(doc.ViewStyle(), 2);
        ASSERT_TRUE(view.updates.empty());
    }
}

}  // namespace

class FileRobustness : public testing::TestWithParam<std::string (*)()> {};

TEST_P(FileRobustness, EveryTruncationFailsCleanly)
{
    const std::string file = GetParam()();
    // No bytes at all are the empty document, and the classic records alone
    // a document as an older Ambrel reads it; any other cut is malformed.
    const size_t classic = file.find("AMBF");
    for (size_t length = 1; length < file.size(); ++length) {
        if (length == classic)
            continue;
        CAmbrelDoc doc;
        const std::string cut = file.substr(0, length);
        EXPECT_THROW(doc.Load(std::as_bytes(std::span(cut.data(), cut.size()))), ArchiveException)
            << "length " << length;
        LoadAndCheck(cut);
    }
}

TEST_P(FileRobustness, RandomMutationsNeverCrash)
{
    const std::string file = GetParam()();
    std::mt19937 rng(1215);
    const unsigned char interesting[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = file;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % bytes.size();
            switch (rng() % 4) {
            case 0:
                bytes[at] = static_cast<char>(rng());
                break;
            case 1:
                bytes[at] = static_cast<char>(interesting[rng() % 6]);
                break;
            case 2:
                bytes.erase(at, 1 + rng() % 8);
                break;
            default:
                bytes.insert(at, std::string(1 + rng() % 4, static_cast<char>(interesting[rng() % 6])));
                break;
            }
            if (bytes.empty())
                bytes = "\xFF";
        }
        LoadAndCheck(bytes);
        if (HasFatalFailure())
            FAIL() << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FileRobustness, testing::Values(&ValidFile, &FileWithFormulas),
                         [](const auto& param) { return param.index == 0 ? "Classic" : "WithFormulas"; });
