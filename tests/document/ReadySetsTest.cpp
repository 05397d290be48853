// The ready documents' sets (res/templates/*.sets) as their games roll
// them: every line reads, and the outcome words a game has are the sets'
// words, with the chances counted by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "model/OutcomeWords.h"
#include "model/odds/Odds.h"
#include "support/SetOfNotation.h"

namespace {

// The notation of the set named `name` in a ready document's list.
std::optional<std::string> NotationOf(const std::string& file, const std::string& name)
{
    std::ifstream in(std::string(AMBREL_RES_DIR "/templates/") + file + ".sets");
    EXPECT_TRUE(in) << file;
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        if (line.substr(0, tab) == name)
            return line.substr(tab + 1);
    }
    return std::nullopt;
}

std::optional<double> ChanceOf(const Odds& odds, const char* word)
{
    for (const auto& [id, chance] : odds.words)
        if (std::string(OutcomeWordOf(id)->text) == word)
            return chance;
    return std::nullopt;
}

}  // namespace

TEST(ReadySets, TheGamesWordsHaveTheirChance)
{
    struct Case {
        const char* file;
        const char* set;
        const char* word;
        double chance;
    };
    const Case cases[] = {
        // Two sixes or more among the rating's dice.
        {"heist-pools", "Rating 2", "Critical Success", 1.0 / 36},
        {"heist-pools", "Rating 3", "Critical Success", 16.0 / 216},
        {"heist-pools", "Rating 4", "Critical Success", 171.0 / 1296},
        // Four or more of six dice at 1; and the others 2 to 4.
        {"cyberpunk-pools", "Pool of 6", "Glitch", 406.0 / 46656},
        {"cyberpunk-pools", "Pool of 6", "Critical Glitch", 154.0 / 46656},
        // No die at 6 or more, less those with no 1 either.
        {"d10-pools", "Classic pool of 5, difficulty 6", "Botch",
         0.5 * 0.5 * 0.5 * 0.5 * 0.5 - 0.4 * 0.4 * 0.4 * 0.4 * 0.4},
        // Five successes of five dice with ten-again, by enumeration of the chains.
        {"d10-pools", "Chronicle pool of 5", "Exceptional Success", 0.02027706},
    };
    for (const Case& c : cases) {
        const auto notation = NotationOf(c.file, c.set);
        ASSERT_TRUE(notation) << c.file << ": " << c.set;
        const Odds odds = ComputeOdds(SetOf(notation->c_str()));
        ASSERT_TRUE(odds.exact) << *notation;
        const auto chance = ChanceOf(odds, c.word);
        ASSERT_TRUE(chance) << *notation << " has no " << c.word;
        EXPECT_NEAR(*chance, c.chance, 1e-12) << *notation;
    }
}
