/*
 * Turns a typed formula such as "highest(d6, d8) + 2(d6 + 1) - 3: 10+ Strong Hit" into dice terms,
 * one constant and bands of totals, moving a single reading position through the text. Run splits
 * the sum at its signs, Part and Term read the dice, and Check tests a term once its options are
 * known, since they may come in any order. Text that cannot be read stops the reading through
 * Fail, while many readable but impossible values go to Defer and the reading carries on.
 * ReadFormula hands out either a complete formula or a refusal with an emptied one.
 */
#include "model/notation/FormulaReader.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "model/OutcomeWords.h"
#include "model/SideKind.h"
#include "model/notation/DiceChoices.h"
#include "model/notation/NotationScanner.h"

namespace {

// Reads a formula from left to right; the first thing it cannot read ends
// it with a refusal. Each term takes the limits of the add dialog.
class FormulaScanner : public NotationScanner {
public:
    explicit FormulaScanner(std::string_view text) : NotationScanner(text) {}

    // A sign is optional before the first operand and required before each later one, so "5 3" is
    // refused at the "3". On false, `formula` may hold the operands read so far; ReadFormula
    // empties it.
    bool Run(Formula& formula)
    {
        bool first = true;
        // The test of `first` lets the body run once even on empty or blank text, which then ends
        // in Die's "Expected a die" refusal.
        while (SkipBlanks(), !AtEnd() || first) {
            const size_t start = m_pos;
            bool negative = false;
            // A colon ends the sum. Bands reads up to the end of the text, so nothing is left for
            // the loop. At the very start a colon is not taken, and ": 6 Success" is refused for
            // want of a die.
            if (!first && Take(':')) {
                if (!Bands(formula))
                    return false;
                break;
            }
            if (!first) {
                if (!Take('+') && !(negative = Take('-')))
                    return Fail(AMBREL_TEXT("TypedNotation", "Unexpected \"%1\""), m_text.substr(m_pos, 1));
                SkipBlanks();
                // Two minus signs cancel, so "d6 - -3" adds 3. The same holds before dice: "d8 +
                // -d6" subtracts the d6.
                if (Take('-')) {  // "+ -3", as Ambrel writes a negative constant on the total
                    negative = !negative;
                    SkipBlanks();
                }
            } else if (Take('-')) {
                // The first operand takes one sign; with "--d6" the second is left in place and
                // Die refuses it.
                negative = true;
                SkipBlanks();
            } else if (Take('+')) {
                SkipBlanks();
            }
            first = false;
            // Asked before Part, because a constant and a count of dice both begin with digits.
            if (AtNumberAlone()) {
                if (!Constant(formula, negative, start))
                    return false;
                continue;
            }
            FormulaPart part;
            part.negative = negative;
            if (!Part(part))
                return false;
            formula.parts.push_back(std::move(part));
            if (formula.TermCount() > kMaxFormulaTerms)
                return Fail(AMBREL_TEXT("TypedNotation", "A set may have at most 100 terms"), start);
        }
        // A constant alone is not a set: "5" is read without trouble and refused here.
        if (formula.parts.empty())
            return Fail(AMBREL_TEXT("TypedNotation", "Expected a die such as \"d6\""));
        // Deferred refusals take effect here, after the whole text has been read.
        return Deferred();
    }

private:
    // Digits that are not a count of dice: a constant.
    bool AtNumberAlone()
    {
        // Looks ahead past the digits and blanks, then puts the position back for whichever method
        // reads the number. In "3d6", "2*d6" and "2(d6 + 1)" the next character marks a count; in
        // "3 + d6" or "3: ..." it does not.
        const size_t start = m_pos;
        const bool number = Digits().has_value();
        SkipBlanks();
        const char next = static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
        m_pos = start;
        return number && next != 'd' && next != '*' && next != '(';
    }

    // Reads the formula's constant, its sign already taken by Run. `start` is where the operand
    // and its sign begin. Digits can be dereferenced unchecked only because AtNumberAlone has just
    // found digits at this place.
    bool Constant(Formula& formula, bool negative, size_t start)
    {
        const size_t at = m_pos;
        const auto value = Value(*Digits());
        // A second constant is refused, not added to the first: "d6 + 1 + 2" keeps 1 while the
        // rest is read.
        if (m_constant)
            return Defer(AMBREL_TEXT("TypedNotation", "\"%1\" is given twice"),
                         Translatable::Translated(kContext, AMBREL_TEXT("TypedNotation", "The constant")), start);
        m_constant = true;
        // The negative side reaches one further, as 32-bit signed numbers do: 2147483648 is
        // allowed after a minus and refused after a plus.
        const uint64_t largest = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
        if (!value || *value > largest)
            return Defer(AMBREL_TEXT("TypedNotation", "The constant must be between -2147483648 and 2147483647"), {},
                         at);
        // Negated as unsigned, since 2147483648 has no positive int32_t to negate. For "-3", 0 - 3
        // wraps to 4294967293, which is -3 in 32 bits.
        formula.constant =
            static_cast<int32_t>(negative ? 0u - static_cast<uint32_t>(*value) : static_cast<uint32_t>(*value));
        return true;
    }

    // Reads one operand of the sum: a single term, or "highest(...)" or "lowest(...)" around a
    // list of terms. The operand's sign stays with the part, so a minus applies to the group as a
    // whole.
    bool Part(FormulaPart& part)
    {
        const bool highest = TakeWord("highest");
        if (highest || TakeWord("lowest")) {
            part.join = highest ? PartJoin::Highest : PartJoin::Lowest;
            SkipBlanks();
            if (!Take('('))
                return Fail(AMBREL_TEXT("TypedNotation", "Expected \"(\""));
            // The list needs at least one term: "highest()" reaches Term and is refused for
            // lacking a die.
            do {
                SkipBlanks();
                DiceTerm term;
                if (!Term(term, true))
                    return false;
                part.terms.push_back(term);
                SkipBlanks();
            } while (Take(','));
            // A term in a group also ends at "+" or "-", so "highest(d6 + d8)" stops here, at the
            // plus.
            if (!Take(')'))
                return Fail(AMBREL_TEXT("TypedNotation", "Expected \",\" or \")\""));
            return true;
        }
        DiceTerm term;
        if (!Term(term, false))
            return false;
        part.terms.push_back(term);
        return true;
    }

    // A number of dice, sides, keep count or threshold within the add
    // dialog's limits.
    std::optional<int32_t> Limited(const std::string& digits, size_t at, uint32_t lowest, const char* refusal,
                                   std::string_view part = {})
    {
        const auto value = Value(digits);
        if (!value || *value < lowest || *value > kMaxDialogNumber) {
            // Hands back the lowest allowed value after deferring, so that the reading goes on
            // with a usable number: "d0" continues as a die with 1 side.
            Defer(refusal, part, at);
            return static_cast<int32_t>(lowest);
        }
        return static_cast<int32_t>(*value);
    }

    // A whole number with an optional sign, within 32 bits.
    std::optional<int32_t> SignedNumber(const std::string& after)
    {
        // Takes a sign of its own, separate from one the caller has read. Unlike Limited, it ends
        // the reading on a number out of range, so its callers need no substitute value.
        SkipBlanks();
        const size_t at = m_pos;
        const bool negative = Take('-');
        if (!negative)
            Take('+');
        const auto digits = Digits();
        if (!digits) {
            Fail(AMBREL_TEXT("TypedNotation", "Expected a number after \"%1\""), after);
            return std::nullopt;
        }
        const auto value = Value(*digits);
        // As for the formula's constant, -2147483648 is within range and 2147483648 is not.
        const uint64_t largest = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
        if (!value || *value > largest) {
            Fail(AMBREL_TEXT("TypedNotation", "The number must be between -2147483648 and 2147483647"), at);
            return std::nullopt;
        }
        return static_cast<int32_t>(negative ? 0u - static_cast<uint32_t>(*value) : static_cast<uint32_t>(*value));
    }

    // Reads the unsigned number after an option's word, such as the 3 of "Keep 3". A missing
    // number ends the reading; one outside `lowest` to 1000000 is deferred by Limited. The
    // overload that takes a DiceTerm reads the "Count" option instead.
    std::optional<int32_t> Count(const std::string& after, uint32_t lowest, const char* refusal)
    {
        SkipBlanks();
        const size_t at = m_pos;
        const auto digits = Digits();
        if (!digits) {
            Fail(AMBREL_TEXT("TypedNotation", "Expected a number after \"%1\""), after);
            return std::nullopt;
        }
        return Limited(*digits, at, lowest, refusal, after);
    }

    // Reads a count, "*", the die with its own constant in parentheses, then options until the
    // term ends. In "2(d6 + 1) Keep 1" the count is 2 and each die gets 1 added. `inGroup` changes
    // which characters end the term.
    bool Term(DiceTerm& term, bool inGroup)
    {
        // Reset for each term, so that "d6! + d8!" is not taken for an option given twice.
        m_term = {};
        const size_t start = m_pos;
        if (auto count = Digits()) {
            auto n = Limited(*count, start, 1,
                             AMBREL_TEXT("TypedNotation", "The number of dice must be between 1 and 1000000"));
            if (!n)
                return false;
            term.count = *n;
        }
        SkipBlanks();
        if (Take('*')) {
            term.multiply = 1;
            SkipBlanks();
        }
        // The parentheses hold the die and at most one constant. Options come after them, so by
        // the time "!" is read both the sides and the constant on each die are known.
        const bool eachDie = Take('(');
        SkipBlanks();
        if (!Die(term))
            return false;
        if (eachDie) {
            SkipBlanks();
            if (Peek() == '+' || Peek() == '-') {
                // This sign joins the die and its constant, and SignedNumber may read another:
                // "(d6 + -1)" and "(d6 - 1)" both give -1.
                const bool negative = m_text[m_pos++] == '-';
                auto value = SignedNumber(negative ? "-" : "+");
                if (!value)
                    return false;
                term.eachDie = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(*value)) : *value;
            }
            SkipBlanks();
            if (!Take(')'))
                return Fail(AMBREL_TEXT("TypedNotation", "Expected \")\""));
        }
        // The end of the term is tested before each option, not within one, so the minus in
        // "Reroll 1-2" is consumed by Reroll and does not end the term.
        while (SkipBlanks(), !AtEnd() && !AtTermEnd(inGroup))
            if (!Suffix(term))
                return false;
        // Checked after the last option, because "Twice 10 Count >= 6" is as good as the other way
        // round.
        return Check(term, start);
    }

    // A comma or ")" ends a term inside a group, a colon outside one. Elsewhere these fall through
    // to Suffix, which refuses them as unexpected.
    bool AtTermEnd(bool inGroup) const
    {
        const char c = Peek();
        return c == '+' || c == '-' || (!inGroup && c == ':') || (inGroup && (c == ',' || c == ')'));
    }

    // After a colon, words for bands of totals: "10+ Strong Hit, 7-9 Weak
    // Hit, 6- Miss", "6 Success, 4-5 Partial Success, Else Bad Outcome".
    bool Bands(Formula& formula)
    {
        do {
            SkipBlanks();
            const size_t start = m_pos;
            TotalBand band;
            const bool otherwise = TakeWord("else");
            // A digit or a sign begins a band, so "-2 to 0 Miss" is read as one. Anything else has
            // to be a word the dice say.
            if (!otherwise && !std::isdigit(static_cast<unsigned char>(Peek())) && Peek() != '-' && Peek() != '+') {
                // A word the dice say, without a band.
                const int32_t word = Word();
                if (!IsDiceWord(word))
                    return Fail(AMBREL_TEXT("TypedNotation",
                                            "Expected a band such as \"10+\", or a word the dice say such as "
                                            "\"Critical Success\""),
                                start);
                // The parts were read before the colon, so the formula already knows whether it
                // has a pool.
                if (NeedsPool(word) && !formula.HasPool())
                    Defer(AMBREL_TEXT("TypedNotation", "\"Botch\" and \"Glitch\" go with dice that count successes"),
                          {}, start);
                formula.diceWords.push_back(word);
                SkipBlanks();
                // In a do-while, `continue` goes to the condition, so the comma after this word is
                // still taken.
                continue;
            }
            if (otherwise) {
                // "Else" is stored as a band over the whole 32-bit range.
                band.from = std::numeric_limits<int32_t>::min();
                band.to = std::numeric_limits<int32_t>::max();
            } else {
                auto v = SignedNumber(":");
                if (!v)
                    return false;
                // A number with nothing after it is a band of one total, such as "6 Success"; the
                // branches below widen one end.
                band.from = band.to = *v;
                // Tells "7-9" from "6-": a minus directly before a digit joins two ends, while any
                // other minus opens the band downwards. A negative upper end therefore needs "to",
                // as in "-3 to -1".
                const bool digitFollows =
                    m_pos + 1 < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos + 1]));
                if (Take('+')) {
                    band.to = std::numeric_limits<int32_t>::max();
                } else if (Peek() == '-' && !digitFollows) {
                    Take('-');
                    band.from = std::numeric_limits<int32_t>::min();
                } else if ((Peek() == '-' && Take('-')) || (SkipBlanks(), TakeWord("to"))) {
                    auto end = SignedNumber(":");
                    if (!end)
                        return false;
                    band.to = *end;
                    // "9-7" is deferred and stays in the list as typed; the refusal empties the
                    // formula later.
                    if (band.to < band.from)
                        Defer(AMBREL_TEXT("TypedNotation", "The band ends before it starts"), {}, start);
                }
            }
            SkipBlanks();
            band.word = Word();
            if (band.word == 0)
                return Fail(AMBREL_TEXT("TypedNotation", "Expected a word for the band, such as \"Success\""));
            formula.bands.push_back(band);
            if (formula.bands.size() > kMaxFormulaTerms)
                return Fail(AMBREL_TEXT("TypedNotation", "A set may have at most 100 bands"), start);
            SkipBlanks();
        } while (Take(','));
        // Bands come last, so whatever follows the final word without a comma is refused.
        if (!AtEnd())
            return Fail(AMBREL_TEXT("TypedNotation", "Unexpected \"%1\""), m_text.substr(m_pos, 1));
        return true;
    }

    // The longest outcome word at the reading's place, in any letter case.
    int32_t Word()
    {
        // Trying every word and keeping the longest stops a short word from cutting off a longer
        // one that begins with it. The match must end at a comma, a blank or the end of the text.
        // Returns 0 with the position unmoved when no word fits, which callers treat as no word.
        const OutcomeWord* best = nullptr;
        size_t bestLength = 0;
        for (const OutcomeWord& word : kOutcomeWords) {
            const std::string_view text = word.text;
            if (text.size() <= bestLength || m_text.size() - m_pos < text.size())
                continue;
            bool same = true;
            for (size_t i = 0; i < text.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(m_text[m_pos + i])) ==
                    std::tolower(static_cast<unsigned char>(text[i]));
            const size_t end = m_pos + text.size();
            if (same && (end == m_text.size() || m_text[end] == ',' || m_text[end] == ' ' || m_text[end] == '\t')) {
                best = &word;
                bestLength = text.size();
            }
        }
        if (!best)
            return 0;
        m_pos += bestLength;
        return best->id;
    }

    // Reads "d" with a number, "F" or "%". The number goes through KindOfSides, while the other
    // two take their sides from kDieKinds.
    bool Die(DiceTerm& term)
    {
        if (!TakeWord("d"))
            return Fail(AMBREL_TEXT("TypedNotation", "Expected a die such as \"d6\""));
        SkipBlanks();
        const size_t at = m_pos;
        if (auto sides = Digits()) {
            auto n = Limited(*sides, at, 1,
                             AMBREL_TEXT("TypedNotation", "The number of sides must be between 1 and 1000000"));
            if (!n)
                return false;
            term.sides = *n;
            term.sideKind = KindOfSides(*n);
        } else if (TakeWord("f")) {
            term.sideKind = SIDE_FUDGE;
            term.sides = kDieKinds[SIDE_FUDGE].sides;
        } else if (Take('%')) {
            term.sideKind = SIDE_D100;
            term.sides = kDieKinds[SIDE_D100].sides;
        } else {
            return Fail(AMBREL_TEXT("TypedNotation", "Expected the number of sides after \"d\""));
        }
        return true;
    }

    // Shared by all forms of keeping and dropping, so a term takes one of them: "Keep 3 Drop
    // Lowest 1" is refused as given twice. "*" is read before the die, so a conflict with it is
    // already known here and ends the reading.
    bool Keep(DiceTerm& term, TermKeep mode, const char* word, size_t start)
    {
        if (m_term.keep)
            return Twice("Keep", start);
        m_term.keep = true;
        if (term.multiply) {
            if (mode == TermKeep::Highest)
                return Fail(AMBREL_TEXT("TypedNotation", "\"*\" and \"Keep\" cannot be used together"), start);
            return Fail(AMBREL_TEXT("TypedNotation", "\"*\" and \"%1\" cannot be used together"), word, start);
        }
        auto k = Count(word, 1, AMBREL_TEXT("TypedNotation", "The count after \"%1\" must be between 1 and 1000000"));
        if (!k)
            return false;
        term.keep = static_cast<int32_t>(mode);
        term.keepCount = *k;
        return true;
    }

    // Reads the number of "Hi" or "Lo". Zero is allowed here, unlike for a count of dice to keep.
    // `flag` both turns the option on and marks it as given.
    bool Threshold(int32_t& flag, int32_t& threshold, const char* word, size_t start)
    {
        if (flag)
            return Twice(word, start);
        flag = 1;
        auto t = Count(word, 0, AMBREL_TEXT("TypedNotation", "A threshold must be between 0 and 1000000"));
        if (!t)
            return false;
        threshold = *t;
        return true;
    }

    // "Reroll 1-2 Once", "Reroll -1 to 0 Always", "r1", "ro<=2", "r<3".
    // The values of a reroll or a count: "1-2", "-1 to 0", "3", "<=2",
    // "<3", ">=5", ">4" (the open end is the die's, once it is known).
    bool ValueRange(const char* word, int64_t& from, int64_t& to)
    {
        SkipBlanks();
        const int64_t lowest = std::numeric_limits<int32_t>::min(), highest = std::numeric_limits<int32_t>::max();
        // Strict signs are turned into inclusive ends: "<3" gives up to 2 and ">4" gives from 5.
        // The ends are 64-bit because that step can leave the 32-bit range, as "<-2147483648"
        // does. The open end stays at the 32-bit limit until Check or CheckCount narrows it to the
        // die's values.
        if (Take('<') || Take('>')) {
            const bool below = m_text[m_pos - 1] == '<';
            const bool equal = Take('=');
            auto v = SignedNumber(word);
            if (!v)
                return false;
            from = below ? lowest : int64_t{*v} + (equal ? 0 : 1);
            to = below ? int64_t{*v} - (equal ? 0 : 1) : highest;
            return true;
        }
        Take('=');
        auto v = SignedNumber(word);
        if (!v)
            return false;
        // A lone number is a range of one value: "r1" covers 1 to 1.
        from = to = *v;
        // "1-2" is a range, "1 - d4" the next term.
        const bool dash =
            Peek() == '-' && m_pos + 1 < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos + 1]));
        // The dash was looked for before these blanks are skipped, so "Reroll 1 -2" rerolls 1 and
        // leaves "-2" as the formula's constant.
        SkipBlanks();
        if ((dash && Take('-')) || TakeWord("to")) {
            auto end = SignedNumber(word);
            if (!end)
                return false;
            to = *end;
        }
        return true;
    }

    // "Reroll 1-2 Once", "Reroll -1 to 0 Always", "r1", "ro<=2", "r<3".
    bool Reroll(DiceTerm& term, bool once, const char* word, size_t start)
    {
        // `once` is what the word implies: "ro" rerolls once, "r" and "Reroll" always. A trailing
        // "Once" or "Always" overrides it.
        if (term.reroll)
            return Twice("Reroll", start);
        int64_t from = 0, to = 0;
        if (!ValueRange(word, from, to))
            return false;
        // Tested on the 64-bit ends, before they are narrowed below.
        if (from > to)
            Defer(AMBREL_TEXT("TypedNotation", "The reroll range ends before it starts"), {}, start);
        SkipBlanks();
        if (TakeWord("once"))
            once = true;
        else if (TakeWord("always"))
            once = false;
        term.reroll = static_cast<int32_t>(once ? RerollRule::Once : RerollRule::Always);
        term.rerollFrom = static_cast<int32_t>(from);
        term.rerollTo = static_cast<int32_t>(to);
        return true;
    }

    // "Count >= 6", "Count 5-6", "Count <= 3", or ">=6" and "<=3" alone.
    bool Count(DiceTerm& term, const char* word, size_t start)
    {
        if (term.counts)
            return Twice("Count", start);
        // A range typed backwards, such as "Count 6-5", is not refused here; CheckCount finds it
        // empty.
        int64_t from = 0, to = 0;
        if (!ValueRange(word, from, to))
            return false;
        term.counts = 1;
        term.countFrom = static_cast<int32_t>(from);
        term.countTo = static_cast<int32_t>(to);
        return true;
    }

    // "Twice >= 10" (or "Twice 10"), "Cancel <= 1" (or "Cancel 1", "f1").
    bool PoolLimit(int32_t& flag, int32_t& value, const char* word, const char* sign, size_t start)
    {
        if (flag)
            return Twice(word, start);
        // The sign is optional and changes nothing: "Twice 10" and "Twice >= 10" store the same
        // value.
        SkipBlanks();
        TakeWord(sign);
        auto v = SignedNumber(word);
        if (!v)
            return false;
        flag = 1;
        value = *v;
        return true;
    }

    // Reads "Min" or "Max" with a signed number, since a die with a constant can show negative
    // values. That the two agree is left to Check, as either may come first.
    bool Bound(int32_t& flag, int32_t& value, const char* word, size_t start)
    {
        if (flag)
            return Twice(word, start);
        flag = 1;
        auto v = SignedNumber(word);
        if (!v)
            return false;
        value = *v;
        return true;
    }

    // Reads one option. The two helpers return nothing when no word of theirs is here, and false
    // when one is but what follows it cannot be read; only the first case lets the next group try.
    bool Suffix(DiceTerm& term)
    {
        const size_t start = m_pos;
        if (const auto dice = DiceSuffix(term, start))
            return *dice;
        if (const auto pooled = PoolSuffix(term, start))
            return *pooled;
        if (TakeWord("min"))
            return Bound(term.hasLeast, term.least, "Min", start);
        if (TakeWord("max"))
            return Bound(term.hasMost, term.most, "Max", start);
        return Fail(AMBREL_TEXT("TypedNotation", "Unexpected \"%1\""), m_text.substr(m_pos, 1));
    }

    // The options of the dice themselves (open-ended rules, keeping and
    // dropping, doubles, rerolls), in the order their words are told apart;
    // nothing where the text holds none of them.
    std::optional<bool> DiceSuffix(DiceTerm& term, size_t start)
    {
        if (Take('!')) {
            // "!" is "Hi" with the value worked out, so the two exclude each other in either
            // order.
            if (m_term.bang || term.openHigh)
                return Twice("Hi", start);
            m_term.bang = true;
            term.openHigh = 1;
            // The threshold includes the constant on each die: "d6!" opens at 6 and "(d6 + 1)!" at
            // 7. With "(d6 - 10)!" it would be -4, which is refused below.
            term.high = TopValue(term);
            // As "Hi" with that value: Ambrel writes it so, and must read it back.
            if (term.high < 0 || static_cast<uint32_t>(term.high) > kMaxDialogNumber)
                Defer(AMBREL_TEXT("TypedNotation", "A threshold must be between 0 and 1000000"), {}, start);
            return true;
        }
        // "Highest" may be left out: "Keep 3" and "Keep Highest 3" are the same. "Drop" has no
        // such default and must name its end.
        if (TakeWord("keep")) {
            SkipBlanks();
            if (TakeWord("lowest"))
                return Keep(term, TermKeep::Lowest, "Keep Lowest", start);
            TakeWord("highest");
            return Keep(term, TermKeep::Highest, "Keep", start);
        }
        if (TakeWord("drop")) {
            SkipBlanks();
            if (TakeWord("lowest"))
                return Keep(term, TermKeep::DropLowest, "Drop Lowest", start);
            if (TakeWord("highest"))
                return Keep(term, TermKeep::DropHighest, "Drop Highest", start);
            return Fail(AMBREL_TEXT("TypedNotation", "Expected \"Lowest\" or \"Highest\" after \"Drop\""));
        }
        if (TakeWord("dbls")) {
            if (term.doubles)
                return Twice("Dbls", start);
            term.doubles = 1;
            return true;
        }
        // Longer words are tried before those they begin with: "kl" and "kh" before "k", and
        // further down "reroll" and "ro" before "r". In the other order "k" could take the start
        // of "kl 1" and leave "l 1" behind.
        if (TakeWord("kl"))
            return Keep(term, TermKeep::Lowest, "kl", start);
        if (TakeWord("kh") || TakeWord("k"))
            return Keep(term, TermKeep::Highest, "k", start);
        if (TakeWord("dl"))
            return Keep(term, TermKeep::DropLowest, "dl", start);
        if (TakeWord("dh"))
            return Keep(term, TermKeep::DropHighest, "dh", start);
        if (TakeWord("hi")) {
            if (m_term.bang)
                return Twice("Hi", start);
            return Threshold(term.openHigh, term.high, "Hi", start);
        }
        if (TakeWord("lo"))
            return Threshold(term.openLow, term.low, "Lo", start);
        if (TakeWord("reroll"))
            return Reroll(term, false, "Reroll", start);
        if (TakeWord("ro"))
            return Reroll(term, true, "ro", start);
        if (TakeWord("r"))
            return Reroll(term, false, "r", start);
        return std::nullopt;
    }

    // The options of a pool that counts successes; nothing where the text
    // holds none of them.
    std::optional<bool> PoolSuffix(DiceTerm& term, size_t start)
    {
        if (TakeWord("count"))
            return Count(term, "Count", start);
        // The sign is looked at without being taken, because ValueRange needs it to tell which end
        // is open.
        if (Peek() == '>' || Peek() == '<')
            return Count(term, "Count", start);
        if (TakeWord("twice"))
            return PoolLimit(term.hasTwice, term.twiceFrom, "Twice", ">=", start);
        if (TakeWord("pairs")) {
            if (!PoolLimit(term.hasPairs, term.pairsFrom, "Pairs", ">=", start))
                return false;
            // "Pairs" takes two numbers, as in "Pairs >= 10 Add 2", and the second is not
            // optional.
            SkipBlanks();
            if (!TakeWord("add"))
                return Fail(AMBREL_TEXT("TypedNotation", "Expected \"Add\" and a number after \"Pairs\""));
            auto add = SignedNumber("Add");
            if (!add)
                return false;
            term.pairsAdd = *add;
            return true;
        }
        if (TakeWord("cancel"))
            return PoolLimit(term.hasCancel, term.cancelTo, "Cancel", "<=", start);
        // "f" means "Cancel" when a digit follows directly, as in "f1". Any other "f" is left in
        // place for Suffix to refuse.
        if ((Peek() == 'f' || Peek() == 'F') && m_pos + 1 < m_text.size() &&
            std::isdigit(static_cast<unsigned char>(m_text[m_pos + 1])) && TakeWord("f"))
            return PoolLimit(term.hasCancel, term.cancelTo, "f", "<=", start);
        return std::nullopt;
    }

    // The highest value a die shows, for "!": its top face with the constant
    // on each die, or +1 for a Fudge die (banded after the constant).
    static int32_t TopValue(const DiceTerm& term)
    {
        if (term.Fudge())
            return 1;
        // Added as unsigned so that a huge constant wraps instead of overflowing. With at most
        // 1000000 sides such a sum lands below zero: 1000000 + 2147483647 becomes -2146483649,
        // which the range test for "!" refuses.
        return static_cast<int32_t>(static_cast<uint32_t>(term.sides) + static_cast<uint32_t>(term.eachDie));
    }

    // What cannot mean anything, refused where the term starts.
    bool Check(DiceTerm& term, size_t start)
    {
        // Each refusal here is deferred and returns as success, so one impossible term does not
        // stop the rest from being read. The first one found ends the checks for this term.
        const TermKeep keep = term.Keep();
        if (term.multiply && keep != TermKeep::All)
            return Defer(
                AMBREL_TEXT("TypedNotation", "Keeping or dropping dice adds the dice kept: it cannot go with \"*\""),
                {}, start);
        if (!CheckCount(term, start))
            return true;  // refused, the reading goes on
        if (term.hasLeast && term.hasMost && term.least > term.most)
            return Defer(AMBREL_TEXT("TypedNotation", "\"Min\" is more than \"Max\""), {}, start);
        if (term.Reroll() != RerollRule::None) {
            // "ro<=2" reads as the values of the die up to 2.
            // Compared before they are 32 bits again: a die's values can pass them.
            const auto [lowest, highest] = Values(term);
            // Narrows the range to what the die shows: "r<3" on a d6 becomes 1 to 2. "(d6 + 1) r1"
            // would run from 2 to 1, as the die shows 2 to 7, and is refused. Once `from` is not
            // above `to`, both lie between the typed ends, so they fit 32 bits again.
            const int64_t from = std::max<int64_t>(term.rerollFrom, lowest);
            const int64_t to = std::min<int64_t>(term.rerollTo, highest);
            if (from > to)
                return Defer(AMBREL_TEXT("TypedNotation", "The die shows no value in the reroll range"), {}, start);
            term.rerollFrom = static_cast<int32_t>(from);
            term.rerollTo = static_cast<int32_t>(to);
        }
        // Rerolling once does end, so "d6 ro<=6" is accepted while "d6 r<=6" is refused.
        if (term.Reroll() == RerollRule::Always && EveryValueRerolled(term))
            return Defer(AMBREL_TEXT("TypedNotation", "A reroll of every value the die shows would never end"), {},
                         start);
        return true;
    }

    // A pool's counts: what cannot mean anything is refused (deferred).
    bool CheckCount(DiceTerm& term, size_t start)
    {
        // Comes before the early return below, which would otherwise let these options through
        // without a count. False from this method means the refusal is already deferred, and Check
        // then skips its remaining tests.
        if ((term.hasTwice || term.hasCancel || term.hasPairs) && !term.counts)
            return !Defer(AMBREL_TEXT("TypedNotation", "\"Twice\", \"Cancel\" and \"Pairs\" go with \"Count\""), {},
                          start);
        if (!term.counts)
            return true;
        if (term.multiply || term.Keep() != TermKeep::All)
            return !Defer(AMBREL_TEXT("TypedNotation", "Counting successes cannot go with keeping, dropping or \"*\""),
                          {}, start);
        if (term.openLow || term.doubles)
            return !Defer(AMBREL_TEXT("TypedNotation", "Counting successes cannot go with \"Lo\" or \"Dbls\""), {},
                          start);
        // Compared before they are 32 bits again: a die's values can pass them.
        const auto [lowest, highest] = DieValueRange(term);
        // Must come before the tests of "Twice" and "Pairs", which compare with the narrowed ends.
        // If a die shows 1 to 10, "Count >= 6" becomes 6 to 10, so "Twice 10" fits and "Twice 11"
        // does not.
        const int64_t from = std::max<int64_t>(term.countFrom, lowest);
        const int64_t to = std::min<int64_t>(term.countTo, highest);
        if (from > to)
            return !Defer(AMBREL_TEXT("TypedNotation", "The die shows no value that counts"), {}, start);
        term.countFrom = static_cast<int32_t>(from);
        term.countTo = static_cast<int32_t>(to);
        if (term.hasTwice && (term.twiceFrom < term.countFrom || term.twiceFrom > term.countTo))
            return !Defer(AMBREL_TEXT("TypedNotation", "\"Twice\" must be among the values that count"), {}, start);
        // A value must not both count and cancel: with 6 to 10 counting, "Cancel 5" is allowed and
        // "Cancel 6" is refused.
        if (term.hasCancel && term.cancelTo >= term.countFrom)
            return !Defer(AMBREL_TEXT("TypedNotation", "\"Cancel\" must be below the values that count"), {}, start);
        if (term.hasPairs && (term.pairsFrom < term.countFrom || term.pairsFrom > term.countTo))
            return !Defer(AMBREL_TEXT("TypedNotation", "\"Pairs\" must be among the values that count"), {}, start);
        if (term.hasPairs && (term.openHigh || term.Reroll() == RerollRule::Always))
            return !Defer(AMBREL_TEXT("TypedNotation", "\"Pairs\" cannot go with dice that add dice"), {}, start);
        if (term.hasCancel && term.cancelTo < lowest)
            return !Defer(AMBREL_TEXT("TypedNotation", "The die shows no value that cancels"), {}, start);
        return true;
    }

    // The values a die of the term shows before its least and most.
    static std::pair<int64_t, int64_t> Values(const DiceTerm& term)
    {
        // A Fudge die keeps -1 to 1 whatever its constant; on other dice the constant shifts both
        // ends, so "(d6 - 2)" shows -1 to 4.
        if (term.Fudge())
            return {-1, 1};
        return {1 + int64_t{term.eachDie}, int64_t{term.sides} + term.eachDie};
    }

    // Takes in a die with a single value too: "d1 r1" would reroll without end.
    static bool EveryValueRerolled(const DiceTerm& term)
    {
        const auto [lowest, highest] = Values(term);
        return term.rerollFrom <= lowest && term.rerollTo >= highest;
    }

    // What one term has been given, for "given twice".
    struct Given {
        bool keep = false;
        bool bang = false;
    } m_term;
    // Kept for the whole formula, unlike m_term, since a formula holds one constant however many
    // terms it has.
    bool m_constant = false;
};

}  // namespace

// The scanner fills the reading's formula in place, so a refusal has to empty it or the caller
// would see the terms read before the trouble. `refusedAt` is the place the refusal names,
// `stoppedAt` how far the reading got; they can differ, since a deferred refusal does not stop it.
FormulaReading ReadFormula(std::string_view text)
{
    FormulaReading reading;
    FormulaScanner scanner(text);
    if (!scanner.Run(reading.formula)) {
        reading.refusal = scanner.Refused();
        reading.refusedAt = scanner.RefusedAt();
        reading.stoppedAt = scanner.Position();
        reading.formula = {};
    }
    return reading;
}
