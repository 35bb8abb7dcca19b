/*
 * Pins down what the manifest parser accepts and refuses by feeding it short texts and comparing
 * entries and problem texts word for word. The parsing tests pass "m" as the source name, which is
 * why the expected problems open with "m line". Since the texts are compared exactly, rewording a
 * message in the parser means changing it here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EmojiManifest.h"

namespace {

TEST(EmojiManifestTest, ReadsIdsAndCodePointsSkippingCommentsAndBlankLines) {
    const auto manifest = EmojiManifest::Parse("# pictures\n\njaws_shark 1F988\r\nfamily 1F468-200D-1F469\n", "m");
    EXPECT_TRUE(manifest.Problems().empty());
    ASSERT_EQ(manifest.Entries().size(), 2u);
    const EmojiEntry* family = manifest.Find("family");
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->codes, (std::vector<std::uint32_t>{0x1F468, 0x200D, 0x1F469}));
    EXPECT_EQ(family->line, 4u);
    EXPECT_EQ(manifest.Find("jaws_shark")->codes, std::vector<std::uint32_t>{0x1F988});
    EXPECT_EQ(manifest.Find("no_such_id"), nullptr);
}

TEST(EmojiManifestTest, EachBadLineIsOneProblemAndTheGoodLinesStillCount) {
    // The edge values matter: 110000 is one past the last Unicode code point, D800 is a surrogate,
    // and a trailing "-" leaves an empty code point.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"alone", "m line 2: expected \"<id> <code points>\""},
        {"shark 1F988 extra", "m line 2: expected \"<id> <code points>\""},
        {"../shark 1F988", "m line 2: \"../shark\" is not a usable picture ID"},
        {"shark 1F98G", "m line 2: \"1F98G\" is not a list of hexadecimal code points"},
        {"shark 1F988-", "m line 2: \"1F988-\" is not a list of hexadecimal code points"},
        {"shark 110000", "m line 2: \"110000\" is not a list of hexadecimal code points"},
        {"shark D800", "m line 2: \"D800\" is not a list of hexadecimal code points"},
        {"first 2B50", "m line 2: picture ID \"first\" is listed twice"},
    };
    for (const auto& [line, problem] : cases) {
        SCOPED_TRACE(line);
        const auto manifest = EmojiManifest::Parse("first 1F3AC\n" + line + "\nlast 2B50\n", "m");
        EXPECT_EQ(manifest.Problems(), std::vector<std::string>{problem});
        EXPECT_NE(manifest.Find("first"), nullptr);
        EXPECT_NE(manifest.Find("last"), nullptr);
    }
}

TEST(EmojiManifestTest, AFileThatCannotBeReadIsOneProblem) {
    const auto manifest = EmojiManifest::Load("/no/such/FilmsObjects.manifest");
    EXPECT_TRUE(manifest.Entries().empty());
    EXPECT_EQ(manifest.Problems(),
              std::vector<std::string>{"cannot read the picture manifest /no/such/FilmsObjects.manifest"});
}

}  // namespace
