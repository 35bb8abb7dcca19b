/*
 * Checks how messages are escaped and cut before they reach a sink, and which lines a capture
 * keeps. The log is global, so the fixture registers its sink on construction and takes it off
 * again on destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"

namespace {

/// Captures the lines written while it lives, with the echo to stderr off.
class LogTest : public ::testing::Test {
protected:
    LogTest() {
        engine::Log::SetEcho(false);
        engine::Log::AddSink(sink_);
    }
    ~LogTest() override {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetEcho(true);
    }
    // Clearing first makes entry 0 the message just written; at() throws if no line reached the
    // sink.
    std::string Written(const std::string& message) {
        sink_->Clear();
        engine::Log::Warning(message, "test");
        return sink_->Entries().at(0).message;
    }
    std::shared_ptr<engine::CaptureSink> sink_ = std::make_shared<engine::CaptureSink>();
};

TEST_F(LogTest, ALineBreakOrControlCharacterInAValueStaysOnTheLine) {
    EXPECT_EQ(Written("cell \"a\nb\r\n\tc\x1B[31m\x7F\" ¿ñ?"), "cell \"a\\nb\\r\\n\\tc\\x1B[31m\\x7F\" ¿ñ?");
    // The length is given because a string built from the bare literal would end at the NUL.
    EXPECT_EQ(Written(std::string("nul \0 byte", 10)), "nul \\x00 byte");
}

TEST_F(LogTest, ALongMessageIsCutOnACharacterBoundarySayingHowMuchIsLeftOut) {
    EXPECT_EQ(Written(std::string(2000, 'a')), std::string(2000, 'a')) << "up to the limit nothing is cut";
    const std::string huge = "x" + std::string(5'000'000, 'b');
    // Of 5,000,001 bytes 2,000 are kept, which leaves 4,998,001.
    EXPECT_EQ(Written(huge), "x" + std::string(1999, 'b') + "... (4998001 more bytes)");
    // A two-byte letter across the limit goes whole into the cut part.
    const std::string accented = std::string(1999, 'a') + "ñ" + "tail";
    // The text has 1999 + 2 + 4 = 2005 bytes. Byte 2000 is the first half of the letter, so only
    // 1999 are kept and 6 are reported.
    EXPECT_EQ(Written(accented), std::string(1999, 'a') + "... (6 more bytes)");
}

TEST_F(LogTest, ACaptureKeepsTheWarningsAndErrorsWrittenWhileItLives) {
    engine::LogCapture capture;
    engine::Log::Info("loaded", "content");
    engine::Log::Warning("cell cut", "content");
    engine::Log::Error("no such file", "resources");
    const auto all = capture.Problems();
    ASSERT_EQ(all.size(), 2u) << "information lines are no problems";
    EXPECT_EQ(all[0].message, "cell cut");
    EXPECT_EQ(all[1].message, "no such file");
    // The argument selects by the source given as the second parameter when the line was written.
    const auto resources = capture.Problems("resources");
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].message, "no such file");
    capture.Clear();
    EXPECT_TRUE(capture.Problems().empty());
}

}  // namespace
