#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <variant>

#include "model/notation/NotationHelp.h"
#include "document/TypedNotation.h"

namespace {

// A text as the man page's source writes it: backslashes doubled, "\-" for "-".
std::string Roff(const std::string& text)
{
    std::string written;
    for (char c : text)
        written += c == '\\' ? std::string("\\\\") : c == '-' ? std::string("\\-") : std::string(1, c);
    return written;
}

}  // namespace

// Every example of the help page is notation the Roll box reads.
TEST(NotationHelp, EveryExampleReads)
{
    ASSERT_FALSE(NotationHelp::Examples().empty());
    for (const NotationHelp::Example& example : NotationHelp::Examples())
        EXPECT_TRUE(std::holds_alternative<AddRollValues>(TypedNotation::Read(example.notation))) << example.notation;
}

// The man page's DICE NOTATION section says what the help page says, in
// its order: a form added to the table is added there too.
TEST(NotationHelp, TheManPageHasTheSameText)
{
    std::ifstream file(AMBREL_MAN_DIR "/ambrel.1");
    const std::string man(std::istreambuf_iterator<char>(file), {});
    size_t at = man.find(".SH DICE NOTATION\n");
    ASSERT_NE(at, std::string::npos);
    const auto next = [&](const std::string& line) {
        const size_t found = man.find(line + "\n", at);
        EXPECT_NE(found, std::string::npos) << line;
        if (found != std::string::npos)
            at = found + line.size();
    };
    next(Roff(NotationHelp::kOpening));
    for (const NotationHelp::Example& example : NotationHelp::Examples()) {
        next(".B \"" + Roff(example.notation) + "\"");
        next(Roff(example.meaning));
    }
    next(Roff(NotationHelp::kClosing));
    EXPECT_LE(at, man.find("\n.SH ", man.find(".SH DICE NOTATION\n") + 1)) << "all within the section";
}
