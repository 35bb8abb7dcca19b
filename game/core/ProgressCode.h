#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

/// The player's progress as a short code to type on another machine: the level of the normal
/// mode, the best endless score, the items (coins, lives, power-ups, themes and which is chosen),
/// the daily reward's streak and the achievements' counters. What is drawn at random for a level
/// (its random films, the endless bags) is left out and drawn again.
///
/// The code is letters and digits in groups of four ("1ABC-D2EF-..."), from an alphabet without
/// the letters that read like digits (I, L, O, U); typing them, lower case, spaces or no dashes
/// reads the same. Its first character is the format's version and its last four a checksum, so
/// a mistyped or altered code is refused rather than read as other progress.
class ProgressCode {
public:
    static constexpr int FORMAT_VERSION = 1;
    /// Codes longer than this (letters and digits) are not codes.
    static constexpr std::size_t MAX_SYMBOLS = 160;
    /// The item ids looked for in the saved game ("Packageable " + id).
    static constexpr int MAX_ITEM_ID = 63;

    /// Why a code is refused: each a text key for the player.
    enum class Problem { Empty, TooLong, NotACode, Mistyped, Newer, Damaged };
    static std::string_view ProblemKey(Problem problem);

    /// One value of the saved game that the code carries.
    struct Value {
        std::string key;
        bool isFloat = false;  ///< an item's quantity (stored as a float, always whole)
        int value = 0;
        friend bool operator==(const Value&, const Value&) = default;
    };
    struct Read {
        std::vector<Value> values;
        std::optional<Problem> problem;
    };

    /// The saved game's progress values, in the code's order (absent keys are left out).
    static std::vector<Value> Collect(const engine::PreferenceStore& prefs);
    /// The code of `values`.
    static std::string Encode(const std::vector<Value>& values);
    static std::string Export(const engine::PreferenceStore& prefs) { return Encode(Collect(prefs)); }
    /// The values a code holds, or why it is refused.
    static Read Decode(std::string_view code);
    /// Writes `values` into `prefs` (which the caller has cleared of the old progress).
    static void Apply(const std::vector<Value>& values, engine::PreferenceStore& prefs);
    /// The normal-mode level a code's values hold (0 when they hold none).
    static int LevelOf(const std::vector<Value>& values);

    /// The keys that are neither items nor read through an item id, in the code's order. A new key
    /// goes at the end, with a new format version.
    static const std::vector<std::string>& FixedKeys();
};
