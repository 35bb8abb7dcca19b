// The menu and a gameplay level, drawn headless, against checked-in reference frames.
// After a deliberate change of the look, run with VF_UPDATE_REFERENCE_FRAMES=1 to write new ones
// (and look at them before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/App.h"
#include "tests/app/HeadlessGameFolder.h"

namespace {

// VF_SOURCE_DIR has to be a string literal, because it is joined to the rest of the path by
// literal concatenation.
const std::filesystem::path kReferenceDir = VF_SOURCE_DIR "/tests/app/reference";

/// How far two frames of one size are apart.
struct FrameDifference {
    double differingShare = 0;  ///< pixels with a channel off by more than kPixelTolerance
    double meanChannelError = 0;
    // The comparison with this limit is strict: a channel off by 48 still matches, one off by 49
    // does not.
    static constexpr int kPixelTolerance = 48;

    // Both frames must have the same size and at least one pixel: b is indexed by a's pixel count,
    // and both results are divided by it. Alpha is not compared.
    static FrameDifference Between(const engine::PngImage& a, const engine::PngImage& b) {
        FrameDifference d;
        std::size_t differing = 0;
        double total = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            const auto& p = a.pixels[i];
            const auto& q = b.pixels[i];
            const int channels[] = {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)};
            int worst = 0;
            for (int c : channels) {
                worst = std::max(worst, c);
                total += c;
            }
            // A pixel counts once however many of its channels are off. Channel errors of 50, 10
            // and 0 make one differing pixel and add 60 to the total.
            if (worst > kPixelTolerance) ++differing;
        }
        d.differingShare = static_cast<double>(differing) / static_cast<double>(a.pixels.size());
        // Each pixel adds three channels to the total, so a single pixel with errors 50, 10 and 0
        // has a mean of 20.
        d.meanChannelError = total / (3.0 * static_cast<double>(a.pixels.size()));
        return d;
    }
};

struct Screen {
    const char* testName;
    const char* file;    ///< the reference frame, without ".png"
    // The name after "screenshot" must equal `file`, because Draw looks for the saved frame under
    // that name.
    const char* script;  ///< ends with "screenshot <file>"
};

class ReferenceFramesTest : public ::testing::TestWithParam<Screen>, protected testing_support::HeadlessGameFolder {
protected:
    /// Plays `script` on a fresh game with a fixed clock and seed; the frame it saved as `name`.
    std::optional<engine::PngImage> Draw(const std::string& script, const std::string& name) {
        app::AppOptions options = Options();
        options.fixedClockStart = engine::DateTime::FromParts(2026, 12, 22, 18);
        options.seed = 7;
        // std::get throws if Parse returned an error message instead of a script, so a typing
        // mistake in a script fails the test here.
        app::App game(options, std::get<app::Script>(app::Script::Parse(script, "reference")));
        if (!game.Start()) return std::nullopt;
        // The scripts contain no quit command, so this loop relies on RunFrame returning false by
        // itself once the script has been played.
        while (game.RunFrame()) {
        }
        game.GetWorld().Quit();
        return ReadPng(folder_ / "shots" / (name + ".png"));
    }
};

TEST_P(ReferenceFramesTest, MatchesItsReferenceWithinASmallTolerance) {
    const std::string name = GetParam().file;
    const auto frame = Draw(GetParam().script, name);
    ASSERT_TRUE(frame.has_value()) << "the game did not draw " << name;
    const auto referenceFile = kReferenceDir / (name + ".png");
    const char* update = std::getenv("VF_UPDATE_REFERENCE_FRAMES");
    // Only the exact value "1" writes new references. This comes before the old reference is read,
    // so a screen that has none yet can get its first one.
    if (update && std::string(update) == "1") {
        std::filesystem::copy_file(folder_ / "shots" / (name + ".png"), referenceFile,
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << referenceFile;
    }
    const auto reference = ReadPng(referenceFile);
    ASSERT_TRUE(reference.has_value()) << "no reference frame " << referenceFile;
    // The sizes have to be checked before Between walks both pixel lists with one index.
    ASSERT_EQ(frame->width, reference->width);
    ASSERT_EQ(frame->height, reference->height);

    const auto difference = FrameDifference::Between(*frame, *reference);
    // Either limit alone fails the test. In a frame of 1,000,000 pixels up to 5,000 may differ
    // clearly. The mean catches faint changes over the whole frame: every channel off by 3 leaves
    // the share at 0 but gives a mean of 3.
    if (difference.differingShare > 0.005 || difference.meanChannelError > 2.0) {
        const auto kept = std::filesystem::path(VF_BINARY_DIR) / (name + "-actual.png");
        std::filesystem::copy_file(folder_ / "shots" / (name + ".png"), kept,
                                   std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << name << " differs from its reference: " << difference.differingShare * 100
                      << "% of pixels, mean channel error " << difference.meanChannelError << "; drawn frame kept as "
                      << kept;
    }
}

// The last argument turns testName into the suffix of the test's name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ReferenceFramesTest,
    ::testing::Values(Screen{"MainMenu", "main-menu", "wait 0.8\nscreenshot main-menu\n"},
                      Screen{"GameplayLevel", "gameplay-level",
                             "wait 0.3\ntap PlayButton\nwait 1.2\ntap Close\nwait 0.6\nscreenshot gameplay-level\n"}),
    [](const ::testing::TestParamInfo<Screen>& screen) { return screen.param.testName; });

}  // namespace
