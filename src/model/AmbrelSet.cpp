#include "model/AmbrelSet.h"

#include <cstring>

#include "framework/Archive.h"
#include "model/FormulaSets.h"
#include "model/SideKind.h"

CAmbrelSet& CAmbrelSet::operator=(const CAmbrelSet& other)
{
    if (this == &other)
        return *this;
    SetOptions(other);
    // A copied set has not been rolled and has no list item yet.
    m_nLastResult = 0;
    m_nListIndex = -1;
    return *this;
}

std::string CAmbrelSet::ShownName() const
{
    const size_t length = std::strlen(m_strName.c_str());
    if (length <= kShownNameChars)
        return std::string(m_strName.c_str(), length);
    return m_strName.substr(0, kShownNameChars) + "\x85";
}

void CAmbrelSet::SetOptions(const CAmbrelSet& other)
{
    m_strName = other.m_strName;
    m_formula = other.m_formula;
    SetClassicOptions(other);
}

void CAmbrelSet::SetClassicOptions(const CAmbrelSet& other)
{
    for (size_t i = 0; i < kOptionFields; ++i)
        this->*kRecordFields[i] = other.*kRecordFields[i];
}

void CAmbrelSet::Init(const std::string& name, int32_t sides, int32_t rollCount, int32_t constant,
                      int32_t constantEachDie, int32_t addRolls, int32_t multiplyRolls, int32_t keepHighest,
                      int32_t keepCount, int32_t openHigh, int32_t highThreshold, int32_t openLow, int32_t lowThreshold,
                      int32_t doubles)
{
    m_strName = name;
    m_nSides = sides;
    // A count of 0 asks for Fudge dice, which are six-sided.
    if (sides == 0) {
        m_nSideKind = SIDE_FUDGE;
        m_nSides = kDieKinds[SIDE_FUDGE].sides;
    } else {
        m_nSideKind = KindOfSides(sides);
    }
    m_nRollCount = rollCount;
    if (constant != 0) {
        m_bAddConstant = 1;
        m_nConstant = constant;
    }
    m_bConstantEachDie = constantEachDie;
    m_bAddRolls = addRolls;
    m_bMultiplyRolls = multiplyRolls;
    m_bKeepHighest = keepHighest;
    m_nKeepCount = keepCount;
    m_bOpenHigh = openHigh;
    m_nHighThreshold = highThreshold;
    m_bOpenLow = openLow;
    m_nLowThreshold = lowThreshold;
    m_bDoubles = doubles;
    m_nLastResult = 0;
}

bool CAmbrelSet::SameOptions(const CAmbrelSet& o) const
{
    for (size_t i = 0; i < kOptionFields; ++i)
        if (this->*kRecordFields[i] != o.*kRecordFields[i])
            return false;
    return m_strName == o.m_strName && m_formula == o.m_formula;
}

void CAmbrelSet::SetFormula(const Formula& formula)
{
    if (FormulaIsClassic(formula)) {
        const CAmbrelSet classic = TermAsSet(formula.parts[0].terms[0]);
        SetClassicOptions(classic);
        if (formula.constant != 0) {
            m_bAddConstant = 1;
            m_bConstantEachDie = 0;
            m_nConstant = formula.constant;
        }
        m_formula = {};
        return;
    }
    m_formula = formula;
    SetNearestClassic(*this, formula);
}

void CAmbrelSet::Serialize(Archive& ar)
{
    // The record is the file format: the name, then seventeen i32.
    if (ar.IsStoring()) {
        ar.WriteString(m_strName);
        for (int32_t CAmbrelSet::*field : kRecordFields)
            ar.WriteInt32(this->*field);
    } else {
        m_strName = ar.ReadString();
        for (int32_t CAmbrelSet::*field : kRecordFields)
            this->*field = ar.ReadInt32();
    }
}
