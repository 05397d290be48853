#include "document/FormulaBlock.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "model/notation/FormulaReader.h"
#include "framework/Archive.h"
#include "model/Formula.h"
#include "model/OutcomeWords.h"

namespace {

constexpr std::string_view kMarker = "AMBF";
// Every part, term and field takes at least this many bytes, so no count
// can ask for more room than its block has.
constexpr size_t kFieldBytes = 8;

[[noreturn]] void Malformed() { throw ArchiveException(ArchiveException::BadFormat, "malformed formula block"); }

uint32_t Bounded(Archive& ar, uint32_t most)
{
    const uint32_t n = ar.ReadUInt32();
    if (n > most)
        Malformed();
    return n;
}

int32_t OneOf(Archive& ar, int32_t lowest, int32_t highest)
{
    const int32_t v = ar.ReadInt32();
    if (v < lowest || v > highest)
        Malformed();
    return v;
}

void StoreTerm(Archive& ar, const DiceTerm& term)
{
    ar.WriteInt32(static_cast<int32_t>(std::size(kTermFields)));
    for (const TermField& field : kTermFields) {
        ar.WriteInt32(field.id);
        ar.WriteInt32(term.*field.member);
    }
}

DiceTerm LoadTerm(Archive& ar)
{
    DiceTerm term;
    const uint32_t fields = Bounded(ar, static_cast<uint32_t>(ar.Remaining() / kFieldBytes));
    std::vector<bool> seen(std::size(kTermFields), false);  // by the field's place in the table
    for (uint32_t i = 0; i < fields; ++i) {
        const uint32_t id = ar.ReadUInt32();
        const int32_t value = ar.ReadInt32();
        const auto field = std::find_if(std::begin(kTermFields), std::end(kTermFields),
                                        [&](const TermField& f) { return f.id == id; });
        if (field == std::end(kTermFields))
            Malformed();
        const size_t place = static_cast<size_t>(field - std::begin(kTermFields));
        if (seen[place])
            Malformed();
        seen[place] = true;
        term.*field->member = value;
    }
    if (term.keep < 0 || term.keep > static_cast<int32_t>(TermKeep::DropHighest) || term.reroll < 0 ||
        term.reroll > static_cast<int32_t>(RerollRule::Always))
        Malformed();
    return term;
}

void StoreFormula(Archive& ar, const Formula& formula)
{
    ar.WriteInt32(formula.constant);
    ar.WriteInt32(static_cast<int32_t>(formula.parts.size()));
    for (const FormulaPart& part : formula.parts) {
        ar.WriteInt32(part.negative);
        ar.WriteInt32(static_cast<int32_t>(part.join));
        ar.WriteInt32(static_cast<int32_t>(part.terms.size()));
        for (const DiceTerm& term : part.terms)
            StoreTerm(ar, term);
    }
    ar.WriteInt32(static_cast<int32_t>(formula.bands.size()));
    for (const TotalBand& band : formula.bands) {
        ar.WriteInt32(band.from);
        ar.WriteInt32(band.to);
        ar.WriteInt32(band.word);
    }
    ar.WriteInt32(static_cast<int32_t>(formula.diceWords.size()));
    for (int32_t word : formula.diceWords)
        ar.WriteInt32(word);
}

Formula LoadFormula(Archive& ar)
{
    Formula formula;
    formula.constant = ar.ReadInt32();
    const uint32_t parts = Bounded(ar, static_cast<uint32_t>(kMaxFormulaTerms));
    size_t terms = 0;
    for (uint32_t p = 0; p < parts; ++p) {
        FormulaPart part;
        part.negative = OneOf(ar, 0, 1);
        part.join = static_cast<PartJoin>(OneOf(ar, 0, static_cast<int32_t>(PartJoin::Lowest)));
        const uint32_t count = Bounded(ar, static_cast<uint32_t>(kMaxFormulaTerms - terms));
        if (count == 0 || (part.join == PartJoin::Single && count != 1))
            Malformed();
        terms += count;
        for (uint32_t t = 0; t < count; ++t)
            part.terms.push_back(LoadTerm(ar));
        formula.parts.push_back(std::move(part));
    }
    if (formula.parts.empty())
        Malformed();
    const uint32_t bands = Bounded(ar, static_cast<uint32_t>(kMaxFormulaTerms));
    for (uint32_t b = 0; b < bands; ++b) {
        TotalBand band;
        band.from = ar.ReadInt32();
        band.to = ar.ReadInt32();
        band.word = ar.ReadInt32();
        if (!OutcomeWordOf(band.word))
            Malformed();
        formula.bands.push_back(band);
    }
    const uint32_t words = Bounded(ar, 4);
    for (uint32_t w = 0; w < words; ++w) {
        const int32_t word = ar.ReadInt32();
        if (!IsDiceWord(word))
            Malformed();
        formula.diceWords.push_back(word);
    }
    return formula;
}

}  // namespace

namespace FormulaBlock {

void Store(Archive& ar, const RollSetArray& sets)
{
    Archive block;
    int32_t entries = 0;
    for (int i = 0; i < sets.GetCount(); ++i)
        if (sets[i].HasFormula())
            ++entries;
    if (entries == 0)
        return;
    block.WriteInt32(entries);
    for (int i = 0; i < sets.GetCount(); ++i) {
        if (!sets[i].HasFormula())
            continue;
        block.WriteInt32(i);
        StoreFormula(block, sets[i].m_formula);
    }
    ar.WriteBytes(kMarker);
    ar.WriteInt32(static_cast<int32_t>(kVersion));
    ar.WriteInt32(static_cast<int32_t>(block.Stored().size()));
    ar.WriteBytes(block.Stored());
}

Found Load(Archive& ar, RollSetArray& sets)
{
    if (!ar.NextBytesAre(kMarker)) {
        // A file cut within the marker is a block cut short, not bytes of
        // no block.
        if (ar.Remaining() > 0 && ar.Remaining() < kMarker.size() && ar.NextBytesAre(kMarker.substr(0, ar.Remaining())))
            Malformed();
        return Found::None;
    }
    ar.ReadBytes(kMarker.size());
    const uint32_t version = ar.ReadUInt32();
    const uint32_t length = ar.ReadUInt32();
    if (length > ar.Remaining())
        Malformed();
    const std::span<const std::byte> bytes = ar.ReadBytes(length);
    if (version > kVersion)
        return Found::Newer;
    if (version == 0)
        Malformed();
    Archive block(bytes);
    std::vector<std::pair<int, Formula>> read;
    try {
        const uint32_t entries = Bounded(block, static_cast<uint32_t>(sets.GetCount()));
        std::vector<bool> seen(static_cast<size_t>(sets.GetCount()), false);
        for (uint32_t e = 0; e < entries; ++e) {
            const uint32_t index = block.ReadUInt32();
            if (index >= static_cast<uint32_t>(sets.GetCount()) || seen[index])
                Malformed();
            seen[index] = true;
            read.emplace_back(static_cast<int>(index), LoadFormula(block));
        }
    } catch (const ArchiveException&) {
        Malformed();  // a block cut short within its length is malformed, not a short file
    }
    if (block.Remaining() != 0)
        Malformed();
    for (auto& [index, formula] : read)
        sets[index].m_formula = std::move(formula);
    return Found::Read;
}

}  // namespace FormulaBlock
