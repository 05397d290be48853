// Keep highest of sets far larger than memory could hold die by die: the
// results stay those of rolling die by die, and memory stays small.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "framework/Document.h"
#include "document/AmbrelDoc.h"
#include "model/AmbrelSet.h"
#include "model/SideKind.h"
#include "model/dice/DieGenerator.h"
#include "model/keep/KeepTally.h"
#include "reference/StraightRoller.h"
#include "support/RecordingView.h"
#include "support/TestNames.h"

namespace {

// The sum of the `keep` highest of `values` and `keep` zeros, mod 2^32.
uint32_t TopSumBySorting(std::vector<int32_t> values, uint32_t keep)
{
    values.insert(values.end(), std::min<size_t>(keep, values.size() + 1), 0);
    std::sort(values.begin(), values.end(), std::greater<>());
    uint32_t sum = 0;
    for (size_t i = 0; i < keep && i < values.size(); ++i)
        sum += static_cast<uint32_t>(values[i]);
    return sum;
}

struct TallyCase {
    const char* what;
    int64_t lowest, highest;
    uint32_t keep;
    size_t maxBuffered;
};

const TallyCase kTallyCases[] = {
    {"small range counted", -3, 20, 7, KeepTally::kMaxBuffered},
    {"every die kept", 1, 1000000, 5000, KeepTally::kMaxBuffered},
    {"buffered highest", 1, 1000000, 40, KeepTally::kMaxBuffered},
    {"by digits", 1, 1000000, 40, 0},
    {"by digits, values across the whole range", INT32_MIN, INT32_MAX, 300, 0},
    {"by digits, ties within one low digit", 65536 * 7, 65536 * 7 + 3, 100, 0},
    {"by digits, fewer positive dice than kept", -1000000, 10, 2000, 0},
    {"by digits, keep none", 1, 1000000, 0, 0},
};

class TallyForms : public testing::TestWithParam<TallyCase> {};

TEST_P(TallyForms, SumTheHighestAsSortingWould)
{
    const TallyCase& c = GetParam();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int64_t> value(c.lowest, c.highest);
    std::vector<int32_t> dice(3000);
    for (int32_t& d : dice)
        d = static_cast<int32_t>(value(rng));
    KeepTally tally(c.keep, c.lowest, c.highest, dice.size(), c.maxBuffered);
    int passes = 0;
    do {
        ++passes;
        tally.AddBlock(dice.data(), dice.size());
    } while (tally.NeedsAnotherPass());
    EXPECT_LE(passes, 2);
    EXPECT_EQ(tally.TopSum(), TopSumBySorting(dice, c.keep));
}

INSTANTIATE_TEST_SUITE_P(KeepHighest, TallyForms, testing::ValuesIn(kTallyCases), NamedByDescription{});

CAmbrelSet KeepSet(uint32_t dice, uint32_t keep, uint32_t sides)
{
    CAmbrelSet set;
    set.m_nSideKind = SIDE_OTHER;
    set.m_nSides = static_cast<int32_t>(sides);
    set.m_nRollCount = static_cast<int32_t>(dice);
    set.m_bKeepHighest = 1;
    set.m_nKeepCount = static_cast<int32_t>(keep);
    return set;
}

// A roll whose highest dice are too many to buffer is found in passes over
// the same dice, and leaves the generator where rolling die by die would.
TEST(KeepHighest, MillionsKeptWithoutATranscriptMatchDieByDie)
{
    const uint32_t dice = 17'000'000, keep = 9'000'000, sides = 100'000;
    CAmbrelSet set = KeepSet(dice, keep, sides);
    straight::Generator g{5};
    std::vector<uint32_t> counts(sides + 1);
    for (uint32_t i = 0; i < dice; ++i)
        ++counts[static_cast<size_t>(g.RollDie(sides))];
    uint32_t expected = 0;
    uint64_t remaining = keep;
    for (size_t v = sides; v > 0 && remaining > 0; --v) {
        const uint64_t taken = std::min<uint64_t>(counts[v], remaining);
        expected += static_cast<uint32_t>(taken) * static_cast<uint32_t>(v);
        remaining -= taken;
    }
    DieGenerator::Seed(5);
    EXPECT_EQ(static_cast<uint32_t>(set.Roll(nullptr)), expected);
    EXPECT_EQ(DieGenerator::State(), g.state);
}

// The set that once asked for 17 GB and aborted: rolled in a child process
// with its address space limited, it must still be rolling, not dead of an
// allocation, when the child's time runs out.
TEST(KeepHighest, TheLargestSetAFileCanHoldRollsInBoundedMemory)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    for (bool withTranscript : {false, true}) {
        SCOPED_TRACE(withTranscript ? "with a transcript" : "without a transcript");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct rlimit limit {};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = rlim_t{1} << 30;  // the program and 256 MB and room to spare
            ::setrlimit(RLIMIT_AS, &limit);
            ::alarm(1);
            CAmbrelSet set = KeepSet(4'294'967'295u, 2'147'483'647u, 100'000);
            CAmbrelDoc document;
            set.Roll(withTranscript ? &document : nullptr);
            ::_exit(3);  // it cannot finish in a second
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGALRM) << "killed by signal " << WTERMSIG(status);
    }
#endif
}

// A transcript shows the running total after every die, which needs the kept
// dice in order; for tens of millions of kept dice of millions of sides that
// is refused up front, the document and generator untouched.
TEST(KeepHighest, ATranscriptTooLargeToKeepIsRefusedBeforeAnyDie)
{
    CAmbrelSet set = KeepSet(4'294'967'295u, 2'147'483'647u, 100'000'000);
    set.m_strName = "Huge";
    set.m_nLastResult = 17;
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    DieGenerator::Seed(9);
    RollReport report;
    EXPECT_EQ(set.Roll(&doc, &report), 17);
    EXPECT_TRUE(report.tooLarge);
    EXPECT_EQ(set.m_nLastResult, 17);
    EXPECT_EQ(DieGenerator::State(), 9u);
    ASSERT_EQ(view.updates.size(), 2u);
    EXPECT_EQ(view.updates[1].payload,
              "This roll keeps too many dice to show its running total; nothing was rolled. Test Roll can roll "
              "it.\r\n");
}

}  // namespace
