/*
 * Checks that control characters become question marks and that text over 300 bytes is cut.
 */
#include <gtest/gtest.h>

#include "engine/util/Printable.h"

namespace {

TEST(PrintableTest, ControlCharactersCannotBreakALogLine) {
    EXPECT_EQ(engine::Printable("levels.0"), "levels.0");
    // The explicit length 8 carries the text past its embedded null byte.
    EXPECT_EQ(engine::Printable(std::string("a\nb\rc\0d\x7f", 8)), "a?b?c?d?");
    EXPECT_EQ(engine::Printable("caf\xc3\xa9"), "caf\xc3\xa9");  // UTF-8 passes
}

TEST(PrintableTest, LongTextIsCut) {
    EXPECT_EQ(engine::Printable(std::string(300, 'x')), std::string(300, 'x'));
    EXPECT_EQ(engine::Printable(std::string(301, 'x')), std::string(300, 'x') + "...");
}

}  // namespace
