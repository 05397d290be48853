#include "cli/CliCommands.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <unistd.h>

#include "document/AddRollFields.h"
#include "document/TypedNotation.h"
#include "document/AmbrelDoc.h"
#include "document/RollLog.h"
#include "document/DocumentFile.h"
#include "framework/CodePage.h"
#include "framework/DataExchange.h"
#include "model/dice/DieGenerator.h"
#include "model/odds/Comparison.h"
#include "model/OutcomeWords.h"
#include "model/odds/Odds.h"
#include "Version.h"
#include "model/SideKind.h"
#include "model/TestRoll.h"
#include "document/UpdateHints.h"

namespace {

void PrintUsageError(std::FILE* err, const std::string& error)
{
    std::fprintf(err, "ambrel-cli: %s\n\n%s", error.c_str(), CliUsage().c_str());
}

int SetOutOfRange(std::FILE* err, const CliOptions& o, uint32_t position, const CAmbrelDoc& doc)
{
    PrintUsageError(err,
                    "--set " + std::to_string(position) + ": " + o.file + " has " +
                        std::to_string(doc.Sets().GetCount()) + " sets");
    return kExitUsage;
}

void FillAddFields(const CliOptions& o, AddRollFields& fields)
{
    if (o.name)
        fields.SetText(IDC_NAME, CodePage::FromUtf8(*o.name));
    if (o.die) {
        if (const DieKind* kind = *o.die == "dFudge" ? &kDieKinds[SIDE_FUDGE] : KindOfWord(*o.die)) {
            fields.SetRadio(IDC_SIDE_D2, kind->kind);
        } else {
            // Any other die is "Other" with the count typed in its box.
            std::string count = *o.die;
            if (count.size() > 1 && count[0] == 'd')
                count.erase(0, 1);
            fields.SetRadio(IDC_SIDE_D2, SIDE_OTHER);
            fields.SetText(IDC_OTHER_SIDES, count);
        }
    }
    if (o.count)
        fields.SetText(IDC_ROLL_COUNT, *o.count);
    if (o.constant) {
        fields.SetCheck(IDC_ADD_CONSTANT, 1);
        fields.SetText(IDC_CONSTANT, *o.constant);
    }
    if (o.eachDie)
        fields.SetCheck(IDC_CONSTANT_EACH_DIE, 1);
    if (o.mode)
        fields.SetRadio(IDC_ADD_ROLLS, static_cast<int>(*o.mode));
    if (o.keep)
        fields.SetText(IDC_KEEP_COUNT, *o.keep);
    if (o.high) {
        fields.SetCheck(IDC_OPEN_HIGH, 1);
        fields.SetText(IDC_HIGH_THRESHOLD, *o.high);
    }
    if (o.low) {
        fields.SetCheck(IDC_OPEN_LOW, 1);
        fields.SetText(IDC_LOW_THRESHOLD, *o.low);
    }
    if (o.doubles)
        fields.SetCheck(IDC_DOUBLES, 1);
}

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

void WriteJsonString(std::FILE* out, const std::string& singleByte)
{
    std::string text = "\"";
    for (char byte : CodePage::ToUtf8(singleByte)) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            text += escape;
        } else {
            text += static_cast<char>(c);
        }
    }
    text += '"';
    std::fputs(text.c_str(), out);
}

void JsonField(std::FILE* out, const char* key, int64_t value)
{
    std::fprintf(out, ", \"%s\": %lld", key, static_cast<long long>(value));
}
void JsonFlag(std::FILE* out, const char* key, int32_t value)
{
    std::fprintf(out, ", \"%s\": %s", key, value ? "true" : "false");
}

// A set's formula, for sets that have one: the constant and the parts, each
// with its sign, how its terms join and every field of each term.
void FormulaJson(std::FILE* out, const Formula& formula)
{
    static const char* const kJoins[] = {"single", "highest", "lowest"};
    std::fprintf(out, ", \"formula\": {\"constant\": %d, \"parts\": [", formula.constant);
    for (size_t p = 0; p < formula.parts.size(); ++p) {
        const FormulaPart& part = formula.parts[p];
        std::fprintf(out, "%s{\"negative\": %s, \"join\": \"%s\", \"terms\": [", p ? ", " : "",
                     part.negative ? "true" : "false", kJoins[static_cast<int>(part.join)]);
        for (size_t t = 0; t < part.terms.size(); ++t) {
            std::fputs(t ? ", {" : "{", out);
            for (size_t f = 0; f < std::size(kTermFields); ++f)
                std::fprintf(out, "%s\"%s\": %d", f ? ", " : "", kTermFields[f].key,
                             part.terms[t].*kTermFields[f].member);
            std::fputs("}", out);
        }
        std::fputs("]}", out);
    }
    std::fputs("]}", out);
}

void ListJson(const CAmbrelDoc& doc, std::FILE* out)
{
    std::fprintf(out, "{\"style\": %d, \"sets\": [", doc.ViewStyle());
    for (int i = 0; i < doc.Sets().GetCount(); ++i) {
        const CAmbrelSet& s = doc.Sets()[i];
        std::fprintf(out, "%s\n  {\"position\": %d, \"name\": ", i ? "," : "", i);
        WriteJsonString(out, s.m_strName);
        std::fputs(", \"notation\": ", out);
        WriteJsonString(out, s.GetNotation());
        std::fputs(", \"kind\": ", out);
        WriteJsonString(out,
                        s.m_nSideKind >= 0 && s.m_nSideKind < kSideKindCount ? kDieKinds[s.m_nSideKind].label : "");
        // Counts are unsigned in the file, thresholds and the constant signed.
        JsonField(out, "sides", static_cast<uint32_t>(s.m_nSides));
        JsonField(out, "count", static_cast<uint32_t>(s.m_nRollCount));
        JsonFlag(out, "add", s.m_bAddRolls);
        JsonFlag(out, "multiply", s.m_bMultiplyRolls);
        JsonFlag(out, "keepHighest", s.m_bKeepHighest);
        JsonField(out, "keep", static_cast<uint32_t>(s.m_nKeepCount));
        JsonFlag(out, "addConstant", s.m_bAddConstant);
        JsonField(out, "constant", s.m_nConstant);
        JsonFlag(out, "constantEachDie", s.m_bConstantEachDie);
        JsonFlag(out, "openHigh", s.m_bOpenHigh);
        JsonField(out, "high", s.m_nHighThreshold);
        JsonFlag(out, "openLow", s.m_bOpenLow);
        JsonField(out, "low", s.m_nLowThreshold);
        JsonFlag(out, "doubles", s.m_bDoubles);
        JsonField(out, "lastResult", s.m_nLastResult);
        if (s.HasFormula())
            FormulaJson(out, s.m_formula);
        std::fputs("}", out);
    }
    std::fputs(doc.Sets().IsEmpty() ? "]}\n" : "\n]}\n", out);
}

// A field of the tab-separated list: tabs, line breaks and backslashes escaped.
std::string ListField(const std::string& singleByte)
{
    std::string text;
    for (char c : CodePage::ToUtf8(singleByte)) {
        switch (c) {
        case '\t':
            text += "\\t";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\\':
            text += "\\\\";
            break;
        default:
            text += c;
        }
    }
    return text;
}

void ListText(const CAmbrelDoc& doc, std::FILE* out)
{
    for (int i = 0; i < doc.Sets().GetCount(); ++i) {
        const CAmbrelSet& s = doc.Sets()[i];
        std::fprintf(out, "%d\t%s\t%s\t%d\n", i, ListField(s.m_strName).c_str(), ListField(s.GetNotation()).c_str(),
                     s.m_nLastResult);
    }
}

// The chosen sets in file order, each once; all of them without --set.
std::vector<const CAmbrelSet*> ChosenSets(const CAmbrelDoc& doc, const CliOptions& o)
{
    std::vector<const CAmbrelSet*> chosen;
    for (int i = 0; i < doc.Sets().GetCount(); ++i)
        if (o.sets.empty() || std::find(o.sets.begin(), o.sets.end(), static_cast<uint32_t>(i)) != o.sets.end())
            chosen.push_back(&doc.Sets()[i]);
    return chosen;
}

int FileError(std::FILE* err, const DocumentFile::Outcome& outcome, const std::string& path)
{
    std::fprintf(err, "%s\n%s\n", DocumentFile::Message(outcome), DocumentFile::Detail(outcome, path).c_str());
    return kExitFileError;
}

// Loads FILE into `doc`. A file that a save killed while writing over it
// left torn is first put back as it was before that save, which standard
// error reports; `held` is the file's lock where the caller holds it.
DocumentFile::Outcome LoadFile(CAmbrelDoc& doc, const std::string& file, std::FILE* err,
                               const DocumentFile::FileLock* held = nullptr)
{
    const auto loaded = DocumentFile::Load(doc, file, nullptr, held);
    if (loaded.result != DocumentFile::Result::Interrupted)
        return loaded;
    if (auto restored = DocumentFile::Restore(file, held); !restored.Ok())
        return restored;
    std::fprintf(err,
                 "ambrel-cli: %s: the last save was interrupted while writing over the file; "
                 "restored the sets from before it (from %s)\n",
                 file.c_str(), loaded.journal.c_str());
    return DocumentFile::Load(doc, file, nullptr, held);
}

// The set that a --notation describes, named by --name or the text as typed;
// nothing, after the message, when it cannot be read.
std::optional<AddRollValues> ReadNotation(const CliOptions& o, const std::string& text, std::FILE* err)
{
    std::optional<std::string> name;
    if (o.name)
        name = CodePage::FromUtf8(*o.name);
    auto read = TypedNotation::Read(CodePage::FromUtf8(text), name);
    if (auto* refusal = std::get_if<TypedNotation::Refusal>(&read)) {
        std::fprintf(err, "%s\n", CodePage::ToUtf8(refusal->message).c_str());
        return std::nullopt;
    }
    return std::get<AddRollValues>(read);
}

// Reads FILE under its lock, lets `change` change the document and saves it
// before the lock is let go, so that no other Ambrel's change is lost between.
template <typename Change> int ChangeFile(const CliOptions& o, std::FILE* err, bool createMissing, Change change)
{
    DocumentFile::FileLock lock;
    if (auto locked = lock.Acquire(o.file, createMissing); !locked.Ok())
        return FileError(err, locked, o.file);
    CAmbrelDoc doc;
    if (auto loaded = LoadFile(doc, o.file, err, &lock); !loaded.Ok())
        return FileError(err, loaded, o.file);
    if (doc.HasNewerOptions()) {
        // Saving would drop what this Ambrel does not understand.
        std::fprintf(err, "ambrel-cli: %s holds options of a newer Ambrel; it is left as it is.\n", o.file.c_str());
        return kExitFileError;
    }
    if (const int code = change(doc); code != kExitOk)
        return code;
    if (auto saved = DocumentFile::Save(doc, o.file); !saved.Ok())
        return FileError(err, saved, o.file);
    lock.KeepCreatedFile();
    return kExitOk;
}

// Builds a set as the add dialog and the Add command do, appends it and saves.
int Add(const CliOptions& o, std::FILE* err)
{
    AddRollValues values;
    if (!o.notations.empty()) {
        auto read = ReadNotation(o, o.notations.front(), err);
        if (!read)
            return kExitUsage;
        values = *read;
    } else {
        AddRollFields fields;
        FillAddFields(o, fields);
        if (auto refused = fields.Read(values)) {
            std::fprintf(err, "%s\n", CodePage::ToUtf8(refused->message).c_str());
            return kExitUsage;
        }
    }
    return ChangeFile(o, err, true, [&](CAmbrelDoc& doc) -> int {
        doc.AddSet(values);
        return kExitOk;
    });
}

int Delete(const CliOptions& o, std::FILE* err)
{
    return ChangeFile(o, err, false, [&](CAmbrelDoc& doc) -> int {
        const uint32_t position = o.sets.front();
        if (position >= static_cast<uint32_t>(doc.Sets().GetCount()))
            return SetOutOfRange(err, o, position, doc);
        doc.RemoveSets({&doc.Sets()[static_cast<int>(position)]});
        return kExitOk;
    });
}

void Roll(CAmbrelDoc& doc, const CliOptions& o, std::FILE* out)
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

// Why the output first failed; a later flush of a stream in error no longer says.
thread_local int t_outputError = 0;

// Writes out what the output holds; false once it has failed.
bool FlushOutput(std::FILE* out)
{
    errno = 0;
    if (std::fflush(out) == 0 && !std::ferror(out))
        return true;
    if (t_outputError == 0)
        t_outputError = errno ? errno : EIO;
    return false;
}

// Rolls in portions that take a few hundredths of a second (the dice are
// those of rolling straight through), and on a terminal says how far the
// test is on standard error: from its first portion, then twice a second.
void RollAll(TestRollRun& run, std::FILE* err)
{
    using Clock = std::chrono::steady_clock;
    const bool terminal = ::isatty(::fileno(err)) == 1;
    Clock::time_point said = Clock::now() - std::chrono::seconds(1);
    bool saying = false;
    int portion = 1;
    while (!run.Done()) {
        const Clock::time_point start = Clock::now();
        run.RollMore(portion);
        const Clock::time_point now = Clock::now();
        if (now - start < std::chrono::milliseconds(20))
            portion = std::min(portion * 2, TestRollRun::kRolls);
        else if (now - start > std::chrono::milliseconds(80) && portion > 1)
            portion /= 2;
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

void Test(const CAmbrelDoc& doc, const CliOptions& o, std::FILE* out, std::FILE* err)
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

std::string Number(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Heading(const CAmbrelSet& set)
{
    std::string notation = CodePage::ToUtf8(set.GetNotation());
    while (!notation.empty() && notation.back() == ' ')
        notation.pop_back();  // "4d6 Keep 3 " is written with a blank after it
    return CodePage::ToUtf8(set.ShownName()) + " (" + notation + ")";
}

// Past this many totals shown, neighbouring totals share a line, as they
// share a bar of the window's chart.
constexpr size_t kMostOddsLines = 300;

// The totals that show, in columns that stay aligned whatever their widths,
// one a line or, past kMostOddsLines of them, in bins of neighbours (unless
// `allTotals`); the far tails in one line.
void OddsText(const CAmbrelSet& set, const Odds& odds, bool first, bool allTotals, std::FILE* out)
{
    if (!first)
        std::fputs("\n", out);
    std::fprintf(out, "%s\n", Heading(set).c_str());
    if (odds.wraps)
        std::fputs("totals can pass 32 bits (2147483647) and wrap around, as a file keeps them: "
                   "these figures are of the wrapped totals\n",
                   out);
    if (!odds.exact && !odds.estimated) {
        if (odds.mean && odds.sd)
            std::fprintf(out, "mean %s  sd %s\n", FormatDecimal(*odds.mean).c_str(), FormatDecimal(*odds.sd).c_str());
        std::fprintf(out, "%s\n", odds.why.c_str());
        return;
    }
    if (odds.estimated) {
        std::fprintf(out, "%s\nestimated from %llu rolls, with 95%% intervals: mean %s", odds.why.c_str(),
                     static_cast<unsigned long long>(odds.rolls), FormatDecimal(*odds.mean).c_str());
        if (odds.meanFromRolls)  // else the closed form's, exact
            std::fprintf(out, " +- %s", FormatDecimal(odds.MeanMargin()).c_str());
    } else
        std::fprintf(out, "mean %s", FormatDecimal(*odds.mean).c_str());
    std::fprintf(out, "  sd %s  min %d  median %d  max %d\n", FormatDecimal(*odds.sd).c_str(), odds.minimum,
                 odds.median, odds.maximum);
    const Odds::Shown shown = odds.ShownOutcomes();
    const std::vector<double> atLeast = odds.AtLeast(), atMost = odds.AtMost();
    const int64_t low = odds.outcomes[shown.first].first, high = odds.outcomes[shown.last].first;
    const int64_t span = high - low + 1;
    const int64_t bin = allTotals || span <= static_cast<int64_t>(kMostOddsLines)
        ? 1
        : (span + static_cast<int64_t>(kMostOddsLines) - 1) / static_cast<int64_t>(kMostOddsLines);
    // A bin's first and last totals, "3171..3182".
    const auto named = [bin, high](int64_t from) {
        const int64_t to = std::min(from + bin - 1, high);
        return to == from ? std::to_string(from) : std::to_string(from) + ".." + std::to_string(to);
    };
    int width = 5;
    for (int64_t total : {low, high - (high - low) % bin})
        width = std::max(width, static_cast<int>(named(total).size()));
    if (bin > 1)
        std::fprintf(out, "%lld totals in bins of %lld (--all-totals for every total)\n", static_cast<long long>(span),
                     static_cast<long long>(bin));
    std::fprintf(out, "%*s  %12s  %s%12s  %12s\n", width, "total", "probability", odds.estimated ? "         +-  " : "",
                 "at least", "at most");
    for (size_t i = shown.first; i <= shown.last;) {
        // A bin: the chance of any of its totals, of at least its first and at most its last.
        const int64_t from = low + (odds.outcomes[i].first - low) / bin * bin;
        const size_t start = i;
        double p = 0;
        for (; i <= shown.last && odds.outcomes[i].first < from + bin; ++i)
            p += odds.outcomes[i].second;
        const std::string margin = odds.estimated ? FormatPercent(odds.Margin(p)) : std::string();
        std::fprintf(
            out, "%*s  %12s  %s%s%12s  %12s\n", width, named(from).c_str(), FormatPercent(p).c_str(),
            margin.empty() ? "" : (std::string(11 - std::min<size_t>(11, margin.size()), ' ') + margin).c_str(),
            margin.empty() ? "" : "  ", FormatPercent(atLeast[start]).c_str(), FormatPercent(atMost[i - 1]).c_str());
    }
    if (shown.Narrower()) {
        const double leftOut = shown.probabilityLeftOut + odds.omitted;
        std::fprintf(out, "%lld totals below %d or above %d left out, together %s\n",
                     static_cast<long long>(shown.leftOut), odds.outcomes[shown.first].first,
                     odds.outcomes[shown.last].first,
                     leftOut > 0 ? FormatPercent(leftOut).c_str() : "below 0.0000001%");
    }
    if (odds.omitted > 0)
        std::fprintf(out, "Left out of the chains of open-ended rolls: %.3g\n", odds.omitted);
}

void OddsJson(const CAmbrelSet& set, const Odds& odds, const CliOptions& o, std::FILE* out)
{
    auto optional = [](const std::optional<double>& v) { return v ? Number(*v) : std::string("null"); };
    std::fputs("{\"name\": ", out);
    WriteJsonString(out, set.m_strName);
    std::fputs(", \"notation\": ", out);
    WriteJsonString(out, set.GetNotation());
    std::fprintf(out, ", \"exact\": %s", odds.exact ? "true" : "false");
    if (odds.wraps)
        std::fputs(", \"wraps\": true", out);
    if (!odds.exact) {
        std::fputs(", \"reason\": ", out);
        WriteJsonString(out, odds.why);
        std::fprintf(out, ", \"estimated\": %s", odds.estimated ? "true" : "false");
        if (odds.estimated)
            std::fprintf(out, ", \"rolls\": %llu, \"meanMargin\": %s", static_cast<unsigned long long>(odds.rolls),
                         Number(odds.MeanMargin()).c_str());
    }
    std::fprintf(out, ", \"omitted\": %s, \"mean\": %s, \"sd\": %s", Number(odds.omitted).c_str(),
                 optional(odds.mean).c_str(), optional(odds.sd).c_str());
    if (odds.exact || odds.estimated)
        std::fprintf(out, ", \"min\": %d, \"max\": %d, \"median\": %d", odds.minimum, odds.maximum, odds.median);
    else
        std::fputs(", \"min\": null, \"max\": null, \"median\": null", out);
    if (o.atLeast)
        std::fprintf(out, ", \"atLeast\": %s", optional(ChanceOfAtLeast(odds, *o.atLeast)).c_str());
    std::fputs(", \"outcomes\": [", out);
    for (size_t i = 0; i < odds.outcomes.size(); ++i)
        std::fprintf(out, "%s[%d, %s]", i ? ", " : "", odds.outcomes[i].first, Number(odds.outcomes[i].second).c_str());
    std::fputs("]", out);
    if (!odds.words.empty()) {
        std::fputs(", \"words\": [", out);
        for (size_t i = 0; i < odds.words.size(); ++i) {
            std::fputs(i ? ", {\"word\": " : "{\"word\": ", out);
            WriteJsonString(out, OutcomeWordOf(odds.words[i].first)->text);
            std::fprintf(out, ", \"probability\": %s}", Number(odds.words[i].second).c_str());
        }
        std::fputs("]", out);
    }
    std::fputs("}", out);
}

// "Fireball beats Lightning Bolt 57.1200%, ties 4.0000%, loses 38.8800%"
void VersusText(const CAmbrelSet& first, const CAmbrelSet& second, const std::optional<Versus>& versus, std::FILE* out)
{
    const std::string a = CodePage::ToUtf8(first.ShownName()), b = CodePage::ToUtf8(second.ShownName());
    if (versus)
        std::fprintf(out, "\n%s beats %s %s, ties %s, loses %s%s\n", a.c_str(), b.c_str(),
                     FormatPercent(versus->win).c_str(), FormatPercent(versus->tie).c_str(),
                     FormatPercent(versus->lose).c_str(), versus->estimated ? " (estimated)" : "");
    else
        std::fprintf(out, "\n%s against %s: not known\n", a.c_str(), b.c_str());
}

void OddsOf(const CAmbrelDoc& doc, const CliOptions& o, std::FILE* out)
{
    const std::vector<const CAmbrelSet*> sets = ChosenSets(doc, o);
    std::vector<Odds> odds;
    for (const CAmbrelSet* set : sets) {
        if (std::ferror(out))
            return;
        odds.push_back(ComputeOdds(*set, nullptr, o.seed));
        if (o.json) {
            const char* before =
                o.versus ? (odds.size() == 1 ? "{\"sets\": [" : ", ") : (odds.size() == 1 ? "[\n  " : ",\n  ");
            std::fputs(before, out);
            OddsJson(*set, odds.back(), o, out);
        } else {
            OddsText(*set, odds.back(), odds.size() == 1, o.allTotals, out);
            for (const auto& [word, chance] : odds.back().words)
                std::fprintf(out, "%s: %s\n", OutcomeWordOf(word)->text, FormatPercent(chance).c_str());
            if (o.atLeast) {
                const auto chance = ChanceOfAtLeast(odds.back(), *o.atLeast);
                const std::string margin =
                    chance && odds.back().estimated ? " +- " + FormatPercent(odds.back().Margin(*chance)) : "";
                std::fprintf(out, "at least %d: %s%s\n", *o.atLeast,
                             chance ? FormatPercent(*chance).c_str() : "not known", margin.c_str());
            }
        }
        FlushOutput(out);
    }
    const std::optional<Versus> versus = o.versus ? Compare(odds[0], odds[1]) : std::nullopt;
    if (o.json && o.versus) {
        const auto number = [&](double Versus::*part) { return versus ? Number((*versus).*part) : "null"; };
        std::fprintf(out, "], \"win\": %s, \"tie\": %s, \"lose\": %s, \"estimated\": %s}\n",
                     number(&Versus::win).c_str(), number(&Versus::tie).c_str(), number(&Versus::lose).c_str(),
                     versus && versus->estimated ? "true" : "false");
    } else if (o.json) {
        std::fputs(sets.empty() ? "[]\n" : "\n]\n", out);
    } else if (o.versus) {
        VersusText(*sets[0], *sets[1], versus, out);
    }
}

// Output that could not be written is an error of its own, with the system's reason.
int CheckOutput(std::FILE* out, std::FILE* err, int code)
{
    if (FlushOutput(out))
        return code;
    std::fprintf(err, "ambrel-cli: cannot write output: %s\n", std::strerror(t_outputError));
    return kExitFileError;
}

}  // namespace

int RunCliCommand(const CliOptions& o, std::FILE* out, std::FILE* err)
{
    using Command = CliOptions::Command;
    if (o.command == Command::Help) {
        std::fputs(CliUsage(o.helpFor).c_str(), out);
        return CheckOutput(out, err, kExitOk);
    }
    if (o.command == Command::Version) {
        std::fprintf(out, "ambrel-cli %s\n", kAmbrelVersion);
        return CheckOutput(out, err, kExitOk);
    }

    if (o.command == Command::Add)
        return Add(o, err);
    if (o.command == Command::Delete)
        return Delete(o, err);

    CAmbrelDoc doc;
    if (!o.notations.empty()) {
        // A document of its own, holding the typed sets.
        for (const std::string& text : o.notations) {
            auto read = ReadNotation(o, text, err);
            if (!read)
                return kExitUsage;
            doc.AddSet(read->MakeSet());
        }
    } else if (auto loaded = LoadFile(doc, o.file, err); !loaded.Ok()) {
        return FileError(err, loaded, o.file);
    }
    for (uint32_t position : o.sets)
        if (position >= static_cast<uint32_t>(doc.Sets().GetCount()))
            return SetOutOfRange(err, o, position, doc);

    if (const size_t chosen = ChosenSets(doc, o).size(); o.versus && chosen != 2) {
        PrintUsageError(err, "--vs compares exactly two sets, not " + std::to_string(chosen));
        return kExitUsage;
    }

    DieGenerator::Seed(o.seed ? *o.seed : DieGenerator::TickCount());
    switch (o.command) {
    case Command::List:
        o.json ? ListJson(doc, out) : ListText(doc, out);
        break;
    case Command::Roll:
        Roll(doc, o, out);
        break;
    case Command::Test:
        Test(doc, o, out, err);
        break;
    case Command::Odds:
        OddsOf(doc, o, out);
        break;
    default:
        return kExitUsage;
    }
    return CheckOutput(out, err, kExitOk);
}

int RunCli(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    t_outputError = 0;
    std::string error;
    auto options = ParseCliOptions(args, error);
    if (!options) {
        PrintUsageError(err, error);
        return kExitUsage;
    }
    try {
        return RunCliCommand(*options, out, err);
    } catch (const std::bad_alloc&) {
        // A file may hold more than this machine (or its memory limit) can
        // take in: say so, as of any other file that cannot be read.
        std::fputs("ambrel-cli: not enough memory\n", err);
        return kExitFileError;
    }
}
