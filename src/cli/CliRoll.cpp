#include "cli/CliRoll.h"

#include <algorithm>
#include <chrono>
#include <unistd.h>

#include "cli/CliCommon.h"
#include "document/RollLog.h"
#include "document/UpdateHints.h"
#include "framework/CodePage.h"
#include "model/TestRoll.h"

namespace {

// Writes the transcript texts as a terminal wants them: LF line ends, UTF-8.
class StreamTranscript : public View {
public:
    explicit StreamTranscript(std::FILE* out) : m_out(out) {}
    void OnUpdate(View*, int hint, const char* payload) override
    {
        if (hint != HINT_TRANSCRIPT || !payload)
            return;
        std::string text;
        for (const char* p = payload; *p; ++p)
            if (!(p[0] == '\r' && p[1] == '\n'))
                text += *p;
        const std::string utf8 = CodePage::ToUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), m_out);
    }

private:
    std::FILE* m_out;
};

}  // namespace

void RollCommand(CAmbrelDoc& doc, const CliOptions& o, std::FILE* out)
{
    // The transcript, or with --csv the roll log's rows, each as its roll ends.
    StreamTranscript transcript(out);
    if (!o.csv)
        doc.AddView(&transcript);
    else
        std::fputs(RollLog::CsvHeading().c_str(), out);
    // Once the output cannot be written there is no point in rolling on.
    doc.SetProgressObserver([out] { return !std::ferror(out); });
    const std::vector<const CAmbrelSet*> sets = ChosenSets(doc, o);
    for (uint32_t time = 0; time < o.times.value_or(1) && !std::ferror(out); ++time)
        for (const CAmbrelSet* set : sets)
            if (!std::ferror(out)) {
                doc.RollSet(*set);
                if (o.csv)
                    std::fputs(RollLog::CsvRow(doc.Log().Rolls().back()).c_str(), out);
            }
    doc.SetProgressObserver(nullptr);
    if (!o.csv)
        doc.RemoveView(&transcript);
}

namespace {

// Rolls in portions, and on a terminal says how far the test is on
// standard error: from its first portion, then twice a second. Ctrl+C ends
// the program between any two dice.
void RollAll(TestRollRun& run, std::FILE* err)
{
    using Clock = std::chrono::steady_clock;
    const bool terminal = ::isatty(::fileno(err)) == 1;
    Clock::time_point said = Clock::now() - std::chrono::seconds(1);
    bool saying = false;
    while (!run.RollPortion()) {
        const Clock::time_point now = Clock::now();
        if (terminal && now - said > std::chrono::milliseconds(500)) {
            std::fprintf(err, "\rTest Roll: %d of %d rolls", run.RollsDone(), TestRollRun::kRolls);
            std::fflush(err);
            said = now;
            saying = true;
        }
    }
    if (saying)
        std::fputs("\r\033[K", err);  // the line goes once the mean is known
}

}  // namespace

void TestCommand(const CAmbrelDoc& doc, const CliOptions& o, std::FILE* out, std::FILE* err)
{
    for (const CAmbrelSet* set : ChosenSets(doc, o)) {
        // Once the output cannot be written there is no point in rolling on.
        if (std::ferror(out))
            break;
        TestRollRun run(*set);
        RollAll(run, err);
        // Each mean goes out at once: it took long to find, and a failed
        // write must be seen before the next set is rolled.
        std::fprintf(out, "%s\n", TestRollRun::FormatMean(run.Mean()).c_str());
        FlushOutput(out);
        if (const std::string capped = run.CappedNote(); !capped.empty())
            std::fprintf(err, "ambrel-cli: %s\n", capped.c_str());
        if (const std::string wrapped = run.WrappedNote(); !wrapped.empty())
            std::fprintf(err, "ambrel-cli: %s\n", wrapped.c_str());
    }
}
