/*
 * Checks the synthesized clips as raw float samples, and again after a round trip through the WAV
 * encoder and the engine's parser. The tests share one clip list, built on first use and
 * read-only, so they can run in any order. The music loop has its own edge rule, because its end
 * must join its start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundSynth.h"
#include "engine/audio/WavFile.h"

namespace {

/// Made once: synthesis takes a while in a debug build.
const std::vector<SoundSynth::Clip>& Clips() {
    static const std::vector<SoundSynth::Clip> clips = SoundSynth::All();
    return clips;
}

double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    // An empty clip gives 0 instead of dividing by zero; samples 0.5 and -0.5 give sqrt(0.5 / 2) =
    // 0.5.
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(SoundSynthTest, EveryClipIsHeardUnclippedAndReadsBackWithItsLength) {
    for (const auto& clip : Clips()) {
        SCOPED_TRACE(clip.name);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_GT(Rms(clip.samples), 0.02);
        // ASSERT ends the whole test at the first bad sample, which avoids a failure message for
        // each one.
        for (float s : clip.samples) ASSERT_LE(std::fabs(s), 1.0f);
        const auto bytes = SoundSynth::EncodeWav(clip.samples);
        const auto wav = engine::WavFile::Parse(bytes);
        ASSERT_TRUE(wav.has_value());
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->sampleRate, SoundSynth::SampleRate);
        EXPECT_NEAR(wav->Length(), static_cast<double>(clip.samples.size()) / SoundSynth::SampleRate, 1e-9);
    }
}

TEST(SoundSynthTest, ClipsNeitherStartNorEndWithAClick) {
    for (const auto& clip : Clips()) {
        SCOPED_TRACE(clip.name);
        if (clip.name == "MusicLoop") continue;  // a loop runs on into its start instead
        EXPECT_LT(std::fabs(clip.samples.front()), 0.05f);
        EXPECT_LT(std::fabs(clip.samples.back()), 0.05f);
    }
}

TEST(SoundSynthTest, MusicLoopRunsOnIntoItsStart) {
    const auto& loop = Clips().back().samples;
    // The loop is picked by position, so adding a clip after it fails here.
    ASSERT_EQ(Clips().back().name, "MusicLoop");
    EXPECT_NEAR(static_cast<double>(loop.size()) / SoundSynth::SampleRate, 12.0, 0.01);
    // The jump from the last sample to the first is no bigger than the steps inside the sound.
    float largestStep = 0;
    for (std::size_t i = 1; i < loop.size(); ++i) largestStep = std::max(largestStep, std::fabs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::fabs(loop.front() - loop.back()), largestStep);
}

}  // namespace
