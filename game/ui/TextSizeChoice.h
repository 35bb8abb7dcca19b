#pragma once

/// The player's text size: normal or large. Kept in the saved game and applied to every label
/// through the screen's text scale; a label that would overflow its box at the large size is drawn
/// as large as still fits.
class TextSizeChoice {
public:
    /// Saved-game key: 1 for large text, 0 (or absent) for normal.
    static constexpr const char* LARGE_TEXT = "STXTL";
    static constexpr float LargeScale = 1.25f;

    static bool Large();
    /// Stores the choice and applies it at once.
    static void SetLarge(bool large);
    /// Applies the stored choice (at start-up, and after the saved game was reset).
    static void Apply();
};
