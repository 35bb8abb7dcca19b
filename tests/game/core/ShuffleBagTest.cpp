/*
 * Checks ShuffleBag, which draws table rows in random passes without repeats and holds recently
 * played rows back when a new pass opens. Draw takes the table's keys, a random source and a
 * filter by row index, and returns an index or nothing. Save and Parse carry the pass and the
 * recent keys across restarts, so several tests replace the bag by its own saved text between
 * draws. Random sources get fixed seeds, which keeps the runs repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/ShuffleBag.h"

namespace {

std::vector<std::string> Keys(std::size_t count, const std::string& prefix = "o") {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

// The views point into the strings of the given vector, which therefore has to outlive them and
// stay unchanged.
std::vector<std::string_view> Views(const std::vector<std::string>& keys) {
    return {keys.begin(), keys.end()};
}

const auto kAll = [](std::size_t) { return true; };

/// `draws` rows' keys from `bag`, saved and read back after each draw when `restart` is set.
std::vector<std::string> DrawKeys(ShuffleBag& bag, const std::vector<std::string>& keys, engine::Random& random,
                                  std::size_t draws, bool restart = false) {
    std::vector<std::string> out;
    const auto views = Views(keys);
    for (std::size_t i = 0; i < draws; ++i) {
        const auto index = bag.Draw(views, random, kAll);
        EXPECT_TRUE(index);
        // A failed draw ends the list early, so the result may be shorter than asked for; callers
        // that index into it depend on its length.
        if (!index) break;
        out.push_back(keys[*index]);
        if (restart) bag = ShuffleBag::Parse(bag.Save());
    }
    return out;
}

// Repeats collapse in a set, so a pass equals the full set of keys only if no row came twice: six
// draws with one repeat give at most five keys.
std::set<std::string> AsSet(std::vector<std::string>::const_iterator from, std::size_t count) {
    return {from, from + static_cast<std::ptrdiff_t>(count)};
}

TEST(ShuffleBagTest, EachPassDrawsEveryRowOnceAndDoesNotOpenWithTheLastRowsPlayed) {
    struct Case {
        std::size_t rows;
        bool restart;  // saved and read back after every draw, as across restarts of the game
    };
    // One and two rows are the tight cases, where holding rows back must give way so that a pass
    // can still be completed.
    const Case cases[] = {{1, false}, {2, false}, {6, false}, {12, false}, {12, true}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.restart ? " rows, restarted" : " rows"));
        const auto keys = Keys(c.rows);
        engine::Random random(static_cast<std::uint32_t>(c.rows));
        ShuffleBag bag;
        const auto drawn = DrawKeys(bag, keys, random, c.rows * 4, c.restart);
        ASSERT_EQ(drawn.size(), c.rows * 4);
        const std::set<std::string> all(keys.begin(), keys.end());
        for (std::size_t pass = 0; pass < 4; ++pass) {
            const auto start = drawn.begin() + static_cast<std::ptrdiff_t>(pass * c.rows);
            EXPECT_EQ(AsSet(start, c.rows), all) << "pass " << pass;
            // The first pass has no earlier draws to compare with.
            if (pass == 0) continue;
            // The rows played last are held back as long as there are others to play first.
            const std::size_t held = std::min(ShuffleBag::RECENT_KEPT, c.rows);
            const auto last = AsSet(start - static_cast<std::ptrdiff_t>(held), held);
            // Only as many opening draws are checked as there are rows not held back. If 5 were
            // held out of 6 rows, one row would be fresh and just the first draw checked; with all
            // rows held, nothing is.
            const std::size_t fresh = c.rows - held;
            for (std::size_t i = 0; i < std::min(fresh, held); ++i)
                EXPECT_FALSE(last.contains(*(start + static_cast<std::ptrdiff_t>(i))))
                    << "pass " << pass << " opens with " << *(start + static_cast<std::ptrdiff_t>(i));
        }
    }
}

TEST(ShuffleBagTest, ARowRefusedIsDroppedForThePassAndNoRowAtAllGivesNone) {
    const auto keys = Keys(8);
    const auto views = Views(keys);
    engine::Random random(3);
    ShuffleBag bag;
    // Odd rows cannot be played (no picture, say): each pass plays the even ones once.
    const auto even = [](std::size_t index) { return index % 2 == 0; };
    std::vector<std::size_t> drawn;
    // Four of the eight rows are playable, so 12 draws make three passes. Refused rows must not
    // use up a draw or come back as a result.
    for (int i = 0; i < 12; ++i) {
        const auto index = bag.Draw(views, random, even);
        ASSERT_TRUE(index);
        drawn.push_back(*index);
    }
    for (std::size_t pass = 0; pass < 3; ++pass) {
        const std::set<std::size_t> played(drawn.begin() + static_cast<std::ptrdiff_t>(pass * 4),
                                           drawn.begin() + static_cast<std::ptrdiff_t>(pass * 4 + 4));
        EXPECT_EQ(played, (std::set<std::size_t>{0, 2, 4, 6})) << "pass " << pass;
    }
    // With every row refused, or no rows at all, Draw has to return nothing rather than keep
    // searching.
    EXPECT_FALSE(bag.Draw(views, random, [](std::size_t) { return false; }));
    EXPECT_FALSE(ShuffleBag().Draw({}, random, kAll));
}

TEST(ShuffleBagTest, AnotherTableStartsANewPassOverItsRowsAndHoldsBackTheLastPlayed) {
    struct Case {
        const char* name;
        std::vector<std::string> after;
    };
    auto larger = Keys(6);
    for (const auto& key : Keys(6, "new")) larger.push_back(key);
    // Rows are known by key, not by index. The larger table keeps the six old keys, the smaller
    // one keeps o0 to o3, and the last has the same row count but shares no key, so a bag that
    // compared counts alone would miss the change.
    const Case cases[] = {
        {"a larger table from a bundle", larger},
        {"a smaller table", Keys(4)},
        {"as many rows, other keys", Keys(6, "x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Keys(6);
        engine::Random random(11);
        ShuffleBag bag;
        const auto first = DrawKeys(bag, before, random, 3);
        // The bag goes through its saved text, so the new table is met as it would be after a
        // restart.
        bag = ShuffleBag::Parse(bag.Save());
        const auto next = DrawKeys(bag, c.after, random, c.after.size());
        EXPECT_EQ(std::set<std::string>(next.begin(), next.end()),
                  std::set<std::string>(c.after.begin(), c.after.end()));
        // Rows just played that the new table still has do not open its pass.
        const std::set<std::string> played(first.begin(), first.end());
        // Counts the played rows that the new table still has, since they limit how many opening
        // draws can avoid them. If o1, o4 and o5 were played, the four-row table still has o1,
        // which leaves three other rows to open with.
        std::size_t stillThere = 0;
        for (const auto& key : c.after) stillThere += played.contains(key);
        for (std::size_t i = 0; i < std::min(ShuffleBag::RECENT_KEPT, c.after.size() - stillThere); ++i)
            EXPECT_FALSE(played.contains(next[i])) << next[i] << " came again at draw " << i;
    }
}

TEST(ShuffleBagTest, DamagedSavedTextStartsAFreshBag) {
    ShuffleBag good;
    engine::Random random(5);
    const auto keys = Keys(4);
    DrawKeys(good, keys, random, 2);
    const std::string saved = good.Save();
    // An intact text must come back unchanged; otherwise a parser that refused everything would
    // pass the cases below.
    ASSERT_EQ(ShuffleBag::Parse(saved).Save(), saved);

    // The text has six fields split by semicolons: format, row count, stamp, draws in the pass,
    // remaining row indexes and recent keys. Most entries break one field of a plausible text. In
    // the row past the table, the count is 4, so indexes run from 0 to 3 and 7 is refused.
    const std::string damaged[] = {
        "",
        "rubbish",
        "9;4;0;1;1,2;o1",          // a format of a later game
        "1;4;0;1;1,7;o1",          // a row past the table
        "1;4;0;1;1,1;o1",          // a row twice in one pass
        "1;4;zz;1;1;o1",           // no stamp
        "1;-4;0;1;1;o1",           // negative count
        "1;4;0;x;1;o1",            // no count of the pass's draws
        "1;4;0;1;1,,2;o1",         // an empty item
        "1;4;0;1;1;o1,,o2",        // an empty key
        "1;4;0;1;1;o1;extra",      // a field too many
        "1;4;0;1;1",               // a field too few
        "1;4000000000;0;1;1;o1",  // far more rows than any table
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        ShuffleBag bag = ShuffleBag::Parse(text);
        EXPECT_TRUE(bag.Remaining().empty());
        EXPECT_TRUE(bag.Recent().empty());
        // Four draws over four rows must give each key once, which shows that nothing of the
        // damaged pass was kept.
        const auto drawn = DrawKeys(bag, keys, random, 4);
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), std::set<std::string>(keys.begin(), keys.end()));
    }
}

TEST(ShuffleBagTest, KeysThatWouldBreakTheSavedTextAreNotKept) {
    const std::vector<std::string> keys = {"a;b", "c,d", "plain"};
    engine::Random random(2);
    ShuffleBag bag;
    // Three draws play the whole table, so "plain" is sure to be among the recent keys. The other
    // two contain the separators of the saved text and would split into wrong fields or items when
    // read back.
    DrawKeys(bag, keys, random, 3);
    const auto back = ShuffleBag::Parse(bag.Save());
    EXPECT_EQ(back.Recent(), std::vector<std::string>{"plain"});
}

}  // namespace
