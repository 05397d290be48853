#include "model/notation/ClassicReader.h"

#include "model/SideKind.h"

bool ClassicReader::Run()
{
    SkipBlanks();
    if (auto count = Digits())
        Typed(TypedChoice::RollCount, *count);
    SkipBlanks();
    if (Take('*')) {
        m_multiply = true;
        m_choices.mode = RollMode::Multiply;
        SkipBlanks();
    }
    const bool eachDie = Take('(');
    SkipBlanks();
    if (!Die())
        return false;
    if (eachDie) {
        SkipBlanks();
        if (AtConstant() && !Constant(true))
            return false;
        SkipBlanks();
        if (!Take(')')) {
            Fail(AMBREL_TEXT("TypedNotation", "Expected \")\""));
            return false;
        }
    }
    while (SkipBlanks(), m_pos < m_text.size()) {
        if (!Suffix())
            return false;
    }
    // "!" rerolls at the top face: the die's highest value, constant on each die included.
    // Fudge dice are banded after the constant: their top is +1 whatever it is.
    const int64_t shift = eachDie && !m_fudge ? m_constantValue : 0;
    if (m_bang && !High(std::to_string(m_top + shift), *m_bang))
        return false;
    return true;
}

void ClassicReader::Typed(TypedChoice choice, const std::string& text, std::optional<size_t> at)
{
    TypedText(m_choices, choice) = text;
    m_typed[choice] = {text, at.value_or(DigitsAt())};
}

bool ClassicReader::Die()
{
    if (!TakeWord("d"))
        return Fail(AMBREL_TEXT("TypedNotation", "Expected a die such as \"d6\""));
    SkipBlanks();
    int64_t top = 0;
    if (auto sides = Digits()) {
        m_choices.sideKind = SIDE_OTHER;
        Typed(TypedChoice::OtherSides, *sides);
        // "d6" is the d6 kind, "d7" Other: the kind follows from the count.
        const std::optional<uint64_t> count = Value(*sides);
        if (count && *count <= INT32_MAX) {
            const SideKind kind = KindOfSides(static_cast<int32_t>(*count));
            if (kind != SIDE_OTHER)
                m_choices.sideKind = kind;
            top = static_cast<int64_t>(*count);
        }
    } else if (TakeWord("f")) {
        m_choices.sideKind = SIDE_FUDGE;
        m_fudge = true;
        top = 1;  // after the bands, a Fudge die shows -1, 0 or +1
    } else if (Take('%')) {
        m_choices.sideKind = SIDE_D100;
        top = kDieKinds[SIDE_D100].sides;
    } else {
        return Fail(AMBREL_TEXT("TypedNotation", "Expected the number of sides after \"d\""));
    }
    m_top = top;
    return true;
}

bool ClassicReader::Suffix()
{
    const size_t start = m_pos;
    if (AtConstant())
        return Constant(false);
    if (Take('!')) {
        if (m_bang || m_high)
            return Twice("Hi", start);
        m_bang = start;
        return true;
    }
    if (TakeWord("keep") || TakeWord("kh") || TakeWord("k")) {
        if (m_keep)
            return Twice("Keep", start);
        if (m_multiply)
            return Fail(AMBREL_TEXT("TypedNotation", "\"*\" and \"Keep\" cannot be used together"), start);
        m_keep = true;
        auto count = Number("Keep");
        if (!count)
            return false;
        m_choices.mode = RollMode::KeepHighest;
        Typed(TypedChoice::KeepCount, *count);
        return true;
    }
    if (TakeWord("hi")) {
        auto threshold = Number("Hi");
        return threshold && High(*threshold, start);
    }
    if (TakeWord("lo")) {
        if (m_low)
            return Twice("Lo", start);
        m_low = true;
        auto threshold = Number("Lo");
        if (!threshold)
            return false;
        m_choices.openLow = true;
        Typed(TypedChoice::LowThreshold, *threshold);
        return true;
    }
    if (TakeWord("dbls")) {
        if (m_doubles)
            return Twice("Dbls", start);
        m_doubles = true;
        m_choices.doubles = true;
        return true;
    }
    return Fail(AMBREL_TEXT("TypedNotation", "Unexpected \"%1\""), m_text.substr(m_pos, 1));
}

bool ClassicReader::High(const std::string& threshold, size_t start)
{
    if (m_high || (m_bang && *m_bang != start))
        return Twice("Hi", start);
    m_high = true;
    m_choices.openHigh = true;
    Typed(TypedChoice::HighThreshold, threshold, m_bang && *m_bang == start ? start : DigitsAt());
    return true;
}

bool ClassicReader::Constant(bool eachDie)
{
    const size_t start = m_pos;
    if (m_constant)
        return Twice(Translatable::Translated(kContext, AMBREL_TEXT("TypedNotation", "The constant")), start);
    m_constant = true;
    bool negative = m_text[m_pos++] == '-';
    const std::string sign = negative ? "-" : "+";
    SkipBlanks();
    if (!negative && Take('-')) {
        negative = true;
        SkipBlanks();
    }
    const size_t numberAt = m_pos;
    auto digits = Digits();
    if (!digits)
        return Fail(AMBREL_TEXT("TypedNotation", "Expected a number after \"%1\""), sign);
    std::string text = *digits;
    const auto value = Value(text);
    const uint64_t largest = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (!value || *value > largest)
        return Fail(AMBREL_TEXT("TypedNotation", "The constant must be between -2147483648 and 2147483647"), numberAt);
    m_constantValue = negative ? -static_cast<int64_t>(*value) : static_cast<int64_t>(*value);
    if (negative)
        text = std::to_string(static_cast<uint32_t>(0u - static_cast<uint32_t>(*value)));
    m_choices.addConstant = true;
    Typed(TypedChoice::Constant, text, numberAt);
    m_choices.constantEachDie = eachDie;
    return true;
}

std::optional<std::string> ClassicReader::Number(const std::string& after)
{
    SkipBlanks();
    auto digits = Digits();
    if (!digits)
        Fail(AMBREL_TEXT("TypedNotation", "Expected a number after \"%1\""), after);
    return digits;
}
