#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <mutex>
#include <thread>

#include <pty.h>
#include <sys/stat.h>

#include "Version.h"
#include "cli/CliCommands.h"
#include "document/AmbrelDoc.h"
#include "document/DocumentFile.h"
#include "model/AmbrelSet.h"
#include "model/Formula.h"
#include "model/notation/NotationHelp.h"
#include "support/KilledSave.h"
#include "support/MemoryLimit.h"
#include "support/TempFolder.h"
#include "support/TestNames.h"

namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

std::string ReadAll(std::FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

class Cli : public testing::Test {
protected:
    void SetUp() override
    {
        dir = folder.path();
        file = folder / "sets.amb";
    }

    CliRun Do(std::vector<std::string> args)
    {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int code = RunCli(args, out, err);
        return {code, ReadAll(out), ReadAll(err)};
    }
    std::string Bytes() const
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder folder;
    std::filesystem::path dir;
    std::string file;
};

}  // namespace

TEST_F(Cli, AddCreatesTheFileAndListShowsIt)
{
    EXPECT_EQ(Do({"add", file, "--name", "Stats", "--count", "4", "--mode", "keep", "--keep", "3"}).code, 0);
    EXPECT_EQ(Do({"add", file, "--name", "Percentile", "--die", "d100", "--high", "96", "--low", "5"}).code, 0);
    EXPECT_EQ(Do({"add", file, "--die", "dF", "--count", "4"}).code, 0);
    EXPECT_EQ(Do({"add", file, "--die", "20", "--constant", "5"}).code, 0);
    EXPECT_EQ(
        Do({"add", file, "--count", "2", "--constant", "1", "--each-die", "--doubles", "--mode", "multiply"}).code, 0);
    CliRun list = Do({"list", file});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out,
              "0\tStats\t4d6 Keep 3 \t0\n"
              "1\tPercentile\td100 Hi96 Lo5 \t0\n"
              "2\t\t4dF \t0\n"
              "3\t\td20 + 5 \t0\n"
              "4\t\t2*(d6 + 1) Dbls \t0\n");
    EXPECT_EQ(Bytes().substr(0, 4), std::string("\x01\0\0\0", 4)) << "a new document has the report style";
}

TEST_F(Cli, RollWritesTheTranscriptWithLineFeeds)
{
    ASSERT_EQ(Do({"add", file, "--name", "Caf\u00e9"}).code, 0);
    CliRun roll = Do({"roll", file, "--seed", "1"});
    EXPECT_EQ(roll.code, 0);
    EXPECT_EQ(roll.out, "\nNew Roll: Caf\u00e9 (d6 )\nRoll #0: 3    Total: 3\n");
    EXPECT_EQ(roll.err, "");
}

TEST_F(Cli, ChosenSetsRollInFileOrderOnce)
{
    for (const char* name : {"a", "b", "c"})
        ASSERT_EQ(Do({"add", file, "--name", name}).code, 0);
    CliRun roll = Do({"roll", file, "--seed", "7", "--set", "2", "--set", "0", "--set", "2"});
    EXPECT_EQ(roll.code, 0);
    const size_t a = roll.out.find("New Roll: a");
    const size_t c = roll.out.find("New Roll: c");
    EXPECT_NE(a, std::string::npos);
    EXPECT_LT(a, c);
    EXPECT_EQ(roll.out.find("New Roll: b"), std::string::npos);
    EXPECT_EQ(roll.out.find("New Roll: c", c + 1), std::string::npos);
}

TEST_F(Cli, TestPrintsTheMeanOfEachChosenSet)
{
    ASSERT_EQ(Do({"add", file, "--die", "1", "--count", "7"}).code, 0);
    ASSERT_EQ(Do({"add", file}).code, 0);
    CliRun test = Do({"test", file, "--seed", "5"});
    EXPECT_EQ(test.code, 0);
    EXPECT_EQ(test.out.substr(0, 34), "The mean of the rolls is: 7.0000\nT");
    EXPECT_EQ(Do({"test", file, "--seed", "5"}).out, test.out) << "a seed replays the dice";
}

struct RefusedAdd {
    const char* what;
    std::vector<std::string> options;
    std::string message;
};

class CliRefusal : public Cli, public testing::WithParamInterface<RefusedAdd> {};

TEST_P(CliRefusal, ExitsTwoWithTheDialogsMessageAndLeavesTheFile)
{
    ASSERT_EQ(Do({"add", file, "--name", "kept"}).code, 0);
    const std::string before = Bytes();
    std::vector<std::string> args{"add", file};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    CliRun run = Do(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), GetParam().message);
    EXPECT_EQ(Bytes(), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cli, CliRefusal,
    testing::Values(RefusedAdd{"count 0", {"--count", "0"}, "Please enter an integer between 1 and 1000000."},
                    RefusedAdd{"count past a million", {"--count", "1000001"}, "Please enter an integer between 1 and 1000000."},
                    RefusedAdd{"die of 0 sides", {"--die", "0"}, "Please enter an integer between 1 and 1000000."},
                    RefusedAdd{"die not a number", {"--die", "x"}, "Please enter a positive integer."},
                    RefusedAdd{"negative constant", {"--constant", "-2"}, "Please enter a positive integer."},
                    RefusedAdd{"high past a million", {"--high", "2000000"}, "Please enter an integer between 0 and 1000000."},
                    RefusedAdd{"name of 81 characters", {"--name", std::string(81, 'n')}, "Please enter no more than 80 characters."},
                    // the count is checked before the Other box
                    RefusedAdd{"count checked before the Other box", {"--die", "", "--count", "0"}, "Please enter an integer between 1 and 1000000."}),
    NamedByDescription());
// clang-format on

TEST_F(Cli, UsageErrorsExitTwo)
{
    ASSERT_EQ(Do({"add", file}).code, 0);
    EXPECT_EQ(Do({"roll", file, "--set", "1"}).code, 2);
    EXPECT_EQ(Do({"roll", file, "--bogus"}).code, 2);
    EXPECT_EQ(Do({"roll", file, "--seed", "-1"}).code, 2);
    EXPECT_EQ(Do({"list"}).code, 2);
    EXPECT_EQ(Do({"delete", file}).code, 2);
    EXPECT_EQ(Do({"add", file, "--mode", "divide"}).code, 2);
    EXPECT_EQ(Do({"odds", file, "--at-least", "seven"}).code, 2);
    EXPECT_EQ(Do({"odds", file, "--at-least", "2147483648"}).code, 2);
    EXPECT_EQ(Do({"odds", file, "--at-least", "-2147483648"}).code, 0);
    EXPECT_EQ(Do({"roll", "--notation", "d6", "--notation", "d8"}).code, 2);
    EXPECT_EQ(Do({"odds", "--notation", "d6", "--notation", "d8", "--name", "x"}).code, 2);
    CliRun none = Do({});
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("Usage:"), std::string::npos);
}

TEST_F(Cli, FileErrorsExitOneWithTheirMessage)
{
    CliRun missing = Do({"list", file});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, "Failed to open document.\n" + file + ": No such file or directory\n");
    std::ofstream(file, std::ios::binary) << std::string("\x01\x00\x00", 3);
    CliRun bad = Do({"roll", file});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err, "Unexpected file format.\n" + file + "\n");
    EXPECT_EQ(Do({"add", file}).code, 1);
    EXPECT_EQ(Bytes(), std::string("\x01\x00\x00", 3)) << "a bad file is never overwritten";
}

TEST_F(Cli, DeleteRemovesOneSet)
{
    for (const char* name : {"a", "b", "c"})
        ASSERT_EQ(Do({"add", file, "--name", name}).code, 0);
    EXPECT_EQ(Do({"delete", file, "--set", "1"}).code, 0);
    EXPECT_EQ(Do({"list", file}).out, "0\ta\td6 \t0\n1\tc\td6 \t0\n");
}

TEST_F(Cli, JsonListsEveryFieldUnderPlainKeys)
{
    ASSERT_EQ(Do({"add", file, "--name", "say \"hi\"", "--count", "3"}).code, 0);
    ASSERT_EQ(Do({"add", file, "--die", "d100", "--mode", "keep", "--keep", "2", "--constant", "4294967294",
                  "--each-die", "--high", "96", "--low", "5", "--doubles"})
                  .code,
              0);
    CliRun json = Do({"list", file, "--json"});
    EXPECT_EQ(json.code, 0);
    EXPECT_EQ(
        json.out,
        "{\"style\": 1, \"sets\": [\n"
        "  {\"position\": 0, \"name\": \"say \\\"hi\\\"\", \"notation\": \"3d6 \", \"kind\": \"d6\", "
        "\"sides\": 6, \"count\": 3, \"add\": true, \"multiply\": false, \"keepHighest\": false, \"keep\": 1, "
        "\"addConstant\": false, \"constant\": 0, \"constantEachDie\": false, \"openHigh\": false, \"high\": 0, "
        "\"openLow\": false, \"low\": 0, \"doubles\": false, \"lastResult\": 0},\n"
        "  {\"position\": 1, \"name\": \"\", \"notation\": \"(d100 + -2) Keep 2 Hi96 Lo5 Dbls \", \"kind\": \"d100\", "
        "\"sides\": 100, \"count\": 1, \"add\": false, \"multiply\": false, \"keepHighest\": true, \"keep\": 2, "
        "\"addConstant\": true, \"constant\": -2, \"constantEachDie\": true, \"openHigh\": true, \"high\": 96, "
        "\"openLow\": true, \"low\": 5, \"doubles\": true, \"lastResult\": 0}\n"
        "]}\n");
}

TEST_F(Cli, ListEscapesTabsAndLineBreaksInNames)
{
    ASSERT_EQ(Do({"add", file, "--name", "a\tb\nc\rd\\e"}).code, 0);
    EXPECT_EQ(Do({"list", file}).out, "0\ta\\tb\\nc\\rd\\\\e\td6 \t0\n");
    EXPECT_NE(Do({"--help"}).out.find("\\t, \\n, \\r or \\\\"), std::string::npos);
}

TEST_F(Cli, SaveFailureExitsOneAndZeroByteFileIsANewDocument)
{
    const std::string nowhere = (dir / "no" / "such.amb").string();
    CliRun failed = Do({"add", nowhere});
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.err, "Failed to save document.\n" + nowhere + ": No such file or directory\n");

    std::ofstream(file, std::ios::binary).flush();
    ASSERT_EQ(Do({"add", file, "--name", "first"}).code, 0);
    EXPECT_EQ(Do({"list", file}).out, "0\tfirst\td6 \t0\n");
    EXPECT_EQ(Bytes().substr(0, 8), std::string("\x01\0\0\0\0\0\0\0", 8));
}

TEST_F(Cli, PositionsTheFileDoesNotHaveAreUsageErrors)
{
    ASSERT_EQ(Do({"add", file}).code, 0);
    const std::string before = Bytes();
    EXPECT_EQ(Do({"delete", file, "--set", "1"}).code, 2);
    EXPECT_EQ(Do({"test", file, "--set", "3"}).code, 2);
    EXPECT_EQ(Bytes(), before);
}

TEST_F(Cli, TestRollsOnlyTheChosenSets)
{
    ASSERT_EQ(Do({"add", file, "--die", "1", "--count", "2"}).code, 0);
    ASSERT_EQ(Do({"add", file, "--die", "1", "--count", "5"}).code, 0);
    EXPECT_EQ(Do({"test", file, "--set", "1"}).out, "The mean of the rolls is: 5.0000\n");
}

TEST_F(Cli, EndlessOpenEndedRollSaysWhereItStopped)
{
    ASSERT_EQ(Do({"add", file, "--high", "1"}).code, 0);
    CliRun roll = Do({"roll", file, "--seed", "2"});
    EXPECT_EQ(roll.code, 0);
    const std::string last = "Open-ended rolls stopped after 10000 extra dice.\n";
    ASSERT_GE(roll.out.size(), last.size());
    EXPECT_EQ(roll.out.substr(roll.out.size() - last.size()), last);
    EXPECT_NE(roll.out.find("\nRoll #10000: "), std::string::npos);
}

TEST_F(Cli, HelpAndVersion)
{
    EXPECT_EQ(Do({"--help"}).code, 0);
    CliRun version = Do({"--version"});
    EXPECT_EQ(version.out, std::string("ambrel-cli ") + kAmbrelVersion + "\n");
}

TEST_F(Cli, TestSaysOnStandardErrorWhenTheExtraDiceLimitCutRollsShort)
{
    ASSERT_EQ(Do({"add", file, "--high", "1"}).code, 0);
    CliRun test = Do({"test", file, "--seed", "1"});
    EXPECT_EQ(test.code, 0);
    EXPECT_EQ(test.out.rfind("The mean of the rolls is: ", 0), 0u);
    EXPECT_EQ(test.err, "ambrel-cli: 10000 of the 10000 rolls stopped after 10000 extra dice.\n");
}

TEST_F(Cli, OutputThatCannotBeWrittenIsAnError)
{
    ASSERT_EQ(Do({"add", file}).code, 0);
    for (const char* command : {"list", "roll", "test"}) {
        SCOPED_TRACE(command);
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_TRUE(full);
        std::FILE* err = std::tmpfile();
        const int code = RunCli({command, file}, full, err);
        std::fclose(full);
        EXPECT_EQ(code, kExitFileError);
        EXPECT_EQ(ReadAll(err), "ambrel-cli: cannot write output: No space left on device\n");
    }
}

TEST_F(Cli, TestStopsRollingOnceItsOutputFails)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Do({"add", file, "--high", "1"}).code, 0);
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_TRUE(full);
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(RunCli({"test", file, "--seed", "1"}, full, err), kExitFileError);
    std::fclose(full);
    // Each set rolled says that its rolls were cut short: only the first was.
    EXPECT_EQ(ReadAll(err),
              "ambrel-cli: 10000 of the 10000 rolls stopped after 10000 extra dice.\n"
              "ambrel-cli: cannot write output: No space left on device\n");
}

TEST_F(Cli, TestShowsHowFarItIsOnATerminal)
{
    ASSERT_EQ(Do({"add", file, "--count", "3"}).code, 0);
    int terminal = -1, side = -1;
    ASSERT_EQ(::openpty(&terminal, &side, nullptr, nullptr, nullptr), 0);
    std::FILE* err = ::fdopen(side, "w");
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(RunCli({"test", file, "--seed", "1"}, out, err), 0);
    std::fclose(err);
    std::string shown;
    char buffer[4096];
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<size_t>(n));
    ::close(terminal);
    EXPECT_EQ(shown.rfind("\rTest Roll: ", 0), 0u) << shown;
    EXPECT_NE(shown.find(" of 10000 rolls"), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("\r\033[K")) << "the line is cleared for the mean: " << shown;
    EXPECT_EQ(ReadAll(out).rfind("The mean of the rolls is: ", 0), 0u);
}

// A set whose name is 16 MB, read under memory limits from tight to loose:
// every command ends with its answer or with "not enough memory" (a file
// error), never killed for want of memory.
TEST_F(Cli, NoFileBringsItDownWhateverTheMemory)
{
    if (!AMBREL_MEMORY_LIMITS_WORK)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limits allow";
    {
        CAmbrelDoc doc;
        CAmbrelSet set;
        set.m_strName.assign(size_t{16} << 20, 'n');
        doc.AddSet(set);
        ASSERT_TRUE(DocumentFile::Save(doc, file).Ok());
    }
    for (const char* command : {"list", "roll", "odds", "test"}) {
        for (int spareMegabytes : {8, 64, 256}) {
            SCOPED_TRACE(std::string(command) + " with " + std::to_string(spareMegabytes) + " MB to spare");
            const int status = RunWithSpareMemory(rlim_t(spareMegabytes) << 20, [&] {
                std::FILE* out = std::fopen("/dev/null", "w");
                std::FILE* err = std::tmpfile();
                const int code = RunCli({command, file}, out, err);
                const std::string said = ReadAll(err);
                if (code == kExitOk || (code == kExitFileError && said.find("memory") != std::string::npos))
                    return 0;
                std::fprintf(stderr, "exit %d: %s", code, said.c_str());
                return 1;
            });
            EXPECT_EQ(status, 0);
        }
    }
}

TEST_F(Cli, FilesThatAreNotDocumentsAreRefusedAtOnce)
{
    ::mkfifo((dir / "fifo.amb").c_str(), 0600);
    struct Case {
        const char* command;
        std::string path;
        std::string err;
    };
    const std::string fifo = (dir / "fifo.amb").string();
    // clang-format off
    const Case cases[] = {
        {"list", "/proc/self/mem", "Failed to open document.\n/proc/self/mem: Input/output error\n"},
        {"add", "/proc/self/mem", "Failed to open document.\n/proc/self/mem: Input/output error\n"},
        {"list", "/dev/zero", "Failed to open document.\n/dev/zero: Not a regular file\n"},
        {"add", "/dev/zero", "Failed to save document.\n/dev/zero: Not a regular file\n"},
        {"list", fifo, "Failed to open document.\n" + fifo + ": Not a regular file\n"},
        {"add", fifo, "Failed to save document.\n" + fifo + ": Not a regular file\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.path);
        CliRun run = Do({c.command, c.path});
        EXPECT_EQ(run.code, kExitFileError);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(Cli, AddThroughALinkSavesTheLinkedFile)
{
    std::filesystem::create_directory(dir / "real");
    ASSERT_EQ(Do({"add", (dir / "real" / "f.amb").string(), "--name", "first"}).code, 0);
    std::filesystem::create_symlink("real/f.amb", dir / "link.amb");
    ASSERT_EQ(Do({"add", (dir / "link.amb").string(), "--name", "second"}).code, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.amb"));
    EXPECT_EQ(Do({"list", (dir / "real" / "f.amb").string()}).out, "0\tfirst\td6 \t0\n1\tsecond\td6 \t0\n");

    std::filesystem::create_symlink("nowhere.amb", dir / "dangling.amb");
    CliRun dangling = Do({"add", (dir / "dangling.amb").string()});
    EXPECT_EQ(dangling.code, kExitFileError);
    EXPECT_EQ(dangling.err.substr(0, 25), "Failed to save document.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.amb"));
}

// A hard-linked file is saved in place; a save killed halfway left it torn.
TEST_F(Cli, AFileASaveLeftTornIsRestoredAndSaidSo)
{
    for (std::vector<std::string> args : {std::vector<std::string>{"list", file}, {"add", file, "--name", "added"}}) {
        SCOPED_TRACE(args.front());
        std::filesystem::remove(file);
        std::filesystem::remove(dir / "other-name.amb");
        for (const char* name : {"first", "second"})
            ASSERT_EQ(Do({"add", file, "--name", name}).code, 0);
        std::filesystem::create_hard_link(file, dir / "other-name.amb");
        CAmbrelDoc longer;
        for (int i = 0; i < 10; ++i)
            longer.AddSet(CAmbrelSet{});
        ASSERT_TRUE(KillSaveAfter(file, longer.Store(), longer.Store().size() / 2));
        ASSERT_EQ(folder.Entries().size(), 3u) << "the file, its other name and the journal";
        const std::string journal = folder.Entries().front();

        CliRun run = Do(args);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.err,
                  "ambrel-cli: " + file +
                      ": the last save was interrupted while writing over the file; restored the sets from before it "
                      "(from " +
                      (dir / journal).string() + ")\n");
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"other-name.amb", "sets.amb"}));
        const std::string kept = "0\tfirst\td6 \t0\n1\tsecond\td6 \t0\n";
        EXPECT_EQ(Do({"list", file}).out, args.front() == "list" ? kept : kept + "2\tadded\td6 \t0\n");
    }
}

// Totals are 32-bit, as the file keeps them; where they can wrap, every
// figure of a wrapped total says so. Elsewhere nothing changes.
TEST_F(Cli, TotalsThatWrapPast32BitsSaySo)
{
    const CliRun odds = Do({"odds", "--notation", "10*d20"});
    EXPECT_EQ(odds.out.substr(0, odds.out.find("mean")),
              "10*d20 (10*d20)\ntotals can pass 32 bits (2147483647) and wrap around, as a file keeps them: "
              "these figures are of the wrapped totals\n");
    EXPECT_NE(Do({"odds", "--json", "--notation", "10*d20"}).out.find("\"wraps\": true"), std::string::npos);
    const CliRun test = Do({"test", "--seed", "1", "--notation", "65536*d6"});
    EXPECT_EQ(test.out, "The mean of the rolls is: 0.0000\n");
    EXPECT_EQ(test.err,
              "ambrel-cli: Totals of this set can pass 32 bits (2147483647) and wrap around, as a file "
              "keeps them: the mean is of the wrapped totals.\n");
    const CliRun roll = Do({"roll", "--seed", "1", "--notation", "3(d6 + 1000000000)"});
    EXPECT_NE(roll.out.find("The total wrapped past 32 bits, as a file keeps it: the dice come to 300000"),
              std::string::npos);
    for (const char* classic : {"3d6", "d100 Hi96 Lo5", "4dF"})
        for (const char* command : {"odds", "test", "roll"}) {
            const CliRun run = Do({command, "--seed", "1", "--notation", classic});
            EXPECT_EQ(run.out.find("wrap"), std::string::npos) << command << " " << classic;
            EXPECT_EQ(run.err, "") << command << " " << classic;
        }
}

TEST_F(Cli, AReadOnlyFileIsNotReplaced)
{
    ASSERT_EQ(Do({"add", file, "--name", "kept"}).code, 0);
    const std::string before = Bytes();
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    for (std::vector<std::string> args : {std::vector<std::string>{"add", file}, {"delete", file, "--set", "0"}}) {
        CliRun run = Do(args);
        EXPECT_EQ(run.code, kExitFileError);
        EXPECT_EQ(run.err, "Failed to save document.\n" + file + ": Permission denied\n");
        EXPECT_EQ(Bytes(), before);
    }
}

TEST_F(Cli, ConcurrentAddsLoseNoUpdate)
{
    constexpr int kWriters = 3;
    constexpr int kAddsEach = 25;
    std::vector<std::thread> writers;
    std::mutex mutex;
    std::vector<std::string> failures;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kAddsEach; ++i)
                if (CliRun run = Do({"add", file, "--name", std::to_string(w) + "-" + std::to_string(i)});
                    run.code != 0) {
                    std::lock_guard lock(mutex);
                    failures.push_back(run.err);
                }
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(failures, std::vector<std::string>{});
    const std::string list = Do({"list", file}).out;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), kWriters * kAddsEach);
    for (int w = 0; w < kWriters; ++w)
        EXPECT_NE(list.find("\t" + std::to_string(w) + "-" + std::to_string(kAddsEach - 1) + "\t"), std::string::npos);
}

// --csv prints the roll log's rows, the dice those the transcript shows.
TEST_F(Cli, RollCsvPrintsARowPerRollWithItsDice)
{
    CliRun csv = Do({"roll", "--notation", "3d6+2", "--times", "2", "--seed", "4", "--csv"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    std::istringstream rows(csv.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(rows, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << csv.out;
    EXPECT_EQ(lines[0], "time,set,notation,dice,total\r");
    CliRun text = Do({"roll", "--notation", "3d6+2", "--times", "2", "--seed", "4"});
    for (size_t i = 1; i < 3; ++i) {
        std::vector<std::string> fields;
        std::istringstream row(lines[i].substr(0, lines[i].size() - 1));
        for (std::string field; std::getline(row, field, ',');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 5u) << lines[i];
        EXPECT_EQ(fields[1], "3d6+2");
        EXPECT_EQ(fields[2], "3d6 + 2");
        // The transcript's die lines of this roll, in order.
        std::istringstream dice(fields[3]);
        int sum = 0;
        for (int die = 0, n = 0; dice >> die; ++n) {
            sum += die;
            EXPECT_NE(text.out.find("Roll #" + std::to_string(n) + ": " + std::to_string(die) + " "),
                      std::string::npos);
        }
        EXPECT_EQ(std::stoi(fields[4]), sum + 2);
        EXPECT_NE(text.out.find("Total: " + fields[4] + "\n"), std::string::npos) << text.out;
    }
}

TEST_F(Cli, RollNotationPrintsWhatRollingTheSameSetFromAFileDoes)
{
    ASSERT_EQ(Do({"add", file, "--name", "3d6+2", "--count", "3", "--constant", "2"}).code, 0);
    CliRun fromFile = Do({"roll", file, "--seed", "5"});
    CliRun typed = Do({"roll", "--notation", "3d6+2", "--seed", "5"});
    EXPECT_EQ(typed.code, 0);
    EXPECT_EQ(typed.out, fromFile.out);
    EXPECT_EQ(typed.out.rfind("\nNew Roll: 3d6+2 (3d6 + 2 )\n", 0), 0u);

    ASSERT_EQ(Do({"add", file, "--name", "3d6+2", "--count", "3", "--constant", "2"}).code, 0);
    EXPECT_EQ(Do({"roll", "--notation", "3d6+2", "--times", "2", "--seed", "5"}).out,
              Do({"roll", file, "--seed", "5"}).out)
        << "twice in a row, as two sets of a file";
    EXPECT_EQ(Do({"test", "--notation", "3d6+2", "--seed", "5"}).out,
              Do({"test", file, "--set", "0", "--seed", "5"}).out);
}

TEST_F(Cli, AddNotationAddsTheSetItDescribes)
{
    ASSERT_EQ(Do({"add", file, "--notation", "4d6k3"}).code, 0);
    ASSERT_EQ(Do({"add", file, "--notation", "d%!", "--name", "Percentile"}).code, 0);
    EXPECT_EQ(Do({"list", file}).out, "0\t4d6k3\t4d6 Keep 3 \t0\n1\tPercentile\td100 Hi100 \t0\n");
}

TEST_F(Cli, NotationThatCannotBeReadOrDoesNotFitIsAUsageError)
{
    ASSERT_EQ(Do({"add", file, "--name", "kept"}).code, 0);
    const std::string before = Bytes();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // clang-format off
    const Case cases[] = {
        {{"roll", "--notation", "3d"}, "Expected the number of sides after \"d\" (column 3).\n"},
        {{"test", "--notation", "0d6"}, "The number of dice \"0\" is out of range (column 1). Please enter an integer between 1 and 1000000.\n"},
        {{"add", file, "--notation", "3x6"}, "Expected a die such as \"d6\" (column 2).\n"},
        {{"add", file, "--notation", "d6", "--count", "3"}, "ambrel-cli: --notation says everything"},
        {{"roll", file, "--notation", "d6"}, "ambrel-cli: give FILE or --notation, not both"},
        {{"roll", file, "--times", "2"}, "ambrel-cli: --times goes with --notation"},
    };
    // clang-format on
    for (const Case& c : cases) {
        CliRun run = Do(c.args);
        EXPECT_EQ(run.code, kExitUsage) << c.args[0];
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(Bytes(), before) << "nothing written";
    }
}

TEST_F(Cli, OddsPrintsEveryTotalOfEachChosenSet)
{
    ASSERT_EQ(Do({"add", file, "--name", "Coin", "--die", "d2"}).code, 0);
    ASSERT_EQ(Do({"add", file, "--name", "Pair", "--die", "d2", "--count", "2"}).code, 0);
    CliRun odds = Do({"odds", file});
    EXPECT_EQ(odds.code, 0);
    // Columns padded, not tabbed, so that rows stay aligned; a blank line between sets.
    EXPECT_EQ(odds.out,
              "Coin (d2)\n"
              "mean 1.5  sd 0.5  min 1  median 1  max 2\n"
              "total   probability      at least       at most\n"
              "    1      50.0000%     100.0000%      50.0000%\n"
              "    2      50.0000%      50.0000%     100.0000%\n"
              "\n"
              "Pair (2d2)\n"
              "mean 3  sd 0.7071  min 2  median 3  max 4\n"
              "total   probability      at least       at most\n"
              "    2      25.0000%     100.0000%      25.0000%\n"
              "    3      50.0000%      75.0000%      75.0000%\n"
              "    4      25.0000%      25.0000%     100.0000%\n");
    EXPECT_EQ(Do({"odds", "--notation", "2d2", "--json"}).out,
              "[\n  {\"name\": \"2d2\", \"notation\": \"2d2 \", \"exact\": true, \"omitted\": 0, \"mean\": 3, \"sd\": "
              "0.70710678118654757, \"min\": 2, \"max\": 4, \"median\": 3, \"outcomes\": [[2, 0.25], [3, 0.5], [4, "
              "0.25]]}\n]\n");
}

TEST_F(Cli, OddsListTheTotalsThatShowAndSumUpTheTails)
{
    CliRun horde = Do({"odds", "--notation", "100d6"});
    EXPECT_EQ(horde.code, 0);
    EXPECT_NE(horde.out.find("mean 350  sd 17.0783  min 100  median 350  max 600\n"), std::string::npos) << horde.out;
    EXPECT_EQ(horde.out.find(" 0.0000%"), std::string::npos);
    const size_t tail = horde.out.find(" totals below ");
    ASSERT_NE(tail, std::string::npos);
    EXPECT_NE(horde.out.find(" left out, together ", tail), std::string::npos);
    // Every line of the table has the same width: columns, not tabs.
    const size_t table = horde.out.find("total "), tailLine = horde.out.rfind('\n', tail) + 1;
    std::istringstream lines(horde.out.substr(table, tailLine - table));
    std::set<size_t> widths;
    int rows = 0;
    for (std::string line; std::getline(lines, line); ++rows)
        widths.insert(line.size());
    EXPECT_GT(rows, 100);
    EXPECT_EQ(widths.size(), 1u);

    // --json keeps every total computed.
    CliRun json = Do({"odds", "--notation", "100d6", "--json"});
    EXPECT_GT(std::count(json.out.begin(), json.out.end(), '['), std::count(horde.out.begin(), horde.out.end(), '\n'));
}

// Past 300 totals, neighbouring totals share a line, as the chart's bars
// share them; --all-totals prints each, and --json keeps every one.
TEST_F(Cli, OddsOfManyTotalsPrintBinsUnlessAskedForEvery)
{
    const auto tableLines = [](const std::string& out) {
        const size_t table = out.find("total "), tail = out.find(" totals below ");
        return std::count(out.begin() + static_cast<std::ptrdiff_t>(table),
                          out.begin() + static_cast<std::ptrdiff_t>(tail == std::string::npos ? out.size() : tail),
                          '\n');
    };
    CliRun binned = Do({"odds", "--notation", "1000d100"});
    ASSERT_EQ(binned.code, 0) << binned.err;
    const size_t heading = binned.out.find(" totals in bins of ");
    ASSERT_NE(heading, std::string::npos) << binned.out.substr(0, 400);
    EXPECT_NE(binned.out.find("(--all-totals for every total)\n", heading), std::string::npos);
    const long span = std::stol(binned.out.substr(binned.out.rfind('\n', heading) + 1));
    const long bin = std::stol(binned.out.substr(heading + std::strlen(" totals in bins of ")));
    EXPECT_GT(span, 300);
    EXPECT_LE(tableLines(binned.out), 301);  // the column headings and at most 300 bins
    EXPECT_EQ(tableLines(binned.out), 1 + (span + bin - 1) / bin);
    // Each bin's chance is that of any of its totals: together all but the tails.
    double sum = 0;
    std::istringstream lines(binned.out.substr(binned.out.find('\n', binned.out.find("total ")) + 1));
    for (std::string line; std::getline(lines, line) && line.find("..") != std::string::npos;) {
        std::istringstream fields(line);
        std::string range, percent;
        fields >> range >> percent;
        sum += std::stod(percent);
    }
    EXPECT_NEAR(sum, 100, 0.01);

    CliRun every = Do({"odds", "--notation", "1000d100", "--all-totals"});
    EXPECT_EQ(every.out.find(" totals in bins of "), std::string::npos);
    EXPECT_EQ(tableLines(every.out), 1 + span);
    EXPECT_EQ(Do({"odds", "--notation", "1000d100", "--json"}).out,
              Do({"odds", "--notation", "1000d100", "--json", "--all-totals"}).out);
    // A few hundred totals still print one a line.
    EXPECT_EQ(Do({"odds", "--notation", "d300"}).out.find(" totals in bins of "), std::string::npos);
}

// The options are one table; the man page and the completion must name each.
TEST(CliDocs, ManPageAndCompletionNameEveryOption)
{
    auto read = [](const std::string& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string man = read(AMBREL_MAN_DIR "/ambrel-cli.1");
    const std::string completion = read(AMBREL_RES_DIR "/completion/ambrel-cli");
    ASSERT_FALSE(man.empty());
    ASSERT_FALSE(completion.empty());
    for (const std::string& name : CliOptionNames()) {
        std::string written;  // as groff wants it: \-\-each\-die
        for (char c : name)
            written += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(man.find(written), std::string::npos) << name << " in the man page";
        EXPECT_NE(completion.find(name), std::string::npos) << name << " in the completion";
    }
}

// The options ("--json", ...) that `line` names.
std::set<std::string> OptionsIn(const std::string& line)
{
    std::set<std::string> options;
    for (size_t at = 0; (at = line.find("--", at)) != std::string::npos;) {
        const size_t end = line.find_first_not_of("-abcdefghijklmnopqrstuvwxyz", at);
        options.insert(line.substr(at, end - at));
        at = end == std::string::npos ? line.size() : end;
    }
    return options;
}

// The part of `text` from `from` to the next `to`.
std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t begin = text.find(from);
    EXPECT_NE(begin, std::string::npos) << from;
    return begin == std::string::npos ? "" : text.substr(begin, text.find(to, begin) - begin);
}

// Each command's options as a synopsis names them, a line naming
// "ambrel-cli CMD" starting CMD's part ("ambrel-cli --help" is none).
std::map<std::string, std::set<std::string>> SynopsisOptions(std::string synopsis)
{
    for (size_t at; (at = synopsis.find("\\-")) != std::string::npos;)  // groff's \-
        synopsis.replace(at, 2, "-");
    std::istringstream lines(synopsis);
    std::map<std::string, std::set<std::string>> options;
    std::string command;
    for (std::string line; std::getline(lines, line);) {
        if (const size_t at = line.find("ambrel-cli"); at != std::string::npos) {
            std::istringstream words(line.substr(at + 10));
            command.clear();
            words >> command;
            command.erase(std::remove(command.begin(), command.end(), '"'), command.end());
            if (command.starts_with("--") || command == "COMMAND")
                command.clear();
        }
        if (!command.empty())
            options[command].merge(OptionsIn(line));
    }
    return options;
}

// The completion's options of each command: its lines `CMD) REPLY="..." ;;`.
std::map<std::string, std::set<std::string>> CompletionOptions(const std::string& completion)
{
    std::istringstream lines(Between(completion, "_ambrel_cli_options()", "\n}"));
    std::map<std::string, std::set<std::string>> options;
    for (std::string line; std::getline(lines, line);) {
        const size_t paren = line.find(") REPLY=");
        const size_t start = line.find_first_not_of(' ');
        if (paren != std::string::npos && line[start] != '*')
            options[line.substr(start, paren - start)] = OptionsIn(line);
    }
    return options;
}

// The man page's, README's, completion's and --help's synopses name exactly
// the options each command takes, and the completion knows which take a value.
TEST(CliDocs, SynopsesNameTheOptionsEachCommandTakes)
{
    auto read = [](const std::string& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    using Command = CliOptions::Command;
    std::map<std::string, std::set<std::string>> taken;
    for (Command command :
         {Command::List, Command::Roll, Command::Test, Command::Odds, Command::Add, Command::Delete}) {
        const std::vector<std::string> names = CliOptionNames(command);
        taken[CliCommandName(command)] = std::set<std::string>(names.begin(), names.end());
    }
    const std::string completion = read(AMBREL_RES_DIR "/completion/ambrel-cli");
    EXPECT_EQ(CompletionOptions(completion), taken) << "the completion's _ambrel_cli_options";
    const std::string man = read(AMBREL_MAN_DIR "/ambrel-cli.1");
    EXPECT_EQ(SynopsisOptions(Between(man, ".SH SYNOPSIS", ".SH DESCRIPTION")), taken) << "the man page's synopsis";
    const std::string readme = read(AMBREL_RES_DIR "/../README.md");
    EXPECT_EQ(SynopsisOptions(Between(readme, "## ambrel-cli\n", "\n```\n\n")), taken) << "the README's synopsis";
    const std::string usage = CliUsage();
    EXPECT_EQ(SynopsisOptions(Between(usage, "Usage:", "\n\n")), taken) << usage;

    const std::set<std::string> switches =
        OptionsIn(Between(Between(completion, "_ambrel_cli_takes_value()", "\n}"), "case", ") return 1"));
    const std::string values = Between(completion, "_ambrel_cli_values()", "\n}");
    for (const std::string& name : CliOptionNames()) {
        const std::string value = CliOptionValue(name);
        EXPECT_EQ(switches.contains(name), value.empty()) << name << " in the completion's _ambrel_cli_takes_value";
        // A value of a few words ("add|multiply|keep") is offered word by
        // word; a number ("N") the user types.
        std::set<std::string> words, offered;
        std::istringstream alternatives(value);
        for (std::string word; std::getline(alternatives, word, '|');)
            if (value.find('|') != std::string::npos && word != "N")
                words.insert(word);
        if (const size_t at = values.find("\n        " + name + ") REPLY=\""); at != std::string::npos) {
            std::istringstream listed(Between(values.substr(at), "\"", "\" ;;").substr(1));
            for (std::string word; listed >> word;)
                offered.insert(word);
        }
        EXPECT_EQ(offered, words) << name << " in the completion's _ambrel_cli_values";
    }
}

// The words of `text` that could be JSON keys, in their order: the README's
// `key` spans and the man page's bold words.
std::vector<std::string> KeyWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// `list --json`'s keys, as the README and the man page describe them, follow
// the tables that write them: a set's record, then a term's fields.
TEST(CliDocs, ListJsonKeysAreTheTablesKeys)
{
    auto read = [](const std::string& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    std::vector<std::string> keys;
    for (const RecordJsonField& field : kRecordJson)
        keys.push_back(field.key);
    for (const TermField& field : kTermFields)
        keys.push_back(field.key);
    auto describes = [&keys](const std::string& text, size_t count = SIZE_MAX) {
        const std::vector<std::string> words = KeyWords(text);
        auto at = words.begin();
        for (const std::string& key : std::vector(keys.begin(), keys.begin() + std::min(count, keys.size()))) {
            at = std::find(at, words.end(), key);
            if (at == words.end())
                return key;
        }
        return std::string();
    };
    const std::string readme = read(AMBREL_RES_DIR "/../README.md");
    EXPECT_EQ(describes(Between(readme, "`--json` prints `{\"style\"", "- `roll` prints")), "")
        << "the first key missing from the README's list, or out of its place";
    const std::string man = read(AMBREL_MAN_DIR "/ambrel-cli.1");
    EXPECT_EQ(describes(Between(man, "an array with one object per set", "Errors and usage messages")), "")
        << "the first key missing from the man page's list, or out of its place";
    // --help names the set's keys and leaves the terms' to the manual.
    EXPECT_EQ(describes(CliUsage(CliOptions::Command::List), std::size(kRecordJson)), "") << "list --help";
}

// --help lists the forms of notation from the help page's table, each with
// its meaning; a command without --notation leaves them out.
TEST(CliDocs, HelpListsTheNotationHelpsExamples)
{
    const std::string usage = CliUsage();
    for (const NotationHelp::Example& example : NotationHelp::Examples()) {
        const size_t at = usage.find("\n  " + std::string(example.notation));
        ASSERT_NE(at, std::string::npos) << example.notation;
        const std::string meaning = example.meaning;
        const std::string firstWords = meaning.substr(0, meaning.find(' ', 12));
        EXPECT_NE(usage.find(firstWords, at), std::string::npos) << example.notation;
    }
    EXPECT_EQ(CliUsage(CliOptions::Command::List).find(NotationHelp::Examples().front().notation), std::string::npos);
}

TEST_F(Cli, EachCommandHasItsOwnHelp)
{
    const std::string odds = Do({"odds", "--help"}).out;
    EXPECT_NE(odds.find("ambrel-cli odds FILE"), std::string::npos) << odds;
    EXPECT_NE(odds.find("lower"), std::string::npos);
    EXPECT_EQ(odds.find("ambrel-cli delete"), std::string::npos) << odds;
    const std::string all = Do({"--help"}).out;
    for (const char* command : {"list", "roll", "test", "odds", "add", "delete"})
        EXPECT_NE(all.find(std::string("ambrel-cli ") + command), std::string::npos) << command;
}

TEST_F(Cli, OddsOfASetTooLargeSayWhy)
{
    CliRun text = Do({"odds", "--notation", "10d100 Keep 5 Dbls", "--seed", "3"});
    EXPECT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("cannot be computed exactly"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nestimated from 1000000 rolls, with 95% intervals: mean "), std::string::npos)
        << text.out;
    CliRun json = Do({"odds", "--notation", "10d100 Keep 5 Dbls", "--json", "--seed", "3"});
    EXPECT_NE(json.out.find("\"exact\": false, \"reason\": \"The odds of this set cannot be computed exactly: "),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"estimated\": true, \"rolls\": 1000000, \"meanMargin\": "), std::string::npos);
    EXPECT_EQ(json.out.find("\"outcomes\": []"), std::string::npos);
    EXPECT_EQ(Do({"odds", "--notation", "10d100 Keep 5 Dbls", "--json", "--seed", "3"}).out, json.out)
        << "a seed makes an estimate the same every time";
}

TEST_F(Cli, OddsComparesTypedSetsAndGivesTheChanceOfAtLeastATotal)
{
    CliRun text = Do({"odds", "--notation", "2d6", "--notation", "d12", "--vs", "--at-least", "7"});
    EXPECT_EQ(text.code, 0) << text.err;
    // 21 of 36 throws of 2d6 make 7 or more, 6 of 12 of a d12.
    EXPECT_NE(text.out.find("\nat least 7: 58.3333%\n\nd12 (d12)\n"), std::string::npos) << text.out;
    EXPECT_TRUE(text.out.ends_with("\nat least 7: 50.0000%\n\n2d6 beats d12 50.0000%, ties 8.3333%, loses 41.6667%\n"))
        << text.out;

    CliRun json = Do({"odds", "--notation", "2d6", "--notation", "d12", "--vs", "--at-least", "7", "--json"});
    EXPECT_EQ(json.code, 0);
    EXPECT_EQ(json.out.rfind("{\"sets\": [{\"name\": \"2d6\", ", 0), 0u) << json.out;
    EXPECT_NE(json.out.find("\"atLeast\": 0.5833333333333"), std::string::npos);
    EXPECT_NE(json.out.find("]]}, {\"name\": \"d12\", "), std::string::npos);
    const auto number = [&](const std::string& key) {
        const size_t at = json.out.find("]]}], " + key);
        return at == std::string::npos ? -1.0 : std::stod(json.out.substr(json.out.find(": ", at) + 2));
    };
    EXPECT_NEAR(number("\"win\""), 0.5, 1e-12) << json.out;
    EXPECT_NEAR(std::stod(json.out.substr(json.out.find("\"tie\": ") + 7)), 1.0 / 12, 1e-12);
    EXPECT_NEAR(std::stod(json.out.substr(json.out.find("\"lose\": ") + 8)), 5.0 / 12, 1e-12);
    EXPECT_TRUE(json.out.ends_with(", \"estimated\": false}\n")) << json.out;

    // An estimated set is compared from its estimate, and says so.
    CliRun estimated = Do({"odds", "--notation", "2d6", "--notation", "4d100 Keep 3 Dbls", "--vs", "--seed", "1"});
    EXPECT_EQ(estimated.code, 0) << estimated.err;
    EXPECT_NE(estimated.out.find("\n2d6 beats 4d100 Keep 3 Dbls "), std::string::npos) << estimated.out;
    EXPECT_TRUE(estimated.out.ends_with("% (estimated)\n")) << estimated.out;
}

TEST_F(Cli, VersusNeedsExactlyTwoSets)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Do({"add", file}).code, 0);
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {{"odds", "--notation", "2d6", "--vs"}, 2},
        {{"odds", file, "--vs"}, 2},
        {{"odds", file, "--set", "0", "--set", "2", "--vs"}, 0},
        {{"odds", "--notation", "d4", "--notation", "d6", "--notation", "d8", "--vs"}, 2},
    };
    for (const Case& c : cases) {
        CliRun run = Do(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.size() << " arguments: " << run.err;
        if (c.code == 2) {
            EXPECT_EQ(run.err.rfind("ambrel-cli: --vs compares exactly two sets, not ", 0), 0u) << run.err;
        }
    }
}

TEST_F(Cli, FormulasAreAddedRolledListedAndKeptFromOlderHands)
{
    ASSERT_EQ(Do({"add", file, "--notation", "2d20kl1 + 5", "--name", "Disadvantage"}).code, 0);
    CliRun list = Do({"list", file});
    EXPECT_EQ(list.out, "0\tDisadvantage\t2d20 Keep Lowest 1 + 5 \t0\n");
    CliRun roll = Do({"roll", file, "--seed", "7"});
    EXPECT_EQ(roll.code, 0);
    EXPECT_EQ(roll.out,
              "\nNew Roll: Disadvantage (2d20 Keep Lowest 1 + 5 )\nRoll #0: 9    Total: 9\nRoll #1: 16    Total: 9\n"
              "Kept: 9\nTotal: 14\n");
    CliRun json = Do({"list", file, "--json"});
    EXPECT_NE(json.out.find("\"formula\": {\"constant\": 5, \"parts\": [{\"negative\": false, \"join\": \"single\", "
                            "\"terms\": [{\"sideKind\": 6, \"sides\": 20, \"count\": 2, \"eachDie\": 0, "
                            "\"multiply\": 0, \"keepMode\": 2, \"keep\": 1,"),
              std::string::npos)
        << json.out;
    // A file from a newer Ambrel: its options are not saved over.
    std::string bytes = Bytes();
    const size_t block = bytes.find("AMBF");
    ASSERT_NE(block, std::string::npos);
    bytes[block + 4] = 9;
    std::ofstream(file, std::ios::binary) << bytes;
    CliRun add = Do({"add", file, "--notation", "d6"});
    EXPECT_EQ(add.code, 1);
    EXPECT_NE(add.err.find("holds options of a newer Ambrel"), std::string::npos) << add.err;
    EXPECT_EQ(Bytes(), bytes);
}

// A pool's counts, the bands of totals and the words the dice say are
// fields of the set too: list --json gives them all.
TEST_F(Cli, ListJsonGivesPoolsBandsAndWords)
{
    ASSERT_EQ(
        Do({"add", file, "--notation", "12d6>=5 Twice 6 f1: Glitch, Critical Glitch, 3+ Success, Else Miss"}).code, 0);
    CliRun json = Do({"list", file, "--json"});
    EXPECT_NE(json.out.find("\"counts\": 1, \"countFrom\": 5, \"countTo\": 6, \"hasTwice\": 1, \"twiceFrom\": 6, "
                            "\"hasCancel\": 1, \"cancelTo\": 1, \"hasPairs\": 0, \"pairsFrom\": 0, \"pairsAdd\": "
                            "0}]}], \"bands\": [{\"from\": 3, \"to\": 2147483647, "
                            "\"word\": \"Success\"}, {\"from\": -2147483648, \"to\": 2147483647, \"word\": \"Miss\"}], "
                            "\"diceWords\": [\"Glitch\", \"Critical Glitch\"]}"),
              std::string::npos)
        << json.out;
}
