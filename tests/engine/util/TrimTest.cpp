/*
 * Checks that trimming takes only the listed characters, only from the two ends, and may leave
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/util/Trim.h"

namespace {

TEST(TrimTest, OnlyTheGivenCharactersGoAndOnlyAtTheEnds) {
    struct Case {
        std::string_view text;
        std::string_view characters;
        std::string_view trimmed;
    };
    // The second case keeps its tab and line end because its set holds just a space.
    const Case cases[] = {
        {"  12 ", " ", "12"},
        {"\t12\r\n", " ", "\t12\r\n"},
        {"\t12\r\n", " \t\r\n", "12"},
        {" 1 2 ", " ", "1 2"},
        {"   ", " ", ""},
        {"", " ", ""},
        {"12", " ", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(engine::Trim(c.text, c.characters), c.trimmed);
    }
}

}  // namespace
