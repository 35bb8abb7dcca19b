/*
 * Follows a challenge from catalogue text to the one on offer. A row is parsed with the stored
 * counters laid over its own, and the choice then starts at a stored index, weighs dates and
 * counters, and writes its result back. The world's preferences are therefore both input and
 * output, and its clock decides which date windows are open. Tests that loop over cases clear the
 * log or the preferences first, since both outlive a case.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/World.h"
#include "game/challenge/ChallengeCatalogue.h"
#include "tests/game/challenge/ChallengeFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using Challenge::ChallengeCatalogue;
using Challenge::ChallengeRow;
using Challenge::MonetizationType;
using challenge_testing::Catalogue;
using challenge_testing::Row;
using R = ChallengeRow;

// Parses and chooses against the world's own preferences and clock. The dated cases need that
// clock to stand at 2026-12-22 12:00: a start at 17:30 that day is then 5.5 hours ahead, and
// 2026-12-21 12:00 is yesterday.
class ChallengeCatalogueTest : public testing_support::WorldTest {
protected:
    ChallengeRow Parse(const std::string& text) { return ChallengeRow::Parse(text, World().Prefs()); }
    engine::DateTime Now() { return World().GetClock().Now(); }
    // The catalogue is a temporary that is gone when this returns, so a Choice has to keep alive
    // the rows that the tests read from it.
    ChallengeCatalogue::Choice Choose(const std::vector<std::string>& rows) {
        return ChallengeCatalogue(Catalogue(rows), World().Prefs()).ChooseCurrent(World().Prefs(), "ChallengeIndex", Now());
    }
    // The fallback -99 keeps a missing key apart from a stored 0 or -1.
    int Pref(const std::string& key) { return World().Prefs().GetInt(key, -99); }
};

TEST_F(ChallengeCatalogueTest, FieldsParseWithoutTheLocaleAndBadTextsKeepTheirMarkersWithOneLineEach) {
    struct Case {
        int field;
        std::string text;
        std::function<bool(const ChallengeRow&)> holds;
        bool logged;
    };
    // Each case changes one field of a plain row. Numbers and dates that cannot be read fall back
    // and log one line, while empty fields fall back silently and numbers out of range are held to
    // a limit silently. An unknown monetization also falls back without a line. The hours limit
    // keeps seconds within an int: 596524 * 3600 is 2147486400, just past 2147483647. Counters
    // fall back to INT_MIN rather than 0, so a failed read differs from a real count.
    const Case cases[] = {
        {R::INDEX_HOURS_LEFT, " 12 ", [](const R& r) { return r.hoursLeft == 12 && r.SecondsLeft() == 43200; }, false},
        {R::INDEX_HOURS_LEFT, "twelve", [](const R& r) { return r.hoursLeft == 0; }, true},
        {R::INDEX_HOURS_LEFT, "", [](const R& r) { return r.hoursLeft == 0; }, false},
        {R::INDEX_HOURS_LEFT, "596524", [](const R& r) { return r.hoursLeft == R::MAX_HOURS; }, false},
        {R::INDEX_HOURS_WAIT_FOR_NEXT, "-2147483647",
         [](const R& r) { return r.hoursWaitForNext == -R::MAX_HOURS; }, false},
        {R::INDEX_HOURS_WAIT_FOR_NEXT, "1.5", [](const R& r) { return r.hoursWaitForNext == 0; }, true},
        {R::INDEX_PLAYED_LEVELS, "x", [](const R& r) { return r.playedLevels == 0; }, true},
        {R::INDEX_HEARTS, "-5", [](const R& r) { return r.hearts == 0; }, false},
        {R::INDEX_SHOW_TIMES, "often", [](const R& r) { return r.showTimes == INT_MIN; }, true},
        {R::INDEX_REPEAT_FAIL, "", [](const R& r) { return r.repeatFail == INT_MIN; }, false},
        {R::INDEX_PERCENTAJE_CHEST, "", [](const R& r) { return r.percentajeChest == -30.0f; }, false},
        {R::INDEX_PERCENTAJE_CHEST, "12.5", [](const R& r) { return r.percentajeChest == 12.5f; }, false},
        {R::INDEX_PERCENTAJE_CHEST, "nan", [](const R& r) { return r.percentajeChest == -30.0f; }, true},
        {R::INDEX_DIFFICULT_MIN, "", [](const R& r) { return r.difficultMin == -2147483648.0f; }, false},
        {R::INDEX_DIFFICULT_MAX, "", [](const R& r) { return r.difficultMax == 2147483648.0f; }, false},
        {R::INDEX_DIFFICULT_MAX, "1", [](const R& r) { return r.difficultMax == 1.0f; }, false},
        {R::INDEX_DATE_ON, "2026-12-24 18:30",
         [](const R& r) { return r.hasDateOn && r.dateOn == engine::DateTime::FromParts(2026, 12, 24, 18, 30); }, false},
        {R::INDEX_DATE_ON, "2026-12-24",
         [](const R& r) { return r.hasDateOn && r.dateOn == engine::DateTime::FromParts(2026, 12, 24); }, false},
        {R::INDEX_DATE_OFF, "2027-01-06 23:59:59",
         [](const R& r) { return r.hasDateOff && r.dateOff == engine::DateTime::FromParts(2027, 1, 6, 23, 59, 59); },
         false},
        {R::INDEX_DATE_OFF, "2026-02-30", [](const R& r) { return !r.hasDateOff; }, true},
        {R::INDEX_DATE_OFF, "24/12/2026", [](const R& r) { return !r.hasDateOff; }, true},
        {R::INDEX_DATE_OFF, "2026-12-24T10:00", [](const R& r) { return !r.hasDateOff; }, true},
        {R::INDEX_DATE_OFF, "", [](const R& r) { return !r.hasDateOff; }, false},
        {R::INDEX_MONETIZATION, "ForceAds_Mix", [](const R& r) { return r.monetization == MonetizationType::ForceAds_Mix; },
         false},
        {R::INDEX_MONETIZATION, "forceads", [](const R& r) { return r.monetization == MonetizationType::Inapps; }, false},
        {R::INDEX_FILMS_GENRE_IDS, "ACTION  COMEDY",
         [](const R& r) { return r.filmsGenreIDs == std::vector<std::string>{"ACTION", "COMEDY"}; }, false},
        {R::INDEX_OBJECT_TYPE, "", [](const R& r) { return r.objectType.empty(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("field " + std::to_string(c.field) + " \"" + c.text + "\"");
        // Entries of earlier cases would be counted below if the log were not emptied before each
        // parse.
        Log().Clear();
        const ChallengeRow row = Parse(Row("c1", {{c.field, c.text}}));
        EXPECT_EQ(row.challengeID, "c1");
        EXPECT_TRUE(c.holds(row));
        EXPECT_EQ(Log().Entries().size(), c.logged ? 1u : 0u);
    }
}

TEST_F(ChallengeCatalogueTest, RowsOfAnotherLengthAndRefusedIDsAreEmptySlots) {
    // Five fields here and 31 further down: a row counts only with exactly 30.
    const std::string shortRow = "c1,TITLE,,,24";
    EXPECT_TRUE(Parse(shortRow).IsEmpty());
    EXPECT_TRUE(Log().Contains("El challenge c1,TITLE,,,24 no tiene 30 parámetros "));
    EXPECT_TRUE(Parse(Row("c1") + ",extra").IsEmpty());
    // AL, TIAC and ChallengeIndex are preference keys in their own right, and a challenge's ID
    // begins keys such as c1SHOWTC. ALX is accepted below, so AL is refused as a whole ID and not
    // as a prefix.
    for (const std::string& id : std::vector<std::string>{"", "AL", "TIAC", "ChallengeIndex", "Packageable 1", "c\n1"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Parse(Row(id)).IsEmpty());
    }
    EXPECT_FALSE(Parse(Row("ALX")).IsEmpty());
}

TEST_F(ChallengeCatalogueTest, StoredCountersOverrideTheCatalogueAndSaturate) {
    // Parsing reads the stored counters, kept under the ID plus SHOWTC or RFC, so they must be set
    // before Parse. The stored 4 wins over the row's 7, which stays available as defaultShowTimes.
    World().Prefs().SetInt("c1SHOWTC", 4);
    World().Prefs().SetInt("c1RFC", -1);
    ChallengeRow row = Parse(Row("c1", {{R::INDEX_SHOW_TIMES, "7"}}));
    EXPECT_EQ(row.showTimes, 4);
    EXPECT_EQ(row.defaultShowTimes, 7);
    EXPECT_EQ(row.repeatFail, -1);
    // Four shows are left, so it is the attempt count of -1 alone that closes the row.
    EXPECT_FALSE(ChallengeCatalogue::IsValidToActivate(row, true, Now())) << "no attempt left";

    // Show times -1 open without end: -2, -3, ...
    World().Prefs().DeleteKey("c1SHOWTC");
    World().Prefs().DeleteKey("c1RFC");
    row = Parse(Row("c1"));
    row.UpdateShowTimes();
    row.UpdateShowTimes();
    EXPECT_EQ(Pref("c1SHOWTC"), -3);
    EXPECT_TRUE(ChallengeCatalogue::IsValidToActivate(row, true, Now()));

    // One less than INT_MIN does not fit an int, and a wrap to INT_MAX would turn the count into a
    // huge positive one.
    World().Prefs().SetInt("c1SHOWTC", INT_MIN);
    World().Prefs().SetInt("c1RFC", INT_MIN);
    row = Parse(Row("c1"));
    row.UpdateShowTimes();
    row.UpdateRepeatFail();
    EXPECT_EQ(Pref("c1SHOWTC"), INT_MIN) << "held, never wrapped round";
    EXPECT_EQ(Pref("c1RFC"), INT_MIN);
}

TEST_F(ChallengeCatalogueTest, TheCurrentChallengeFollowsTheRotationTheCountersAndTheDates) {
    const std::string past = "2026-12-01 00:00";
    const std::string yesterday = "2026-12-21 12:00";
    const std::string later = "2026-12-31 00:00";
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int storedIndex;
        int held;  ///< "TIAC"
        std::string current;
        int indexAfter;
        std::string passedOver = "";
        int hoursWait = 0;
    };
    // Index 7 with three rows gives row 0, not 7 % 3 = 1. When index 1 finds b closed, c is
    // chosen, 2 is stored and b is reported as passed over; an empty slot is skipped without such
    // a report. A dated row takes the rotating row's place but leaves the stored index at 0. It
    // may do so before it opens if its start lies within the rotating row's hours: 5.5 hours ahead
    // is within 24, and the wait becomes 5, with the fraction dropped.
    const Case cases[] = {
        {"index past the catalogue wraps to the first row", {Row("a"), Row("b"), Row("c")}, 7, 0, "a", 0},
        {"a negative index reads as the first row", {Row("a"), Row("b")}, -4, 0, "a", 0},
        {"a row out of its window passes to the next",
         {Row("a"), Row("b", {{R::INDEX_DATE_OFF, yesterday}}), Row("c")}, 1, 0, "c", 2, "b"},
        {"an empty slot passes to the next qualifying row", {Row("a"), "", Row("c")}, 1, 0, "c", 2},
        {"the only row shows no more: none", {Row("a", {{R::INDEX_SHOW_TIMES, "0"}})}, 0, 0, "", -99, "a"},
        {"a show-times count that did not parse never opens", {Row("a", {{R::INDEX_SHOW_TIMES, "x"}})}, 0, 0, "", -99, "a"},
        {"a held challenge stays current past its window",
         {Row("a"), Row("b", {{R::INDEX_DATE_ON, past}, {R::INDEX_DATE_OFF, yesterday}})}, 1, 1, "b", 1},
        {"a dated row 5.5 h ahead takes the rotating row's place",
         {Row("a", {{R::INDEX_HOURS_LEFT, "24"}}), Row("xmas", {{R::INDEX_DATE_ON, "2026-12-22 17:30"}})}, 0, 0,
         "xmas", 0, "", 5},
        {"a dated row open now takes its place too",
         {Row("a"), Row("xmas", {{R::INDEX_DATE_ON, past}, {R::INDEX_DATE_OFF, later}})}, 0, 0, "xmas", 0, "", 0},
        {"a dated row beyond the rotating row's hours does not",
         {Row("a", {{R::INDEX_HOURS_LEFT, "2"}}), Row("xmas", {{R::INDEX_DATE_ON, later}})}, 0, 0, "a", 0},
        {"the held rotating row still gives way to the dated one",
         {Row("a"), Row("xmas", {{R::INDEX_DATE_ON, past}, {R::INDEX_DATE_OFF, later}})}, 0, 1, "xmas", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The choice writes to the preferences, so an index or counter left by one case would
        // steer the next.
        World().Prefs().DeleteAll();
        World().Prefs().SetInt("ChallengeIndex", c.storedIndex);
        World().Prefs().SetInt("TIAC", c.held);
        const auto choice = Choose(c.rows);
        EXPECT_EQ(choice.challenge ? choice.challenge->challengeID : "", c.current);
        // Without a current challenge the index and TIAC are not compared, so the -99 in those
        // cases is only a filler.
        if (!c.current.empty()) {
            EXPECT_EQ(Pref("ChallengeIndex"), c.indexAfter);
            EXPECT_EQ(Pref("TIAC"), 1);
            EXPECT_EQ(choice.challenge->hoursWaitForNext, c.hoursWait);
        }
        EXPECT_EQ(choice.passedOver ? choice.passedOver->challengeID : "", c.passedOver);
    }
}

}  // namespace
