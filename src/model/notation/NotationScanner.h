#pragma once

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Translatable.h"

// Reading typed notation from left to right: blanks, digits and words in any
// letter case, and the refusal of the first thing that cannot be read, with
// its column. Shared by the readers of classic sets and of formulas.
class NotationScanner {
public:
    explicit NotationScanner(std::string_view text) : m_text(text) {}

    // Where the translators find the refusals.
    static constexpr const char* kContext = "TypedNotation";

    size_t Position() const { return m_pos; }
    const std::optional<std::string>& Refused() const { return m_refusal; }
    size_t RefusedAt() const { return m_refusedAt; }
    // Where the last digits read began.
    size_t DigitsAt() const { return m_digitsAt; }

protected:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    std::optional<std::string> Digits()
    {
        const size_t start = m_digitsAt = m_pos;
        while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
        if (m_pos == start)
            return std::nullopt;
        return std::string(m_text.substr(start, m_pos - start));
    }

    // The value of a run of digits, when it fits in 64 bits.
    static std::optional<uint64_t> Value(const std::string& digits)
    {
        if (digits.size() > 19)
            return std::nullopt;
        uint64_t value = 0;
        for (char c : digits)
            value = value * 10 + static_cast<uint64_t>(c - '0');
        return value;
    }

    void SkipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }

    bool Take(char c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // A word in any letter case; "k" does not take the "k" of "keep" or "kh".
    bool TakeWord(std::string_view word)
    {
        if (m_text.size() - m_pos < word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(m_text[m_pos + i])) != word[i])
                return false;
        m_pos += word.size();
        return true;
    }

    bool Twice(std::string_view what, size_t at)
    {
        return Fail(AMBREL_TEXT("TypedNotation", "\"%1\" is given twice"), what, at);
    }

    // Refuses the text, saying what was expected where (columns count from 1),
    // in the user's language: `what` is a marked text, `part` fills its %1.
    bool Fail(const char* what, std::string_view part = {}) { return Fail(what, part, m_pos); }
    bool Fail(const char* what, size_t at) { return Fail(what, {}, at); }
    bool Fail(const char* what, std::string_view part, size_t at)
    {
        const std::string said = Translatable::Translated(kContext, what, {part});
        m_refusal = Translatable::Translated(kContext, AMBREL_TEXT("TypedNotation", "%1 (column %2)."),
                                             {said, std::to_string(at + 1)});
        m_refusedAt = at;
        return false;
    }

    // Notes a refusal of a value that leaves the reading able to go on, so
    // that a text that reads through is refused for its first such value
    // (Deferred) rather than where another reader stopped. True.
    bool Defer(const char* what, std::string_view part, size_t at)
    {
        if (!m_deferred) {
            Fail(what, part, at);
            m_deferred = m_refusal;
            m_deferredAt = at;
            m_refusal.reset();
        }
        return true;
    }
    // Fails with the first deferred refusal, if there is one.
    bool Deferred()
    {
        if (!m_deferred)
            return true;
        m_refusal = m_deferred;
        m_refusedAt = m_deferredAt;
        return false;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_digitsAt = 0;

private:
    std::optional<std::string> m_deferred;
    size_t m_deferredAt = 0;
    std::optional<std::string> m_refusal;
    size_t m_refusedAt = 0;
};
