#include "cli/CliList.h"

#include <iterator>

#include "cli/CliJson.h"
#include "framework/CodePage.h"
#include "model/Formula.h"
#include "model/OutcomeWords.h"
#include "model/SideKind.h"

namespace {

void WordJson(std::FILE* out, int32_t id)
{
    const OutcomeWord* word = OutcomeWordOf(id);
    WriteJsonString(out, word ? word->text : "?");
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
    // The words of its bands of totals and the words the dice say, in English.
    std::fputs("], \"bands\": [", out);
    for (size_t b = 0; b < formula.bands.size(); ++b) {
        const TotalBand& band = formula.bands[b];
        std::fprintf(out, "%s{\"from\": %d, \"to\": %d, \"word\": ", b ? ", " : "", band.from, band.to);
        WordJson(out, band.word);
        std::fputs("}", out);
    }
    std::fputs("], \"diceWords\": [", out);
    for (size_t w = 0; w < formula.diceWords.size(); ++w) {
        std::fputs(w ? ", " : "", out);
        WordJson(out, formula.diceWords[w]);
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
        for (const RecordJsonField& field : kRecordJson) {
            const int32_t value = s.*field.member;
            if (field.as == JsonValue::Flag)
                JsonFlag(out, field.key, value);
            else if (field.as == JsonValue::Count)
                JsonField(out, field.key, static_cast<uint32_t>(value));
            else
                JsonField(out, field.key, value);
        }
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

}  // namespace

void ListCommand(const CAmbrelDoc& doc, const CliOptions& o, std::FILE* out)
{
    o.json ? ListJson(doc, out) : ListText(doc, out);
}
