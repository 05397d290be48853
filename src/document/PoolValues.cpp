#include "document/PoolValues.h"

#include <variant>

#include "document/AddRollValues.h"
#include "document/TypedNotation.h"
#include "model/notation/NotationWriter.h"
#include "framework/DataExchange.h"
#include "model/FormulaSets.h"

void PoolValues::DoDataExchange(DataExchange& dx)
{
    dx.Check(IDC_COUNT_SUCCESSES, m_bCount);
    dx.NumberInRange(IDC_COUNT_FROM, m_nCountFrom, 0, kMaxDialogNumber);
    dx.Check(IDC_COUNT_TWICE, m_bTwice);
    dx.NumberInRange(IDC_TWICE_FROM, m_nTwiceFrom, 0, kMaxDialogNumber);
    dx.Check(IDC_COUNT_CANCEL, m_bCancel);
    dx.NumberInRange(IDC_CANCEL_TO, m_nCancelTo, 0, kMaxDialogNumber);
}

std::optional<std::string> PoolValues::Apply(CAmbrelSet& set) const
{
    if (!m_bCount)
        return std::nullopt;
    Formula formula;
    DiceTerm term = TermOfSet(set, formula.constant);
    term.counts = 1;
    term.countFrom = static_cast<int32_t>(m_nCountFrom);
    term.countTo = INT32_MAX;
    term.hasTwice = m_bTwice;
    term.twiceFrom = static_cast<int32_t>(m_nTwiceFrom);
    term.hasCancel = m_bCancel;
    term.cancelTo = static_cast<int32_t>(m_nCancelTo);
    formula.parts.push_back({0, PartJoin::Single, {term}});
    // Typed notation's reading holds what a pool may be, and bounds its counts.
    auto read = TypedNotation::Read(FormulaNotation(formula), set.m_strName);
    if (const auto* refusal = std::get_if<TypedNotation::Refusal>(&read))
        return refusal->message;
    set.SetFormula(std::get<AddRollValues>(read).m_formula);
    return std::nullopt;
}

bool PoolValues::LoadFrom(const CAmbrelSet& set)
{
    const Formula& f = set.m_formula;
    if (f.parts.size() != 1 || f.parts[0].negative || f.parts[0].terms.size() != 1 || !f.bands.empty() ||
        !f.diceWords.empty())
        return false;
    const DiceTerm& t = f.parts[0].terms[0];
    DiceTerm classic = t;
    classic.counts = classic.hasTwice = classic.hasCancel = 0;
    classic.countFrom = classic.countTo = classic.twiceFrom = classic.cancelTo = 0;
    if (!t.counts || t.hasPairs || !classic.Classic() || t.countTo < DieValueRange(t).second || t.countFrom < 0 ||
        t.twiceFrom < 0 || t.cancelTo < 0)
        return false;
    // A choice the pool does not use keeps the box's own number.
    *this = PoolValues();
    m_bCount = 1;
    m_nCountFrom = static_cast<uint32_t>(t.countFrom);
    m_bTwice = t.hasTwice;
    if (t.hasTwice)
        m_nTwiceFrom = static_cast<uint32_t>(t.twiceFrom);
    m_bCancel = t.hasCancel;
    if (t.hasCancel)
        m_nCancelTo = static_cast<uint32_t>(t.cancelTo);
    return true;
}
