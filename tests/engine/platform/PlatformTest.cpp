/*
 * Exercises the platform service through a test world: which language it reports, which addresses
 * it hands to an opener, which desktop programs it starts and with what arguments, how long a back
 * press lasts and what a screen capture returns. Environment changes go through a per-test scope
 * that undoes them. The desktop tests put small shell scripts on PATH in place of real programs; a
 * script writes what it received to a file, and the test waits for that file before checking it.
 * Without a desktop, the service only records the calls, and the tests read those records and the
 * captured log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/platform/Platform.h"
#include "tests/support/WorldTest.h"

namespace {

/// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    // Undoes the changes newest first, so a name set several times ends at the value it had before
    // the first Set. If LANG went from "x" to "a" to "b", the saved values are "x" and "a";
    // restoring "a" and then "x" leaves "x".
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                // The variable did not exist before. That differs from being set to an empty
                // string, so it is removed again.
                unsetenv(it->first.c_str());
            }
        }
    }
    /// nullptr unsets.
    void Set(const std::string& name, const char* value) {
        // The old value has to be copied into the list before the variable is written, because the
        // pointer from getenv may stop being valid once the environment changes.
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    // One entry for each Set call, in call order and not merged by name; an empty optional means
    // the name was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PlatformTest : public testing_support::WorldTest {
protected:
    engine::Platform& Device() { return World().Service<engine::Platform>(); }
    // As a member of the derived fixture it is destroyed before the WorldTest base, so the old
    // values are back by the time the base destructor runs.
    ScopedEnvironment env;
};

// One row of locale settings and the language it must give. nullptr leaves a variable unset, which
// is kept apart from an empty string.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

// LC_ALL is asked before LC_MESSAGES, and that before LANG; the first one with text in it decides
// alone. What stands before the territory, encoding or modifier counts, in lower case, so "ES_es"
// gives "es". A name that is not two letters, such as "spanish" or "e1", falls back to "en".
TEST_F(PlatformTest, DeviceLanguageFollowsLocalePrecedence) {
    const LocaleCase cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "es_ES.UTF-8", "es"},
        {nullptr, "es_ES.UTF-8", "en_US.UTF-8", "es"},
        {"en_GB.UTF-8", "es_ES.UTF-8", "es_ES.UTF-8", "en"},
        {"es_MX", nullptr, "en_US", "es"},
        {"", "", "es_AR.UTF-8", "es"},        // set but empty counts as unset
        {"C", nullptr, "es_ES.UTF-8", "en"},  // the first one set decides, even when it names no language
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "ES_es", "es"},
        {nullptr, nullptr, "es@euro", "es"},
        {nullptr, nullptr, "fr", "fr"},
        {nullptr, nullptr, "spanish", "en"},
        {nullptr, nullptr, "e1_ES", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "(unset)") + " LC_MESSAGES=" +
                     (c.lcMessages ? c.lcMessages : "(unset)") + " LANG=" + (c.lang ? c.lang : "(unset)"));
        // Each row sets all three, nullptr included, so it cannot inherit a value from the row
        // before or from the shell that started the tests.
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Device().DeviceLanguage(), c.expected);
    }
}

TEST_F(PlatformTest, LanguageOverrideWinsOverTheLocale) {
    env.Set("LC_ALL", "en_US.UTF-8");
    Device().SetLanguageOverride("es");
    EXPECT_EQ(Device().DeviceLanguage(), "es");
    Device().SetLanguageOverride("EN");
    EXPECT_EQ(Device().DeviceLanguage(), "en");

    // Unlike the locale variables, where "es_ES" gives "es", an override with a territory or a
    // full name is refused. Each try adds its own log line, and neither switches the language to
    // Spanish.
    Device().SetLanguageOverride("es_ES");
    Device().SetLanguageOverride("espanol");
    EXPECT_EQ(Device().DeviceLanguage(), "en");
    EXPECT_EQ(Log().Count("Ignored language"), 2);

    // An empty override hands the choice back to the locale. Setting "es" first makes the answer
    // change visibly, to the "en" of LC_ALL.
    Device().SetLanguageOverride("es");
    Device().SetLanguageOverride("");
    EXPECT_EQ(Device().DeviceLanguage(), "en");
}

TEST_F(PlatformTest, OnlyWebAddressesOpen) {
    std::vector<std::string> handed;
    // Takes the place of the desktop. The lambda holds a reference to the list above, and its true
    // tells OpenURL that the address was opened.
    Device().SetOpener([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    // Covers other schemes in either case, a single slash, an empty host, a space, a line break,
    // an empty string and an address without a scheme.
    const char* refused[] = {"javascript:alert(1)",
                             "JavaScript:alert(1)",
                             "file:///etc/passwd",
                             "ftp://example.org/x",
                             "intent://scan/#Intent;end",
                             "http:/example.org",
                             "http://",
                             "https://a b",
                             "https://example.org/\n",
                             "",
                             "example.org"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        // Cleared for each address, so that the single log line counted below belongs to this one.
        Log().Clear();
        EXPECT_FALSE(Device().OpenURL(url));
        EXPECT_EQ(Log().Count("Refused to open"), 1);
    }
    // A refused address must neither reach the opener nor enter the record of opened addresses.
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(Device().OpenedURLs().empty());

    EXPECT_TRUE(Device().OpenURL("https://play.example/store?id=vantorflick"));
    // The scheme is matched without regard to case, but the address is passed on as written, not
    // lowered.
    EXPECT_TRUE(Device().OpenURL("HTTP://EXAMPLE.ORG"));
    EXPECT_EQ(handed, (std::vector<std::string>{"https://play.example/store?id=vantorflick", "HTTP://EXAMPLE.ORG"}));
    EXPECT_EQ(Device().OpenedURLs(), handed);
}

TEST_F(PlatformTest, OpenerFailureIsReported) {
    // The address itself is acceptable here, so the false can only come from the opener and must
    // be passed through.
    Device().SetOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Device().OpenURL("https://example.org"));
}

TEST_F(PlatformTest, WithoutADesktopTheDefaultOpenerOnlyRecords) {
    // Both display variables have to go, since the machine running the tests may have either. The
    // call then counts as a success although nothing is started.
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    EXPECT_TRUE(Device().OpenURL("https://example.org"));
    EXPECT_EQ(Device().OpenedURLs(), std::vector<std::string>{"https://example.org"});
}

/// A desktop whose xdg-open is a script that writes down the arguments it was given.
class DesktopOpenerTest : public PlatformTest {
protected:
    // Switches the service from recording to starting programs, then narrows PATH to a folder of
    // the test's own. A program is found only if the test installs it there, which is also why the
    // scripts call mv and cat by full path.
    DesktopOpenerTest() {
        Device().UseDesktopOpener();
        Device().UseDesktopPrograms();
        bin = Runtime().DataDir() / "bin";
        std::filesystem::create_directories(bin);
        env.Set("DISPLAY", ":99");
        env.Set("PATH", bin.c_str());
        env.Set("VF_OPENER_OUT", (Runtime().DataDir() / "args.txt").c_str());
    }
    // The script writes the argument count and the first argument on separate lines. It fills a
    // temporary file and renames it, so a test that sees args.txt sees it whole.
    void InstallFakeOpener() {
        const auto script = bin / "xdg-open";
        // The unnamed stream closes at the end of this statement, so the script is complete and no
        // longer open for writing when it is started.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$VF_OPENER_OUT.tmp\"\n"
                                 "/bin/mv \"$VF_OPENER_OUT.tmp\" \"$VF_OPENER_OUT\"\n";
        chmod(script.c_str(), 0755);
    }
    std::filesystem::path bin;
};

TEST_F(DesktopOpenerTest, AddressReachesXdgOpenAsOneArgumentWithoutAShell) {
    InstallFakeOpener();
    // A shell would split this, run the command substitution and start a second command.
    const std::string url = "https://example.org/?a=1;touch${IFS}pwned&b=$(id)'\"` x";
    // The same address up to the space. With the space it would be refused before a program
    // starts, so this form is delivered and the longer one serves the refusal check at the end.
    const std::string quoted = "https://example.org/?a=1;touch${IFS}pwned&b=$(id)'\"`";
    ASSERT_TRUE(Device().OpenURL(quoted));

    const auto out = Runtime().DataDir() / "args.txt";
    // The opener is a separate process, so its file may appear after OpenURL has returned. On a
    // timeout both lines read as empty strings and the checks fail instead of hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(out);
    std::string count;
    std::string argument;
    std::getline(in, count);
    std::getline(in, argument);
    // A count of 1 with unchanged text shows that nothing in the address was split, expanded or
    // run.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, quoted);
    EXPECT_FALSE(std::filesystem::exists(Runtime().DataDir() / "pwned"));
    EXPECT_FALSE(Device().OpenURL(url)) << "a space is refused before any program starts";
    Step();  // reaps the finished opener
}

TEST_F(DesktopOpenerTest, MissingXdgOpenFailsWithALogLine) {
    // Nothing was installed in the folder on PATH, so the start itself fails, and the caller must
    // learn it from the result as well as from the log.
    EXPECT_FALSE(Device().OpenURL("https://example.org"));
    EXPECT_TRUE(Log().Contains("Could not start xdg-open"));
}

/// A fake desktop program that writes its arguments, one a line, and then its standard input
/// into a file named after it, through a temporary file so that a reader sees all or nothing.
void InstallRecordingProgram(const std::filesystem::path& bin, const std::string& name) {
    const auto script = bin / name;
    // cat copies until the input ends, so the file gets its final name only after the whole input
    // has arrived.
    std::ofstream(script) << "#!/bin/sh\nout=\"$VF_PROGRAM_OUT/" << name << "\"\n"
                          << "printf '%s\\n' \"$#\" \"$@\" > \"$out.tmp\"\n"
                          << "/bin/cat >> \"$out.tmp\"\n"
                          << "/bin/mv \"$out.tmp\" \"$out\"\n";
    chmod(script.c_str(), 0755);
}

// Polls every 5 ms for up to ten seconds, then returns the whole content with its line breaks. If
// the file never appears the result is an empty string, so the caller's comparison fails instead
// of the test hanging.
std::string WaitForFile(const std::filesystem::path& file) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DesktopOpenerTest, ClipboardFilesAndNotificationsReachTheirProgramsAsGiven) {
    env.Set("VF_PROGRAM_OUT", Runtime().DataDir().c_str());
    for (const char* name : {"xclip", "xdg-open", "notify-send"}) InstallRecordingProgram(bin, name);
    // Command substitutions, quotes, a semicolon and a line break: a shell anywhere on the way
    // would change this text.
    const std::string text = "Guess it! $(id) `id` ; rm -rf ~ 'quoted' \"double\"\nsecond line";
    ASSERT_TRUE(Device().CopyTextToClipboard(text));
    // Two arguments, one a line after their count, then the text as it came through standard
    // input, with no line break added.
    EXPECT_EQ(WaitForFile(Runtime().DataDir() / "xclip"), "2\n-selection\nclipboard\n" + text);

    // The space in the name would turn the count into 2 if the path were split.
    const auto picture = Runtime().DataDir() / "shot 1.png";
    std::ofstream(picture) << "png";
    ASSERT_TRUE(Device().OpenFile(picture));
    EXPECT_EQ(WaitForFile(Runtime().DataDir() / "xdg-open"), "1\n" + picture.string() + "\n");
    EXPECT_FALSE(Device().OpenFile(Runtime().DataDir() / "missing.png"));

    // The title looks like an option. The "--" before it ends option parsing, so it arrives as a
    // title; the count of 4 is the app name, "--", title and body.
    ASSERT_TRUE(Device().ShowDesktopNotification("-t 0 Lives", "Back; $(id)"));
    EXPECT_EQ(WaitForFile(Runtime().DataDir() / "notify-send"),
              "4\n--app-name=Vantor Flick\n--\n-t 0 Lives\nBack; $(id)\n");
    EXPECT_FALSE(std::filesystem::exists(Runtime().DataDir() / "pwned"));
    Step();
}

TEST_F(DesktopOpenerTest, AProgramThatLeavesWithoutReadingItsInputDoesNotEndTheGame) {
    const auto script = bin / "xclip";
    // This program exits at once, while the text sent to it is 1 << 20, or 1,048,576 bytes.
    // Writing to a pipe without a reader raises SIGPIPE, whose default action ends the process, so
    // getting past the call is part of the check.
    std::ofstream(script) << "#!/bin/sh\nexit 0\n";
    chmod(script.c_str(), 0755);
    // More than a pipe holds, so the write meets the closed pipe.
    EXPECT_TRUE(Device().CopyTextToClipboard(std::string(1 << 20, 'x')));
    Step();
}

TEST_F(PlatformTest, WithoutADesktopProgramsAreOnlyRecorded) {
    EXPECT_TRUE(Device().ShowDesktopNotification("Title", "Body"));
    // ASSERT stops the test when nothing was recorded, because front() on an empty list is
    // undefined.
    ASSERT_EQ(Device().StartedPrograms().size(), 1u);
    EXPECT_EQ(Device().StartedPrograms().front().arguments,
              (std::vector<std::string>{"notify-send", "--app-name=Vantor Flick", "--", "Title", "Body"}));
}

/// Notes what the back key read during the frame.
class BackProbe : public engine::Component {
public:
    std::vector<bool> seen;

protected:
    // Reads the key from inside the update, since a check between steps cannot tell what a frame
    // saw.
    void OnUpdate() override { seen.push_back(GetWorld().Service<engine::Platform>().BackPressed()); }
};

TEST_F(PlatformTest, BackPressLastsForTheFrameItLandsIn) {
    BackProbe* probe = nullptr;
    LoadScene("Probe", [&](engine::Scene& scene) { probe = &scene.CreateObject("Probe").AddComponent<BackProbe>(); });
    Step();
    // Pressed between two frames: readable at once, and it must still be there when the next
    // update runs.
    Device().PressBack();
    EXPECT_TRUE(Device().BackPressed());
    // With the step before the press, three frames have run. The first of these two sees the press
    // and the second no longer does, hence false, true, false.
    Step(2);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(Device().BackPressed());
}

TEST_F(PlatformTest, ScreenCaptureGivesTheFrontEndsPixelsOrNothing) {
    EXPECT_TRUE(Device().CaptureScreen().Empty()) << "headless: no screen";

    // Two pixels in one row at four bytes each: red, then blue, 8 bytes in all.
    engine::ScreenPixels frame{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    // Captures the frame by reference, so assigning to it later changes what the next capture
    // returns without setting a new source.
    Device().SetScreenCapture([&] { return frame; });
    const auto captured = Device().CaptureScreen();
    EXPECT_EQ(captured.width, 2);
    EXPECT_EQ(captured.height, 1);
    EXPECT_EQ(captured.rgba, frame.rgba);

    frame = engine::ScreenPixels{};
    EXPECT_TRUE(Device().CaptureScreen().Empty());
    EXPECT_TRUE(Log().Entries().empty()) << "no frame yet is not an error";

    // 3 x 3 pixels at 4 bytes need 36 bytes, so 8 do not fit the stated size. The result is empty
    // as before, but this time it is logged.
    frame = engine::ScreenPixels{3, 3, std::vector<std::uint8_t>(8)};
    EXPECT_TRUE(Device().CaptureScreen().Empty());
    EXPECT_TRUE(Log().Contains("Screen capture gave 8 bytes for 3x3 pixels"));
}

}  // namespace
