/*
 * Follows the text size choice from the preferences to the scale of the whole screen, for a
 * missing, a stored and a deleted value.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIScreen.h"
#include "game/ui/TextSizeChoice.h"
#include "tests/support/WorldTest.h"

namespace {

using TextSizeChoiceTest = testing_support::WorldTest;

TEST_F(TextSizeChoiceTest, TheStoredSizeScalesEveryLabelAndAResetGoesBackToNormal) {
    auto& screen = World().Service<engine::UIScreen>();
    TextSizeChoice::Apply();
    EXPECT_FALSE(TextSizeChoice::Large());
    EXPECT_FLOAT_EQ(screen.TextScale(), 1.0f);

    // Stores the choice and changes the scale at once, with no separate Apply().
    TextSizeChoice::SetLarge(true);
    EXPECT_EQ(World().Prefs().GetInt(TextSizeChoice::LARGE_TEXT), 1);
    EXPECT_FLOAT_EQ(screen.TextScale(), TextSizeChoice::LargeScale);

    World().Prefs().DeleteAll();
    // Reads the emptied store again, and a missing choice counts as normal size.
    TextSizeChoice::Apply();
    EXPECT_FLOAT_EQ(screen.TextScale(), 1.0f);
}

}  // namespace
