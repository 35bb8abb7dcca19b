/*
 * Checks that a saved game's progress survives being turned into a typed code and back. Export
 * writes the code from a PreferenceStore, Decode yields either values or a problem, and Apply
 * writes the values into another store. The tests cover the round trip, forgiving input, the
 * reason given for each bad code and the empty save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/ProgressCode.h"

namespace {

/// A saved game with progress in it, and what a code must leave out.
void FillProgress(engine::PreferenceStore& prefs) {
    prefs.SetInt("AL", 57);
    prefs.SetInt("BSE", 31);
    prefs.SetInt("PKDR1", 4);
    prefs.SetInt("achievement_perfection", 9);
    prefs.SetFloat("Packageable 1", 1230.0f);  // coins
    prefs.SetFloat("Packageable 2", 3.0f);     // lives
    prefs.SetFloat("Packageable 5", 0.0f);     // glasses, none left
    prefs.SetFloat("Packageable 7", 1.0f);     // a theme bought
    prefs.SetInt("Packageable 7Select", 1);
    prefs.SetInt("Packageable 6Select", 0);
    prefs.SetInt("57__1", 12);  // a random film drawn for level 57: drawn again elsewhere
    prefs.SetString("BAGI", "1;3;0;0;1,2;a");
    prefs.SetString("SLANG", "Es");  // a setting
}

std::string Replace(std::string code, std::size_t at, char with) {
    code[at] = with;
    return code;
}

TEST(ProgressCodeTest, ACodeCarriesTheProgressToAnotherSavedGameAndNothingElse) {
    engine::PreferenceStore here;
    FillProgress(here);
    const std::string code = ProgressCode::Export(here);
    EXPECT_LE(code.size(), 60u) << code;
    // The dashes fall at indexes 4, 9, 14 and so on, which makes groups of four letters or digits.
    for (std::size_t i = 0; i < code.size(); ++i)
        EXPECT_TRUE((i + 1) % 5 == 0 ? code[i] == '-' : std::isalnum(static_cast<unsigned char>(code[i]))) << code;

    const auto read = ProgressCode::Decode(code);
    ASSERT_FALSE(read.problem);
    engine::PreferenceStore there;
    ProgressCode::Apply(read.values, there);
    EXPECT_EQ(ProgressCode::Collect(there), ProgressCode::Collect(here));
    // The two defaults differ on purpose: a key missing from both stores would compare -1 with -2
    // and fail instead of passing as equal.
    for (const char* key : {"AL", "BSE", "PKDR1", "achievement_perfection", "Packageable 7Select", "Packageable 6Select"})
        EXPECT_EQ(there.GetInt(key, -1), here.GetInt(key, -2)) << key;
    for (const char* key : {"Packageable 1", "Packageable 2", "Packageable 5", "Packageable 7"})
        EXPECT_EQ(there.GetFloat(key, -1.0f), here.GetFloat(key, -2.0f)) << key;
    for (const char* key : {"57__1", "BAGI", "SLANG"}) EXPECT_FALSE(there.HasKey(key)) << key;
    EXPECT_EQ(ProgressCode::LevelOf(read.values), 57);
}

TEST(ProgressCodeTest, ACodeReadsTheSameTypedInLowerCaseWithoutDashesOrWithLookAlikes) {
    engine::PreferenceStore prefs;
    FillProgress(prefs);
    const std::string code = ProgressCode::Export(prefs);
    std::string typed;
    // The code is retyped as a player might: dashes become spaces, 1 becomes a small l, 0 a small
    // o and letters go to lower case. Decode has to undo all of this before it checks the code.
    for (char c : code) {
        if (c == '-') {
            typed += ' ';
        } else if (c == '1') {
            typed += 'l';
        } else if (c == '0') {
            typed += 'o';
        } else {
            // The cast to unsigned char is needed because tolower is undefined for negative char
            // values.
            typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    const auto read = ProgressCode::Decode(typed);
    ASSERT_FALSE(read.problem) << typed;
    EXPECT_EQ(read.values, ProgressCode::Decode(code).values);
}

TEST(ProgressCodeTest, BadCodesAreRefusedWithTheirReason) {
    engine::PreferenceStore prefs;
    FillProgress(prefs);
    const std::string code = ProgressCode::Export(prefs);
    const std::size_t last = code.size() - 1;
    // A code that checks out but was written by a later game: its version symbol is 2.
    const std::string newer = [] {
        std::string body = "2ABCD";
        // This is a bitwise CRC-16 with polynomial 0x1021 and start value 0xFFFF, highest bit
        // first. It must match the checksum ProgressCode uses, or the code would be refused as
        // mistyped before its version mattered.
        std::uint16_t crc = 0xFFFF;
        for (char c : body) {
            crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(c) << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
        // The 32 symbols leave out I, L, O and U. The checksum goes in four bits at a time,
        // highest first, so it uses the first 16 symbols and reads as plain hex: 0x1A2F would
        // append "1A2F".
        const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
        for (int shift = 12; shift >= 0; shift -= 4) body += alphabet[(crc >> shift) & 0xF];
        return body;
    }();
    using P = ProgressCode::Problem;
    struct Case {
        const char* name;
        std::string code;
        P problem;
    };
    // Index 6 lies in the second group and is not a dash. Where the code may already hold the
    // replacement character, another is chosen so that the text really changes.
    const Case cases[] = {
        {"one character changed", Replace(code, 6, code[6] == 'A' ? 'B' : 'A'), P::Mistyped},
        {"the checksum changed", Replace(code, last, code[last] == '3' ? '4' : '3'), P::Mistyped},
        {"two neighbours swapped", [&] {
             // Swapping two equal neighbours would leave a valid code, so in that case a character
             // is replaced instead.
             std::string swapped = code;
             std::swap(swapped[2], swapped[3]);
             return swapped == code ? Replace(code, 2, 'Z') : swapped;
         }(),
         P::Mistyped},
        {"truncated", code.substr(0, code.size() - 5), P::Mistyped},
        {"a symbol too many", code + "7", P::Mistyped},
        {"empty", "", P::Empty},
        {"only dashes and spaces", " - -  ", P::Empty},
        {"far too long", std::string(400, 'A'), P::TooLong},
        {"a character no code has", Replace(code, 1, '#'), P::NotACode},
        {"too short to be one", "1AB", P::Mistyped},
        {"from a newer version", newer, P::Newer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ProgressCode::Decode(c.code);
        ASSERT_TRUE(read.problem) << c.code;
        EXPECT_EQ(*read.problem, c.problem) << c.code;
        // A refused code must yield no values, so a caller cannot apply part of one.
        EXPECT_TRUE(read.values.empty());
        EXPECT_FALSE(ProgressCode::ProblemKey(*read.problem).empty());
    }
}

TEST(ProgressCodeTest, AnEmptySavedGameGivesACodeOfNoProgress) {
    engine::PreferenceStore prefs;
    // A save without progress still exports a code that decodes without a problem, unlike empty
    // text, which is refused as Empty.
    const auto read = ProgressCode::Decode(ProgressCode::Export(prefs));
    ASSERT_FALSE(read.problem);
    EXPECT_TRUE(read.values.empty());
    EXPECT_EQ(ProgressCode::LevelOf(read.values), 0);
}

}  // namespace
