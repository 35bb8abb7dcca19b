#include <gtest/gtest.h>

#include <string>

#include "engine/data/Utf8.h"

namespace {

struct Case {
    std::string text;
    bool valid;
};

TEST(Utf8, AcceptsWellFormedTextAndRefusesEverythingElse) {
    const Case cases[] = {
        {"", true},
        {"plain ASCII, with \r\n", true},
        {"Tiburón ¿Qué? «Ñandú»", true},
        {"\xE2\x82\xAC and \xF0\x9F\x8E\xAC", true},  // euro sign, clapper board
        {"\xF4\x8F\xBF\xBF", true},                   // U+10FFFF
        {"Tibur\xF3n", false},                        // Windows-1252 accent
        {"\x80", false},                              // stray continuation byte
        {"\xC3", false},                              // truncated at the end
        {"\xE2\x82", false},
        {"\xC3(", false},                 // continuation missing
        {"\xC0\xAF", false},              // overlong "/"
        {"\xE0\x80\xAF", false},          // overlong in three bytes
        {"\xED\xA0\x80", false},          // surrogate
        {"\xF4\x90\x80\x80", false},      // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},  // five-byte form
        {"\xFF", false},
        // Long ASCII runs are stepped over several bytes at a time: what follows them still counts.
        {"0123456\xFF", false},
        {"01234567\xFF", false},
        {"0123456789abcde\xFF" "0123456789abcdef", false},
        {"0123456789abcdef\xC3", false},
        {"0123456\xC3\xB3" "89abcdef0123456789", true},  // a letter across the eighth byte
        {"0123456789abcdef0123456789abcdef\xE2\x82\xAC", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
        EXPECT_EQ(engine::ScanUtf8(c.text).invalidBytes == 0, c.valid) << testing::PrintToString(c.text);
    }
}

TEST(Utf8, ScanCountsAccentedLettersAndBadBytes) {
    const auto scan = engine::ScanUtf8("Tibur\xC3\xB3n, \xE2\x82\xAC, Tibur\xF3n \xC3(");
    EXPECT_EQ(scan.multiByte, 2u);
    EXPECT_EQ(scan.invalidBytes, 2u);
}

TEST(Utf8, Windows1252TextComesOutAsUtf8) {
    EXPECT_EQ(engine::Windows1252ToUtf8("Tibur\xF3n \xBFQu\xE9? \xD1" "and\xFA"), "Tiburón ¿Qué? Ñandú");
    EXPECT_EQ(engine::Windows1252ToUtf8("\x80 \x85 \x93x\x94 \x9F"), "€ … “x” Ÿ");
    EXPECT_EQ(engine::Windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(engine::Windows1252ToUtf8("plain\r\n"), "plain\r\n");
    EXPECT_TRUE(engine::IsValidUtf8(engine::Windows1252ToUtf8(std::string("\x00\x7F\xA0\xFF", 4))));
}

}  // namespace
