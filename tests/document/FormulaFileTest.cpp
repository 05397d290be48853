// Formulas in the file: a block after the classic records that a classic
// document never has, that an older reader skips (finding the nearest
// classic sets), that a newer one's block leaves alone, and that is refused
// whole when malformed.

#include <gtest/gtest.h>

#include <cstring>

#include "document/AmbrelDoc.h"
#include "framework/Archive.h"
#include "support/SetOfNotation.h"

namespace {

const char* const kFormulas[] = {
    "1d8 + 2d6 + 3",
    "2d20 Keep Lowest 1 + 5",
    "4d6 Drop Lowest 1",
    "d20 - d4",
    "2d6 Reroll 1-2 Once",
    "d20 Reroll 1 Once",
    "d20 Min 10",
    "Highest(d8 Hi8, d6 Hi6)",
    "4dF Drop Highest 1",
    "3d6 Max 5 Min 2",
    // Pools, bands and the words of the dice.
    "8d10>=6 Twice >= 10",
    "5d10>=8f1",
    "2d6 + 1: 10+ Strong Hit, 7-9 Weak Hit, 6- Miss",
    "5d10>=6 Pairs >= 10 Add 2: Critical Success, 3+ Success",
    "12d6>=5: Glitch, Critical Glitch",
};

std::string StoredWith(std::initializer_list<const char*> notations)
{
    CAmbrelDoc doc;
    for (const char* notation : notations)
        doc.AddSet(SetOf(notation));
    return doc.Store();
}

void Load(CAmbrelDoc& doc, const std::string& bytes) { doc.Load(std::as_bytes(std::span(bytes.data(), bytes.size()))); }

// Where the block starts: the classic part of the same document ends there.
size_t ClassicLength(const std::string& bytes) { return bytes.find("AMBF"); }

void PutInt32(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

TEST(FormulaFile, ClassicDocumentsHaveNoBlock)
{
    const std::string bytes = StoredWith({"4d6 Keep 3", "3d6+2", "d100 Hi96 Lo5 Dbls", "2(d6 + 1)"});
    EXPECT_EQ(bytes.find("AMBF"), std::string::npos);
}

TEST(FormulaFile, FormulasComeBackAsTheyWere)
{
    CAmbrelDoc doc;
    for (const char* notation : kFormulas)
        doc.AddSet(SetOf(notation));
    doc.AddSet(SetOf("3d6"));  // a classic set among them
    const std::string bytes = doc.Store();
    CAmbrelDoc again;
    Load(again, bytes);
    ASSERT_EQ(again.Sets().GetCount(), doc.Sets().GetCount());
    for (int i = 0; i < doc.Sets().GetCount(); ++i) {
        EXPECT_TRUE(again.Sets()[i].SameOptions(doc.Sets()[i])) << doc.Sets()[i].GetNotation();
        EXPECT_EQ(again.Sets()[i].GetNotation(), doc.Sets()[i].GetNotation());
    }
    EXPECT_FALSE(again.HasNewerOptions());
    EXPECT_EQ(again.Store(), bytes);
}

// An older Ambrel reads the records and stops: each set there is the
// nearest classic set.
TEST(FormulaFile, OlderReadersFindTheNearestClassicSets)
{
    struct Case {
        const char* formula;
        const char* classic;
    };
    const Case cases[] = {
        {"1d8 + 2d6 + 3", "d8 + 3 "},
        {"2d20 Keep Lowest 1 + 5", "d20 + 5 "},
        {"4d6 Drop Lowest 1", "4d6 Keep 3 "},
        {"4d6 Drop Highest 1", "3d6 "},
        {"d20 Min 10", "d20 "},
        {"Highest(d8 Hi8, d6 Hi6)", "d8 Hi8 "},
        {"2(d6 + 1) + 3", "2(d6 + 1) "},
    };
    for (const Case& c : cases) {
        const std::string bytes = StoredWith({c.formula});
        const std::string classic = bytes.substr(0, ClassicLength(bytes));
        CAmbrelDoc old;
        Load(old, classic);
        ASSERT_EQ(old.Sets().GetCount(), 1);
        EXPECT_FALSE(old.Sets()[0].HasFormula());
        EXPECT_EQ(old.Sets()[0].GetNotation(), c.classic) << c.formula;
    }
}

TEST(FormulaFile, ANewerBlockIsNotUnderstoodAndSaid)
{
    std::string bytes = StoredWith({"3d6", "1d8 + 2d6 + 3"});
    PutInt32(bytes, ClassicLength(bytes) + 4, 2);  // version 2
    CAmbrelDoc doc;
    Load(doc, bytes);
    ASSERT_EQ(doc.Sets().GetCount(), 2);
    EXPECT_TRUE(doc.HasNewerOptions());
    EXPECT_FALSE(doc.Sets()[1].HasFormula());
    EXPECT_EQ(doc.Sets()[1].GetNotation(), "d8 + 3 ");
}

// A malformed block fails the whole load and leaves the open document.
TEST(FormulaFile, MalformedBlocksAreRefused)
{
    const std::string good = StoredWith({"3d6", "1d8 + 2d6 + 3"});
    const size_t block = ClassicLength(good);
    const size_t payload = block + 12;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"version 0", block + 4, 0},
        {"a length past the end", block + 8, 1000000},
        {"a length short of the block", block + 8, 8},
        {"more entries than sets", payload, 3},
        {"an entry for no set", payload + 4, 2},
        {"more parts than a formula may have", payload + 12, 0xFFFFFFFFu},
        {"a sign that is neither", payload + 16, 7},
        {"a join that is none", payload + 20, 9},
        {"a part of no terms", payload + 24, 0},
        {"more fields than the block holds", payload + 28, 0x7FFFFFFF},
        {"an unknown field", payload + 32, 99},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        PutInt32(bytes, c.at, c.value);
        CAmbrelDoc doc;
        doc.AddSet(SetOf("d4"));
        EXPECT_THROW(Load(doc, bytes), ArchiveException) << c.what;
        ASSERT_EQ(doc.Sets().GetCount(), 1) << c.what;
        EXPECT_EQ(doc.Sets()[0].GetNotation(), "d4 ") << c.what;
    }
    // The same field twice, and a keep mode no term has.
    for (uint32_t patch : {1u, 6u}) {
        std::string bytes = good;
        const size_t firstField = payload + 32;
        if (patch == 1)
            PutInt32(bytes, firstField + 8, 1);  // the second field's id made the first's
        else
            PutInt32(bytes, firstField + 5 * 8 + 4, 77);  // keepMode (field 6) = 77
        CAmbrelDoc doc;
        EXPECT_THROW(Load(doc, bytes), ArchiveException) << patch;
    }
}
