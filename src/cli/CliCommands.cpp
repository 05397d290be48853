#include "cli/CliCommands.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "document/AddRollValues.h"
#include "document/AmbrelDoc.h"
#include "document/DocumentFile.h"
#include "framework/CodePage.h"
#include "framework/DataExchange.h"
#include "model/DieGenerator.h"
#include "model/TestRoll.h"
#include "model/UpdateHints.h"

namespace {

void PrintUsageError(std::FILE* err, const std::string& error)
{
    std::fprintf(err, "ambrel-cli: %s\n\n%s", error.c_str(), kCliUsage);
}

// The add dialog's fields as a command line fills them in: everything the
// user did not give keeps the dialog's default.
class CliFields : public FieldAccess {
public:
    explicit CliFields(const AddRollValues& defaults)
    {
        DataExchange write(*this, false);
        AddRollValues values = defaults;
        values.DoDataExchange(write);
    }
    std::string GetText(int id) const override { return m_texts.at(id); }
    void SetText(int id, const std::string& text) override { m_texts[id] = text; }
    int GetCheck(int id) const override { return m_checks.at(id); }
    void SetCheck(int id, int checked) override { m_checks[id] = checked; }
    int GetRadio(int firstId) const override { return m_checks.at(firstId); }
    void SetRadio(int firstId, int index) override { m_checks[firstId] = index; }

private:
    std::map<int, std::string> m_texts;
    std::map<int, int> m_checks;
};

void FillAddFields(const CliOptions& o, CliFields& fields)
{
    if (o.name)
        fields.SetText(IDC_NAME, CodePage::FromUtf8(*o.name));
    if (o.die) {
        static const std::map<std::string, int> kDice = {
            {"d2", 0}, {"d4", 1}, {"d6", 2}, {"d8", 3}, {"d10", 4},
            {"d12", 5}, {"d20", 6}, {"d100", 7}, {"dF", 8}, {"dFudge", 8}};
        auto standard = kDice.find(*o.die);
        if (standard != kDice.end()) {
            fields.SetRadio(IDC_SIDE_D2, standard->second);
        } else {
            // Any other die is "Other" with the count typed in its box.
            std::string count = *o.die;
            if (count.size() > 1 && count[0] == 'd')
                count.erase(0, 1);
            fields.SetRadio(IDC_SIDE_D2, 9);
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
        fields.SetRadio(IDC_ADD_ROLLS, *o.mode);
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
    for (unsigned char c : CodePage::ToUtf8(singleByte)) {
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

void ListJson(const CAmbrelDoc& doc, std::FILE* out)
{
    std::fprintf(out, "{\"m_nViewStyle\": %d, \"sets\": [", doc.m_nViewStyle);
    for (int i = 0; i < doc.m_sets.GetCount(); ++i) {
        const CAmbrelSet& s = doc.m_sets[i];
        std::fprintf(out, "%s\n  {\"position\": %d, \"m_strName\": ", i ? "," : "", i);
        WriteJsonString(out, s.m_strName);
        std::fputs(", \"notation\": ", out);
        WriteJsonString(out, s.GetNotation());
        const std::pair<const char*, int32_t> fields[] = {
            {"m_nSideKind", s.m_nSideKind},       {"m_bAddConstant", s.m_bAddConstant},
            {"m_bDoubles", s.m_bDoubles},         {"m_bOpenHigh", s.m_bOpenHigh},
            {"m_bOpenLow", s.m_bOpenLow},         {"m_bConstantEachDie", s.m_bConstantEachDie},
            {"m_nConstant", s.m_nConstant},       {"m_nHighThreshold", s.m_nHighThreshold},
            {"m_nKeepCount", s.m_nKeepCount},     {"m_nLowThreshold", s.m_nLowThreshold},
            {"m_bAddRolls", s.m_bAddRolls},       {"m_bMultiplyRolls", s.m_bMultiplyRolls},
            {"m_bKeepHighest", s.m_bKeepHighest}, {"m_nRollCount", s.m_nRollCount},
            {"m_nSides", s.m_nSides},             {"m_nLastResult", s.m_nLastResult},
            {"m_nListIndex", s.m_nListIndex},
        };
        for (const auto& [key, value] : fields)
            std::fprintf(out, ", \"%s\": %d", key, value);
        std::fputs("}", out);
    }
    std::fputs(doc.m_sets.IsEmpty() ? "]}\n" : "\n]}\n", out);
}

void ListText(const CAmbrelDoc& doc, std::FILE* out)
{
    for (int i = 0; i < doc.m_sets.GetCount(); ++i) {
        const CAmbrelSet& s = doc.m_sets[i];
        std::fprintf(out, "%d\t%s\t%s\t%d\n", i, CodePage::ToUtf8(s.m_strName).c_str(),
                     CodePage::ToUtf8(s.GetNotation()).c_str(), s.m_nLastResult);
    }
}

// The chosen sets in file order, each once; all of them without --set.
std::vector<CAmbrelSet*> ChosenSets(CAmbrelDoc& doc, const CliOptions& o)
{
    std::vector<CAmbrelSet*> chosen;
    for (int i = 0; i < doc.m_sets.GetCount(); ++i)
        if (o.sets.empty() ||
            std::find(o.sets.begin(), o.sets.end(), static_cast<uint32_t>(i)) != o.sets.end())
            chosen.push_back(&doc.m_sets[i]);
    return chosen;
}

int FileError(std::FILE* err, DocumentFile::Result result)
{
    std::fprintf(err, "%s\n", DocumentFile::Message(result));
    return kExitFileError;
}

// Builds a set as the add dialog and the Add command do, appends it and saves.
int Add(CAmbrelDoc& doc, const CliOptions& o, std::FILE* err)
{
    AddRollValues values;
    CliFields fields(values);
    FillAddFields(o, fields);
    DataExchange read(fields, true);
    values.DoDataExchange(read);
    if (read.Failed()) {
        std::fprintf(err, "%s\n", CodePage::ToUtf8(read.Failure()->message).c_str());
        return kExitUsage;
    }
    doc.AddSet(values);
    auto saved = DocumentFile::Save(doc, o.file);
    return saved == DocumentFile::Result::Ok ? kExitOk : FileError(err, saved);
}

int Delete(CAmbrelDoc& doc, const CliOptions& o, std::FILE* err)
{
    doc.m_sets.RemoveAt(static_cast<int>(o.sets.front()));
    auto saved = DocumentFile::Save(doc, o.file);
    return saved == DocumentFile::Result::Ok ? kExitOk : FileError(err, saved);
}

void Roll(CAmbrelDoc& doc, const CliOptions& o, std::FILE* out)
{
    StreamTranscript transcript(out);
    doc.AddView(&transcript);
    for (CAmbrelSet* set : ChosenSets(doc, o))
        set->Roll(&doc);
    doc.RemoveView(&transcript);
}

void Test(CAmbrelDoc& doc, const CliOptions& o, std::FILE* out)
{
    for (CAmbrelSet* set : ChosenSets(doc, o)) {
        TestRollRun run(*set);
        run.RollMore(TestRollRun::kRolls);
        std::fprintf(out, "%s\n", TestRollRun::FormatMean(run.Mean()).c_str());
    }
}

}  // namespace

int RunCliCommand(const CliOptions& o, std::FILE* out, std::FILE* err)
{
    using Command = CliOptions::Command;
    if (o.command == Command::Help) {
        std::fputs(kCliUsage, out);
        return kExitOk;
    }
    if (o.command == Command::Version) {
        std::fputs("ambrel-cli 1.0\n", out);
        return kExitOk;
    }

    CAmbrelDoc doc;
    std::error_code ec;
    const bool missing = !std::filesystem::exists(o.file, ec) && !ec;
    if (!(o.command == Command::Add && missing)) {
        // A file of zero bytes reads as the empty new document.
        auto loaded = DocumentFile::Load(doc, o.file);
        if (loaded != DocumentFile::Result::Ok && loaded != DocumentFile::Result::Empty)
            return FileError(err, loaded);
    }
    for (uint32_t position : o.sets) {
        if (position >= static_cast<uint32_t>(doc.m_sets.GetCount())) {
            PrintUsageError(err, "--set " + std::to_string(position) + ": " + o.file + " has " +
                                     std::to_string(doc.m_sets.GetCount()) + " sets");
            return kExitUsage;
        }
    }

    DieGenerator::Seed(o.seed ? *o.seed : DieGenerator::TickCount());
    switch (o.command) {
    case Command::List:
        o.json ? ListJson(doc, out) : ListText(doc, out);
        return kExitOk;
    case Command::Roll:
        Roll(doc, o, out);
        return kExitOk;
    case Command::Test:
        Test(doc, o, out);
        return kExitOk;
    case Command::Add:
        return Add(doc, o, err);
    case Command::Delete:
        return Delete(doc, o, err);
    default:
        return kExitUsage;
    }
}

int RunCli(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    std::string error;
    auto options = ParseCliOptions(args, error);
    if (!options) {
        PrintUsageError(err, error);
        return kExitUsage;
    }
    return RunCliCommand(*options, out, err);
}
