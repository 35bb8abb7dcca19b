/*
 * Checks that splitting keeps empty parts, so n separators give n + 1 parts and an empty text
 * gives one empty part.
 */
#include <gtest/gtest.h>

#include "engine/util/Split.h"

namespace {

TEST(SplitTest, EveryPartBetweenSeparatorsIncludingEmptyOnes) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> parts;
    };
    const Case cases[] = {
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",a,", {"", "a", ""}},
        {"", {""}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(engine::Split(c.text, ','), c.parts);
    }
}

}  // namespace
