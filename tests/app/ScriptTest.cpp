/*
 * Feeds script text to the parser and checks either the commands it yields or the exact error
 * message. Parse and Load both return a variant, holding a Script on success and a string on
 * failure, so each test first checks which one it got and then reads it. Nothing is executed here:
 * commands are only compared by kind, name, point, seconds and line.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/Script.h"

namespace {

using Kind = app::ScriptCommand::Kind;

// Eleven lines give nine commands, because the comment and the blank line yield none.
TEST(ScriptTest, ReadsEveryCommand) {
    const auto parsed = app::Script::Parse(
        "# a comment\n"
        "\n"
        "tap Answer2\n"
        "tap Store Button\n"
        "  tap 360 640.5  \n"
        "wait 0.25\n"
        "screenshot level-1_done\n"
        "key back\n"
        "clock -90.5\n"
        "type 1AB2-CD3E  \n"
        "quit\n",
        "play.txt");
    // The streamed message is evaluated only when the assertion fails, so std::get<std::string>
    // does not throw on a good parse.
    ASSERT_TRUE(std::holds_alternative<app::Script>(parsed)) << std::get<std::string>(parsed);
    const auto& commands = std::get<app::Script>(parsed).Commands();
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].kind, Kind::TapObject);
    EXPECT_EQ(commands[0].name, "Answer2");
    EXPECT_EQ(commands[0].line, 3);
    // An object name may contain spaces: everything after "tap" is one name unless it reads as two
    // numbers.
    EXPECT_EQ(commands[1].name, "Store Button");
    EXPECT_EQ(commands[2].kind, Kind::TapPoint);
    EXPECT_EQ(commands[2].point, (engine::Vector2{360.0f, 640.5f}));
    EXPECT_EQ(commands[3].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[3].seconds, 0.25);
    EXPECT_EQ(commands[4].kind, Kind::Screenshot);
    EXPECT_EQ(commands[4].name, "level-1_done");
    EXPECT_EQ(commands[5].kind, Kind::Back);
    EXPECT_EQ(commands[6].kind, Kind::Clock);
    // Unlike a wait, a clock move may be negative, which turns the clock back.
    EXPECT_DOUBLE_EQ(commands[6].seconds, -90.5);
    EXPECT_EQ(commands[7].kind, Kind::Type);
    // The spaces at the end of the line are not part of the typed text.
    EXPECT_EQ(commands[7].name, "1AB2-CD3E");
    EXPECT_EQ(commands[8].kind, Kind::Quit);
    EXPECT_TRUE(std::get<app::Script>(parsed).TakesScreenshots());
}

TEST(ScriptTest, ABadLineIsNamedByItsNumber) {
    // Some arguments are numbers and still refused: "nan" and -1 are no length of time to wait,
    // and 1e300 is finite but far beyond the clock's range. File names may not contain a slash or
    // begin with a dot, which keeps a screenshot inside its folder.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 3", "play.txt:2: unknown command 'jump'"},
        {"tap", "play.txt:2: tap needs an object name or x and y"},
        {"wait", "play.txt:2: wait needs one number of seconds, 0 or more"},
        {"wait -1", "play.txt:2: wait needs one number of seconds, 0 or more"},
        {"wait soon", "play.txt:2: wait needs one number of seconds, 0 or more"},
        {"wait nan", "play.txt:2: wait needs one number of seconds, 0 or more"},
        {"wait 1 2", "play.txt:2: wait needs one number of seconds, 0 or more"},
        {"screenshot", "play.txt:2: screenshot needs one file name of letters, digits, '-', '_' and '.'"},
        {"screenshot ../../etc/x", "play.txt:2: screenshot needs one file name of letters, digits, '-', '_' and '.'"},
        {"screenshot .hidden", "play.txt:2: screenshot needs one file name of letters, digits, '-', '_' and '.'"},
        {"screenshot a b", "play.txt:2: screenshot needs one file name of letters, digits, '-', '_' and '.'"},
        {"key enter", "play.txt:2: key knows only 'key back'"},
        {"quit now", "play.txt:2: quit takes nothing after it"},
        {"type", "play.txt:2: type needs the text to type"},
        {"clock", "play.txt:2: clock needs one number of seconds to move the clock by (within 100 years)"},
        {"clock later", "play.txt:2: clock needs one number of seconds to move the clock by (within 100 years)"},
        {"clock 1e300", "play.txt:2: clock needs one number of seconds to move the clock by (within 100 years)"},
    };
    for (const auto& [line, message] : cases) {
        // The first line is good and the third is never reached.
        const auto parsed = app::Script::Parse("wait 1\n" + line + "\njump\n", "play.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
        EXPECT_EQ(std::get<std::string>(parsed), message);
    }
}

TEST(ScriptTest, AMissingFileIsReported) {
    const auto loaded = app::Script::Load("/no/such/script.txt");
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    EXPECT_EQ(std::get<std::string>(loaded), "cannot read the script '/no/such/script.txt'");
}

}  // namespace
